// Listing symbol libraries and the symbols of one library: the directory
// format, its malformed forms, the two directories searched, and running out
// of memory while the results are built.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/memory.h"
#include "qor32.h"
#include "test_support.h"

namespace {

using qor::test::ScopedEnv;
using qor::test::ScratchDirectory;
using qor::test::writeFile;

// The byte that opens a directory entry; a line that starts with anything else ends the directory.
const std::string kMark = "\x12";

// An entry is the mark, the name, one more word and four whole numbers, separated by white space.
std::string entry(const std::string &name, const std::string &tail = " x 0 10 1 2\n") {
    return kMark + name + tail;
}

// Turns a null result into the single name <null>, so that the table can tell a refused file from
// a library without symbols, which gives an empty list.
std::vector<std::string> symbolNames(const char *file) {
    std::vector<std::string> names;
    char **list = grQSFSymList(file);
    if (list == nullptr) {
        names.push_back("<null>");
        return names;
    }
    // The list ends with a null pointer. The names are copied before the list is freed.
    for (char **name = list; *name != nullptr; ++name) names.emplace_back(*name);
    grFreeQSFSymList(list);
    return names;
}

using Names = std::vector<std::string>;

TEST(SymbolList, DirectoryForms) {
    ScratchDirectory scratch;
    // Longer than the 255 characters kept of a name. The entry after it must still be found, so
    // the excess has to be skipped and not read as further fields.
    std::string longName(300, 'n');
    // Reading stops at the first malformed entry and keeps the names before it: "whole" survives
    // the cut entry, while "z" after the bad one is lost. The limit of 7 for the header counts the
    // line end: "QSF123\n" has exactly 7 characters, "QSF12345\n" has 9.
    struct Row {
        const char *what;
        std::string contents;
        Names names;
    } rows[] = {
        {"two symbols", "QSF\n" + entry("arrow") + entry("star"), {"arrow", "star"}},
        {"fields on lines of their own",
         "QSF\n" + kMark + "a\nb\n1\n2\n3\n4\n" + kMark + "c\td\n5 6 7 8",
         {"a", "c"}},
        {"names repeat", "QSF1\r\n" + entry("dup") + entry("dup"), {"dup", "dup"}},
        {"no entries", "QSF\n", {}},
        {"header only, no line end", "QSF", {}},
        {"data after the directory",
         "QSF\n" + entry("one") +
             "Z\x12"
             "two x 0 0 0 0\n",
         {"one"}},
        {"header line longer than 7 characters", "QSF12345\n" + entry("lost"), {}},
        {"header line of 7 characters", "QSF123\n" + entry("kept"), {"kept"}},
        {"negative and signed numbers", "QSF\n" + entry("s", " x -1 +2 -3 +4\n"), {"s"}},
        {"entry cut short", "QSF\n" + entry("whole") + kMark + "half x 1", {"whole"}},
        {"letters where a number belongs",
         "QSF\n" + entry("bad", " x 1 two 3 4\n") + entry("z"),
         {}},
        {"number out of range", "QSF\n" + entry("big", " x 1 2 99999999999 4\n"), {}},
        {"name cut to 255",
         "QSF\n" + entry(longName) + entry("next"),
         {std::string(255, 'n'), "next"}},
        {"wrong header", "QSX\n" + entry("arrow"), {"<null>"}},
        {"lower-case header", "qsf\n" + entry("arrow"), {"<null>"}},
        {"empty file", "", {"<null>"}},
    };
    for (const Row &row : rows) {
        // Every row overwrites the same file, so a result kept from an earlier listing would show
        // up as a mismatch.
        writeFile("lib.qsf", row.contents);
        EXPECT_EQ(symbolNames("lib.qsf"), row.names) << row.what;
    }
    EXPECT_EQ(symbolNames("missing.qsf"), Names{"<null>"});
    EXPECT_EQ(grQSFSymList(nullptr), nullptr);
    grFreeQSFSymList(nullptr);
}

TEST(SymbolList, RunningOutOfMemoryGivesNull) {
    ScratchDirectory scratch;
    writeFile("lib.qsf", "QSF\n" + entry("a") + entry("b") + entry("c"));
    // Fails the first allocation, then the second, and so on until a run finishes with none
    // failing. If a listing made five allocations, n = 1 to 5 would have to give null and n = 6
    // the full list.
    for (long n = 1;; ++n) {
        qor::core::testing::failAllocation(n);
        char **list = grQSFSymList("lib.qsf");
        // Returns how many allocations ran and switches the failing off, so that the second
        // listing in symbolNames is not disturbed.
        long ran = qor::core::testing::failAllocation(0);
        if (list != nullptr) {
            EXPECT_EQ(symbolNames("lib.qsf"), (Names{"a", "b", "c"}));
            grFreeQSFSymList(list);
            EXPECT_GT(n, ran) << "an allocation failed and the list still came back";
            break;
        }
        // Has to be an ASSERT: a listing that returned null for some other reason would otherwise
        // keep this loop running without end.
        ASSERT_LE(n, ran) << "null without a failed allocation";
    }
}

// Paths of a library list, in order.
std::vector<std::string> paths(QSFEntry *list) {
    std::vector<std::string> out;
    for (QSFEntry *e = list; e != nullptr; e = e->next) out.emplace_back(e->path);
    return out;
}

// The extension matches in any case, but a file called just .qsf is not a library, and neither is
// c.txt. That leaves three of the five files.
TEST(LibraryList, CurrentDirectoryThenInstallationDirectory) {
    ScratchDirectory scratch;
    ASSERT_EQ(::mkdir("kvt", 0755), 0);
    writeFile("a.qsf", "QSF\n");
    writeFile("B.QSF", "QSF\n");
    writeFile("c.txt", "QSF\n");
    writeFile(".qsf", "QSF\n");
    writeFile("kvt/d.Qsf", "QSF\n");
    ScopedEnv kvt("KVT", (scratch.path() + "/kvt").c_str());
    QSFEntry *list = grQSFList();
    std::vector<std::string> found = paths(list);
    grFreeQSFList(list);
    ASSERT_EQ(found.size(), 3u);
    // Compared as a set because the order of files within a directory is not fixed; what is fixed
    // is that the current directory comes before the one named by KVT.
    EXPECT_EQ((std::set<std::string>(found.begin(), found.begin() + 2)),
              (std::set<std::string>{"./a.qsf", "./B.QSF"}));
    EXPECT_EQ(found[2], scratch.path() + "/kvt/d.Qsf");

    // Running out of memory at any point gives null and leaves nothing behind.
    for (long n = 1;; ++n) {
        qor::core::testing::failAllocation(n);
        QSFEntry *partial = grQSFList();
        long ran = qor::core::testing::failAllocation(0);
        // More than ran means that no allocation was hit, so the list must be complete again and
        // the loop can end.
        if (n > ran) {
            EXPECT_EQ(paths(partial), found);
            grFreeQSFList(partial);
            break;
        }
        EXPECT_EQ(partial, nullptr) << n;
    }
}

// Without any library the result is null, unlike grQSFSymList, which returns an empty list for a
// library without symbols. An empty and a missing installation directory are treated alike.
TEST(LibraryList, NothingToListGivesNull) {
    ScratchDirectory scratch;
    ASSERT_EQ(::mkdir("empty", 0755), 0);
    ScopedEnv kvt("KVT", (scratch.path() + "/empty").c_str());
    EXPECT_EQ(grQSFList(), nullptr);
    ScopedEnv missing("KVT", (scratch.path() + "/missing").c_str());
    EXPECT_EQ(grQSFList(), nullptr);
    grFreeQSFList(nullptr);
}

}  // namespace
