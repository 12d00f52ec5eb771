// The built-in driver's window under an X server of the test's own (Xvfb):
// the window appears with its title and size (xwininfo) and shows the
// picture (xwd), has the driver's icon when the device asks for one (xprop),
// stands at the device's position with the viewport beginning at its corner,
// is drawn anew from its journal after a resize, keeps its picture when
// uncovered, waits with its message for a key, goes when the user closes it,
// converts its pixels back to the page, and an application's window shows
// the picture too. Without a display the draw fails clearly.
#include <atomic>

#include "device/device_errors.h"
#include "kernel/kernel_coordinates.h"
#include "render/window_picking.h"
#include "windows/builtin_commands.h"
#include "windows/builtin_driver.h"
#include "windows/window_icon.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

constexpr const char *kTitle = "qor window test";
constexpr std::chrono::milliseconds kPoll{20};
constexpr int kPolls = 250;

class WindowTest : public DisplayTest<WindowTest> {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(client_.connected());
        ASSERT_EQ(ggWinTitle(kTitle), 0);
    }

    // The window with the test's title, once it is there (0 after waiting).
    unsigned long window() {
        for (int i = 0; i < kPolls; ++i) {
            if (unsigned long id = client_.windowNamed(kTitle)) return id;
            std::this_thread::sleep_for(kPoll);
        }
        return 0;
    }

    Picture screenshot(unsigned long id) {
        const std::string shot = "shot" + std::to_string(shots_++);
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", id);
        if (runTool(
                {"xwd", "-display", display_.name(), "-id", hex, "-silent", "-out", shot + ".xwd"})
                .status != 0) {
            ADD_FAILURE() << "xwd cannot take the window";
            return Picture{};
        }
        return decodeWithImageMagick(shot + ".xwd");
    }

    X11Client &client() { return client_; }

    // The shipped devices with the test's own beside them.
    static void addDevices(const std::string &entries) {
        writeFile("grafcap", readFile("grafcap") + entries);
    }

    static std::string windowInfo(unsigned long id) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", id);
        return runTool({"xwininfo", "-display", display_.name(), "-id", hex}).output;
    }

    static std::string iconProperty(unsigned long id) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", id);
        return runTool({"xprop", "-display", display_.name(), "-id", hex, "_NET_WM_ICON"}).output;
    }

  private:
    X11Client client_;
    int shots_ = 0;
};

// Where points of the example page (thousandths of its width and of its
// height) fall in a 640 x 480 window: the 10:7 page spans the width and is
// centred in the height.
int windowColumn(int x, int width = 640) {
    return x * (width - 2) / 1000;
}
int windowRow(int y, int height = 480, int width = 640) {
    const int pageHeight = (width - 2) * 7 / 10;
    const int top = (height - pageHeight) / 2;
    return top + pageHeight - y * pageHeight / 1000;
}

void expectExamplePage(const Picture &p, int width, int height) {
    struct {
        const char *what;
        int x, y;
        Rgb colour;
    } samples[] = {
        {"chart background", 570, 400, kLightCyan},
        {"solid rectangle", 170, 600, kRed},
        {"triangle", 700, 520, kMagenta},
        {"disc", 660, 300, kYellow},
    };
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, height);
    for (const auto &s : samples) {
        const Rgb c = p.at(windowColumn(s.x, width), windowRow(s.y, height, width));
        EXPECT_EQ(c, s.colour) << s.what << " in " << width << " x " << height;
    }
}

TEST_F(WindowTest, WindowAppearsWithTitleSizeAndPicture) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long id = window();
    ASSERT_NE(id, 0u);
    const ToolRun info = runTool({"xwininfo", "-name", kTitle});
    ASSERT_EQ(info.status, 0);
    EXPECT_NE(info.output.find("Width: 640"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Height: 480"), std::string::npos) << info.output;
    expectExamplePage(screenshot(id), 640, 480);
}

TEST(WindowIcon, IsABarChartOfItsBarsTable) {
    EXPECT_EQ(windows::kWindowIcon[0], 32u);
    EXPECT_EQ(windows::kWindowIcon[1], 32u);
    auto pixel = [](int column, int row) {
        return windows::kWindowIcon[2 + static_cast<std::size_t>(row) * 32 + column];
    };
    for (const windows::IconBar &bar : windows::kIconBars) {
        const int middle = (bar.left + bar.right) / 2;
        EXPECT_EQ(pixel(middle, bar.top), bar.colour) << "top of the bar at " << bar.left;
        EXPECT_EQ(pixel(middle, windows::kIconAxisRow - 1), bar.colour);
        EXPECT_EQ(pixel(middle, bar.top - 1), windows::kIconBackground);
        EXPECT_EQ(pixel(middle, windows::kIconAxisRow), windows::kIconAxis);
    }
    EXPECT_EQ(pixel(windows::kIconAxisColumn, windows::kIconAxisTop), windows::kIconAxis);
    EXPECT_EQ(pixel(0, 0), windows::kIconBackground);
}

TEST_F(WindowTest, WindowHasTheIconOnlyWhenTheDeviceAsksForIt) {
    addDevices("mwplain|window without an icon:ic#0:sd=mwnc:\n");
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long shipped = window();
    ASSERT_NE(shipped, 0u);
    // xprop shows the icon's size and draws it in characters.
    const std::string icon = iconProperty(shipped);
    EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL) ="), std::string::npos) << icon;
    EXPECT_NE(icon.find("32 x 32"), std::string::npos) << icon;

    // A device without ic makes its window without one.
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    client().destroy(shipped);
    ASSERT_EQ(ggDevice("mwplain", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long plain = window();
    ASSERT_NE(plain, 0u);
    const std::string none = iconProperty(plain);
    EXPECT_NE(none.find("_NET_WM_ICON:  not found"), std::string::npos) << none;
}

// A device that places its window (lc, tc) whose viewport begins away from
// its corner (lv, tv): the window stands at the position with the device's
// size, and within it the viewport begins at the corner; a window placed by
// the document's rectangle keeps the device's viewport.
TEST_F(WindowTest, WindowAtTheDevicesPositionDrawsFromTheCornerOfTheViewport) {
    addDevices(
        "mwplaced|window at its place:lc#120:tc#90:rc#500:bc#400:lv#2500:tv#1400:sd=mwnc:\n");
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwplaced", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long id = window();
    ASSERT_NE(id, 0u);
    const std::string info = windowInfo(id);
    EXPECT_NE(info.find("Absolute upper-left X:  120"), std::string::npos) << info;
    EXPECT_NE(info.find("Absolute upper-left Y:  90"), std::string::npos) << info;
    EXPECT_NE(info.find("Width: 500"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 400"), std::string::npos) << info;
    // The page is fitted into the viewport from its corner on (centred in
    // what the page's proportions leave over).
    kernel::FittedArea area = kernel::kernelFittedArea();
    EXPECT_LT(area.left, 100);
    EXPECT_EQ(area.top, 0);
    // The page spans the window: its top-left pixel is the page's top-left
    // corner.
    auto corner = render::windowPixelToPage(1, 1);
    ASSERT_TRUE(corner.has_value());
    EXPECT_NEAR(corner->x, 0, 3);
    EXPECT_NEAR(corner->y, 1000, 3);

    ASSERT_EQ(ggWinLocation(90, 120, 490, 620), 0);
    ASSERT_EQ(ggDraw(1), 0);
    area = kernel::kernelFittedArea();
    EXPECT_GE(area.left, 2500);
    EXPECT_GE(area.top, 1400);
    corner = render::windowPixelToPage(1, 1);
    ASSERT_TRUE(corner.has_value());
    EXPECT_LT(corner->x, -100) << "the viewport begins a quarter into the window";

    // Each draw follows its own settings, not the draws before it.
    ASSERT_EQ(ggWinLocation(0, 0, 0, 0), 0);
    ASSERT_EQ(ggDraw(1), 0);
    area = kernel::kernelFittedArea();
    EXPECT_LT(area.left, 100);
    EXPECT_EQ(area.top, 0);
}

TEST_F(WindowTest, ResizeDrawsTheJournalAnewAndUncoveringKeepsThePicture) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long id = window();
    ASSERT_NE(id, 0u);
    const Picture first = screenshot(id);

    client().expose(id);
    EXPECT_EQ(screenshot(id).pixels, first.pixels) << "uncovered";

    client().resize(id, 800, 600);
    ASSERT_EQ(ggExpose(0), 0);
    expectExamplePage(screenshot(id), 800, 600);

    client().resize(id, 640, 480);
    ASSERT_EQ(ggExpose(static_cast<intptr_t>(id)), 0);
    EXPECT_EQ(screenshot(id).pixels, first.pixels) << "drawn again at the first size";
    EXPECT_EQ(ggExpose(12345), -2);
}

TEST_F(WindowTest, PixelsTurnBackIntoPagePointsAndMetricsAreThePictures) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    struct {
        int x, y;
    } points[] = {{170, 600}, {700, 520}, {10, 10}, {990, 990}};
    // Within a pixel of the window (1.6 thousandths across, 2.2 up).
    for (const auto &point : points) {
        const auto page = render::windowPixelToPage(windowColumn(point.x), windowRow(point.y));
        ASSERT_TRUE(page.has_value());
        EXPECT_NEAR(page->x, point.x, 4);
        EXPECT_NEAR(page->y, point.y, 5);
    }
    // Texts measure in device units: a 200-unit font (about 12 pixels) in
    // the window's family, four characters about four times one.
    const windows::DeviceTextExtent one = windows::measureDeviceText("M", "DejaVu Sans", 0, 200);
    const windows::DeviceTextExtent four =
        windows::measureDeviceText("MMMM", "DejaVu Sans", 0, 200);
    EXPECT_GT(one.width, 100);
    EXPECT_NEAR(four.width, 4 * one.width, 20);
    EXPECT_EQ(four.height, one.height);
    EXPECT_GT(one.height, 200);
    EXPECT_GE(windows::widestDeviceCharacter("DejaVu Sans", 0, 200), one.width);
}

// Black pixels of the message in the lower-left corner of a 640 x 480 window.
int messagePixels(const Picture &p) {
    return p.count(kBlack, 0, 250, 455, 479);
}

TEST_F(WindowTest, WaitShowsItsMessageEvenAfterAnExposureAndEndsWithAKey) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwwait", ""), 0);
    std::atomic<bool> shown{false}, afterExposure{false};
    std::thread user([&] {
        const unsigned long id = window();
        if (id == 0) return;
        // The message shows once the picture is drawn, and again after the
        // server has repainted the window without it.
        auto messageShows = [&] {
            for (int i = 0; i < kPolls; ++i) {
                if (messagePixels(screenshot(id)) > 20) return true;
                std::this_thread::sleep_for(kPoll);
            }
            return false;
        };
        shown = messageShows();
        client().expose(id);
        afterExposure = messageShows();
        client().pressKey(id);
    });
    const int result = ggDraw(1);
    user.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(afterExposure);
    // The wait is not in the journal, and the window is closed after it.
    {
        const windows::CommandJournal *journal = windows::currentJournal();
        ASSERT_NE(journal, nullptr);
        windows::CommandJournal::Record record;
        for (std::size_t at = 0; at < journal->words().size() && (at = journal->read(at, record));)
            EXPECT_NE(record.sum, 145);
    }
    EXPECT_EQ(client().windowNamed(kTitle), 0u);
}

TEST_F(WindowTest, WindowClosedByTheUserEndsTheWaitAndTheNextDrawOpensAnother) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggDevice("mwwait", ""), 0);
    std::thread user([&] {
        if (const unsigned long id = window()) client().requestClose(id);
    });
    EXPECT_EQ(ggDraw(1), 0);
    user.join();
    EXPECT_EQ(client().windowNamed(kTitle), 0u);

    // A window that another client destroys is made anew by the next draw.
    ASSERT_EQ(ggDevice("mwnc", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long first = window();
    ASSERT_NE(first, 0u);
    client().destroy(first);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long second = window();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    expectExamplePage(screenshot(second), 640, 480);
}

TEST_F(WindowTest, ApplicationWindowShowsItsOwnPictureBesideTheLibrarysWindow) {
    // Placed where the library's window, even enlarged, does not cover it.
    const unsigned long application = client().createWindow(1000, 10, 400, 280);
    ASSERT_EQ(buildBarChart(), 0);
    ASSERT_EQ(ggWinDevUser("mwnc", static_cast<intptr_t>(application)), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const Picture bars = screenshot(application);
    EXPECT_GT(bars.count(kRed, 0, 399, 0, 279), 100);

    // The library's window shows the example page; each repaints its own
    // picture.
    ASSERT_EQ(ggNew(), 0);
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggWinDevGraf("mwnc", 0, 0), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const unsigned long library = window();
    ASSERT_NE(library, 0u);
    client().expose(application);  // the application's background is black
    client().resize(library, 800, 600);
    ASSERT_EQ(ggExpose(0), 0);
    EXPECT_EQ(screenshot(application).pixels, bars.pixels);
    expectExamplePage(screenshot(library), 800, 600);

    ASSERT_EQ(ggWinDevUser("mwnc", 0x7FFFFF), 0);  // no such window
    EXPECT_EQ(ggDraw(1), -5);
    EXPECT_EQ(device::deviceError(), device::DeviceError::NoWindowSystem);
}

class NoDisplay : public DriverTest {};

TEST_F(NoDisplay, WindowDrawRecordsError104) {
    const ScopedEnv display("DISPLAY", nullptr);
    ASSERT_EQ(build_example_document(), 0);
    for (const char *device : {"mw", "mwnc"}) {
        ASSERT_EQ(ggDevice(device, ""), 0);
        EXPECT_EQ(ggDraw(1), -5) << device;
        EXPECT_EQ(device::deviceError(), device::DeviceError::NoWindowSystem);
        EXPECT_EQ(windows::builtinDriverState().mode, windows::DriverMode::Window);
    }
    EXPECT_EQ(ggExpose(0), -2);
}

}  // namespace
}  // namespace qor::test
