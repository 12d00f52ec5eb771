// What a draw leaves at its output name, and how an output that refuses the
// bytes reaches the result of the draw.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "device_test_support.h"

namespace qor::test {
namespace {

using device::DeviceError::OutputFile;

// A device that writes a line when it is opened, and one that writes nothing.
const std::string kWritingEntry = "dev:mi=opened\\n:\n";
const std::string kSilentEntry = "dev:co#1:\n";
constexpr const char *kOutput = "chart.out";
constexpr int kOutputFileResult = -5;

enum class AtTheName { Nothing, RegularFile, LinkToNull };

struct LeftCase {
    const char *name;
    AtTheName before;
    bool writes;
    bool remains;
    friend void PrintTo(const LeftCase &c, std::ostream *os) { *os << c.name; }
};

const LeftCase kLeftCases[] = {
    {"NewFileWithOutput", AtTheName::Nothing, true, true},
    {"NewFileLeftEmpty", AtTheName::Nothing, false, false},
    {"ExistingFileLeftEmpty", AtTheName::RegularFile, false, true},
    {"ExistingFileWithOutput", AtTheName::RegularFile, true, true},
    {"LinkToNullWithOutput", AtTheName::LinkToNull, true, true},
    {"LinkToNullLeftEmpty", AtTheName::LinkToNull, false, true},
};

// SessionTest already brings the googletest base class, so the parameter interface alone is added;
// TestWithParam would bring that base a second time.
class OutputLeft : public SessionTest, public ::testing::WithParamInterface<LeftCase> {
  protected:
    ScratchDirectory scratch_;
};

TEST_P(OutputLeft, OnlyAnEmptyFileTheDrawCreatedIsRemoved) {
    const LeftCase &c = GetParam();
    GrafcapFile file(c.writes ? kWritingEntry : kSilentEntry);
    // Even a draw that writes nothing empties an existing file, so the old text must be gone while
    // the file itself stays.
    if (c.before == AtTheName::RegularFile) writeFile(kOutput, "older contents\n");
    if (c.before == AtTheName::LinkToNull) {
        ASSERT_EQ(::symlink("/dev/null", kOutput), 0);
    }
    ASSERT_EQ(ggDevice("dev", kOutput), 0);
    ASSERT_EQ(ggDraw(1), 0);

    struct stat left {};
    // lstat looks at the name itself; stat would follow the link to /dev/null and could not show
    // that the link survived.
    ASSERT_EQ(::lstat(kOutput, &left) == 0, c.remains);
    if (!c.remains) return;
    if (c.before == AtTheName::LinkToNull) {
        EXPECT_TRUE(S_ISLNK(left.st_mode));
    } else {
        EXPECT_EQ(readFile(kOutput), c.writes ? "opened\n" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputLeft, ::testing::ValuesIn(kLeftCases), CaseName());

// Runs a draw with standard output on /dev/full; returns its result.
int drawWithFullStandardOutput() {
    // Text already buffered must leave first, or it would be lost on /dev/full.
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    int full = ::open("/dev/full", O_WRONLY);
    // ASSERT_GE returns without a value and so cannot stand in a function that returns one.
    EXPECT_GE(full, 0);
    ::dup2(full, STDOUT_FILENO);
    ::close(full);
    int result = ggDraw(1);
    // Anything still buffered has to fail here, while the descriptor is redirected. The error flag
    // this leaves on stdout is sticky and would otherwise carry over to later output, so it is
    // cleared next.
    std::fflush(stdout);
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return result;
}

class OutputFailure : public SessionTest {
  protected:
    ScratchDirectory scratch_;
};

TEST_F(OutputFailure, ADestinationThatRefusesTheBytesFailsTheDraw) {
    GrafcapFile file(kWritingEntry);
    // /dev/full can be opened but refuses the bytes, so the draw gets past opening its output and
    // fails when it writes them out.
    ASSERT_EQ(::symlink("/dev/full", "full.out"), 0);
    ASSERT_EQ(ggDevice("dev", "full.out"), 0);
    EXPECT_EQ(ggDraw(1), kOutputFileResult);
    EXPECT_EQ(device::deviceError(), OutputFile);

    ASSERT_EQ(ggDevice("dev", ""), 0);
    EXPECT_EQ(drawWithFullStandardOutput(), kOutputFileResult);

    // The failure belongs to that draw alone.
    ASSERT_EQ(ggDevice("dev", kOutput), 0);
    EXPECT_EQ(ggDraw(1), 0);
    EXPECT_EQ(readFile(kOutput), "opened\n");
}

}  // namespace
}  // namespace qor::test
