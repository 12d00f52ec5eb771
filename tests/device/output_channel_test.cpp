// Output destinations and the channel: files, commands, discarding, standard
// output, removal of empty files, and commands that stop reading.
#include "device/output_channel.h"

#include <signal.h>

#include <string>

#include "device/device_errors.h"
#include "device_test_support.h"
#include "platform/command_pipe.h"

namespace qor::test {
namespace {

// Checks how a destination is chosen from the device's fi value and the output name, and what the
// channel then does with it. The table covers the choice alone, without opening anything. The
// channel tests open, write and close real files and commands, and read the result back only after
// the close. The last test goes below the channel to the command pipe and its handling of SIGINT.
struct DestinationCase {
    const char *fi;
    const char *output;
    bool builtin;
    const char *destination;
    friend void PrintTo(const DestinationCase &c, std::ostream *os) {
        *os << "fi '" << c.fi << "' output '" << c.output << "'";
    }
};

// Two different commands are joined into one pipeline, but when both are lprinter the output's
// command replaces the device's. A file name behind a filter is quoted for the shell: in it's, the
// quote becomes '\'', which closes the string, adds an escaped quote and opens it again, so the
// semicolon stays part of the name.
const DestinationCase kDestinationCases[] = {
    {"", "", false, ""},
    {"|lpr", "", false, "|lpr"},
    {"", "chart.ps", false, "chart.ps"},
    {"file.out", "chart.ps", false, "chart.ps"},
    {"file.out", "|cmd", false, "|cmd"},
    {"|filter", "|cmd", false, "|filter|cmd"},
    {"|lprinter -a", "|lprinter -b", false, "|lprinter -b"},
    {"|filter -x", "out.ps", false, "|filter -x   >'out.ps'"},
    {"|filter", "it's; rm x", false, "|filter   >'it'\\''s; rm x'"},
    {"|filter", "chart.ps", true, ""},
};

class Destination : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(Destination, FollowsTheRules) {
    const DestinationCase &c = GetParam();
    EXPECT_EQ(device::chooseDestination(c.fi, c.output, c.builtin), c.destination);
}

INSTANTIATE_TEST_SUITE_P(Cases, Destination, ::testing::ValuesIn(kDestinationCases));

TEST(OutputChannel, FileIsWrittenAndOnlyAnEmptyFileItCreatedIsRemoved) {
    device::OutputChannel channel;
    ASSERT_EQ(channel.open("written.out"), 0);
    channel.write("abc", 3);
    EXPECT_EQ(channel.close(), 0);
    EXPECT_EQ(readFile("written.out"), "abc");

    // A file that was there is truncated and stays.
    ASSERT_EQ(channel.open("written.out"), 0);
    EXPECT_EQ(channel.close(), 0);
    EXPECT_TRUE(fileExists("written.out"));
    EXPECT_EQ(readFile("written.out"), "");

    ASSERT_EQ(channel.open("created.out"), 0);
    EXPECT_EQ(channel.close(), 0);
    EXPECT_FALSE(fileExists("created.out"));
}

TEST(OutputChannel, LargeOutputPassesTheBuffer) {
    device::OutputChannel channel;
    ASSERT_EQ(channel.open("large.out"), 0);
    // The single character written after the block shows that a short write keeps its place behind
    // a large one.
    std::string block(10000, 'q');
    channel.write(block.data(), block.size());
    channel.write("!", 1);
    channel.close();
    EXPECT_EQ(readFile("large.out"), block + "!");
}

TEST(OutputChannel, DiscardAndFailures) {
    device::OutputChannel channel;
    ASSERT_EQ(channel.open("!ignored"), 0);
    channel.write("abc", 3);
    channel.close();
    EXPECT_FALSE(fileExists("!ignored"));
    EXPECT_FALSE(fileExists("ignored"));

    EXPECT_EQ(channel.open("no/such/dir/file"), device::DeviceError::OutputFile);
    channel.write("abc", 3);  // goes nowhere
    channel.close();
}

TEST(OutputChannel, CommandReceivesTheOutput) {
    device::OutputChannel channel;
    ASSERT_EQ(channel.open("|cat > piped.out"), 0);
    channel.write("through a pipe", 14);
    channel.close();
    // The file can be compared at once only because close waits for the command to end.
    EXPECT_EQ(readFile("piped.out"), "through a pipe");
}

TEST(OutputChannel, CommandThatExitsEarlyFailsTheWritesButNotTheHost) {
    device::clearDeviceError();
    device::OutputChannel channel;
    ASSERT_EQ(channel.open("|true"), 0);
    // More than a pipe holds: the writes meet the command's end.
    std::string block(1 << 20, 'x');
    for (int i = 0; i < 4; ++i) {
        channel.write(block.data(), block.size());
        channel.flush();
    }
    EXPECT_EQ(channel.close(), device::DeviceError::OutputCommand);
    EXPECT_EQ(device::deviceError(), device::DeviceError::OutputCommand);
    // A SIGPIPE that was blocked during the write but left pending would strike the host once it
    // is unblocked, so none may remain.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

volatile sig_atomic_t interrupted = 0;
void onInterrupt(int) {
    interrupted = 1;
}

TEST(CommandPipe, InterruptIsIgnoredOnlyWhileWaiting) {
    struct sigaction handler {};
    handler.sa_handler = &onInterrupt;
    sigemptyset(&handler.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGINT, &handler, &before), 0);
    interrupted = 0;
    platform::CommandPipe pipe;
    // The command interrupts the host while the host waits for it to end.
    ASSERT_TRUE(pipe.open("cat > /dev/null; kill -INT $PPID"));
    EXPECT_TRUE(pipe.write("x", 1));
    EXPECT_EQ(pipe.close(), 0);
    EXPECT_EQ(interrupted, 0);
    struct sigaction after {};
    // One call puts the earlier handler back and reports the current one, which shows that the
    // pipe restored onInterrupt after its wait.
    sigaction(SIGINT, &before, &after);
    EXPECT_EQ(after.sa_handler, &onInterrupt);
}

}  // namespace
}  // namespace qor::test
