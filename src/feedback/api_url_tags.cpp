// Interface operations that tag chart objects with URL templates, and the
// default URL tag and hit tolerance of the image map. Each checks its
// numbers in argument order, then the template, and adds the tag.
#include <cstring>
#include <initializer_list>

#include "core/counted_text.h"
#include "core/entry.h"
#include "core/url_tags.h"
#include "feedback/url_template.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace feedback = qor::feedback;

constexpr int kFirstAxis = -1;
constexpr int kLastAxis = 2;
constexpr int kFirstDataSet = -1;
constexpr int kMaxTolerance = 100;
constexpr int kVirtualFullScale = 32767;
constexpr int kPermille = 1000;

// Charts count from 1, and kAnyKey is tested separately so that it passes whatever its value. Only
// the range is checked here, not whether the document has such a chart.
bool validChart(int chart) {
    return chart == kAnyKey || chart >= 1;
}
bool validNumber(int n) {
    return n == kAnyKey || n >= 1;
}
bool validAxis(int axis) {
    return axis >= kFirstAxis && axis <= kLastAxis;
}
// There is a lower bound only: -1 and every larger number pass, without a look at the data sets
// the document holds.
bool validDataSet(int set) {
    return set >= kFirstDataSet;
}

// The null test must come before strlen. A text of exactly kMaxTextLength characters still passes,
// and the category goes along because the template is checked for the kind of object it is meant
// for.
bool validTemplate(const char *url, std::uint16_t category) {
    if (url == nullptr) return false;
    const std::size_t length = std::strlen(url);
    return length <= kMaxTextLength && feedback::validUrlTemplate({url, length}, category);
}

// Adds a tag after its checks: the numbers in argument order (codes -2,
// -3, ... for the first that fails), then the template (the next code).
int addChecked(std::uint16_t category, int chart, int key1, int key2, const char *url,
               std::initializer_list<bool> numbersValid) {
    // The checks in the list have already run when this starts; the position of the first false
    // one gives the code. For a data item, a bad chart gives -2, a bad set -3, a bad index -4 and
    // a bad template -5. With a chart as the only number, a bad template gives -3. The tag is
    // added only after every check has passed, so a refused call adds none.
    return withDocument([&](Template &doc) {
        int code = -2;
        for (bool valid : numbersValid) {
            if (!valid) return code;
            --code;
        }
        if (!validTemplate(url, category)) return code;
        addUrlTag(doc, category, chart, key1, key2, url);
        return Result::Ok;
    });
}

// Objects told apart by the chart alone have no further keys, so both are passed as kAnyKey.
int chartTag(std::uint16_t category, int chart, const char *url) {
    return addChecked(category, chart, kAnyKey, kAnyKey, url, {validChart(chart)});
}

int numberTag(std::uint16_t category, int chart, int number, const char *url) {
    return addChecked(category, chart, number, kAnyKey, url,
                      {validChart(chart), validNumber(number)});
}

// The checks must stand in the order of the exported function's arguments, since callers learn
// from the code which argument was refused.
int dataTag(std::uint16_t category, int chart, int set, int index, const char *url) {
    return addChecked(category, chart, set, index, url,
                      {validChart(chart), validDataSet(set), validNumber(index)});
}

}  // namespace

extern "C" {

QOR_API int ggURLAllTag(int chart, const char *url) {
    return chartTag(TagCategory::All, chart, url);
}

QOR_API int ggURLChartTag(int chart, const char *url) {
    return chartTag(TagCategory::Chart, chart, url);
}

QOR_API int ggURLDataspaceTag(int chart, const char *url) {
    return chartTag(TagCategory::DataSpace, chart, url);
}

// Axes -1 to 2 pass; axis 3 returns -3, and a bad template -4.
QOR_API int ggURLAxisTitleTag(int chart, int axis, const char *url) {
    return addChecked(TagCategory::AxisTitle, chart, axis, kAnyKey, url,
                      {validChart(chart), validAxis(axis)});
}

QOR_API int ggURLDataItemTag(int chart, int set, int index, const char *url) {
    return dataTag(TagCategory::DataItem, chart, set, index, url);
}

// Takes the same keys as a data item, set and index, so only the category keeps the two kinds of
// tag apart.
QOR_API int ggURLDisplayValueTag(int chart, int set, int index, const char *url) {
    return dataTag(TagCategory::DisplayedValue, chart, set, index, url);
}

QOR_API int ggURLLegendItemTag(int chart, int item, const char *url) {
    return numberTag(TagCategory::LegendItem, chart, item, url);
}

QOR_API int ggURLPieLabelTag(int chart, int segment, const char *url) {
    return numberTag(TagCategory::PieLabel, chart, segment, url);
}

QOR_API int ggURLPrimitiveTag(int chart, int primitive, const char *url) {
    return numberTag(TagCategory::Primitive, chart, primitive, url);
}

QOR_API int ggURLSegmentTag(int chart, int segment, const char *url) {
    return numberTag(TagCategory::PieSegment, chart, segment, url);
}

QOR_API int ggURLSymbolTag(int chart, int symbol, const char *url) {
    return numberTag(TagCategory::Symbol, chart, symbol, url);
}

QOR_API int ggURLTextTag(int chart, int line, const char *url) {
    return numberTag(TagCategory::TextLine, chart, line, url);
}

// The axis is the first key and the tick the second, matching the order of the TickLabel row in
// kCategoryTable; a bad tick returns -4 and a bad template -5.
QOR_API int ggURLTickmarkLabelTag(int chart, int axis, int tick, const char *url) {
    return addChecked(TagCategory::TickLabel, chart, axis, tick, url,
                      {validChart(chart), validAxis(axis), validNumber(tick)});
}

QOR_API int ggURLClearTags(void) {
    return withDocument([](Template &doc) {
        clearUrlTags(doc);
        return Result::Ok;
    });
}

// No number comes before the template, so a null or invalid one is -2 here. The text is kept in a
// field of its own rather than added as a tag, and a refused call leaves the previous default in
// place.
QOR_API int ggURLDefaultTag(const char *url) {
    return withDocument([&](Template &doc) {
        if (!validTemplate(url, feedback::kDefaultTagCategory)) return -2;
        txtAssign(doc.defaultUrlTag, url);
        return Result::Ok;
    });
}

QOR_API int ggURLTolerance(int tolerance) {
    return withDocument([&](Template &doc) {
        if (tolerance < 0 || tolerance > kMaxTolerance) return -2;
        // Converts thousandths to units of a 32767 full scale, rounding down: 5 becomes 163 and
        // the largest, 100, becomes 3276. Multiplying first matters, as tolerance / kPermille
        // would be 0 for every accepted value; the product stays below 3.3 million.
        doc.urlTolerance = tolerance * kVirtualFullScale / kPermille;
        return Result::Ok;
    });
}

}  // extern "C"
