// Printing (mwprint): the page as a PDF written to the output name and
// rendered by Ghostscript, handed to the print spooler with the window
// title when there is no output name, and the clear errors of a missing
// spooler and of a file that cannot be written.
#include <sys/stat.h>

#include "core/process_context.h"
#include "core/template.h"
#include "device/device_errors.h"
#include "windows/builtin_driver.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

class Printing : public DriverTest {
  protected:
    // A directory of programs that stands for PATH.
    std::string programs(const std::string &name) {
        ::mkdir(name.c_str(), 0755);
        char *cwd = ::getcwd(nullptr, 0);
        std::string path = std::string(cwd) + "/" + name;
        std::free(cwd);
        return path;
    }
};

TEST_F(Printing, PageGoesToTheOutputNameAsAPdfGhostscriptRenders) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggWinDevGraf("mwprint", 0, 1), 0);  // print-setup flag: taken, no dialog
    ASSERT_EQ(ggDevice(nullptr, "page.pdf"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(windows::builtinDriverState().mode, windows::DriverMode::Printing);
    EXPECT_EQ(core::findProcessContext()->currentTemplate->windowParam2, 0);
    ASSERT_EQ(readFile("page.pdf").substr(0, 5), "%PDF-");
    ASSERT_EQ(runTool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r72",
                       "-sOutputFile=page.ppm", "page.pdf"})
                  .status,
              0);
    const Picture p = readPpm("page.ppm");
    // An A4 page on its side, 842 x 595 points; the 10:7 page lies within a
    // margin of 14 points and more.
    ASSERT_EQ(p.width, 842);
    ASSERT_EQ(p.height, 595);
    auto column = [](int x) { return 17 + x * 807 / 1000; };
    auto row = [](int y) { return 579 - y * 565 / 700; };
    EXPECT_EQ(p.at(5, 5), kWhite) << "margin";
    EXPECT_TRUE(near(p.at(column(570), row(280)), kLightCyan, 2)) << p.at(column(570), row(280));
    EXPECT_TRUE(near(p.at(column(170), row(420)), kRed, 2)) << p.at(column(170), row(420));
    EXPECT_TRUE(near(p.at(column(660), row(210)), kYellow, 2)) << p.at(column(660), row(210));
}

TEST_F(Printing, WithoutOutputNameThePageGoesToTheSpoolerWithTheTitle) {
    const std::string bin = programs("spooler");
    writeFile(bin + "/lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + bin + "/arguments\n/bin/cat > " +
                               bin + "/job\n");
    ::chmod((bin + "/lp").c_str(), 0755);
    const ScopedEnv path("PATH", bin.c_str());
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggWinTitle("Quarterly report"), 0);
    ASSERT_EQ(ggDevice("mwprint", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(readFile(bin + "/arguments"), "-t\nQuarterly report\n");
    EXPECT_EQ(readFile(bin + "/job").substr(0, 5), "%PDF-");
}

TEST_F(Printing, MissingSpoolerAndUnwritableFileAreDeviceErrors) {
    const std::string empty = programs("nothing");
    ASSERT_EQ(build_example_document(), 0);
    {
        const ScopedEnv path("PATH", empty.c_str());
        ASSERT_EQ(ggDevice("mwprint", ""), 0);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ggDraw(1), -5);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("no print spooler"),
                  std::string::npos);
        EXPECT_EQ(device::deviceError(), device::DeviceError::OutputCommand);
    }
    ASSERT_EQ(ggDevice("mwprint", "missing/page.pdf"), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ggDraw(1), -5);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(device::deviceError(), device::DeviceError::OutputFile);
    EXPECT_FALSE(fileExists("missing/page.pdf"));
}

}  // namespace
}  // namespace qor::test
