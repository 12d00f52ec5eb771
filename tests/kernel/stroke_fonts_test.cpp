// The stroke fonts of a session: slots to files, the signature test, where a
// font file is looked for and which copy is taken, and loading each file once.
#include "kernel/stroke_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font_fixture_support.h"
#include "kernel/font_files.h"

namespace qor::kernel {
namespace {

using test::fixtureFont;
using test::writeBytes;

// The sampled slots up to 20 go in pairs over one file, upright then slanted: 13 and 14 both give
// file 7, and 15 starts file 8. Slots 21 to 24 have a text file but outline file 0, and 25 gives 0
// for both. File 0 is no font: the cache answers null for text file 0 in a later test.
TEST(StrokeFontSlots, SelectFilesAndTheirSlantedVariants) {
    const struct {
        int slot, textFile, outlineFile;
        bool textSlanted;
    } cases[] = {
        {0, 0, 0, false},  {1, 1, 1, false},   {2, 1, 1, true},    {13, 7, 7, false},
        {14, 7, 7, true},  {15, 8, 8, false},  {20, 10, 10, true}, {21, 11, 0, false},
        {22, 11, 0, true}, {23, 12, 0, false}, {24, 13, 0, false}, {25, 0, 0, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(textFontFile(c.slot), c.textFile) << c.slot;
        EXPECT_EQ(outlineFontFile(c.slot), c.outlineFile) << c.slot;
        EXPECT_EQ(textSlotSlanted(c.slot), c.textSlanted) << c.slot;
    }
    EXPECT_TRUE(outlineSlotSlanted(2));
    EXPECT_FALSE(outlineSlotSlanted(3));
}

// Bytes 2 and 3 hold the glyph count, low byte first. 346 is 0x015A, so its low byte 0x5A passes
// just as 90 does, while 23040 is 0x5A00, whose low byte is 0. A text header must match to its
// last digits: 33 in place of 32 is enough to fail it.
TEST(FontSignature, TextHeadersOrTheLowByteOfTheGlyphCount) {
    const struct {
        const char *name;
        std::vector<unsigned char> head;
        bool accepted;
    } cases[] = {
        {"letter header", {' ', '3', '2', ' ', '2', '2', ' ', '1', '6', ' ', '3', '2', ' '}, true},
        {"symbol header", {' ', ' ', '3', '2', ' ', '6', '4', ' ', '0', ' ', '6', '4'}, true},
        {"other header", {' ', '3', '2', ' ', '2', '2', ' ', '1', '6', ' ', '3', '3'}, false},
        {"90 glyph records", {1, 0, 0x5A, 0}, true},
        {"346 glyph records", {1, 0, 0x5A, 1}, true},
        {"189 glyph records", {1, 0, 189, 0}, true},
        // The high byte of the count cannot carry the signature.
        {"23040 glyph records", {1, 0, 0, 0x5A}, false},
        {"too short", {1, 0}, false},
        {"empty", {}, false},
    };
    for (const auto &c : cases) EXPECT_EQ(hasFontSignature(c.head), c.accepted) << c.name;
}

class FontFileSearch : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(kvt_ + "/fonts"); }
    test::ScratchDirectory scratch_;
    const std::string kvt_ = scratch_.path() + "/kvt";
    // Members are built in declaration order and this chain depends on it: kvt_ takes the path of
    // scratch_, and env_ takes the characters of kvt_. Moving one up would read a member not yet
    // built.
    test::ScopedEnv env_{"KVT", kvt_.c_str()};
};

TEST_F(FontFileSearch, PlacesAreTheCurrentDirectoryThenTheFontsFolderThenTheDirectory) {
    EXPECT_EQ(fontFilePlaces("simplex.fnt"),
              (std::vector<std::string>{"simplex.fnt", kvt_ + "/fonts/simplex.fnt",
                                        kvt_ + "/simplex.fnt"}));
}

TEST_F(FontFileSearch, ACopyWithoutTheSignatureOrThatItsReaderRefusesIsPassedOver) {
    // The current directory's copy fails the signature test; the fonts
    // folder's passes it but is cut short; the directory's own is good.
    writeBytes("simplex.fnt", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'});
    std::vector<unsigned char> cut = fixtureFont("simplex.fnt");
    // Half the bytes keep the header intact, so the signature test still passes and it is left to
    // the reader to refuse the file.
    cut.resize(cut.size() / 2);
    writeBytes(kvt_ + "/fonts/simplex.fnt", cut);
    writeBytes(kvt_ + "/simplex.fnt", fixtureFont("simplex.fnt"));
    StrokeFontCache cache;
    const TextFont *font = cache.textFont(1);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->count(), 128);
}

TEST_F(FontFileSearch, AFontIsReadOnceAndAMissingOneIsRememberedForTheSession) {
    writeBytes(kvt_ + "/fonts/swiss.fnt", fixtureFont("swiss.fnt"));
    StrokeFontCache cache;
    const OutlineFont *swiss = cache.outlineFont(1);
    ASSERT_NE(swiss, nullptr);
    // This miss has to come before duplex.fnt is written below; the second request for file 2 then
    // shows that the cache remembers the failure instead of searching again.
    EXPECT_EQ(cache.textFont(2), nullptr);  // no duplex.fnt anywhere
    std::filesystem::remove(kvt_ + "/fonts/swiss.fnt");
    writeBytes(kvt_ + "/fonts/duplex.fnt", fixtureFont("duplex.fnt"));
    // The file is gone by now, so the same pointer can come from the cache alone.
    EXPECT_EQ(cache.outlineFont(1), swiss);
    EXPECT_EQ(cache.textFont(2), nullptr);
    EXPECT_NE(StrokeFontCache{}.textFont(2), nullptr);  // a new session finds it
    EXPECT_EQ(cache.textFont(0), nullptr);
    EXPECT_EQ(cache.outlineFont(11), nullptr);
}

TEST_F(FontFileSearch, AFileLongerThanAnyFontIsNotRead) {
    std::vector<unsigned char> bytes = fixtureFont("swiss.fnt");
    // The good font is padded past the limit, so its length is the reason for the refusal. The
    // limit itself is still allowed: kMaxFontFileBytes bytes are read whole below.
    bytes.resize(kMaxFontFileBytes + 1);
    writeBytes(kvt_ + "/fonts/swiss.fnt", bytes);
    FontBytes read;
    EXPECT_FALSE(readFontFile(kvt_ + "/fonts/swiss.fnt", read));
    EXPECT_EQ(StrokeFontCache{}.outlineFont(1), nullptr);
    bytes.resize(kMaxFontFileBytes);
    writeBytes(kvt_ + "/fonts/swiss.fnt", bytes);
    EXPECT_TRUE(readFontFile(kvt_ + "/fonts/swiss.fnt", read));
    EXPECT_EQ(read.size(), kMaxFontFileBytes);
}

}  // namespace
}  // namespace qor::kernel
