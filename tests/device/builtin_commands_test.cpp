// The built-in driver's entry point: commands chosen by the sum of their two
// letters, and the journal of commands with their arguments.
#include "windows/builtin_commands.h"

#include <string>
#include <vector>

#include "core/process_context.h"
#include "core/template.h"
#include "device/device_dispatcher.h"
#include "device_test_support.h"
#include "windows/builtin_driver.h"
#include "windows/command_journal.h"

namespace qor::test {
namespace {

using windows::BuiltinCommand;

// Walks the journal from record to record, since the length of a record depends on its arguments.
// read returns the position of the next record, or 0 when it cannot read one.
std::vector<int> journalSums() {
    std::vector<int> sums;
    const windows::CommandJournal &journal = windows::commandJournal();
    windows::CommandJournal::Record record;
    for (std::size_t at = 0; at < journal.words().size();) {
        at = journal.read(at, record);
        // Without this stop a position of 0 would start the walk over and never end.
        if (at == 0) break;
        sums.push_back(record.sum);
    }
    return sums;
}

TEST(BuiltinCommands, TableIsSortedBySum) {
    // Strictly less also rules out duplicates, so a sum names at most one command.
    for (std::size_t i = 1; i < std::size(windows::kBuiltinCommands); ++i)
        EXPECT_LT(windows::kBuiltinCommands[i - 1].sum, windows::kBuiltinCommands[i].sum);
}

TEST(BuiltinCommands, AnyPairWithTheSumNamesTheCommand) {
    // I + N is 73 + 78 = 151, and J + M is 74 + 77 = 151 too. TO and TS have different sums, 163
    // and 167, but both name the text position. Where found is false, the command is just a filler
    // and is not compared.
    struct {
        const char *letters;
        bool found;
        BuiltinCommand command;
    } cases[] = {
        {"IN", true, BuiltinCommand::StartOfPicture}, {"JM", true, BuiltinCommand::StartOfPicture},
        {"SR", true, BuiltinCommand::Mapping},        {"RS", true, BuiltinCommand::Mapping},
        {"TO", true, BuiltinCommand::TextPosition},   {"TS", true, BuiltinCommand::TextPosition},
        {"AA", false, BuiltinCommand::PenWidth},      {"zz", false, BuiltinCommand::PenWidth},
    };
    for (const auto &c : cases) {
        const windows::BuiltinCommandInfo *info =
            windows::findBuiltinCommand(c.letters[0], c.letters[1]);
        ASSERT_EQ(info != nullptr, c.found) << c.letters;
        if (info != nullptr) {
            EXPECT_EQ(info->command, c.command) << c.letters;
        }
    }
}

TEST(CommandJournal, RecordsCommandsWithTheirArguments) {
    // The start of picture empties the journal, so the words compared below begin with CC.
    windows::builtinCommand("IN", {});
    const ArgEntry colour[] = {device::integerArgument(7), device::integerArgument(70000),
                               device::integerArgument(-5), device::integerArgument(255)};
    const ArgEntry text[] = {device::stringArgument("text")};
    windows::builtinCommand("CC", colour);
    windows::builtinCommand("TX", text);
    windows::builtinCommand("QQ", colour);  // no such command
    // A name of one letter has no pair to sum and leaves no record, like the unknown QQ.
    windows::builtinCommand("X", {});
    const windows::CommandJournal &journal = windows::commandJournal();
    std::vector<std::uint16_t> words(journal.words().begin(), journal.words().end());
    // A record is the sum, the argument count and then the arguments. An integer is a 0 and its
    // low 16 bits, so 70000 becomes 4464 and -5 becomes 0xFFFB. A string is a 1, its length and
    // one word for each character. C + C is 134 and T + X is 172.
    EXPECT_EQ(words, (std::vector<std::uint16_t>{134, 4, 0, 7, 0, 70000 & 0xFFFF, 0, 0xFFFB, 0, 255,
                                                 172, 1, 1, 4, 't', 'e', 'x', 't'}));
    windows::CommandJournal::Record record;
    std::size_t next = journal.read(0, record);
    ASSERT_NE(next, 0u);
    EXPECT_EQ(record.sum, 134);
    EXPECT_EQ(record.count, 4);
    // Reading extends the sign of the 16 bits, so 0xFFFB is -5 again.
    EXPECT_EQ(record.arguments[2].value, -5);
    ASSERT_NE(journal.read(next, record), 0u);
    EXPECT_STREQ(reinterpret_cast<const char *>(record.arguments[0].value), "text");

    windows::builtinCommand("JM", {});  // another pair for the start of picture
    EXPECT_TRUE(journal.words().empty());
}

class BuiltinDevices : public SessionTest {};

TEST_F(BuiltinDevices, ShippedWindowDeviceSendsItsCommands) {
    ScopedEnv grafcap("GRAFCAP", QOR_SHIPPED_GRAFCAP);
    ASSERT_EQ(ggDevice("mw", ""), 0);
    ASSERT_EQ(ggDraw(1), 0);
    // The start of picture leaves no record of its own, so the list begins with the mapping, S + R
    // = 83 + 82 = 165.
    EXPECT_EQ(journalSums(), (std::vector<int>{165, 152, 153}));  // SR, end, close
    EXPECT_EQ(windows::builtinDriverState().mode, windows::DriverMode::Window);
}

TEST_F(BuiltinDevices, PrinterSelectsPrintingAndTakesTheSetupFlag) {
    ScopedEnv grafcap("GRAFCAP", QOR_SHIPPED_GRAFCAP);
    ASSERT_EQ(ggWinDevGraf("MWprint", 0, 1), 0);
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(windows::builtinDriverState().mode, windows::DriverMode::Printing);
    // The last argument of ggWinDevGraf reaches the driver, while the template's own field is 0
    // after the drawing.
    EXPECT_EQ(windows::builtinDriverState().parameter2, 1);
    EXPECT_EQ(core::findProcessContext()->currentTemplate->windowParam2, 0);
}

}  // namespace
}  // namespace qor::test
