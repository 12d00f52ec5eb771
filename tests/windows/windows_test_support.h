// Helpers of the built-in driver's tests: pictures read back from the real
// tools that judge them, the programs run for that (with an argument vector),
// the documents drawn (the example page and the gallery's bar chart), and a
// virtual X server of the test's own.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "example_document.h"
#include "picture_support.h"
#include "qor32.h"
#include "test_support.h"
#include "x11_client.h"

extern char **environ;

namespace qor::test {

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kLightCyan{128, 255, 255};

inline std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool fileExists(const std::string &path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0;
}

struct ToolRun {
    int status = -1;  // exit status; -1 when the program could not run
    std::string output;
};

// Runs a program with an argument vector; its standard output is kept, its
// standard error goes to the test's.
inline ToolRun runTool(const std::vector<std::string> &arguments) {
    ToolRun run;
    // Only the program's standard output is the pipe: a program that leaves
    // a process of its own behind keeps no other end of it open.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<char *> argv;
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(ends[0]);
    return run;
}

// A picture file of any format ImageMagick reads, as pixels.
inline Picture decodeWithImageMagick(const std::string &path) {
    const std::string ppm = path + ".ppm";
    const ToolRun run = runTool({"convert", path, "-flatten", "ppm:" + ppm});
    if (run.status != 0) {
        ADD_FAILURE() << "ImageMagick cannot read " << path;
        return Picture{};
    }
    return readPpm(ppm);
}

// The large shapes of the example page each show their colour at their
// centre, in a metafile as libwmf renders it (its colours are the nearest X11
// colour names, so within a tolerance) and exactly in a picture of pixels.
inline void expectExamplePageColours(const Picture &metafile, const Picture &pixels,
                                     const char *pixelsName) {
    const struct {
        const char *what;
        int x, y;  // thousandths of the 1000 x 700 page
        Rgb colour;
    } samples[] = {
        {"chart background", 570, 280, kLightCyan},
        {"solid rectangle", 170, 420, kRed},
        {"triangle", 700, 364, kMagenta},
        {"disc", 660, 210, kYellow},
    };
    constexpr int kMetafileTolerance = 48;
    for (const auto &s : samples) {
        for (const Picture *p : {&metafile, &pixels}) {
            const int column = s.x * p->width / 1000;
            const int row = p->height - 1 - s.y * p->height / 700;
            const bool ofMetafile = p == &metafile;
            EXPECT_TRUE(near(p->at(column, row), s.colour, ofMetafile ? kMetafileTolerance : 0))
                << s.what << " in the " << (ofMetafile ? "metafile" : pixelsName) << ": "
                << p->at(column, row);
        }
    }
}

// The shipped grafcap for a test, with the image driver named by its path in
// the build tree.
class ShippedGrafcap {
  public:
    ShippedGrafcap() {
        std::string grafcap = readFile(QOR_SHIPPED_GRAFCAP);
        const std::string bare = "fi=@qorimages:";
        const std::size_t at = grafcap.find(bare);
        if (at != std::string::npos)
            grafcap.replace(at, bare.size(), "fi=@" QOR_BUILD_DIR "/lib/qorimages:");
        writeFile("grafcap", grafcap);
    }

  private:
    ScopedEnv env_{"GRAFCAP", "grafcap"};
};

// The bar chart of the chart gallery: units sold by region, clustered bars.
inline int buildBarChart() {
    enum { BarChart = 1, Clustered = 1, Vertical = 1, Flat = 0, Rows = 0, InOrder = 3 };
    if (int r = ggChartType(BarChart, Clustered, Vertical, Flat); r < 0) return r;
    if (int r = ggFile(QOR_EXAMPLE_DATA "/regions.txt", Rows, 0); r < 0) return r;
    if (int r = ggTickLabelType(0, 0, InOrder); r < 0) return r;
    if (int r = ggTickLabelChar(0, 0, "Q1|Q2|Q3|Q4"); r < 0) return r;
    if (int r = ggTextSize(36); r < 0) return r;
    return ggTextLine(1, "Units sold by region", 500, 940);
}

// A test in a scratch directory of its own, with the library begun and the
// shipped devices.
class DriverTest : public SessionTest {
  private:
    ScratchDirectory directory_;
    ShippedGrafcap grafcap_;
};

// An X server of the test's own (Xvfb), started and stopped by its process
// id; DISPLAY names it while it runs. Xvfb chooses a free display number
// itself (-displayfd), so tests that start servers at the same time never
// share one, and it ends with the test process even when the test is
// killed. It does not reset when its last client leaves, which would
// refuse the next client meanwhile.
class VirtualDisplay {
  public:
    bool start() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // The end that receives the number stays open in Xvfb.
            const int numberFd = ::dup(ends[1]);
            const std::string fd = std::to_string(numberFd);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            ::_exit(kNotFound);
        }
        ::close(ends[1]);
        pid_ = pid;
        std::string number;
        char c = 0;
        while (::read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ends[0]);
        if (number.empty()) {
            stop();
            return false;
        }
        name_ = ":" + number;
        ::setenv("DISPLAY", name_.c_str(), 1);
        return X11Client::reachable(name_);
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        ::unsetenv("DISPLAY");
    }
    ~VirtualDisplay() { stop(); }
    const std::string &name() const { return name_; }

  private:
    static constexpr int kNotFound = 127;

    pid_t pid_ = -1;
    std::string name_;
};

// A suite of driver tests on a virtual X display of its own, started once
// for the suite (Suite names it); its tests are skipped where Xvfb cannot
// start. A SetUp of the suite that does more first checks IsSkipped().
template <typename Suite>
class DisplayTest : public DriverTest {
  protected:
    static void SetUpTestSuite() { started_ = display_.start(); }
    static void TearDownTestSuite() { display_.stop(); }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "Xvfb cannot be started here";
        DriverTest::SetUp();
    }

    static inline VirtualDisplay display_;

  private:
    static inline bool started_ = false;
};

}  // namespace qor::test
