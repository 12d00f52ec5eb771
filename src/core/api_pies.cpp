// Interface operations of the pie of a pie chart: its attributes, segments
// and labels.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/entry.h"
#include "core/palette.h"
#include "core/pie_attributes.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace PI = PieAttributesField;
namespace PS = PieSegmentField;

// Configures and reports the pie of the current chart: position and shape, 3D look, single
// segments, and the texts and number formats of its labels. Setters check ranges first, then that
// the chart is a pie chart, and only then find or create the attributes or the segment, so a
// refused call leaves nothing half written. Most queries go through withPie, which never creates
// anything. Some label operations also exchange text attributes with the document: the two format
// setters record the current ones, and the matching queries make the pie's label attributes
// current again.
constexpr int kPageLimit = 1000;
constexpr int kLastAngle = 359;
constexpr int kFirstDirection = 1;
constexpr int kLastDirection = 2;
constexpr int kMaxLineWidth = 100;
constexpr int kMaxTilt = 90;
// Added to the tilt when it is stored and subtracted when it is read, so gg3dPie and gr3dPie must
// use the same offset.
constexpr int kTiltOffset = 90;
constexpr int kMaxDepth = 1000;
constexpr int kLastPattern = 47;
constexpr int kLastSegmentValue = 3;
constexpr int kLastSegmentLabelMode = 3;
constexpr int kLastQuantityLabelMode = 2;
constexpr int kLastPercentLabelMode = 3;
constexpr int kLastCurrencyPosition = 3;
// Quantity formats may be negative, whereas percent formats start at 0.
constexpr int kFirstQuantityFormat = -9;
constexpr int kLastQuantityFormat = 7;
constexpr int kLastPercentFormat = 7;
constexpr int kLastPunctuationFlags = 3;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

bool validFormat(int format, int low, int high) {
    // kAutomatic is accepted in addition to the range, whatever limits the caller passes.
    return inRange(format, low, high) || format == kAutomatic;
}

template <typename T>
void give(T *out, T value) {
    // Callers may pass null for any value they don't need.
    if (out != nullptr) *out = value;
}
// Takes the const text of an attribute or segment, for which the template above can't deduce a
// single T from char ** and const char *. The caller receives the stored pointer, not a copy.
void give(char **out, const char *text) {
    if (out != nullptr) *out = const_cast<char *>(text);
}

// A null text leaves the slot as it is.
void assignGiven(char *&slot, const char *text) {
    // Lets a caller change one string of a group and pass null for the others. The slot is a
    // reference, so txtAssign works on the object's own pointer.
    if (text != nullptr) txtAssign(slot, text);
}

// Runs a query on the pie attributes of the current chart: noPie when the
// chart is not a pie chart (0 to skip that check), missing without attributes.
template <typename Body>
int withPie(int noPie, int missing, Body &&body) {
    return withDocument([&](Template &doc) {
        // Passing 0 for noPie makes the lookup of the attributes the only test, and a chart
        // without them then answers missing.
        if (noPie != 0 && !currentChartIsPie(doc)) return noPie;
        ChartObject *pie = findPieAttributes(doc);
        if (pie == nullptr) return missing;
        return body(doc, *pie);
    });
}

}  // namespace

extern "C" {

QOR_API int ggPieAppear(int x, int y, int radius, int angle, int direction, int width, int set) {
    return withDocument([&](Template &doc) {
        if (!inRange(x, 0, kPageLimit)) return -2;
        if (!inRange(y, 0, kPageLimit)) return -3;
        if (!inRange(radius, 0, kPageLimit)) return -4;
        if (!inRange(angle, 0, kLastAngle)) return -5;
        if (!inRange(direction, kFirstDirection, kLastDirection)) return -6;
        if (!inRange(width, 0, kMaxLineWidth)) return -7;
        if (!validDataSet(set)) return -8;
        if (!currentChartIsPie(doc)) return -9;
        // Reached only after all seven arguments and the chart type have passed, so the attributes
        // are never created by a refused call.
        ChartObject *pie = findOrCreatePieAttributes(doc);
        pie->integer(PI::CentreX) = x;
        pie->integer(PI::CentreY) = y;
        pie->integer(PI::Radius) = radius;
        pie->integer(PI::StartAngle) = angle;
        pie->integer(PI::Direction) = direction;
        pie->integer(PI::EdgeWidth) = width;
        pie->integer(PI::DataSet) = set;
        return Result::Ok;
    });
}

QOR_API int grPieAppear(int *x, int *y, int *radius, int *angle, int *direction, int *width,
                        int *set) {
    // On a chart of another type the answer is -2; on a pie chart whose attributes were never
    // created it is -3.
    return withPie(-2, -3, [&](Template &, const ChartObject &pie) {
        give(x, pie.integer(PI::CentreX));
        give(y, pie.integer(PI::CentreY));
        give(radius, pie.integer(PI::Radius));
        give(angle, pie.integer(PI::StartAngle));
        give(direction, pie.integer(PI::Direction));
        give(width, pie.integer(PI::EdgeWidth));
        give(set, pie.integer(PI::DataSet));
        return Result::Ok;
    });
}

QOR_API int gg3dPie(int tilt, int depth) {
    return withDocument([&](Template &doc) {
        if (!inRange(tilt, 0, kMaxTilt)) return -2;
        if (!inRange(depth, 0, kMaxDepth)) return -3;
        if (!currentChartIsPie(doc)) return -4;
        ChartObject *pie = findOrCreatePieAttributes(doc);
        // The stored elevation is shifted: tilts 0 to 90 become 90 to 180, so a tilt of 30 is kept
        // as 120.
        pie->integer(PI::Elevation) = tilt + kTiltOffset;
        pie->integer(PI::Depth) = depth;
        return Result::Ok;
    });
}

QOR_API int gr3dPie(int *tilt, int *depth) {
    // Undoes the offset of gg3dPie: a stored 120 is reported as 30. The subtraction is done in 64
    // bits because taking 90 from an elevation near the smallest int would overflow an int.
    return withPie(-2, -3, [&](Template &, const ChartObject &pie) {
        // Held at the end of the range for an elevation written unchecked.
        give(tilt, static_cast<int>(std::max<std::int64_t>(
                       static_cast<std::int64_t>(pie.integer(PI::Elevation)) - kTiltOffset,
                       std::numeric_limits<int>::min())));
        give(depth, pie.integer(PI::Depth));
        return Result::Ok;
    });
}

QOR_API int ggPieSegment(int segment, int fill, int edge, int pattern, int value) {
    return withDocument([&](Template &doc) {
        // Segments are numbered like data sets, so the same validity test serves both.
        if (!validDataSet(segment)) return -2;
        if (!colourExists(doc, fill)) return -3;
        if (!colourExists(doc, edge)) return -4;
        if (!inRange(pattern, 0, kLastPattern)) return -5;
        if (!inRange(value, 0, kLastSegmentValue)) return -6;
        if (!currentChartIsPie(doc)) return -7;
        // A segment not seen before is created here, and the four fields are then written in
        // either case.
        ChartObject *o = findOrCreatePieSegment(doc, segment);
        o->integer(PS::FillColour) = fill;
        o->integer(PS::EdgeColour) = edge;
        o->integer(PS::FillPattern) = pattern;
        o->integer(PS::Value) = value;
        return Result::Ok;
    });
}

QOR_API int grPieSegment(int segment, int *fill, int *edge, int *pattern, int *value) {
    return withDocument([&](Template &doc) {
        // Looser than the test in ggPieSegment: a number that is too large isn't refused here but
        // is simply not found, giving -4.
        if (segment < 1) return -2;
        if (!currentChartIsPie(doc)) return -3;
        const ChartObject *o = findPieSegment(doc, segment);
        if (o == nullptr) return -4;
        give(fill, o->integer(PS::FillColour));
        give(edge, o->integer(PS::EdgeColour));
        give(pattern, o->integer(PS::FillPattern));
        give(value, o->integer(PS::Value));
        return Result::Ok;
    });
}

QOR_API int grCreatePieSegment(int segment) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(segment)) return -2;
        if (!currentChartIsPie(doc)) return -3;
        // Refuses an existing segment, so its colours and label can't be mistaken for those of a
        // new one.
        if (findPieSegment(doc, segment) != nullptr) return -4;
        findOrCreatePieSegment(doc, segment);
        return Result::Ok;
    });
}

QOR_API int grCreatePieAttribute(void) {
    return withDocument([](Template &doc) {
        if (!currentChartIsPie(doc)) return -2;
        // An explicit creation must be the first one; existing attributes are kept and -3 is
        // returned.
        if (findPieAttributes(doc) != nullptr) return -3;
        createPieAttributes(doc);
        return Result::Ok;
    });
}

QOR_API int ggSegmentLabel(int segment, const char *text) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(segment)) return -2;
        if (!currentChartIsPie(doc)) return -3;
        // The segment is created even when text is null; only its label is then left as it is.
        assignGiven(findOrCreatePieSegment(doc, segment)->text(PS::Label), text);
        return Result::Ok;
    });
}

QOR_API int grSegmentLabel(int segment, char **text) {
    return withDocument([&](Template &doc) {
        if (segment < 1) return -2;
        if (!currentChartIsPie(doc)) return -3;
        const ChartObject *o = findPieSegment(doc, segment);
        if (o == nullptr) return -4;
        // The label is the segment's own string, so it is tied to the document's storage.
        give(text, o->text(PS::Label));
        return Result::Ok;
    });
}

QOR_API int ggPieCharLabels(const char *labels) {
    return withDocument([&](Template &doc) {
        if (!currentChartIsPie(doc)) return -2;
        // The attributes are found or created first because storePieLabels needs the object to
        // work on.
        storePieLabels(doc, *findOrCreatePieAttributes(doc), labels);
        return Result::Ok;
    });
}

QOR_API int grPieCharLabels(char **labels) {
    // Uses withContext instead of withDocument because joinSegmentLabels needs the process context
    // too. The test for a current template therefore has to be made here.
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        Template &doc = *context.currentTemplate;
        const ChartObject *pie = findPieAttributes(doc);
        if (pie == nullptr) return -2;
        // Joins the labels only if the caller wants them. The attributes in the next step are made
        // current even with a null output.
        char *joined = labels != nullptr ? joinSegmentLabels(doc, context) : nullptr;
        makePieLabelAttributesCurrent(doc, *pie);
        give(labels, joined);
        return Result::Ok;
    });
}

QOR_API int ggPieLabelType(int segments, int quantities, int percentages) {
    return withDocument([&](Template &doc) {
        if (!inRange(segments, 0, kLastSegmentLabelMode)) return -2;
        if (!inRange(quantities, 0, kLastQuantityLabelMode)) return -3;
        if (!inRange(percentages, 0, kLastPercentLabelMode)) return -4;
        if (!currentChartIsPie(doc)) return -5;
        ChartObject *pie = findOrCreatePieAttributes(doc);
        // The three modes are always replaced together, so a caller who wants to change one must
        // pass the present values of the other two.
        pie->integer(PI::SegmentLabelMode) = segments;
        pie->integer(PI::QuantityLabelMode) = quantities;
        pie->integer(PI::PercentLabelMode) = percentages;
        return Result::Ok;
    });
}

QOR_API int grPieLabelType(int *segments, int *quantities, int *percentages) {
    // Skips the pie chart test, so a missing set of attributes is the only failure reported here,
    // as -2.
    return withPie(0, -2, [&](Template &, const ChartObject &pie) {
        give(segments, pie.integer(PI::SegmentLabelMode));
        give(quantities, pie.integer(PI::QuantityLabelMode));
        give(percentages, pie.integer(PI::PercentLabelMode));
        return Result::Ok;
    });
}

QOR_API int ggPieLabelPunctuation(const char *currency, int position, const char *thousands,
                                  const char *decimal) {
    return withDocument([&](Template &doc) {
        if (!inRange(position, 0, kLastCurrencyPosition)) return -2;
        if (!currentChartIsPie(doc)) return -3;
        ChartObject *pie = findOrCreatePieAttributes(doc);
        assignGiven(pie->text(PI::Currency), currency);
        // The position has no "leave as is" value: it is overwritten on every call, while a null
        // string keeps the stored one.
        pie->integer(PI::CurrencyPosition) = position;
        assignGiven(pie->text(PI::Thousands), thousands);
        assignGiven(pie->text(PI::Decimal), decimal);
        return Result::Ok;
    });
}

QOR_API int grPieLabelPunctuation(char **currency, int *position, char **thousands,
                                  char **decimal) {
    return withPie(0, -2, [&](Template &, const ChartObject &pie) {
        give(currency, pie.text(PI::Currency));
        give(position, pie.integer(PI::CurrencyPosition));
        give(thousands, pie.text(PI::Thousands));
        give(decimal, pie.text(PI::Decimal));
        return Result::Ok;
    });
}

QOR_API int ggPieQuantityFormat(int format, int flags, const char *prefix, const char *suffix) {
    return withDocument([&](Template &doc) {
        // Accepts -9 to 7 or kAutomatic; a format of 8 is refused with -2 unless it equals
        // kAutomatic.
        if (!validFormat(format, kFirstQuantityFormat, kLastQuantityFormat)) return -2;
        if (!inRange(flags, 0, kLastPunctuationFlags)) return -3;
        if (!currentChartIsPie(doc)) return -4;
        ChartObject *pie = findOrCreatePieAttributes(doc);
        pie->integer(PI::QuantityFormat) = format;
        pie->integer(PI::QuantityPunctuation) = flags;
        assignGiven(pie->text(PI::QuantityPrefix), prefix);
        assignGiven(pie->text(PI::QuantitySuffix), suffix);
        // Records the document's current attributes for the labels. ggPiePercentFormat writes the
        // same field, so whichever of the two is called last decides for both.
        pie->integer(PI::LabelAttributes) = doc.currentAttributes;
        return Result::Ok;
    });
}

QOR_API int grPieQuantityFormat(int *format, int *flags, char **prefix, char **suffix) {
    return withPie(0, -2, [&](Template &doc, const ChartObject &pie) {
        // A query with a side effect: the attributes recorded for the pie labels become current,
        // which affects what later calls take from doc.currentAttributes.
        makePieLabelAttributesCurrent(doc, pie);
        give(format, pie.integer(PI::QuantityFormat));
        give(flags, pie.integer(PI::QuantityPunctuation));
        give(prefix, pie.text(PI::QuantityPrefix));
        give(suffix, pie.text(PI::QuantitySuffix));
        return Result::Ok;
    });
}

QOR_API int ggPiePercentFormat(int format, const char *prefix, const char *suffix) {
    return withDocument([&](Template &doc) {
        // The lower limit is 0, so the negative formats allowed for quantities are refused here.
        if (!validFormat(format, 0, kLastPercentFormat)) return -2;
        if (!currentChartIsPie(doc)) return -3;
        ChartObject *pie = findOrCreatePieAttributes(doc);
        pie->integer(PI::PercentFormat) = format;
        assignGiven(pie->text(PI::PercentPrefix), prefix);
        assignGiven(pie->text(PI::PercentSuffix), suffix);
        // Overwrites the field that ggPieQuantityFormat also sets; quantities and percentages
        // share one set of label attributes.
        pie->integer(PI::LabelAttributes) = doc.currentAttributes;
        return Result::Ok;
    });
}

QOR_API int grPiePercentFormat(int *format, char **prefix, char **suffix) {
    return withPie(0, -2, [&](Template &doc, const ChartObject &pie) {
        // Makes the shared label attributes current, as the quantity query does, before any output
        // is written.
        makePieLabelAttributesCurrent(doc, pie);
        give(format, pie.integer(PI::PercentFormat));
        give(prefix, pie.text(PI::PercentPrefix));
        give(suffix, pie.text(PI::PercentSuffix));
        return Result::Ok;
    });
}

}  // extern "C"
