// LZW compression: the exact code stream of a small image, the sub-block
// layout, and giflib's decoding of flat and noise images of every size,
// plain and interlaced.
#include "lzw_output_filter.h"

#include <gtest/gtest.h>

#include <random>

#include "gif_decoding.h"
#include "gif_records.h"
#include "image_data.h"

namespace qor::images {
namespace {

// Compresses palette indices with the LZW filter and checks the result at three levels: the exact
// bytes of a tiny image, the division into sub-blocks, and the pixels giflib recovers. For the
// last, the compressed data is wrapped in a minimal GIF made of the program's own records and
// decoded from memory. Pixels are compressed in storage order, so the comparison of an interlaced
// image has to map each image row to its stored row. The random data comes from fixed seeds, so
// each run sees the same pixels.
constexpr int kRootBits = 8;
constexpr int kPaletteSize = 256;

std::vector<uint8_t> compress(const std::vector<uint8_t> &pixels) {
    auto target = makeCounted<BufferedIOSource>();
    target->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    auto filter =
        makeCounted<LZWOutputFilter>(target, kRootBits, LZWOutputFilter::kBlockSize, true, true);
    filter->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    filter->writeBlock(pixels);
    // Closing must come before the contents are read: it brings out the codes still held back and
    // the closing zero block.
    filter->close();
    return target->contents();
}

// A GIF around the compressed data, written by our own records.
std::vector<uint8_t> gifAround(const std::vector<uint8_t> &data, int rows, int columns,
                               bool interlaced) {
    auto out = makeCounted<BufferedIOSource>();
    out->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    GifHeader(GifVersion::Gif87a, columns, rows, false, kPaletteSize).writeTo(*out);
    GifPaletteRec(kPaletteSize).writeTo(*out);
    // The flag only tells the decoder how the rows are ordered. Nothing is rearranged here, so the
    // data must already hold its rows in storage order.
    GifImageDesc(columns, rows, interlaced, false).writeTo(*out);
    out->writeBlock(data);
    GifTrailer().writeTo(*out);
    return out->contents();
}

TEST(LZWOutputFilter, TwoByTwoImageOfIndexZeroGivesTheKnownCodes) {
    // Codes 256, 0, 258, 0, 257 of 9 bits, least significant bit first.
    std::vector<uint8_t> expected = {8, 6, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0};
    // 8 is the code size and 6 the block length, as five 9-bit codes fill 45 bits. Code 258 is the
    // pair 0, 0, entered just before it is used. It starts at bit 18, so its two set bits land on
    // bits 19 and 26, giving the bytes 0x08 and 0x04.
    EXPECT_EQ(compress({0, 0, 0, 0}), expected);
}

// Parses the sub-blocks after the code-size byte; returns their lengths, or
// nothing when the layout is broken.
std::optional<std::vector<int>> blockLengths(const std::vector<uint8_t> &data) {
    std::vector<int> lengths;
    // Skips the code-size byte. For the nine bytes of the test above, the walk reads length 6 at
    // offset 1, then the zero at offset 8, which is the last byte, and returns {6}.
    std::size_t at = 1;
    while (at < data.size()) {
        int n = data[at];
        // A zero block with bytes after it counts as broken, and so does a length that leads past
        // the end, which leaves the loop without meeting a zero.
        if (n == 0) return at + 1 == data.size() ? std::optional(lengths) : std::nullopt;
        lengths.push_back(n);
        at += static_cast<std::size_t>(n) + 1;
    }
    return std::nullopt;
}

TEST(LZWOutputFilter, SubBlocksCarry254BytesAndTheLastOneItsTrueLength) {
    std::mt19937 random(7);
    std::vector<uint8_t> noise(400);
    for (auto &b : noise) b = static_cast<uint8_t>(random());
    bool sawExactlyOneFullBlock = false;
    bool sawOneByteSecondBlock = false;
    // Growing the input one pixel at a time makes the compressed size creep over the block limit.
    // With no repeated pairs, 223 pixels make 225 codes of 9 bits, which fit 254 bytes, and 224
    // pixels need 255.
    for (std::size_t n = 1; n <= noise.size(); ++n) {
        std::vector<uint8_t> data = compress({noise.begin(), noise.begin() + n});
        auto lengths = blockLengths(data);
        ASSERT_TRUE(lengths.has_value()) << n;
        ASSERT_FALSE(lengths->empty());
        // The bound leaves out the last block, the only one that may be shorter.
        for (std::size_t i = 0; i + 1 < lengths->size(); ++i) EXPECT_EQ((*lengths)[i], 254);
        if (*lengths == std::vector<int>{254}) sawExactlyOneFullBlock = true;
        if (*lengths == std::vector<int>{254, 1}) sawOneByteSecondBlock = true;
    }
    // Guards the test itself: both boundary sizes must really have occurred among the prefixes.
    EXPECT_TRUE(sawExactlyOneFullBlock);
    EXPECT_TRUE(sawOneByteSecondBlock);
}

enum class Content { Flat, Noise, Stripes };

struct DecodeCase {
    int rows;
    int columns;
    Content content;
    bool interlaced;
};

std::string nameOf(const DecodeCase &c) {
    // Indexed by the value of Content, so the order must match the enum. The name gives columns
    // before rows: 10 rows of 3 striped columns, interlaced, become Stripes3x10Interlaced.
    constexpr const char *kNames[] = {"Flat", "Noise", "Stripes"};
    return std::string(kNames[static_cast<int>(c.content)]) + std::to_string(c.columns) + "x" +
           std::to_string(c.rows) + (c.interlaced ? "Interlaced" : "Plain");
}

void PrintTo(const DecodeCase &c, std::ostream *os) {
    *os << nameOf(c);
}

std::string caseName(const ::testing::TestParamInfo<DecodeCase> &info) {
    return nameOf(info.param);
}

class LZWDecodesWithGiflib : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(LZWDecodesWithGiflib, DecodedPixelsEqualTheStore) {
    const DecodeCase &c = GetParam();
    std::size_t count = static_cast<std::size_t>(c.rows) * static_cast<std::size_t>(c.columns);
    std::vector<uint8_t> store(count);
    std::mt19937 random(static_cast<unsigned>(count));
    for (std::size_t i = 0; i < count; ++i) {
        switch (c.content) {
            case Content::Flat:
                store[i] = 3;
                break;
            case Content::Noise:
                store[i] = static_cast<uint8_t>(random());
                break;
            case Content::Stripes:
                // Runs of 37 equal pixels cycle through the indices 0 to 4. As 37 does not divide
                // 1000, the stripes shift from row to row in the wide images.
                store[i] = static_cast<uint8_t>((i / 37) % 5);
                break;
        }
    }
    auto decoded = test::decodeGif(gifAround(compress(store), c.rows, c.columns, c.interlaced));
    ASSERT_TRUE(decoded.has_value());
    // The sizes are asserted, not just expected, because the row comparison below relies on them
    // to stay inside the pixel vector.
    ASSERT_EQ(decoded->width, c.columns);
    ASSERT_EQ(decoded->height, c.rows);
    EXPECT_EQ(decoded->interlaced, c.interlaced);
    // The store holds rows in storage order; giflib gives them in image order.
    InterlacedImageData order(nullptr, nullptr, c.rows, c.columns, Color());
    std::size_t width = static_cast<std::size_t>(c.columns);
    // Counting gives one failure for a broken image instead of one for each of up to 3000 rows.
    int mismatchedRows = 0;
    for (int y = 0; y < c.rows; ++y) {
        // In an interlaced image of 10 rows, image row 1 is the sixth one stored, so it is
        // compared with stored row 5.
        std::size_t stored = static_cast<std::size_t>(c.interlaced ? order.storageRow(y) : y);
        if (!std::equal(decoded->pixels.begin() + static_cast<std::ptrdiff_t>(y * width),
                        decoded->pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * width),
                        store.begin() + static_cast<std::ptrdiff_t>(stored * width)))
            ++mismatchedRows;
    }
    EXPECT_EQ(mismatchedRows, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LZWDecodesWithGiflib,
                         ::testing::Values(DecodeCase{1, 1, Content::Flat, false},
                                           DecodeCase{1, 1, Content::Noise, true},
                                           DecodeCase{2, 2, Content::Noise, false},
                                           DecodeCase{2, 2, Content::Flat, true},
                                           DecodeCase{10, 3, Content::Stripes, true},
                                           DecodeCase{700, 1000, Content::Flat, false},
                                           DecodeCase{700, 1000, Content::Noise, false},
                                           DecodeCase{700, 1000, Content::Stripes, true},
                                           DecodeCase{700, 1000, Content::Noise, true},
                                           DecodeCase{3000, 4000, Content::Noise, false},
                                           DecodeCase{3000, 4000, Content::Stripes, true}),
                         caseName);

TEST(InterlacedImageData, TenRowsAreStoredInTheFourPassOrder) {
    InterlacedImageData data(nullptr, nullptr, 10, 1, Color());
    // A storage row that no image row maps to would keep its -1 and show up in the comparison.
    std::vector<int> imageRowAtStorage(10, -1);
    for (int y = 0; y < 10; ++y)
        imageRowAtStorage[static_cast<std::size_t>(data.storageRow(y))] = y;
    // The passes take every eighth row from 0, every eighth from 4, every fourth from 2 and every
    // second from 1.
    EXPECT_EQ(imageRowAtStorage, (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
}

}  // namespace
}  // namespace qor::images
