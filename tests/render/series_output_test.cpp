// Axis charts drawn for real through ggDraw: PostScript rendered by
// Ghostscript, with pixel samples proving that bars, lines and markers stand
// where their values put them, and an image map whose regions are the bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_sets.h"
#include "test_support.h"

namespace qor::test {
namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Rgb &c) {
    return os << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

std::string fileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The page as Ghostscript's ppmraw device renders it at 72 dpi (842 x 595
// pixels for the A4 landscape page), rows from the top.
class RenderedPage {
  public:
    explicit RenderedPage(const std::string &ps) {
        const std::string command =
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 "
            "-sOutputFile=page.ppm " +
            ps + " > gs.log 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << fileText("gs.log");
        // A binary PPM: header fields with "#" comment lines between them.
        std::ifstream in("page.ppm", std::ios::binary);
        const auto field = [&in]() {
            std::string word;
            while (in >> word && word[0] == '#') std::getline(in, word);
            return word;
        };
        const std::string magic = field();
        width_ = std::atoi(field().c_str());
        height_ = std::atoi(field().c_str());
        const std::string maximum = field();
        in.get();
        EXPECT_EQ(magic + " " + maximum, "P6 255");
        bytes_.resize(static_cast<std::size_t>(width_) * height_ * 3);
        in.read(reinterpret_cast<char *>(bytes_.data()),
                static_cast<std::streamsize>(bytes_.size()));
    }
    // The pixel at a point of the page in thousandths: the page fills the
    // A4 width and spans rows 3..592.
    Rgb at(int x, int y) const {
        const std::size_t column = static_cast<std::size_t>(x * 842 / 1000);
        const std::size_t row = static_cast<std::size_t>(592 - y * 589 / 1000);
        const std::size_t i = (row * static_cast<std::size_t>(width_) + column) * 3;
        if (i + 2 >= bytes_.size()) return {-1, -1, -1};
        return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
    }

  private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> bytes_;
};

// Charts whose data space is placed at 100..900 of the page both ways, axis
// 0 fixed to 0..categories + 1 and axis 1 to low..high, drawn on the shipped
// PostScript device.
class SeriesOutput : public SessionTest {
  protected:
    void chart(int subtype, int direction, const std::vector<std::string> &sets, float low,
               float high, int categories = 3) {
        ASSERT_EQ(ggChartType(1, subtype, direction, 0), 0);
        std::vector<std::string> texts = sets;
        std::vector<char *> pointers;
        for (std::string &t : texts) pointers.push_back(t.data());
        ASSERT_EQ(ggData(static_cast<int>(pointers.size()), pointers.data()), 0);
        ASSERT_EQ(ggDataSpaceStyle(2, 100, 100, 800, 800), 0);
        aHigh_ = static_cast<float>(categories + 1);
        ASSERT_EQ(ggAxisScale(0, 2, 2, 0, aHigh_), 0);
        ASSERT_EQ(ggAxisScale(1, 2, 2, low, high), 0);
        low_ = low;
        high_ = high;
        vertical_ = direction == 2;
    }
    RenderedPage draw() {
        EXPECT_EQ(ggDevice("ps", "series.ps"), 0);
        EXPECT_EQ(ggDraw(1), 0);
        return RenderedPage("series.ps");
    }
    // The pixel at (a, v) in axis units.
    Rgb at(const RenderedPage &page, double a, double v) const {
        const int along = static_cast<int>(100 + a / aHigh_ * 800);
        const int across = static_cast<int>(100 + (v - low_) / (high_ - low_) * 800);
        return vertical_ ? page.at(across, along) : page.at(along, across);
    }

  private:
    ScratchDirectory directory_;
    ScopedEnv grafcap_{"GRAFCAP", QOR_TEST_DATA_DIR "/../../data/grafcap"};
    float aHigh_ = 1, low_ = 0, high_ = 1;
    bool vertical_ = false;
};

TEST_F(SeriesOutput, ClusteredBarsStandAtTheirCategoriesAsHighAsTheirValues) {
    chart(1, 1, {"2 4 6", "8 3 5", "1 9 7"}, 0, 10);
    for (int set = 1; set <= 3; ++set)
        ASSERT_EQ(ggDataAppear(set, 1, 1, set == 3 ? 4 : set, 0, 0, 1, 47, 0), 0);
    const RenderedPage page = draw();
    // Set 1 at 0.7..0.9 of each category, set 2 at 0.9..1.1, set 3 at 1.1..1.3.
    EXPECT_EQ(at(page, 0.8, 1.8), kRed);
    EXPECT_EQ(at(page, 0.8, 2.3), kWhite) << "above the first bar";
    EXPECT_EQ(at(page, 1.0, 7.7), kGreen);
    EXPECT_EQ(at(page, 1.0, 8.3), kWhite);
    EXPECT_EQ(at(page, 2.2, 8.7), kBlue);
    EXPECT_EQ(at(page, 2.2, 9.3), kWhite);
    EXPECT_EQ(at(page, 3.0, 4.7), kGreen);
    EXPECT_EQ(at(page, 3.5, 1.0), kWhite) << "between the clusters";
}

TEST_F(SeriesOutput, HorizontalStackedBarsGoRightForPositiveAndLeftForNegativeValues) {
    chart(2, 2, {"3", "-2"}, -5, 5);
    ASSERT_EQ(ggDataAppear(1, 1, 1, 1, 0, 0, 1, 47, 0), 0);
    ASSERT_EQ(ggDataAppear(2, 1, 1, 2, 0, 0, 1, 47, 0), 0);
    const RenderedPage page = draw();
    EXPECT_EQ(at(page, 1.0, 2.7), kRed);
    EXPECT_EQ(at(page, 1.0, 3.3), kWhite);
    EXPECT_EQ(at(page, 1.0, -1.7), kGreen);
    EXPECT_EQ(at(page, 1.0, -2.3), kWhite);
    EXPECT_EQ(at(page, 1.4, 1.0), kWhite) << "beside the bars";
}

TEST_F(SeriesOutput, LineStopsAtAMissingValueAndMarkersSitOnItsPoints) {
    std::ostringstream values;
    values << "2 " << core::kMissingValue << " 6 8";
    chart(1, 1, {values.str()}, 0, 10, 4);
    // A thick blue line with filled squares.
    ASSERT_EQ(ggDataAppear(1, 1, 2, 4, 0, 10, 1, 0, 10), 0);
    const RenderedPage page = draw();
    EXPECT_EQ(at(page, 3.5, 7), kBlue) << "on the line between the last two points";
    EXPECT_EQ(at(page, 1, 2), kBlue) << "the marker of the first point, on its own";
    EXPECT_EQ(at(page, 1.03, 2.1), kBlue) << "inside its marker";
    EXPECT_EQ(at(page, 1.2, 2), kWhite) << "beside its marker";
    EXPECT_EQ(at(page, 2, 4), kWhite) << "no line across the missing value";
    EXPECT_EQ(at(page, 2.5, 5), kWhite);
}

TEST_F(SeriesOutput, ImageMapHasARegionForEveryBar) {
    chart(1, 1, {"2 4", "6 8"}, 0, 10, 2);
    ASSERT_EQ(ggURLDataItemTag(1, -1, -1, "bar-s%ds-i%di"), 0);
    std::ifstream in(QOR_TEST_DATA_DIR "/../../data/grafcap");
    std::stringstream text;
    text << in.rdbuf();
    std::string grafcap = text.str();
    const std::string bare = "fi=@qorimages:";
    ASSERT_NE(grafcap.find(bare), std::string::npos);
    grafcap.replace(grafcap.find(bare), bare.size(), "fi=@" QOR_BUILD_DIR "/lib/qorimages:");
    writeFile("grafcap", grafcap);
    const ScopedEnv local("GRAFCAP", "grafcap");
    ASSERT_EQ(ggExportGIFImageMap(2, "bars"), 0);
    const std::string map = fileText("bars.map");
    for (const char *url : {"bar-s1-i1", "bar-s1-i2", "bar-s2-i1", "bar-s2-i2"})
        EXPECT_NE(map.find(std::string("rect ") + url + " "), std::string::npos) << url << "\n"
                                                                                 << map;
}

}  // namespace
}  // namespace qor::test
