// Whole-file reading is bounded: a file or a stream of more bytes than a chart
// or data file may hold is refused instead of taking all memory or never
// ending.
#include "files/file_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "files_test_support.h"

namespace qor::test {
namespace {

// A bound that is not a whole number of read chunks.
constexpr std::size_t kLimit = 3 * (1 << 16) + 5;

// A file of size bytes that occupies no disk space.
void makeSparseFile(const std::string &path, std::size_t size) {
    writeFile(path, "");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

struct BoundCase {
    const char *name;
    std::size_t size;  // of the file made for the case; 0 reads /dev/zero
    bool read;
    friend void PrintTo(const BoundCase &c, std::ostream *os) { *os << c.name; }
};

const BoundCase kBoundCases[] = {
    {"FileOfTheLimitIsRead", kLimit, true},
    {"FileOneByteLargerIsRefused", kLimit + 1, false},
    {"EndlessStreamIsRefused", 0, false},
};

class FileBound : public ::testing::TestWithParam<BoundCase> {
  protected:
    ScratchDirectory scratch_;
};

TEST_P(FileBound, LimitsTheBytesRead) {
    const BoundCase &c = GetParam();
    std::string path = c.size == 0 ? "/dev/zero" : "case.txt";
    if (c.size != 0) makeSparseFile(path, c.size);
    files::ByteBuffer bytes;
    ASSERT_EQ(files::readFileBytes(path.c_str(), bytes, kLimit), c.read);
    if (c.read) {
        EXPECT_EQ(bytes.size(), c.size);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileBound, ::testing::ValuesIn(kBoundCases), CaseName());

class FileBoundOfTheInterface : public SessionTest {};

TEST_F(FileBoundOfTheInterface, TooLargeAFileOrAnEndlessStreamGivesTheFileError) {
    constexpr int kFileError = -2;
    ScratchDirectory scratch;
    makeSparseFile("large.txt", files::kMaximumFileBytes + 1);
    EXPECT_EQ(ggFile("large.txt", 0, 0), kFileError);
    EXPECT_EQ(ggFile("/dev/zero", 0, 0), kFileError);
}

}  // namespace
}  // namespace qor::test
