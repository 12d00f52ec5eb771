/* The example page: a free page (chart type 5) with a title, a subtitle and
   a boxed text, and rectangles, polygons, polylines, circles and an arc in
   several colours, fill patterns and line styles. */
#ifndef QOR_EXAMPLE_DOCUMENT_H
#define QOR_EXAMPLE_DOCUMENT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Colour numbers of the built-in palette used by the page. */
enum {
    EXAMPLE_RED = 1,
    EXAMPLE_GREEN = 2,
    EXAMPLE_YELLOW = 3,
    EXAMPLE_BLUE = 4,
    EXAMPLE_MAGENTA = 5,
    EXAMPLE_CYAN = 6,
    EXAMPLE_WHITE = 7,
    EXAMPLE_BLACK = 8,
    EXAMPLE_BROWN = 12,
    EXAMPLE_LIGHT_CYAN = 15,
    EXAMPLE_DARK_GRAY = 17
};

/* Builds the page in the current document of a started library. Returns 0,
   or the first negative result of the interface calls. */
int build_example_document(void);

#ifdef __cplusplus
}
#endif

#endif
