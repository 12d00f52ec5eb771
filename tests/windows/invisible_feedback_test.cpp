// Picking feedback recorded by an invisible draw on the built-in driver's
// devices: nothing is drawn, shown or made, yet the records are those of
// the visible draw, laid out on the page of the picture the driver would
// have drawn (a square context, the window of the device's size), not on
// the device's own page.
#include <cairo.h>

#include <cstring>

#include "feedback/pick_store.h"
#include "render/pick_records.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

// The records, each as its kind, rectangle and outline in page thousandths.
std::vector<std::string> recordsOverThePage() {
    std::vector<std::string> all;
    for (const feedback::PickRecord &r : render::pickRecorder().store().records()) {
        std::string line = std::to_string(r.chart) + "/" + std::to_string(r.type) + " " +
                           std::to_string(r.set) + "." + std::to_string(r.point) + " at " +
                           std::to_string(r.x) + "," + std::to_string(r.y) + " size " +
                           std::to_string(r.width) + "," + std::to_string(r.height) + ":";
        for (const auto &v : r.vertices)
            line += " " + std::to_string(v.x) + "," + std::to_string(v.y);
        all.push_back(line);
    }
    return all;
}

// The gallery's bar chart with a legend in a font of the device: the
// legend's room beside the data space comes from the driver's measure of its
// labels, in device units of the picture's mapping, so the data space
// follows the page and the mapping of the picture.
int buildChartWithLegend() {
    if (int r = buildBarChart(); r < 0) return r;
    if (int r = ggTextFace("DejaVu Sans", 0, 1); r < 0) return r;
    if (int r = ggTextSize(40); r < 0) return r;
    return ggLegendLabels("Regions", "North region|South region|East region|West region");
}

class InvisibleFeedback : public DriverTest {};

TEST_F(InvisibleFeedback, ContextDrawRecordsOnThePageOfTheContextAndDrawsNothing) {
    constexpr int kSide = 300;
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t *cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(surface);
    const int bytes = cairo_image_surface_get_stride(surface) * kSide;
    const std::vector<unsigned char> before(cairo_image_surface_get_data(surface),
                                            cairo_image_surface_get_data(surface) + bytes);
    ASSERT_EQ(buildChartWithLegend(), 0);
    const intptr_t context = reinterpret_cast<intptr_t>(cr);
    ASSERT_EQ(ggWinDevDC("mwnc", context, context), 0);
    ggFbDraw(nullptr, 0, 1);
    const std::vector<std::string> invisible = recordsOverThePage();
    cairo_surface_flush(surface);
    EXPECT_EQ(std::memcmp(before.data(), cairo_image_surface_get_data(surface), before.size()), 0)
        << "the invisible draw drew on the context";

    ggFbDraw(nullptr, 1, 1);
    const std::vector<std::string> visible = recordsOverThePage();
    ASSERT_GE(visible.size(), 5u);
    EXPECT_EQ(invisible, visible);

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

class InvisibleWindowFeedback : public DisplayTest<InvisibleWindowFeedback> {};

TEST_F(InvisibleWindowFeedback, WindowDrawRecordsOnThePageOfTheWindowItWouldMake) {
    constexpr const char *kTitle = "qor invisible feedback";
    ASSERT_EQ(ggWinTitle(kTitle), 0);
    ASSERT_EQ(buildChartWithLegend(), 0);
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ggFbDraw(nullptr, 0, 1);
    const std::vector<std::string> invisible = recordsOverThePage();
    X11Client client;
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.windowNamed(kTitle), 0u) << "the invisible draw made a window";

    // The visible draw makes the window of the device's size (640 x 480).
    ggFbDraw(nullptr, 1, 1);
    EXPECT_NE(client.windowNamed(kTitle), 0u);
    const std::vector<std::string> visible = recordsOverThePage();
    ASSERT_GE(visible.size(), 5u);
    EXPECT_EQ(invisible, visible);

    // Once the window is there, and larger, an invisible draw records on its
    // present page and leaves its picture as it is.
    client.resize(client.windowNamed(kTitle), 500, 500);
    ggFbDraw(nullptr, 0, 1);
    const std::vector<std::string> square = recordsOverThePage();
    EXPECT_NE(square, visible);
    ggFbDraw(nullptr, 1, 1);
    EXPECT_EQ(recordsOverThePage(), square);
}

}  // namespace
}  // namespace qor::test
