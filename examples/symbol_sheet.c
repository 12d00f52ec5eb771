/* The symbol sheet: the 128 symbols of the symbol font, each with its
   number, and every symbol of the symbol library that ships with qor
   (qorsymbols.qsf, found through grQSFList), each with its name, drawn as a
   GIF image (through the image driver), as SVG and as PostScript into out/.
   Run it from the top of the tree. */
#include <stdio.h>
#include <string.h>

#include "qor32.h"
#include "three_pictures.h"

enum {
    FREE_PAGE = 5,
    WHITE = 7,
    BLACK = 8,
    BLUE = 4,
    YELLOW = 3,
    DARK_GRAY = 17,
    CENTRE = 2,
    MIDDLE = 2,
    UPRIGHT = 0,
    FILLED = 4,
    LAYER_ABOVE_TEXT = 3,
    SYMBOLS = 128,
    COLUMNS = 16,
    FIRST_CENTRED = 31,
    LIBRARY_COLUMNS = 10,
    IMAGE_HEIGHT = 1000,
    IMAGE_WIDTH = 1400
};

static const char kLibrary[] = "qorsymbols.qsf";

#define TRY(call)                        \
    do {                                 \
        int result_ = (call);            \
        if (result_ < 0) return result_; \
    } while (0)

/* Positions in thousandths of the page (y from the bottom); symbols 31 and
   above are sized in thousandths of the page, those below relative to the
   page's width and height (their box is size x W by size x H). */
static const int kCellWidth = 60;
static const int kCellHeight = 64;
static const int kLeft = 30;
static const int kTop = 880;
static const int kCentredSize = 34;
static const int kCornerSize = 24;
static const int kLibraryTop = 290;
static const int kLibraryCell = 96;
static const int kLibrarySize = 56;

static int line(int *next, const char *text, int x, int y) {
    int number = (*next)++;
    TRY(ggTextLine(number, text, x, y));
    return number;
}

/* Symbol n in its cell: the centred ones at the cell's centre, the others
   with their lower-left corner where the centred ones would have theirs. */
static int fontSymbols(int *next) {
    char label[8];
    TRY(ggTextFont(1, UPRIGHT, DARK_GRAY));
    TRY(ggTextSize(11));
    for (int n = 1; n <= SYMBOLS; ++n) {
        int column = (n - 1) % COLUMNS, row = (n - 1) / COLUMNS;
        int x = kLeft + column * kCellWidth + kCellWidth / 2;
        int y = kTop - row * kCellHeight;
        if (n < FIRST_CENTRED)
            TRY(ggSymbol(n, n, BLUE, YELLOW, x - kCornerSize / 2, y - kCornerSize / 2, kCornerSize,
                         LAYER_ABOVE_TEXT, 0));
        else
            TRY(ggSymbol(n, n, BLUE, YELLOW, x, y, kCentredSize, LAYER_ABOVE_TEXT, 0));
        snprintf(label, sizeof label, "%d", n);
        TRY(line(next, label, x, y - 28));
    }
    return 0;
}

/* The path of the shipped library as the listing of symbol libraries gives
   it (the current directory, then the installation's data directory). */
static int libraryPath(char *path, size_t size) {
    QSFEntry *list = grQSFList();
    int found = 0;
    for (QSFEntry *e = list; e != NULL && !found; e = e->next) {
        const char *slash = strrchr(e->path, '/');
        const char *name = slash != NULL ? slash + 1 : e->path;
        if (strcmp(name, kLibrary) == 0 && strlen(e->path) < size) {
            strcpy(path, e->path);
            found = 1;
        }
    }
    grFreeQSFList(list);
    return found;
}

/* Custom symbols take the numbers after the font's symbols. */
static int librarySymbols(int *next) {
    char path[4096];
    if (!libraryPath(path, sizeof path)) {
        fprintf(stderr, "symbol_sheet: %s is not installed\n", kLibrary);
        return -1;
    }
    char **names = grQSFSymList(path);
    if (names == NULL) {
        fprintf(stderr, "symbol_sheet: %s cannot be read\n", path);
        return -1;
    }
    TRY(ggTextFont(1, UPRIGHT, DARK_GRAY));
    TRY(ggTextSize(12));
    int result = 0;
    for (int i = 0; names[i] != NULL && result >= 0; ++i) {
        int column = i % LIBRARY_COLUMNS, row = i / LIBRARY_COLUMNS;
        int x = kLeft + 20 + column * kLibraryCell;
        int y = kLibraryTop - row * kLibraryCell;
        /* A custom symbol is placed by its lower-left corner; its longer side
           is its size in thousandths of the page's shorter side. */
        int side = kLibrarySize * IMAGE_HEIGHT / IMAGE_WIDTH;
        result = ggSymbolCustom(SYMBOLS + 1 + i, kLibrary, names[i], x, y - kLibrarySize / 2,
                                kLibrarySize, LAYER_ABOVE_TEXT);
        if (result >= 0) result = line(next, names[i], x + side / 2, y - 44);
    }
    grFreeQSFSymList(names);
    return result < 0 ? result : 0;
}

static int buildSheet(void) {
    int next = 1;
    TRY(ggChartType(FREE_PAGE, 0, 1, 0));
    TRY(ggChartAppear(WHITE, BLUE, 1, 0, 0, 1000, 1000));
    TRY(ggTextJustification(CENTRE, MIDDLE));
    TRY(ggTextFont(10, FILLED, BLUE));
    TRY(ggTextSize(30));
    TRY(line(&next, "The symbols of qor", 500, 955));
    TRY(fontSymbols(&next));
    TRY(ggTextFont(10, FILLED, BLUE));
    TRY(ggTextSize(22));
    TRY(line(&next, "The symbol library qorsymbols.qsf", 500, kLibraryTop + 70));
    return librarySymbols(&next);
}

int main(void) {
    int result = ggBegin();
    if (result == 0) result = ggImageConfigureSize(IMAGE_HEIGHT, IMAGE_WIDTH);
    if (result == 0) result = buildSheet();
    int failed = result != 0;
    if (failed)
        fprintf(stderr, "symbol_sheet: building the sheet failed (%d)\n", result);
    else
        failed = drawThreePictures("symbol_sheet", "symbol_sheet");
    ggEnd();
    return failed;
}
