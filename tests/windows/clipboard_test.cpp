// The clipboard export under an X server of the test's own: the picture is
// on the CLIPBOARD selection as a placeable metafile and a PNG image (read
// back with xclip), held by the library's helper after the call returns;
// without a display the export fails with -2.
#include "windows_test_support.h"

namespace qor::test {
namespace {

class Clipboard : public DriverTest {
  protected:
    static void SetUpTestSuite() { started_ = display_.start(); }
    static void TearDownTestSuite() { display_.stop(); }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "Xvfb cannot be started here";
        DriverTest::SetUp();
    }
    static ToolRun paste(const char *type) {
        return runTool({"xclip", "-selection", "clipboard", "-o", "-t", type});
    }

  private:
    static inline VirtualDisplay display_;
    static inline bool started_ = false;
};

TEST_F(Clipboard, PictureIsOfferedAsMetafileAndPng) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToClipboard(280, 400), 0);
    const ToolRun targets = paste("TARGETS");
    ASSERT_EQ(targets.status, 0);
    EXPECT_NE(targets.output.find("image/x-wmf"), std::string::npos) << targets.output;
    EXPECT_NE(targets.output.find("image/png"), std::string::npos) << targets.output;

    const ToolRun wmf = paste("image/x-wmf");
    ASSERT_EQ(wmf.status, 0);
    ASSERT_GT(wmf.output.size(), 40u);
    EXPECT_EQ(wmf.output.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "placeable key";

    const ToolRun png = paste("image/png");
    ASSERT_EQ(png.status, 0);
    writeFile("pasted.png", png.output);
    const Picture p = decodeWithImageMagick("pasted.png");
    ASSERT_EQ(p.width, 400);
    ASSERT_EQ(p.height, 280);
    EXPECT_EQ(p.at(1 + 170 * 398 / 1000, 1 + 278 - 420 * 278 / 700), kRed) << "solid rectangle";

    // Copying something else ends the helper's hold; a new export takes it
    // again.
    // xclip holds the selection from the background, keeping no stream of
    // the test's.
    const ToolRun other =
        runTool({"sh", "-c", "printf other | xclip -selection clipboard -i >/dev/null 2>&1"});
    ASSERT_EQ(other.status, 0);
    EXPECT_EQ(paste("UTF8_STRING").output, "other");
    ASSERT_EQ(ggExportToClipboard(100, 100), 0);
    EXPECT_EQ(paste("image/x-wmf").status, 0);
}

class ClipboardWithoutDisplay : public DriverTest {};

TEST_F(ClipboardWithoutDisplay, ExportIsRefused) {
    const ScopedEnv display("DISPLAY", nullptr);
    ASSERT_EQ(build_example_document(), 0);
    EXPECT_EQ(ggExportToClipboard(280, 400), -2);
    EXPECT_EQ(ggExportToClipboard(0, 400), -3);
}

}  // namespace
}  // namespace qor::test
