#include "settings/code_pages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "qor32.h"
#include "test_support.h"

namespace {

using qor::settings::CodePageTable;
using qor::test::ScopedEnv;

// The ISO 8859-1 character that the C library's converter gives for one byte
// of a code page, or -1 when it has no Latin-1 counterpart.
int isoOf(const char *codePage, unsigned char byte) {
    iconv_t cd = ::iconv_open("ISO-8859-1", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
    char in[1] = {static_cast<char>(byte)};
    char out[4] = {};
    char *inp = in, *outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    size_t done = ::iconv(cd, &inp, &inLeft, &outp, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<size_t>(-1) || outp - out != 1) return -1;
    return static_cast<unsigned char>(out[0]);
}

struct Exception {
    int iso;
    int byte;
};

// Checks a table against the standard code page: every entry is the byte that
// converts back to its ISO character, and every zero entry is an ISO
// character the code page lacks, except for the listed deviations.
void checkAgainstConverter(const CodePageTable &table, const char *codePage,
                           std::initializer_list<Exception> exceptions) {
    if (isoOf(codePage, 'A') == -2) GTEST_SKIP() << codePage << " converter not available";
    int standard[96];
    for (int &s : standard) s = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        int iso = isoOf(codePage, static_cast<unsigned char>(byte));
        if (iso >= 0xA0) standard[iso - 0xA0] = byte;
    }
    for (int i = 0; i < 96; ++i) {
        int expected = standard[i];
        for (const Exception &e : exceptions)
            if (e.iso == 0xA0 + i) expected = e.byte;
        EXPECT_EQ(table[i], expected) << codePage << " ISO 0x" << std::hex << 0xA0 + i;
    }
}

TEST(CodePages, Table437IsTheStandardMappingWithItsDeviations) {
    checkAgainstConverter(qor::settings::kCodePage437, "CP437",
                          {{0xA0, 0}, {0xA7, 0x15}, {0xAC, 0}, {0xAD, 0xC4}, {0xB6, 0x14}});
}

TEST(CodePages, Table850IsTheStandardMappingWithItsDeviations) {
    checkAgainstConverter(qor::settings::kCodePage850, "CP850", {{0xA0, 0}, {0xAD, 0xC4}});
}

std::string converted(const char *text) {
    std::string copy(text);
    _CnvToISO(copy.data());
    return copy;
}

TEST(CodePages, SelectionAndConversion) {
    {
        ScopedEnv code("QXPCODE", "850");
        qor::settings::selectCodePage();
        EXPECT_EQ(converted("\x82"
                            "A"),
                  "\xE9"
                  "A");
        // 0x9B is the o with stroke in 850 but the cent sign in 437.
        EXPECT_EQ(converted("\x9B"), "\xF8");
    }
    {
        ScopedEnv code("QXPCODE", "437");
        qor::settings::selectCodePage();
        EXPECT_EQ(converted("\x9B\x82\xE1"), "\xA2\xE9\xDF");
        // Bytes below 0x80 are never translated, even those the table holds.
        EXPECT_EQ(converted("\x15\x14"), "\x15\x14");
        // A byte the code page gives no Latin-1 character stays.
        EXPECT_EQ(converted("\xB0"), "\xB0");
    }
    {
        ScopedEnv code("QXPCODE", "latin");
        qor::settings::selectCodePage();
        EXPECT_EQ(qor::settings::activeCodePage(), &qor::settings::kCodePage437);
    }
    {
        ScopedEnv code("QXPCODE", "iso");
        qor::settings::selectCodePage();
        EXPECT_EQ(qor::settings::activeCodePage(), &qor::settings::kCodePage437);
    }
    {
        ScopedEnv code("QXPCODE", "ISO");
        qor::settings::selectCodePage();
        EXPECT_EQ(qor::settings::activeCodePage(), nullptr);
        EXPECT_EQ(converted("\x82\xE9"), "\x82\xE9");
    }
    {
        ScopedEnv code("QXPCODE", nullptr);
        qor::settings::selectCodePage();
        EXPECT_EQ(qor::settings::activeCodePage(), nullptr);
    }
    ScopedEnv code("QXPCODE", "437");
    qor::settings::selectCodePage();
    EXPECT_EQ(_CnvToISO(nullptr), nullptr);
}

}  // namespace
