// Counted pointers, data objects, segmented files, files and their errors,
// colours and palettes.
#include <gtest/gtest.h>

#include "data_object.h"
#include "gif_decoding.h"
#include "io_exceptions.h"
#include "io_file.h"
#include "palette.h"
#include "subset_manager.h"
#include "scratch_support.h"

namespace qor::images {
namespace {

using Bytes = std::vector<uint8_t>;

class Counted : public RefCountObject {
  public:
    explicit Counted(int &destroyed) : destroyed_(&destroyed) {}
    // Adds to the caller's counter, which must outlive the object; the count tells the test when
    // the last reference went.
    ~Counted() override { ++*destroyed_; }

  private:
    int *destroyed_;
};

TEST(SmartPtr, SharesAndDestroysWithTheLastReference) {
    int destroyed = 0;
    {
        SmartPtr<Counted> a(new Counted(destroyed));
        SmartPtr<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        b = a;  // its own target: nothing changes
        EXPECT_EQ(a->referenceCount(), 2);
        a = a;
        EXPECT_EQ(a->referenceCount(), 2);
        b.reset();
        EXPECT_EQ(destroyed, 0);
        // b now holds a second object while a alone holds the first. Assigning b to a therefore
        // destroys the first and leaves two references to the second, which goes at the end of the
        // block and brings the count to 2.
        b.reset(new Counted(destroyed));
        a = b;  // the first object loses its last reference
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);
}

// Gives the bytes an object writes, collected in a memory stream that is opened for writing first.
Bytes written(const DataObject &object) {
    BufferedIOSource out;
    out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
    out.writeObject(object);
    return out.contents();
}

TEST(DataObject, ValuesAreWrittenLeastSignificantByteFirst) {
    EXPECT_EQ(written(Word(0x1234)), (Bytes{0x34, 0x12}));
    EXPECT_EQ(written(Byte(0xAB)), (Bytes{0xAB}));
    // Bits beyond the width are dropped and the rest fills whole bytes: the low 12 bits of 0xFABC
    // are 0xABC, written as BC and then 0A.
    EXPECT_EQ(written(Bits(12, 0xFABC)), (Bytes{0xBC, 0x0A}));
}

TEST(SubSetManager, SegmentsEndUpBackToBackWhateverWasReserved) {
    auto target = makeCounted<BufferedIOSource>();
    target->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    SubSetManager manager(target);
    auto first = manager.createSegment(nullptr, 8 * 40, 0);
    auto third = manager.createSegment(first.get(), 8 * 8, 0);
    // Created last, yet it lands between the others, because a new segment goes directly behind
    // the one it names. The reserved sizes do not show in the result.
    auto second = manager.createSegment(first.get(), 8 * 100, 0);
    first->writeRepeated(1, 13);
    second->writeRepeated(2, 768);
    third->writeRepeated(3, 8);
    // A record may be rewritten before the end.
    first->seek(0, Unit::Bytes);
    // Overwrites byte 0 alone: the segment keeps its 13 bytes and byte 12 is still 1.
    first->writeByte(9);
    manager.close();
    const Bytes &file = target->contents();
    // 13 + 768 + 8 bytes: the segments start at 0, 13 and 781, so the bytes on each side of both
    // joins are checked below.
    ASSERT_EQ(file.size(), 789u);
    EXPECT_EQ(file[0], 9);
    EXPECT_EQ(file[12], 1);
    EXPECT_EQ(file[13], 2);
    EXPECT_EQ(file[780], 2);
    EXPECT_EQ(file[781], 3);
}

TEST(IOFile, WritesItsBufferAndKeepsNoOldBytes) {
    qor::test::ScratchDirectory scratch;
    // Longer than the new text: if the old file were not emptied, its tail would follow the three
    // new bytes.
    qor::test::writeFile("out.bin", "old contents that are longer");
    auto file = makeCounted<IOFile>("out.bin");
    file->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    file->writeBlock(Bytes{'n', 'e', 'w'});
    file->close();
    EXPECT_EQ(test::readFileBytes("out.bin"), (Bytes{'n', 'e', 'w'}));
}

TEST(IOFile, OpeningInAMissingDirectoryNamesTheFile) {
    IOFile file("no/such/dir/x.map");
    try {
        file.open(IOSource::Capabilities(IOSource::Capabilities::Write));
        FAIL() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Could not open the no/such/dir/x.map file");
    }
}

TEST(IOFileException, MessagesOfEveryCode) {
    const char *expected[] = {"Success",
                              "Unknown Error",
                              "IOSource is busy",
                              "%s method not supported",
                              "Could not open the %s file",
                              "Could not close the %s file",
                              "Could not flush data to the %s file"};
    const IOFileException &error = fileFlushError();
    ASSERT_EQ(error.messageCount(), 7);
    for (int code = 0; code < 7; ++code) EXPECT_STREQ(error.messageFor(code), expected[code]);
    try {
        // The 500-character name does not fit: the message stops at 127 characters, 28 of the
        // fixed opening and 99 of the name, and the closing word is lost.
        error.raise(std::string(500, 'n'));
    } catch (const IOFileException &e) {
        EXPECT_EQ(e.message().size(), 127u);
        EXPECT_EQ(e.message().substr(0, 28), "Could not flush data to the ");
    }
}

TEST(Color, ComponentsAreClampedAndTransparencyTellsColoursApart) {
    Color c(Red(300), Green(20), Blue(65535));
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 20);
    EXPECT_EQ(c.blue(), 255);
    Color opaque(Red(10), Green(20), Blue(30));
    Color clear(Red(10), Green(20), Blue(30), Transparency());
    EXPECT_FALSE(opaque == clear);
    EXPECT_TRUE(clear.isTransparent());
    MemoryPalette palette(256);
    EXPECT_EQ(palette.findOrAdd(opaque), 0);
    // The components are the same, but transparency counts in the comparison, so the clear colour
    // gets an entry of its own.
    EXPECT_EQ(palette.findOrAdd(clear), 1);
}

TEST(GifPalette, EntriesInFirstUseOrderPaddedWithBlack) {
    GifPalette palette(256);
    EXPECT_EQ(palette.findOrAdd(colors::white()), 0);
    EXPECT_EQ(palette.findOrAdd(Color(Red(255), Green(0), Blue(0))), 1);
    EXPECT_EQ(palette.findOrAdd(colors::white()), 0);
    EXPECT_EQ(palette.entryCount(), 2);
    BufferedIOSource out;
    out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
    palette.writeTo(out);
    // 256 entries of three bytes make 768, zeros being black. White fills bytes 0 to 2, and red
    // needs just byte 3, as its other two components are 0.
    Bytes expected(768, 0);
    expected[0] = expected[1] = expected[2] = 255;
    expected[3] = 255;
    EXPECT_EQ(out.contents(), expected);
}

}  // namespace
}  // namespace qor::images
