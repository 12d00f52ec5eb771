// The GIF file: record layout byte for byte, the palette and transparency,
// more colours than the table holds, and file errors.
#include "gif_image.h"

#include <gtest/gtest.h>

#include "io_exceptions.h"
#include "raster_fixture.h"

namespace qor::images {
namespace {

using Bytes = std::vector<uint8_t>;

// Drives the GIF image through the raster device and checks the file it leaves, first as raw bytes
// at fixed offsets and then as giflib decodes it. The offsets build on each other: header and
// screen descriptor, the 256-entry palette, the control extension when there is one, then the
// image descriptor and its data. Tests that need raw bytes use the write helper or run the device
// themselves, and those that need only pixels use the inherited paint. Each run brackets its
// drawing between InitCommand and TerminateCommand.
constexpr std::size_t kHeaderEnd = 13;
// 13 + 768 = 781, the offset of the first byte after the palette.
constexpr std::size_t kPaletteEnd = kHeaderEnd + 3 * 256;

class GifFile : public test::RasterFixture {
  protected:
    // Writes an unpainted image, or one with the given shapes, and returns
    // the file's bytes.
    Bytes write(GifVersion version, bool sorted, bool interlaced, int rows, int columns,
                const std::vector<GraphicPtr> &shapes = {}) {
        // The image takes rows before columns, while the file stores the width first. The bytes
        // are read back while image and device still exist, so everything must have reached the
        // disk by the end of TerminateCommand.
        std::string name = scratch_.path() + "/layout.gif";
        GifImage image(name, version, sorted, -1, interlaced, rows, columns, colors::white(), 256);
        RasterImageDevice device(image);
        device.execute(InitCommand());
        for (const auto &g : shapes) device.execute(PutGraphicCommand(g));
        device.execute(TerminateCommand());
        return test::readFileBytes(name);
    }
    static Bytes slice(const Bytes &b, std::size_t from, std::size_t to) {
        // A file that is too short gives an empty slice, so the comparison fails instead of
        // reading past the end.
        if (to > b.size()) return {};
        return {b.begin() + static_cast<std::ptrdiff_t>(from),
                b.begin() + static_cast<std::ptrdiff_t>(to)};
    }
};

TEST_F(GifFile, RecordsOfAHundredByTwoHundredImage) {
    Bytes file = write(GifVersion::Gif89a, false, false, 100, 200);
    // Sizes are stored low byte first. 0xF7 is 0x80 for a global table, 0x70 for the colour
    // resolution and 7 for 2^(7 + 1) = 256 entries; the sort bit 0x08 is clear.
    EXPECT_EQ(slice(file, 0, kHeaderEnd),
              (Bytes{'G', 'I', 'F', '8', '9', 'a', 200, 0, 100, 0, 0xF7, 0, 0}));
    Bytes palette(3 * 256, 0);
    palette[0] = palette[1] = palette[2] = 0xFF;  // the white background is entry 0
    EXPECT_EQ(slice(file, kHeaderEnd, kPaletteEnd), palette);
    // The control extension takes 8 bytes even with no transparent colour, which moves the image
    // descriptor to kPaletteEnd + 8.
    EXPECT_EQ(slice(file, kPaletteEnd, kPaletteEnd + 8), (Bytes{0x21, 0xF9, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(file, kPaletteEnd + 8, kPaletteEnd + 18),
              (Bytes{0x2C, 0, 0, 0, 0, 200, 0, 100, 0, 0}));
    // The descriptor takes 10 bytes, so offset 18 holds the LZW code size.
    EXPECT_EQ(slice(file, kPaletteEnd + 18, kPaletteEnd + 19), Bytes{8});
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), 0x3B);
    EXPECT_EQ(file[file.size() - 2], 0);  // the zero-length block ends the data

    auto gif = test::decodeGif(file);
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->width, 200);
    EXPECT_EQ(gif->height, 100);
    EXPECT_EQ(gif->pixels, Bytes(200 * 100, 0));
    EXPECT_EQ(gif->transparentIndex, -1);
}

// The aspect byte a stands for a pixel (a + 15) / 64 as wide as high.
TEST(GifAspect, ByteOfThePixelProportions) {
    // The byte is 64 * x / y - 15 held within 1..255: 2:1 gives 128 - 15 = 113, 1:100 is raised to
    // 1, and 5:1 gives 305, cut to 255. A zero or negative side gives 0, the value for no stated
    // ratio. The last case would overflow an int if multiplied by 64.
    struct {
        int x, y, byte;
    } cases[] = {{1, 1, 49}, {2, 1, 113}, {1, 2, 17},         {4, 3, 70},
                 {1, 4, 1},  {1, 100, 1}, {5, 1, 255},        {0, 1, 0},
                 {1, 0, 0},  {-1, -1, 0}, {65535, 65535, 49}, {2147483647, 1, 255}};
    for (const auto &c : cases) EXPECT_EQ(gifAspectByte(c.x, c.y), c.byte) << c.x << ":" << c.y;
}

TEST_F(GifFile, AspectByteIsWrittenInAGif89aOnly) {
    for (GifVersion version : {GifVersion::Gif89a, GifVersion::Gif87a}) {
        std::string name = scratch_.path() + "/aspect.gif";
        GifImage image(name, version, false, -1, false, 2, 2, colors::white(), 256);
        image.setPixelAspect(gifAspectByte(2, 1));
        RasterImageDevice device(image);
        device.execute(InitCommand());
        device.execute(TerminateCommand());
        const Bytes file = test::readFileBytes(name);
        ASSERT_GT(file.size(), kHeaderEnd);
        // The aspect byte is the last of the 13 header bytes, at offset 12.
        EXPECT_EQ(file[kHeaderEnd - 1], version == GifVersion::Gif89a ? 113 : 0);
    }
}

TEST_F(GifFile, SortedAndInterlacedFlags) {
    Bytes file = write(GifVersion::Gif89a, true, true, 10, 3);
    ASSERT_GT(file.size(), kPaletteEnd + 18);
    // The 0xF7 of the unsorted file with the sort bit 0x08 added.
    EXPECT_EQ(file[10], 0xFF);
    // The ninth byte after the descriptor's 0x2C holds its flags: 0x40 for interlaced plus 0x20
    // for sorted.
    EXPECT_EQ(file[kPaletteEnd + 8 + 9], 0x60);
}

TEST_F(GifFile, Version87aHasNoGraphicControlExtension) {
    Bytes file = write(GifVersion::Gif87a, false, false, 4, 4,
                       {test::filled({{0, 0}, {3, 0}, {3, 3}}, colors::transparent())});
    EXPECT_EQ(slice(file, 3, 6), (Bytes{'8', '7', 'a'}));
    ASSERT_GT(file.size(), kPaletteEnd);
    // With no control extension the image descriptor follows the palette at once.
    EXPECT_EQ(file[kPaletteEnd], 0x2C);
    auto gif = test::decodeGif(file);
    ASSERT_TRUE(gif.has_value());
    EXPECT_FALSE(gif->hasControl);
    EXPECT_EQ(gif->palette[1], (test::Rgb{0, 0, 0}));  // an ordinary entry
}

TEST_F(GifFile, TransparentColourMarksItsIndexInTheExtension) {
    Bytes file = write(GifVersion::Gif89a, false, false, 8, 8,
                       {test::filled({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, test::kRed),
                        test::filled({{4, 4}, {8, 4}, {8, 8}, {4, 8}}, colors::transparent())});
    // White holds entry 0 and red entry 1, so transparent gets 2. The flag byte 1 says that the
    // index near the end of the block is valid.
    EXPECT_EQ(slice(file, kPaletteEnd, kPaletteEnd + 8), (Bytes{0x21, 0xF9, 4, 1, 0, 0, 2, 0}));
    auto gif = test::decodeGif(file);
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->transparentIndex, 2);
    EXPECT_EQ(gif->index(5, 5), 2);
}

TEST_F(GifFile, ColoursGetIndicesInFirstUseOrder) {
    test::DecodedGif gif = paint({test::filled({{0, 0}, {4, 0}, {4, 4}}, test::kBlue),
                                  test::filled({{10, 0}, {14, 0}, {14, 4}}, test::kRed),
                                  test::filled({{20, 0}, {24, 0}, {24, 4}}, test::kBlue)});
    EXPECT_EQ(gif.index(3, 1), 1);
    EXPECT_EQ(gif.index(13, 1), 2);
    EXPECT_EQ(gif.index(23, 1), 1);
    EXPECT_EQ(gif.palette[1], (test::Rgb{0, 0, 255}));
    // Still black, because the second blue shape reused entry 1 and took no new one.
    EXPECT_EQ(gif.palette[3], (test::Rgb{0, 0, 0}));
}

TEST_F(GifFile, MoreThan256ColoursMapToTheNearestEntry) {
    // 300 one-pixel squares in different greys and reds on a 20 x 20 image.
    std::vector<GraphicPtr> shapes;
    for (int i = 0; i < 300; ++i) {
        double x = i % 20;
        double y = i / 20;
        // Squares 0 to 254 are (i, 0, 0) and fill entries 1 to 255. Square 255 is (254, 0, 0) once
        // more, and from 256 on the green part makes colours that find the table full.
        auto r = static_cast<uint16_t>(i < 255 ? i : 254);
        auto g = static_cast<uint16_t>(i < 255 ? 0 : i - 255);
        // A filled square paints both of its crossing columns, so it also covers the pixel to its
        // right; the next square in the row then overwrites that pixel with its own colour.
        shapes.push_back(test::filled({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}},
                                      Color(Red(r), Green(g), Blue(0))));
    }
    test::DecodedGif gif = paint(shapes, 20, 20);
    ASSERT_EQ(gif.palette.size(), 256u);
    // Entry 0 is the white background, 1..255 the first 255 colours.
    EXPECT_EQ(gif.color(0, 0), (test::Rgb{0, 0, 0}));
    // Column 14 of row 12 is square 12 * 20 + 14 = 254, the last colour to get an entry.
    EXPECT_EQ(gif.color(14, 12), (test::Rgb{254, 0, 0}));
    // Colour 299 = (254, 44, 0) was never entered: its nearest entry is (254, 0, 0).
    EXPECT_EQ(gif.color(19, 14), (test::Rgb{254, 0, 0}));
}

TEST_F(GifFile, OpeningInAMissingDirectoryRaisesTheFileOpenError) {
    // A name relative to the scratch directory keeps the message within its
    // 128 characters, wherever the build tree lies.
    std::string name = "missing/picture.gif";
    GifImage image(name, GifVersion::Gif89a, false, -1, false, 4, 4, colors::white(), 256);
    RasterImageDevice device(image);
    try {
        // The open error is expected here and not from the constructor, which stands outside the
        // try block.
        device.execute(InitCommand());
        FAIL() << "no exception";
    } catch (const IOFileException &e) {
        EXPECT_EQ(e.code(), kIOFileOpenFailed);
        EXPECT_EQ(e.message(), "Could not open the " + name + " file");
    }
}

}  // namespace
}  // namespace qor::images
