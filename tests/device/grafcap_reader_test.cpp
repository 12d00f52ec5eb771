// Finding entries: names, continuation lines, inclusion, and bad files.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "device/device_environment.h"
#include "device_test_support.h"

namespace qor::test {
namespace {

using device::DeviceError::NoEntry;
using device::DeviceError::NoGrafcap;
using device::DeviceError::UnexpectedEnd;

// Checks how a grafcap entry is found and put together, and which file and which name the search
// settles on. Each table row becomes one run of the parameterised test: its text is written to a
// file, the named entry is looked up there, and the error and the assembled text are compared. The
// remaining tests steer the search through environment variables and files in the working
// directory. They share that state, so leftovers have to be out of the way before an answer means
// anything.
struct ReaderCase {
    const char *what;
    std::string file;
    const char *name;
    int error;
    std::string entry;
    friend void PrintTo(const ReaderCase &c, std::ostream *os) { *os << c.what; }
};

std::string repeated(const std::string &text, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

// With sd, the included fields take the place of the sd field and of what follows it:
// co#16:sd=base:li#9 with a base of co#4:xx#1 gives :co#16:co#4:xx#1:, so li#9 is lost and the
// entry's own co#16 stands first. The long line has 3 + 6 + 40 * 5 = 209 characters, but the
// expected entry stops after 3 + 6 + 30 * 5 = 159 of them. The case that overfills the buffer
// joins 30 lines with 100 characters of fields each.
const ReaderCase kReaderCases[] = {
    {"plain entry", "dev|a device:co#8:li#2:\n", "dev", 0, ":co#8:li#2:"},
    {"first name in another case", "DeV|x:co#8:\n", "dEv", 0, ":co#8:"},
    {"name after | is not compared", "other|dev:co#1:\n", "dev", NoEntry, ""},
    {"name must end at | or :", "device:co#1:\n", "dev", NoEntry, ""},
    {"continuation lines and comments", "dev|x:\\\n\t:co#8:\\\n\t# a comment\n  :li#2:\n", "dev", 0,
     ":co#8:li#2:"},
    {"continuation ends at a line without colon", "dev:\\\n :co#8:\\\nnext line\n", "dev", 0,
     ":co#8"},
    {"fields after sd are ignored, own fields first", "dev:co#16:sd=base:li#9:\nbase:co#4:xx#1:\n",
     "dev", 0, ":co#16:co#4:xx#1:"},
    {"an entry does not include itself", "dev:co#1:sd=dev:\n", "dev", NoEntry, ""},
    {"self inclusion finds a later entry of the name", "dev:co#1:sd=dev:\ndev:li#2:\n", "dev", 0,
     ":co#1:li#2:"},
    {"cycle of inclusions", "a:x#1:sd=b:\nb:y#1:sd=a:\n", "a", UnexpectedEnd, ""},
    {"backslash-newline joins a value", "dev:xx=\"ab\\\n    cd\":\n", "dev", 0, ":xx=\"abcd\":"},
    {"end of file after backslash", "dev:co#1:\\\n", "dev", UnexpectedEnd, ""},
    {"end of file inside a field", "dev:xx=ab\\\n", "dev", UnexpectedEnd, ""},
    {"field without closing colon", "dev:co#1\n", "dev", 0, ":co#1"},
    {"names only", "dev|no fields\n", "dev", 0, ""},
    {"escapes stay undecoded", "dev:xx=a\\:b^::\n", "dev", 0, ":xx=a\\:b^::"},
    {"continuation lines before the entry are skipped", ":dev:co#2:\ndev:co#3:\n", "dev", 0,
     ":co#3:"},
    {"a long physical line is read in pieces",
     repeated("x", 200) + "\ndev:co#1:" + repeated("aa#1:", 40) + "\n", "dev", 0,
     ":co#1:" + repeated("aa#1:", 30)},
    {"entry text longer than its buffer",
     "dev:\\\n" + repeated("\t:" + repeated("aa#1:", 20) + "\\\n", 30) + "\t:zz#1:\n", "dev",
     UnexpectedEnd, ""},
    {"crlf line ends", "dev:co#5:\r\n", "dev", 0, ":co#5:"},
};

class GrafcapReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(GrafcapReader, AssemblesTheEntry) {
    const ReaderCase &c = GetParam();
    writeFile("cases.grafcap", c.file);
    device::EntryText entry;
    int error = device::findEntryInFile("cases.grafcap", c.name, entry);
    EXPECT_EQ(error, c.error) << c.what;
    if (c.error == 0) {
        EXPECT_EQ(std::string(entry.text, entry.length), c.entry) << c.what;
    }
    // This must hold after a failed lookup too. A length strictly below the size leaves room for a
    // closing null, which the tests that read entry.text as a C string need.
    EXPECT_LT(entry.length, device::kEntryTextSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrafcapReader, ::testing::ValuesIn(kReaderCases));

TEST(GrafcapFileSearch, GrafcapThenKvtThenCurrentDirectory) {
    ::mkdir("kvt", 0755);
    ::mkdir("kvt/files", 0755);
    ScopedEnv kvt("KVT", "kvt");
    // GRAFCAP names a file that does not exist, so the search has to pass on to the next place.
    ScopedEnv noGrafcap("GRAFCAP", "missing/grafcap");
    // A file left by an earlier run would be found and spoil the check that there is none.
    std::remove("grafcap");
    std::remove("kvt/files/grafcap");
    std::remove("kvt/grafcap");
    EXPECT_EQ(device::findGrafcapFile(), "");
    device::EntryText entry;
    EXPECT_EQ(device::findEntry("dev", entry), NoGrafcap);

    // The files appear from the lowest rank to the highest while the lower ones stay, so each new
    // answer shows that the new file wins.
    writeFile("grafcap", "dev:co#1:\n");
    EXPECT_EQ(device::findGrafcapFile(), "grafcap");
    writeFile("kvt/grafcap", "dev:co#2:\n");
    EXPECT_EQ(device::findGrafcapFile(), "kvt/grafcap");
    writeFile("kvt/files/grafcap", "dev:co#3:\n");
    EXPECT_EQ(device::findGrafcapFile(), "kvt/files/grafcap");
    writeFile("own.grafcap", "dev:co#4:\n");
    ScopedEnv grafcap("GRAFCAP", "own.grafcap");
    EXPECT_EQ(device::findGrafcapFile(), "own.grafcap");
    ASSERT_EQ(device::findEntry("dev", entry), 0);
    EXPECT_EQ(std::string(entry.text), ":co#4:");
    std::remove("grafcap");
}

TEST(GrafcapFileSearch, WithoutKvtTheLibraryDataDirectoryIsUsed) {
    ScopedEnv kvt("KVT", nullptr);
    ScopedEnv grafcap("GRAFCAP", nullptr);
    std::string found = device::findGrafcapFile();
    EXPECT_NE(found.find("share/qor/grafcap"), std::string::npos) << found;
}

TEST(GrafcapFileSearch, EmptyNameComesFromTheEnvironment) {
    GrafcapFile file("fromgraf:co#1:\nfromterm:co#2:\nmw:co#3:\n");
    device::EntryText entry;
    {
        // Only the part before the colon names the entry.
        ScopedEnv graf("GRAF", "fromgraf:other");
        device::readDeviceEnvironment();
        ASSERT_EQ(device::findEntry("", entry), 0);
        EXPECT_EQ(std::string(entry.text), ":co#1:");
    }
    {
        ScopedEnv graf("GRAF", nullptr);
        ScopedEnv term("TERM", "fromterm");
        device::readDeviceEnvironment();
        ASSERT_EQ(device::findEntry("", entry), 0);
        EXPECT_EQ(std::string(entry.text), ":co#2:");
    }
    {
        // An empty GRAF counts as none, and without TERM the name falls back to mw.
        ScopedEnv graf("GRAF", "");
        ScopedEnv term("TERM", nullptr);
        device::readDeviceEnvironment();
        ASSERT_EQ(device::findEntry("", entry), 0);
        EXPECT_EQ(std::string(entry.text), ":co#3:");
    }
    device::readDeviceEnvironment();
}

}  // namespace
}  // namespace qor::test
