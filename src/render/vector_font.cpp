// Glyph table of the built-in vector font. Each printable character is drawn
// here as polylines on the cell grid (x 0..4 for the letter body, leaving the
// rest of the 6-unit cell as spacing; baseline at row 1, capitals up to row 7,
// lower case up to row 5, descenders down to row 0), and a compile-time
// encoder packs the polylines into the stroke values that the drawing code
// reads. Codes without a printable character hold a single move.
#include "render/vector_font.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace qor::render {

namespace {

constexpr int kFirstPrintable = 33;
constexpr int kLastPrintable = 126;
constexpr int kCodeSlots = kVectorLastCode + 1;

// Polylines separated by blanks, each a run of two-digit points "xy".
constexpr std::string_view kPrintableGlyphs[kLastPrintable - kFirstPrintable + 1] = {
    "2724 2122",                         // !
    "1716 3736",                         // "
    "1612 3632 0545 0343",               // #
    "45361605143443321203 2721",         // $
    "0147 0717160607 3242413132",        // %
    "4115162736350302112143",            // &
    "2725",                              // '
    "37262231",                          // (
    "17262211",                          // )
    "2622 0543 0345",                    // *
    "2622 0444",                         // +
    "222110",                            // ,
    "1434",                              // -
    "2221",                              // .
    "0147",                              // /
    "173746423111020617 0246",           // 0
    "162721",                            // 1
    "06173746450141",                    // 2
    "0617374645344342311102 2434",       // 3
    "31370343",                          // 4
    "470704344342311102",                // 5
    "37170602113142433404",              // 6
    "074711",                            // 7
    "14050617374645341403021131424334",  // 8
    "44140506173746423111",              // 9
    "2524 2221",                         // :
    "2524 222110",                       // ;
    "460442",                            // <
    "0545 0343",                         // =
    "064402",                            // >
    "06173746452423 2221",               // ?
    "333515134346371706021141",          // @
    "012741 1434",                       // A
    "0434434231010737464534",            // B
    "4637170602113142",                  // C
    "01073746423101",                    // D
    "47070141 0434",                     // E
    "470701 0434",                       // F
    "46371706021131424424",              // G
    "0701 4741 0444",                    // H
    "1737 2721 1131",                    // I
    "4742311102",                        // J
    "0701 4703 1441",                    // K
    "070141",                            // L
    "0107244741",                        // M
    "01074147",                          // N
    "173746423111020617",                // O
    "01073746453404",                    // P
    "173746423111020617 2340",           // Q
    "01073746453404 2441",               // R
    "463717060514344342311102",          // S
    "0747 2721",                         // T
    "070211314247",                      // U
    "072147",                            // V
    "0711243147",                        // W
    "0741 4701",                         // X
    "072447 2421",                       // Y
    "07470141",                          // Z
    "37171030",                          // [
    "0741",                              // backslash
    "17373010",                          // ]
    "052745",                            // ^
    "0040",                              // _
    "1726",                              // `
    "15354441 431302113142",             // a
    "0701 0415354442311102",             // b
    "4435150402113142",                  // c
    "4741 4435150402113142",             // d
    "034344351504021141",                // e
    "47372621 1535",                     // f
    "4435150403123243 45413000",         // g
    "0701 0415354441",                   // h
    "2521 2726",                         // i
    "35312000 3736",                     // j
    "0701 3502 1341",                    // k
    "272231",                            // l
    "0501 04152421 24354441",            // m
    "0501 0415354441",                   // n
    "153544423111020415",                // o
    "0500 0415354442311102",             // p
    "4540 4435150402113142",             // q
    "0501 04153544",                     // r
    "4515041333423101",                  // s
    "27223141 1535",                     // t
    "0502113142 4541",                   // u
    "052145",                            // v
    "0511243145",                        // w
    "0541 0145",                         // x
    "0521 452110",                       // y
    "05450141",                          // z
    "37262514232130",                    // {
    "2720",                              // |
    "17262534232110",                    // }
    "04153344",                          // ~
};

constexpr std::string_view glyphPath(int code) {
    if (code < kFirstPrintable || code > kLastPrintable) return {};
    return kPrintableGlyphs[code - kFirstPrintable];
}

constexpr int digit(char c) {
    if (c < '0' || c > '7') throw "glyph coordinates are digits 0..7";
    return c - '0';
}

// One pen action of a glyph while it is encoded.
struct Action {
    bool draw;
    int x, y;
};

// Calls take(Action) for the actions of a glyph path: a move to the first
// point of every polyline and a draw to each further point.
template <typename Take>
constexpr void forEachAction(std::string_view path, Take &&take) {
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = path.find(' ', i);
        if (end == std::string_view::npos) end = path.size();
        const std::size_t length = end - i;
        if (length % 2 != 0 || length < 4) throw "a polyline needs two or more whole points";
        for (std::size_t p = i; p < end; p += 2)
            take(Action{p != i, digit(path[p]), digit(path[p + 1])});
        i = end;
    }
}

constexpr int actionCount(std::string_view path) {
    int n = 0;
    forEachAction(path, [&](Action) { ++n; });
    return n;
}

// A glyph without actions still needs one stroke: a move that ends it.
constexpr int strokeCount(std::string_view path) {
    const int actions = actionCount(path);
    return actions == 0 ? 1 : (actions + 1) / 2;
}

constexpr int totalStrokes() {
    int n = 0;
    for (int code = kVectorFirstCode; code <= kVectorLastCode; ++code)
        n += strokeCount(glyphPath(code));
    return n;
}

constexpr std::uint16_t pack(int op, Action a, Action b) {
    return static_cast<std::uint16_t>(op << 12 | a.x << 9 | a.y << 6 | b.x << 3 | b.y);
}

constexpr int kStrokeTotal = totalStrokes();

struct FontTable {
    std::array<std::uint16_t, kStrokeTotal> strokes{};
    std::array<std::int16_t, kCodeSlots> start{};
};

// Pairs the actions of each glyph into stroke values: a move and a draw give
// operation 0 (4 when they end the glyph), two draws 2 (3 at the end), a draw
// and the move of the next polyline 1, a last lone draw 5, an empty glyph 6.
constexpr FontTable buildFontTable() {
    FontTable table;
    int next = 0;
    for (int code = kVectorFirstCode; code <= kVectorLastCode; ++code) {
        table.start[static_cast<std::size_t>(code)] = static_cast<std::int16_t>(next);
        const std::string_view path = glyphPath(code);
        const int count = actionCount(path);
        if (count == 0) {
            table.strokes[static_cast<std::size_t>(next++)] = pack(6, {false, 0, 0}, {});
            continue;
        }
        std::array<Action, 64> actions{};
        int n = 0;
        forEachAction(path, [&](Action a) {
            if (n == static_cast<int>(actions.size())) throw "glyph too long";
            actions[static_cast<std::size_t>(n++)] = a;
        });
        for (int i = 0; i < n; i += 2) {
            const Action first = actions[static_cast<std::size_t>(i)];
            const bool last = i + 2 >= n;
            int op;
            Action second{};
            if (i + 1 == n) {
                op = 5;
            } else {
                second = actions[static_cast<std::size_t>(i + 1)];
                if (!first.draw)
                    op = last ? 4 : 0;
                else if (second.draw)
                    op = last ? 3 : 2;
                else
                    op = 1;
            }
            table.strokes[static_cast<std::size_t>(next++)] = pack(op, first, second);
        }
    }
    return table;
}

constexpr FontTable kFont = buildFontTable();

}  // namespace

int vectorGlyphStart(int code) {
    if (code < kVectorFirstCode || code > kVectorLastCode) return 0;
    return kFont.start[static_cast<std::size_t>(code)];
}

std::span<const std::uint16_t> vectorFontStrokes() {
    return kFont.strokes;
}

}  // namespace qor::render
