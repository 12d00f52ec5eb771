/*
 * Converts printf-like label texts of the old format and checks the separate fields they turn
 * into: prefix, currency sign, digits and suffix. The tests go from the bare text conversion to
 * the two object conversions built around it, for tick marks and pie attributes. Each creates its
 * objects in the session's document, fills the old text field where there is one, converts, and
 * reads the fields back.
 */
#include "files/old_format.h"

#include <gtest/gtest.h>

#include <string>

#include "core/counted_text.h"
#include "core/kinds.h"
#include "core/template.h"
#include "files_test_support.h"

namespace {

using namespace qor::core;
using namespace qor::files;
namespace TM = TickMarkField;
namespace PI = PieAttributesField;

// A null text shows as "(none)", so the tests can tell a field that holds no text from one holding
// an empty string.
std::string textOf(const ChartObject &o, int k) {
    return o.text(k) == nullptr ? std::string("(none)") : std::string(o.text(k));
}

class OldFormatTest : public qor::test::SessionTest {
  protected:
    ChartObject &newObject(int kind) { return *obNew(qor::test::document(), kind); }
};

// In "$ .2f word" the sign goes to the currency field, the blank after it makes the position 2
// instead of 0, the digit gives format 2, and " word" is left as suffix. Text without a usable
// point format becomes the prefix and the format stays automatic. In "%.9f" the 9 is not taken as
// a digit count, so "9f" ends up in the suffix.
TEST_F(OldFormatTest, TickLabelFormatsGiveTheirPieces) {
    struct Case {
        const char *text;
        const char *prefix, *currency;
        int position, format, value;
        const char *suffix;
    } cases[] = {
        {"$ .2f word", "(none)", "$", 2, 2, 1, " word"},
        {"$.0f", "(none)", "$", 0, 0, 1, "(none)"},
        {"Total: %.1f kg", "Total: ", "(none)", 0, 1, 0, " kg"},
        {"%.3f%%", "(none)", "(none)", 0, 3, 0, "%"},
        {"100%% of %.9f", "100% of ", "(none)", 0, kAutomatic, 0, "9f"},
        {"%.2g!", "(none)", "(none)", 0, 0, 0, "!"},
        {"%.5", "(none)", "(none)", 0, 0, 0, "(none)"},
        {"no point", "no point", "(none)", 0, kAutomatic, 0, "(none)"},
    };
    for (const Case &c : cases) {
        // A new object for each case keeps pieces set by an earlier text from showing up in a
        // later one.
        ChartObject &tick = newObject(kTickMark);
        convertOldFormat(c.text, tick, kTickLabelFormat);
        EXPECT_EQ(textOf(tick, TM::Prefix), c.prefix) << c.text;
        EXPECT_EQ(textOf(tick, TM::Currency), c.currency) << c.text;
        EXPECT_EQ(tick.integer(TM::CurrencyPosition), c.position) << c.text;
        EXPECT_EQ(tick.integer(TM::NumericFormat), c.format) << c.text;
        EXPECT_EQ(tick.integer(TM::PunctuationFlags), c.value) << c.text;
        EXPECT_EQ(textOf(tick, TM::Suffix), c.suffix) << c.text;
    }
}

// With label type 1 the text is a format: it is split up and left empty, not null. With type 2 the
// texts are the labels themselves and must survive unchanged.
TEST_F(OldFormatTest, TickMarkOfLabelTypeOneLosesItsFormatText) {
    ChartObject &tick = newObject(kTickMark);
    tick.integer(TM::LabelType) = 1;
    txtAssign(tick.text(TM::LabelTexts), "$ .2f word");
    convertOldTickMark(tick);
    EXPECT_EQ(textOf(tick, TM::LabelTexts), "");
    EXPECT_EQ(tick.integer(TM::NumericFormat), 2);

    ChartObject &labels = newObject(kTickMark);
    labels.integer(TM::LabelType) = 2;
    txtAssign(labels.text(TM::LabelTexts), "A|B");
    convertOldTickMark(labels);
    EXPECT_EQ(textOf(labels, TM::LabelTexts), "A|B");
}

TEST_F(OldFormatTest, PieLabelTextSplitsIntoQuantityAndPercent) {
    ChartObject &pie = newObject(kPieAttributes);
    // The bar separates the quantity part from the percent part. Here the first gives "$" and 2
    // digits, the second 1 digit and, from the doubled percent sign, the suffix "%".
    txtAssign(pie.text(PI::OldLabelText), "$%.2f%|%.1f%%");
    convertOldPieAttributes(pie);
    EXPECT_EQ(textOf(pie, PI::OldLabelText), "");
    EXPECT_EQ(textOf(pie, PI::Currency), "$");
    EXPECT_EQ(pie.integer(PI::QuantityPunctuation), 1);
    EXPECT_EQ(pie.integer(PI::QuantityFormat), 2);
    EXPECT_EQ(pie.integer(PI::PercentFormat), 1);
    EXPECT_EQ(textOf(pie, PI::PercentSuffix), "%");

    // The percent target takes no currency sign.
    ChartObject &other = newObject(kPieAttributes);
    // The sign before the percent format is dropped and sets no quantity punctuation, yet the 3
    // digits behind it are still read.
    txtAssign(other.text(PI::OldLabelText), "%.0f%|$%.3f");
    convertOldPieAttributes(other);
    EXPECT_EQ(textOf(other, PI::Currency), "(none)");
    EXPECT_EQ(other.integer(PI::QuantityFormat), 0);
    EXPECT_EQ(other.integer(PI::PercentFormat), 3);
    EXPECT_EQ(other.integer(PI::QuantityPunctuation), 0);
}

}  // namespace
