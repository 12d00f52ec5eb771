// Text styles: a TextAttributes set turned into the text state that the text
// layer writes with: font code and text quality from the font number,
// character size in chart-world units, justification, path, angle and box.
#pragma once

#include <cstdint>

#include "core/template.h"

namespace qor::render {

// The five ways of writing text; 1 is not a quality of its own.
namespace Quality {
inline constexpr int DeviceText = 2;
inline constexpr int VectorFont = 3;
inline constexpr int TextFonts = 4;
inline constexpr int OutlineFonts = 5;
}  // namespace Quality

// The global text quality when nothing lowers it.
inline constexpr int kDefaultGlobalQuality = Quality::TextFonts;

// Bits of the style value (TextAttributes field 3).
namespace StyleBit {
inline constexpr int Slanted = 1;
inline constexpr int OutlineSlant = 2;
inline constexpr int Bold = 4;
}  // namespace StyleBit

namespace Justify {
inline constexpr int Left = 1, Centre = 2, Right = 3;
inline constexpr int Bottom = 1, Middle = 2, Top = 3;
}  // namespace Justify

inline constexpr int kHorizontalPath = 1;
// Any other path stacks the characters upright, one below the other.
inline constexpr int kStackedPath = 2;

// Quality and font code of a font number.
struct FontChoice {
    int quality;
    int fontCode;
};
FontChoice fontForNumber(int fontNumber, bool slanted);

// The current text state (sizes in chart-world units).
struct TextState {
    int fontCode = 1;
    int quality = kDefaultGlobalQuality;
    int flags = 0;
    int colour = 0;
    int horizontal = Justify::Centre;
    int vertical = Justify::Middle;
    int charHeight = 0;
    int charWidth = 0;
    int path = kHorizontalPath;
    int angle = 0;
    int boxFill = 0;
    int boxBorder = 0;
    int boxWidth = 0;
    int faceMode = 0;
    const char *faceName = nullptr;

    bool slanted() const { return fontCode % 2 == 0; }
};

// Styles 1..199 of a document, looked up once per draw.
inline constexpr int kStyleTableSize = 200;
struct TextStyleTable {
    core::ChartObject *byId[kStyleTableSize] = {};
    int pageWidth = 1000;
    int globalQuality = kDefaultGlobalQuality;
};

// Fills the table from the document's TextAttributes objects for a page of
// width pageWidth (thousandths) and the given global text quality.
void buildTextStyles(TextStyleTable &table, const core::Template &doc, int pageWidth,
                     int globalQuality);

// The text state of style id. Ids of 0 and below, and ids without a set, give
// the default style; -1..-4 modify it (top, right, left, bottom justified).
TextState textStyle(const TextStyleTable &table, int id);

// The global text quality a document asks for: its text-quality value when
// that selects device text or the vector font, the default otherwise.
int globalQualityOf(const core::Template &doc);

}  // namespace qor::render
