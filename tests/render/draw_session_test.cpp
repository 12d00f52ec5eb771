// The draw session of a process context: documents of one process drawing
// each on its own device, and the objects the renderer names to the
// observers of drawn objects.
#include "render/draw_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/drawn_object.h"
#include "test_support.h"

namespace qor::render {
namespace {

std::string fileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DrawSessionTest : public test::SessionTest {
  protected:
    test::ScratchDirectory scratch_;
    test::ScopedEnv grafcap_{"GRAFCAP", QOR_BUILD_DIR "/share/qor/grafcap"};
};

TEST_F(DrawSessionTest, TwoDocumentsDrawEachOnItsOwnDevice) {
    GGTemplate first = nullptr, second = nullptr;
    ASSERT_EQ(ggNewTemplate(&first), 0);
    ASSERT_EQ(ggNewTemplate(&second), 0);
    ASSERT_EQ(ggTemplate(first), 0);
    ASSERT_EQ(ggDevice("trace", "first.trace"), 0);
    ASSERT_EQ(ggTemplate(second), 0);
    ASSERT_EQ(ggDevice("ps", "second.ps"), 0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(ggTemplate(first), 0);
        ASSERT_EQ(ggDraw(1), 0);
        EXPECT_EQ(fileText("first.trace").substr(0, 3), "mi ") << round;
        ASSERT_EQ(ggTemplate(second), 0);
        ASSERT_EQ(ggDraw(1), 0);
        EXPECT_EQ(fileText("second.ps").substr(0, 4), "%!PS") << round;
    }
}

// Records what the renderer names, with whether a region was begun.
class RecordingObserver final : public ObjectObserver {
  public:
    explicit RecordingObserver(bool beginRegions) : beginRegions_(beginRegions) {}
    bool begin(const DrawnObject &object) override {
        std::ostringstream line;
        line << "begin " << object.category << " chart " << object.chart << " primitive "
             << object.primitive << " line " << object.textLine << " mode " << object.regionMode;
        lines.push_back(line.str());
        return beginRegions_;
    }
    void end(const DrawnObject &object) override {
        lines.push_back("end " + std::to_string(object.category));
    }
    std::vector<std::string> lines;

  private:
    bool beginRegions_;
};

class NamedObjects : public DrawSessionTest, public ::testing::WithParamInterface<bool> {
  protected:
    // A page without frame colours, one filled and one unfilled rectangle, a
    // polyline (named for the band of its hit area) and a text line without
    // a box.
    void SetUp() override {
        DrawSessionTest::SetUp();
        ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
        int xs[] = {100, 200, -1}, ys[] = {100, 200};
        ASSERT_EQ(ggPrimitive(1, 1, 2, 1, 47, 1, 0, 1, xs, ys), 0);
        ASSERT_EQ(ggPrimitive(2, 1, 0, 1, 0, 1, 0, 1, xs, ys), 0);
        ASSERT_EQ(ggPrimitive(3, 2, 0, 1, 0, 1, 0, 1, xs, ys), 0);
        ASSERT_EQ(ggTextLine(1, "Title", 500, 900), 0);
        ASSERT_EQ(ggDevice("trace", "named.trace"), 0);
    }
};

TEST_P(NamedObjects, EveryObjectPassesTheSeamWithItsIdentity) {
    const bool regions = GetParam();
    RecordingObserver observer(regions);
    test::contextSession();
    addObjectObserver(&observer);
    ASSERT_EQ(test::drawWith(&drawEveryChart), 0);
    removeObjectObserver(&observer);
    EXPECT_EQ(observer.lines,
              (std::vector<std::string>{
                  "begin 2 chart 1 primitive -1 line -1 mode 1", "end 2",     // the frame
                  "begin 128 chart 1 primitive 1 line -1 mode 0", "end 128",  // filled
                  "begin 128 chart 1 primitive 2 line -1 mode 1", "end 128",  // outline only
                  "begin 128 chart 1 primitive 3 line -1 mode 1", "end 128",  // the line's band
                  "begin 1024 chart 1 primitive -1 line 1 mode 1", "end 1024"}));
    // The invisible frame is emitted (for the image map) only when a region
    // was begun: its far corner is the page's, (32767, 27852) on the trace
    // device, which nothing else reaches.
    const std::string trace = fileText("named.trace");
    EXPECT_EQ(trace.find("32767 27852") != std::string::npos, regions) << trace;
}

INSTANTIATE_TEST_SUITE_P(Regions, NamedObjects, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("Begun") : std::string("None");
                         });

}  // namespace
}  // namespace qor::render
