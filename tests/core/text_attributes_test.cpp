/*
 * Exercises the interning of text attribute sets in the current document. Each test edits the
 * shared attribute buffer and asks for an id, which is either that of an equal set already in the
 * table or the next one up. When the table is full, interning compacts it first: sets without a
 * reference go, the rest are renumbered and the references follow. The buffer keeps its last
 * values between calls, so the order of the calls within a test matters.
 */
#include "core/text_attributes.h"

#include <gtest/gtest.h>

#include "core/counted_text.h"
#include "core_test_support.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;
namespace TA = TextAttributesField;

class TextAttributes : public SessionTest {
protected:
    Template &doc() { return currentDocument(); }
    ChartObject &buffer() { return *doc().attributes; }

    // The size stays in the buffer afterwards, so a later taIntern in the same test sees it. The
    // result is 0 when no id can be given.
    int internWithSize(int size) {
        buffer().integer(TA::Size) = size;
        return taIntern(doc(), buffer());
    }
    // Gives a text line a reference to id so that compaction keeps it.
    void reference(int id) {
        ChartObject *line = obNew(doc(), kTextLine);
        line->integer(TextLineField::Attributes) = id;
    }
};

TEST_F(TextAttributes, EqualSetsShareOneId) {
    // The start is read rather than assumed to be 1, because the default tick marks already own
    // sets.
    int start = doc().highestAttributes;
    int a = internWithSize(33);
    EXPECT_EQ(a, start + 1);
    EXPECT_EQ(internWithSize(33), a);
    int b = internWithSize(34);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(internWithSize(33), a);
    // Size 20 is that of set 1, so the buffer equals set 1 again and no new id is made.
    EXPECT_EQ(internWithSize(20), 1);
}

TEST_F(TextAttributes, FaceNamesCompareExactly) {
    int plain = taIntern(doc(), buffer());
    EXPECT_EQ(plain, 1);
    txtAssign(buffer().text(TA::FaceName), "");
    int empty = taIntern(doc(), buffer());
    EXPECT_NE(empty, plain);  // an empty name is not an absent one
    EXPECT_EQ(taIntern(doc(), buffer()), empty);
    txtAssign(buffer().text(TA::FaceName), "Sans");
    int sans = taIntern(doc(), buffer());
    txtAssign(buffer().text(TA::FaceName), "sans");
    int lower = taIntern(doc(), buffer());
    EXPECT_NE(sans, lower);  // case counts
    // The pointers must differ: the set owns its own copy of the name. A shared string would have
    // turned into "sans" with the assignment above.
    ASSERT_NE(doc().attributeTable[sans]->text(TA::FaceName), buffer().text(TA::FaceName));
    EXPECT_STREQ(doc().attributeTable[sans]->text(TA::FaceName), "Sans");
}

TEST_F(TextAttributes, CompactionReleasesUnreferencedSetsAndRenumbers) {
    // Sets 2..4 belong to the default tick marks. Fill the table up to 99.
    int kept = 0;
    // The new ids are 5 to 99, so the sizes run from 100 to 194. The ten multiples of 10 get a
    // reference, the other 85 sets do not.
    for (int size = 100; doc().highestAttributes < kMaxAttributeId; ++size) {
        int id = internWithSize(size);
        if (size % 10 == 0) {
            reference(id);
            ++kept;
        }
    }
    ASSERT_EQ(doc().highestAttributes, 99);
    int currentSize = buffer().integer(TA::Size);
    // The last size, 194, is not a multiple of 10, so its set survives through currentAttributes
    // alone.
    doc().currentAttributes = taIntern(doc(), buffer());

    // A 100th distinct set compacts first: 1, the three tick sets, the
    // referenced ones and the current one survive, numbered densely.
    int id = internWithSize(9);
    // With ten kept sets this is 1 + 3 + 10 + 1 = 15, so the new set gets id 16.
    int survivors = 1 + 3 + kept + 1;
    EXPECT_EQ(id, survivors + 1);
    EXPECT_EQ(doc().highestAttributes, survivors + 1);
    EXPECT_EQ(static_cast<int>(objectsOf(doc(), kTextAttributes).size()), survivors + 1);
    for (int i = 1; i <= doc().highestAttributes; ++i) {
        ASSERT_NE(doc().attributeTable[i], nullptr);
        EXPECT_EQ(doc().attributeTable[i]->integer(TA::Id), i);
    }
    // Every reference points at an existing set of the same contents.
    for (ChartObject *line : objectsOf(doc(), kTextLine)) {
        int ref = line->integer(TextLineField::Attributes);
        ASSERT_GE(ref, 1);
        ASSERT_LE(ref, doc().highestAttributes);
        EXPECT_EQ(doc().attributeTable[ref]->integer(TA::Size) % 10, 0);
    }
    ASSERT_GE(doc().currentAttributes, 1);
    // The id was 99 before the renumbering, so the size is compared instead of the id.
    EXPECT_EQ(doc().attributeTable[doc().currentAttributes]->integer(TA::Size), currentSize);
}

TEST_F(TextAttributes, FullTableOfReferencedSetsRefusesANewOne) {
    // Every new set has a reference here, so compaction finds nothing to release.
    for (int size = 100; doc().highestAttributes < kMaxAttributeId; ++size)
        reference(internWithSize(size));
    EXPECT_EQ(internWithSize(5), 0);
    EXPECT_EQ(doc().highestAttributes, 99);
    // An existing set is still found.
    EXPECT_EQ(internWithSize(100), 5);
}

TEST_F(TextAttributes, BrokenReferencesAreRepairedToOne) {
    ChartObject *line = obNew(doc(), kTextLine);
    // 77 lies above the highest id in use; the 0 and -4 below lie under the lowest valid one.
    line->integer(TextLineField::Attributes) = 77;
    ChartObject *zero = obNew(doc(), kTextLine);
    zero->integer(TextLineField::Attributes) = 0;
    ChartObject *axis = obNew(doc(), kAxis);
    axis->integer(AxisField::TitleAttributes) = -4;
    taCompact(doc(), -1);
    EXPECT_EQ(line->integer(TextLineField::Attributes), 1);
    EXPECT_EQ(zero->integer(TextLineField::Attributes), 1);
    EXPECT_EQ(axis->integer(AxisField::TitleAttributes), 1);
}

TEST_F(TextAttributes, CompactionWithALimitLeavesLaterChartsAlone) {
    ChartObject *later = obNew(doc(), kTextLine);
    later->integer(TextLineField::Chart) = 3;
    // The id is invalid on purpose. If compaction visited chart 3 in spite of the limit of 2, it
    // would repair the id to 1.
    later->integer(TextLineField::Attributes) = 500;
    taCompact(doc(), 2);
    EXPECT_EQ(later->integer(TextLineField::Attributes), 500);
}

TEST_F(TextAttributes, DeriveSetsJustificationByAxis) {
    struct Case {
        int axis, horizontal, vertical;
    } cases[] = {{0, 2, 1}, {1, 3, 2}, {2, 1, 2}, {3, 2, 3}};
    for (const Case &c : cases) {
        // Derives from set 1 for the given axis with orientation 2. The size of 20 checked below
        // comes from set 1.
        int id = taDerive(doc(), 1, c.axis, 2);
        ASSERT_GT(id, 0);
        const ChartObject &set = *doc().attributeTable[id];
        EXPECT_EQ(set.integer(TA::HorizontalJustification), c.horizontal);
        EXPECT_EQ(set.integer(TA::VerticalJustification), c.vertical);
        EXPECT_EQ(set.integer(TA::Orientation), 2);
        EXPECT_EQ(set.integer(TA::Size), 20);
    }
    EXPECT_EQ(taDerive(doc(), 1, 0, 1), 2);  // the set of the default tick mark 0
}

}  // namespace
