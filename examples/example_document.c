/* The example page, built through the library's C interface only. Positions
   are thousandths of the page: x 0..1000 from the left, y 0..1000 from the
   bottom. */
#include "example_document.h"

#include "qor32.h"

enum {
    TYPE_RECTANGLE = 1,
    TYPE_POLYLINE = 2,
    TYPE_POLYGON = 3,
    TYPE_CIRCLE = 4,
    TYPE_ARC = 5,
    PATTERN_NONE = 0,
    PATTERN_HATCH = 9,
    PATTERN_SOLID = 47,
    STYLE_SOLID = 1,
    STYLE_DASHED = 2,
    STYLE_DOTTED = 3,
    LAYER_OVER_FRAME = 1,
    LAYER_FRONT = 3,
    FONT_VECTOR = 0,
    CENTRE = 2,
    MIDDLE = 2,
    LEFT = 1
};

/* Stops at the first failing call. */
#define TRY(call)                        \
    do {                                 \
        int result_ = (call);            \
        if (result_ < 0) return result_; \
    } while (0)

static int title_lines(void) {
    TRY(ggTextFont(FONT_VECTOR, 0, EXAMPLE_BLUE));
    TRY(ggTextJustification(CENTRE, MIDDLE));
    TRY(ggTextSize(50));
    TRY(ggTextLine(1, "The qor example page", 500, 920));
    TRY(ggTextFont(FONT_VECTOR, 0, EXAMPLE_DARK_GRAY));
    TRY(ggTextSize(24));
    TRY(ggTextLine(2, "rectangles, polygons, polylines, circles, an arc", 500, 850));
    TRY(ggTextFont(FONT_VECTOR, 0, EXAMPLE_BLACK));
    TRY(ggTextJustification(LEFT, MIDDLE));
    TRY(ggTextSize(36));
    TRY(ggTextBox(EXAMPLE_YELLOW, EXAMPLE_RED, 2));
    TRY(ggTextLine(3, "A boxed text", 590, 120));
    return 0;
}

static int shapes(void) {
    /* Rectangles: solid red, hatched green, a blue outline drawn over the
       chart frame (layer 1 comes after it). */
    int r1x[] = {60, 280, -1}, r1y[] = {440, 760};
    int r2x[] = {320, 540, -1}, r2y[] = {440, 760};
    int r3x[] = {40, 960, -1}, r3y[] = {40, 800};
    /* Polygons: a magenta triangle and a cyan diamond. */
    int p1x[] = {600, 700, 800, -1}, p1y[] = {440, 760, 440};
    int p2x[] = {880, 940, 880, 820, -1}, p2y[] = {440, 600, 760, 600};
    /* Polylines: a solid zigzag, a dashed and a dotted line. */
    int l1x[] = {80, 160, 240, 320, 400, 480, -1}, l1y[] = {340, 400, 340, 400, 340, 400};
    int l2x[] = {80, 480, -1}, l2y[] = {280, 280};
    int l3x[] = {80, 480, -1}, l3y[] = {230, 230};
    /* Circles: a filled yellow disc with a black rim, a brown ring. */
    int c1x[] = {680, 760, -1}, c1y[] = {300, 300};
    int c2x[] = {860, 860, -1}, c2y[] = {300, 380};
    /* An arc over the bottom row. */
    int ax[] = {80, 280, 480, -1}, ay[] = {90, 190, 90};

    TRY(ggPrimitive(1, TYPE_RECTANGLE, 0, EXAMPLE_BLUE, PATTERN_NONE, STYLE_SOLID, 3,
                    LAYER_OVER_FRAME, r3x, r3y));
    TRY(ggPrimitive(2, TYPE_RECTANGLE, EXAMPLE_RED, EXAMPLE_BLACK, PATTERN_SOLID, STYLE_SOLID, 1,
                    LAYER_FRONT, r1x, r1y));
    TRY(ggPrimitive(3, TYPE_RECTANGLE, EXAMPLE_GREEN, EXAMPLE_BLACK, PATTERN_HATCH, STYLE_SOLID, 1,
                    LAYER_FRONT, r2x, r2y));
    TRY(ggPrimitive(4, TYPE_POLYGON, EXAMPLE_MAGENTA, EXAMPLE_BLACK, PATTERN_SOLID, STYLE_SOLID, 1,
                    LAYER_FRONT, p1x, p1y));
    TRY(ggPrimitive(5, TYPE_POLYGON, EXAMPLE_CYAN, EXAMPLE_BLUE, PATTERN_SOLID, STYLE_SOLID, 1,
                    LAYER_FRONT, p2x, p2y));
    TRY(ggPrimitive(6, TYPE_POLYLINE, 0, EXAMPLE_RED, PATTERN_NONE, STYLE_SOLID, 4, LAYER_FRONT,
                    l1x, l1y));
    TRY(ggPrimitive(7, TYPE_POLYLINE, 0, EXAMPLE_GREEN, PATTERN_NONE, STYLE_DASHED, 2, LAYER_FRONT,
                    l2x, l2y));
    TRY(ggPrimitive(8, TYPE_POLYLINE, 0, EXAMPLE_BLUE, PATTERN_NONE, STYLE_DOTTED, 2, LAYER_FRONT,
                    l3x, l3y));
    TRY(ggPrimitive(9, TYPE_CIRCLE, EXAMPLE_YELLOW, EXAMPLE_BLACK, PATTERN_SOLID, STYLE_SOLID, 2,
                    LAYER_FRONT, c1x, c1y));
    TRY(ggPrimitive(10, TYPE_CIRCLE, 0, EXAMPLE_BROWN, PATTERN_NONE, STYLE_SOLID, 3, LAYER_FRONT,
                    c2x, c2y));
    TRY(ggPrimitive(11, TYPE_ARC, 0, EXAMPLE_MAGENTA, PATTERN_NONE, STYLE_SOLID, 3, LAYER_FRONT, ax,
                    ay));
    return 0;
}

int build_example_document(void) {
    TRY(ggChartType(5, 0, 1, 0));
    TRY(ggChartAppear(EXAMPLE_LIGHT_CYAN, EXAMPLE_BLUE, 2, 0, 0, 1000, 1000));
    TRY(title_lines());
    TRY(shapes());
    return 0;
}
