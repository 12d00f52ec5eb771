// Interface operations of the current text attributes and the text lines.
#include "core/counted_text.h"
#include "core/entry.h"
#include "core/palette.h"
#include "core/text_lines.h"
#include "core/text_state.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace TA = TextAttributesField;
namespace TL = TextLineField;

constexpr int kLastFont = 17;
constexpr int kLastStyle = 31;
constexpr int kMaxBoxValue = 100;
constexpr int kFirstJustification = 1;
constexpr int kLastJustification = 3;
constexpr int kFirstOrientationMode = 1;
constexpr int kLastOrientationMode = 2;
constexpr int kLastAngle = 359;
constexpr int kMaxSize = 1000;
constexpr int kMaxPosition = 1000;
constexpr int kNextLine = -1;
// These two values are stored in the UseFaceName field, and grTextType returns them unchanged.
constexpr int kUseFontNumber = 0;
constexpr int kUseFaceName = 1;
constexpr int kFirstElement = 1;
constexpr int kLastElement = 6;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

void give(char **out, const char *text) {
    if (out != nullptr) *out = const_cast<char *>(text);
}
void give(int *out, int value) {
    if (out != nullptr) *out = value;
}

// The common end of a text setter: intern the buffer just written.
int internOr(Template &doc, int tableFull) {
    // Each setter first writes the attribute buffer and then calls this, so that the current
    // attribute id stands for the new values. The failure code is passed in because it differs: it
    // is one below the setter's last argument code, such as -5 after -2 to -4.
    return internCurrentAttributes(doc) ? Result::Ok : tableFull;
}

// The buffer holds the current values field by field, while doc.currentAttributes is the id of the
// matching set. The setters write the buffer and the queries read it through this const view.
const ChartObject &buffer(const Template &doc) {
    return *doc.attributes;
}

}  // namespace

extern "C" {

// Font number and face name are alternatives that share style and colour. The last setter called
// wins through UseFaceName; this one leaves the stored face name alone.
QOR_API int ggTextFont(int font, int style, int colour) {
    return withDocument([&](Template &doc) {
        if (!inRange(font, 0, kLastFont)) return -2;
        if (!inRange(style, 0, kLastStyle)) return -3;
        if (!colourExists(doc, colour)) return -4;
        ChartObject &b = *doc.attributes;
        b.integer(TA::Font) = font;
        b.integer(TA::Style) = style;
        b.integer(TA::Colour) = colour;
        b.integer(TA::UseFaceName) = kUseFontNumber;
        return internOr(doc, -5);
    });
}

QOR_API int ggTextFace(const char *face, int style, int colour) {
    return withDocument([&](Template &doc) {
        if (!inRange(style, 0, kLastStyle)) return -2;
        if (!colourExists(doc, colour)) return -3;
        ChartObject &b = *doc.attributes;
        // A null face is stored as an empty text, unlike the null text in ggTextLine, which keeps
        // the old one.
        txtAssign(b.text(TA::FaceName), face != nullptr ? face : "");
        b.integer(TA::Style) = style;
        b.integer(TA::Colour) = colour;
        b.integer(TA::UseFaceName) = kUseFaceName;
        return internOr(doc, -4);
    });
}

QOR_API int ggTextBox(int colour1, int colour2, int value) {
    return withDocument([&](Template &doc) {
        if (!colourExists(doc, colour1)) return -2;
        if (!colourExists(doc, colour2)) return -3;
        // Both ends are allowed, so 0 and 100 pass and 101 gives -4.
        if (!inRange(value, 0, kMaxBoxValue)) return -4;
        ChartObject &b = *doc.attributes;
        b.integer(TA::BoxColour1) = colour1;
        b.integer(TA::BoxColour2) = colour2;
        b.integer(TA::BoxValue) = value;
        return internOr(doc, -5);
    });
}

// Both directions use the same range 1..3, and the code tells which failed: -2 for horizontal, -3
// for vertical.
QOR_API int ggTextJustification(int horizontal, int vertical) {
    return withDocument([&](Template &doc) {
        if (!inRange(horizontal, kFirstJustification, kLastJustification)) return -2;
        if (!inRange(vertical, kFirstJustification, kLastJustification)) return -3;
        ChartObject &b = *doc.attributes;
        b.integer(TA::HorizontalJustification) = horizontal;
        b.integer(TA::VerticalJustification) = vertical;
        return internOr(doc, -4);
    });
}

QOR_API int ggTextOrientation(int mode, int angle) {
    return withDocument([&](Template &doc) {
        if (!inRange(mode, kFirstOrientationMode, kLastOrientationMode)) return -2;
        if (!inRange(angle, 0, kLastAngle)) return -3;
        ChartObject &b = *doc.attributes;
        // setAxisTitle borrows this same field for title positions 1..3 and puts the buffer's
        // value back afterwards, so the range 1..2 checked here holds for this setter only.
        b.integer(TA::Orientation) = mode;
        b.integer(TA::Angle) = angle;
        return internOr(doc, -4);
    });
}

QOR_API int ggTextSize(int size) {
    return withDocument([&](Template &doc) {
        if (!inRange(size, 0, kMaxSize)) return -2;
        doc.attributes->integer(TA::Size) = size;
        return internOr(doc, -3);
    });
}

// Answers from the buffer, so it reports the last values set or made current, not those of a
// particular text. Each out pointer may be null.
QOR_API int grTextFont(int *font, int *style, int *colour) {
    return withDocument([&](Template &doc) {
        give(font, buffer(doc).integer(TA::Font));
        give(style, buffer(doc).integer(TA::Style));
        give(colour, buffer(doc).integer(TA::Colour));
        return Result::Ok;
    });
}

QOR_API int grTextFace(char **face, int *style, int *colour) {
    return withDocument([&](Template &doc) {
        give(face, buffer(doc).text(TA::FaceName));
        give(style, buffer(doc).integer(TA::Style));
        give(colour, buffer(doc).integer(TA::Colour));
        return Result::Ok;
    });
}

// Tells whether the font number (0) or the face name (1) is in force, and so whether grTextFont or
// grTextFace gives the meaningful answer.
QOR_API int grTextType(int *type) {
    return withDocument([&](Template &doc) {
        give(type, buffer(doc).integer(TA::UseFaceName));
        return Result::Ok;
    });
}

QOR_API int grTextBox(int *colour1, int *colour2, int *value) {
    return withDocument([&](Template &doc) {
        give(colour1, buffer(doc).integer(TA::BoxColour1));
        give(colour2, buffer(doc).integer(TA::BoxColour2));
        give(value, buffer(doc).integer(TA::BoxValue));
        return Result::Ok;
    });
}

QOR_API int grTextJustification(int *horizontal, int *vertical) {
    return withDocument([&](Template &doc) {
        give(horizontal, buffer(doc).integer(TA::HorizontalJustification));
        give(vertical, buffer(doc).integer(TA::VerticalJustification));
        return Result::Ok;
    });
}

QOR_API int grTextOrientation(int *mode, int *angle) {
    return withDocument([&](Template &doc) {
        give(mode, buffer(doc).integer(TA::Orientation));
        give(angle, buffer(doc).integer(TA::Angle));
        return Result::Ok;
    });
}

QOR_API int grTextSize(int *size) {
    return withDocument([&](Template &doc) {
        give(size, buffer(doc).integer(TA::Size));
        return Result::Ok;
    });
}

// Hands out no values itself. It makes the attribute set of the chosen element current, which
// changes the document's state: text lines stored afterwards take that set.
QOR_API int grTextAttributes(int element, int number) {
    return withDocument([&](Template &doc) {
        if (!inRange(element, kFirstElement, kLastElement)) return -2;
        int id = 0;
        // A nonzero result is the error code for the caller and goes out unchanged; id is used
        // only after a zero result.
        if (int code = elementAttributes(doc, element, number, id)) return code;
        makeAttributesCurrent(doc, id);
        return Result::Ok;
    });
}

QOR_API int ggTxtq(int quality) {
    return withDocument([&](Template &doc) {
        // Zero marks a quality that has no stored value, so the old setting stays and the call
        // gives -2.
        int stored = textQualityValue(quality);
        if (stored == 0) return -2;
        doc.textQuality = stored;
        return Result::Ok;
    });
}

QOR_API int ggText(int n, char **texts) {
    return withDocument([&](Template &doc) {
        // A null array is accepted only with n = 0: that call still reaches storeTextLines, while
        // n = 2 with a null array gives -2.
        if (n < 0 || n > kMaxTextLine || (n > 0 && texts == nullptr)) return -2;
        storeTextLines(doc, n, texts);
        return Result::Ok;
    });
}

QOR_API int ggTextLine(int line, const char *text, int x, int y) {
    return withDocument([&](Template &doc) {
        // The next number is worked out before the check, so a number chosen here must pass the
        // same limit as one given by the caller.
        int number = line == kNextLine ? nextTextLineNumber(doc) : line;
        if (!validTextLine(number)) return -2;
        if (!inRange(x, 0, kMaxPosition)) return -3;
        if (!inRange(y, 0, kMaxPosition)) return -4;
        // Raised only after the position checks, so a refused call does not use up a number. An
        // explicit line number does not set it here.
        if (line == kNextLine) doc.highestTextLine = number;
        ChartObject *o = findOrCreateTextLine(doc, number);
        if (text != nullptr) txtAssign(o->text(TL::Text), text);
        o->integer(TL::X) = x;
        o->integer(TL::Y) = y;
        // The line keeps the id of the set, not the values. Later text setters can move the
        // current id on without changing the id recorded here.
        o->integer(TL::Attributes) = doc.currentAttributes;
        return Result::Ok;
    });
}

QOR_API int grTextLine(int line, char **text, int *x, int *y) {
    return withDocument([&](Template &doc) {
        if (!validTextLine(line)) return -2;
        const ChartObject *o = findTextLine(doc, line);
        if (o == nullptr) return -3;
        // Reading a line also makes its attributes current, so the text queries can follow for its
        // font or size, but the previous current set is replaced. Coming after the null test, this
        // leaves the attributes alone when the line is missing.
        makeAttributesCurrent(doc, o->integer(TL::Attributes));
        give(text, o->text(TL::Text));
        give(x, o->integer(TL::X));
        give(y, o->integer(TL::Y));
        return Result::Ok;
    });
}

// Gives the highest line number recorded, which is not a count of the existing lines when numbers
// have been skipped.
QOR_API int grNumTextLines(void) {
    return withDocument([](Template &doc) { return doc.highestTextLine; });
}

QOR_API int grCreateTextLine(int line) {
    return withDocument([&](Template &doc) {
        if (!validTextLine(line)) return -2;
        // An existing line is refused rather than replaced. kNextLine is not resolved here, so the
        // caller has to name the number.
        if (findTextLine(doc, line) != nullptr) return -3;
        newTextLine(doc, line);
        return Result::Ok;
    });
}

}  // extern "C"
