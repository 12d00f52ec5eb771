#include "core/text_lines.h"

#include <algorithm>
#include <cstdint>

#include "core/counted_text.h"
#include "core/kinds.h"
#include "core/text_attributes.h"

namespace qor::core {

namespace {

namespace TA = TextAttributesField;
namespace TL = TextLineField;

// Default place and size of the first lines: a title, a subtitle, then body
// lines stepping down the page from the left margin.
constexpr int kTitleX = 500;
constexpr int kTitleY = 950;
constexpr int kTitleSize = 50;
constexpr int kSubtitleGap = 75;
constexpr int kSubtitleY = 875;
constexpr int kBodyX = 100;
constexpr int kFirstBodyGap = 125;
constexpr int kBodyGap = 50;
constexpr int kBodyTop = 900;
constexpr int kBodySize = 30;

struct Layout {
    int x, y, size;
    bool shiftJustification;  // one step left of set 1's horizontal justification
};

// y of the line above minus a gap, never below 0 (in 64 bits, so that any
// stored position works).
int below(const ChartObject &above, int gap) {
    return static_cast<int>(
        std::max<std::int64_t>(static_cast<std::int64_t>(above.integer(TL::Y)) - gap, 0));
}

Layout defaultLayout(const Template &doc, int line) {
    auto above = [&](int n) -> const ChartObject * { return doc.textLineIndex[n]; };
    if (line == 1) return {kTitleX, kTitleY, kTitleSize, false};
    Layout layout{kBodyX, 0, kBodySize, true};
    if (line == 2) {
        layout = {kTitleX, kSubtitleY, kBodySize, false};
        if (above(1) != nullptr) layout.y = below(*above(1), kSubtitleGap);
    } else if (line == 3 && above(2) != nullptr) {
        layout.y = below(*above(2), kFirstBodyGap);
    } else if (above(line - 1) != nullptr) {
        layout.y = below(*above(line - 1), kBodyGap);
    } else {
        layout.y = kBodyTop - kBodyGap * line;
    }
    // A line above near the bottom would push this one off the page.
    if (layout.y < 0) layout.y = 0;
    return layout;
}

// Interns set 1 with the size and justification of a layout; 0 when full.
int layoutAttributes(Template &doc, const Layout &layout) {
    AttributeBuffer storage{};
    ChartObject &set = storage.header;
    set.kind = kTextAttributes;
    set.fieldCount = kindInfo(kTextAttributes).fieldCount;
    const ChartObject *first = doc.attributeTable[1];
    const auto defaults = kindInfo(kTextAttributes).defaults;
    for (int k = TA::Id; k <= TA::UseFaceName; ++k)
        set.integer(k) = first != nullptr ? first->integer(k) : defaults[k - 1].value;
    // Shared for the comparison only; taIntern copies the name.
    set.text(TA::FaceName) =
        first != nullptr ? const_cast<char *>(first->text(TA::FaceName)) : nullptr;
    set.integer(TA::Size) = layout.size;
    if (layout.shiftJustification && set.integer(TA::HorizontalJustification) > 1)
        --set.integer(TA::HorizontalJustification);
    return taIntern(doc, set);
}

}  // namespace

bool validTextLine(int line) {
    return line >= 1 && line <= kMaxTextLine;
}

ChartObject *findTextLine(const Template &doc, int line) {
    return validTextLine(line) ? doc.textLineIndex[line] : nullptr;
}

ChartObject *newTextLine(Template &doc, int line) {
    Layout layout = defaultLayout(doc, line);
    int id = layoutAttributes(doc, layout);
    ChartObject *o = obNew(doc, kTextLine);
    o->integer(TL::Chart) = doc.currentChart;
    o->integer(TL::Line) = line;
    o->integer(TL::X) = layout.x;
    o->integer(TL::Y) = layout.y;
    o->integer(TL::Attributes) = id > 0 ? id : 1;
    doc.textLineIndex[line] = o;
    if (line > doc.highestTextLine) doc.highestTextLine = line;
    return o;
}

ChartObject *findOrCreateTextLine(Template &doc, int line) {
    ChartObject *o = findTextLine(doc, line);
    return o != nullptr ? o : newTextLine(doc, line);
}

int nextTextLineNumber(const Template &doc) {
    int next = doc.highestTextLine + 1;
    return validTextLine(next) ? next : 0;
}

void storeTextLines(Template &doc, int n, const char *const *texts) {
    if (n > doc.highestTextLine) doc.highestTextLine = n;
    for (int i = 1; i <= n; ++i) {
        const char *text = texts[i - 1];
        if (text == nullptr) continue;
        txtAssign(findOrCreateTextLine(doc, i)->text(TL::Text), text);
    }
}

}  // namespace qor::core
