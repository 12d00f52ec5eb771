/*
 * Turns a style id into a complete text state. The table is first filled with pointers to the
 * template's text attributes, which must stay alive while styles are looked up; an id without an
 * entry gets a default style. The global quality stored in the table can override the quality that
 * a style's font number selects.
 */
#include "render/text_style.h"

#include <cstdint>

#include "core/kinds.h"
#include "render/chart_layout.h"

namespace qor::render {

namespace {

namespace TA = core::TextAttributesField;

// Font numbers 1..7 are the text fonts, 8..22 the outline fonts; from 23 on
// the number is a font code of its own (23 is the symbol font).
constexpr int kFirstTextFont = 1;
constexpr int kFirstOutlineFont = 8;
constexpr int kFirstCodeAsNumber = 23;
constexpr int kOutlineOffset = kFirstOutlineFont - 1;

constexpr int kDefaultSize = 20;
constexpr int kPermille = 1000;
// Character width of the stroke fonts: eight tenths of the height.
constexpr int kWidthNumerator = 8;
constexpr int kWidthDenominator = 10;

// The modifications of the default style by negative ids.
struct DefaultVariant {
    int id;
    int horizontal;
    int vertical;
};
constexpr DefaultVariant kDefaultVariants[] = {
    {-1, Justify::Centre, Justify::Top},
    {-2, Justify::Right, Justify::Middle},
    {-3, Justify::Left, Justify::Middle},
    {-4, Justify::Centre, Justify::Bottom},
};

// Sizes follow the page width: at 3000 both height and width are 60. An id outside the variants,
// such as an unknown positive one, keeps the justification TextState starts with.
TextState defaultStyle(const TextStyleTable &table, int id) {
    TextState state;
    state.quality = table.globalQuality;
    state.charHeight = kDefaultSize * table.pageWidth / kPermille;
    state.charWidth = state.charHeight;
    for (const DefaultVariant &v : kDefaultVariants)
        if (v.id == id) {
            state.horizontal = v.horizontal;
            state.vertical = v.vertical;
        }
    return state;
}

}  // namespace

// Each font number below 23 has an upright code and, one higher, a slanted one, counted from 1
// within its family: 7 gives text font codes 13 and 14, 8 gives outline codes 1 and 2. Zero or
// less selects the vector font; from 23 on slanted has no effect.
FontChoice fontForNumber(int f, bool slanted) {
    const int s = slanted ? 1 : 0;
    if (f >= kFirstCodeAsNumber) return {Quality::TextFonts, f};
    if (f >= kFirstOutlineFont) return {Quality::OutlineFonts, 2 * (f - kOutlineOffset) - 1 + s};
    if (f >= kFirstTextFont) return {Quality::TextFonts, 2 * f - 1 + s};
    return {Quality::VectorFont, 1 + s};
}

void buildTextStyles(TextStyleTable &table, const core::Template &doc, int pageWidth,
                     int globalQuality) {
    // Clearing first keeps ids the new template does not define from pointing into an earlier one.
    for (auto &entry : table.byId) entry = nullptr;
    core::obCollect(doc, core::kTextAttributes, TA::Id, -1, table.byId, kStyleTableSize);
    table.pageWidth = pageWidth;
    table.globalQuality = globalQuality;
}

TextState textStyle(const TextStyleTable &table, int id) {
    const core::ChartObject *set = id > 0 && id < kStyleTableSize ? table.byId[id] : nullptr;
    if (set == nullptr) return defaultStyle(table, id);

    TextState state;
    state.flags = set->integer(TA::Style);
    const FontChoice font =
        fontForNumber(set->integer(TA::Font), (state.flags & StyleBit::Slanted) != 0);
    state.fontCode = font.fontCode;
    // Only the quality is replaced; the font code still comes from the font number.
    state.quality =
        table.globalQuality < kDefaultGlobalQuality ? table.globalQuality : font.quality;
    state.colour = set->integer(TA::Colour);
    state.horizontal = set->integer(TA::HorizontalJustification);
    state.vertical = set->integer(TA::VerticalJustification);
    // The product is formed in 64 bits and bounded afterwards. Size 20 on a page 6000 wide gives a
    // height of 120, and a width of 120 for outline fonts or 96 for the rest, so quality must be
    // settled before the width.
    state.charHeight = boundedWorld(static_cast<std::int64_t>(set->integer(TA::Size)) *
                                    table.pageWidth / kPermille);
    state.charWidth = state.quality == Quality::OutlineFonts
                          ? state.charHeight
                          : state.charHeight * kWidthNumerator / kWidthDenominator;
    state.path = set->integer(TA::Orientation);
    state.angle = set->integer(TA::Angle);
    state.boxFill = set->integer(TA::BoxColour1);
    state.boxBorder = set->integer(TA::BoxColour2);
    state.boxWidth = set->integer(TA::BoxValue);
    state.faceMode = set->integer(TA::UseFaceName);
    state.faceName = set->text(TA::FaceName);
    return state;
}

int globalQualityOf(const core::Template &doc) {
    if (doc.textQuality == Quality::DeviceText || doc.textQuality == Quality::VectorFont)
        return doc.textQuality;
    return kDefaultGlobalQuality;
}

}  // namespace qor::render
