/* The font sheet: every stroke font the library selects by font number, each
   with its name and a line of sample text, and a few lines of the text markup
   (a formula with subscripts and superscripts, underlined and resized words,
   a font change inside a line, a slanted and a turned line), drawn as a GIF
   image (through the image driver), as SVG and as PostScript into out/. Run
   it from the top of the tree. */
#include <stdint.h>
#include <stdio.h>

#include "qor32.h"
#include "three_pictures.h"

enum {
    FREE_PAGE = 5,
    WHITE = 7,
    BLACK = 8,
    BLUE = 4,
    RED = 1,
    DARK_GRAY = 17,
    LEFT = 1,
    MIDDLE = 2,
    UPRIGHT = 0,
    SLANTED = 1,
    FILLED = 4,
    KIND_TEXT_LINE = 10,
    FIELD_FONT_NUMBER = 102,
    SYMBOL_FONT = 23,
    SIGN_FONT = 24,
    IMAGE_HEIGHT = 1000,
    IMAGE_WIDTH = 1400
};

#define TRY(call)                        \
    do {                                 \
        int result_ = (call);            \
        if (result_ < 0) return result_; \
    } while (0)

struct FontRow {
    int number;
    const char *name;
    const char *sample;
};

/* Font numbers 1 to 7 are the text fonts, 8 to 17 the outline fonts. */
static const struct FontRow kTextFonts[] = {
    {1, "1 simplex", "Sphinx of black quartz 0123"},
    {2, "2 duplex", "Sphinx of black quartz 0123"},
    {3, "3 complex", "Sphinx of black quartz 0123"},
    {4, "4 triplex", "Sphinx of black quartz 0123"},
    {5, "5 greek", "abgdezhq klmnxoprstufcyw"},
    {6, "6 script", "Sphinx of black quartz 0123"},
    {7, "7 gothic English", "Sphinx of black quartz 0123"},
};
static const struct FontRow kOutlineFonts[] = {
    {8, "8 swiss", "Sphinx of black quartz 0123"},
    {9, "9 swiss light", "Sphinx of black quartz 0123"},
    {10, "10 swiss bold", "Sphinx of black quartz 0123"},
    {11, "11 humanist bold", "Sphinx of black quartz 0123"},
    {12, "12 aldine", "Sphinx of black quartz 0123"},
    {13, "13 aldine italic", "Sphinx of black quartz 0123"},
    {14, "14 century", "Sphinx of black quartz 0123"},
    {15, "15 OCR", "OCR-A 0123456789"},
    {16, "16 geometric", "Sphinx of black quartz 0123"},
    {17, "17 stencil", "STENCIL BOARD 04689"},
};

/* Sizes are thousandths of the page width, positions thousandths of the page
   (y from the bottom). */
static const int kLabelSize = 13;
static const int kSampleSize = 22;
static const int kSampleOffset = 115;
static const int kRowStep = 62;
static const int kTopRow = 860;

/* A text line in the current attributes; next gives out line numbers. */
static int line(int *next, const char *text, int x, int y) {
    int number = (*next)++;
    TRY(ggTextLine(number, text, x, y));
    return number;
}

static int fontRow(int *next, const struct FontRow *row, int style, int x, int y) {
    TRY(ggTextFont(1, UPRIGHT, DARK_GRAY));
    TRY(ggTextSize(kLabelSize));
    TRY(line(next, row->name, x, y));
    TRY(ggTextFont(row->number, style, BLACK));
    TRY(ggTextSize(kSampleSize));
    TRY(line(next, row->sample, x + kSampleOffset, y));
    return 0;
}

/* A row in one of the fonts that no font number 0 to 17 names: its text
   line's attributes are given the font number through the generic fields. */
static int numberedFontRow(int *next, const char *name, int font, const char *sample, int x,
                           int y) {
    TRY(ggTextFont(1, UPRIGHT, DARK_GRAY));
    TRY(ggTextSize(kLabelSize));
    TRY(line(next, name, x, y));
    TRY(ggTextFont(1, UPRIGHT, BLUE));
    TRY(ggTextSize(kSampleSize));
    int number = line(next, sample, x + kSampleOffset, y);
    TRY(number);
    TRY(ggSetField(KIND_TEXT_LINE, number, FIELD_FONT_NUMBER, font));
    return 0;
}

static int markupLines(int *next) {
    TRY(ggTextFont(3, UPRIGHT, BLACK));
    TRY(ggTextSize(28));
    TRY(line(next,
             "E = mc[BSUP]2[ESUP],  x[BSUB]i[ESUB][BSUP]2[ESUP] + y[BSUB]j+1[ESUB] = "
             "r[BSUP]2[ESUP],  e[BSUP]i[FONT=5]p[FONT][ESUP] + 1 = 0",
             30, 250));
    TRY(ggTextFont(8, FILLED, BLACK));
    TRY(line(next,
             "Words [BUND]underlined[EUND], [SIZE=40]larger[SIZE] and [SIZE=16]smaller[SIZE], "
             "[RAISE=50]raised[LOWER=50] and [LOWER=40]lowered[RAISE=40]",
             30, 165));
    TRY(ggTextFont(12, FILLED, RED));
    TRY(line(next, "Mixed: [FONT=10]bold sans[FONT], [FONT=13]italic[FONT], [FONT=15]OCR[FONT]", 30,
             85));
    TRY(ggTextFont(4, SLANTED, BLUE));
    TRY(line(next, "Slanted triplex, H[BSUB]2[ESUB]SO[BSUB]4[ESUB]", 520, 85));
    TRY(ggTextFont(2, UPRIGHT, BLUE));
    TRY(ggTextSize(20));
    TRY(ggTextOrientation(1, 12));
    TRY(line(next, "A turned line[SPLIT]in two parts", 800, 200));
    TRY(ggTextOrientation(1, 0));
    return 0;
}

static int buildSheet(void) {
    int next = 1;
    TRY(ggChartType(FREE_PAGE, 0, 1, 0));
    TRY(ggChartAppear(WHITE, BLUE, 1, 0, 0, 1000, 1000));
    TRY(ggTextJustification(LEFT, MIDDLE));
    TRY(ggTextFont(10, FILLED, BLUE));
    TRY(ggTextSize(34));
    TRY(line(&next, "The stroke fonts of qor", 30, 945));

    for (size_t i = 0; i < sizeof kTextFonts / sizeof kTextFonts[0]; ++i)
        TRY(fontRow(&next, &kTextFonts[i], UPRIGHT, 30, kTopRow - (int)i * kRowStep));
    TRY(numberedFontRow(&next, "23 symbols", SYMBOL_FONT, "\x1f !\"#$%&'()*+,-./01234", 30,
                        kTopRow - 7 * kRowStep));
    TRY(numberedFontRow(&next, "24 signs", SIGN_FONT, "!\"#$%&'()*+,-./012345678", 30,
                        kTopRow - 8 * kRowStep));
    for (size_t i = 0; i < sizeof kOutlineFonts / sizeof kOutlineFonts[0]; ++i)
        TRY(fontRow(&next, &kOutlineFonts[i], FILLED, 520, kTopRow - (int)i * kRowStep));
    return markupLines(&next);
}

int main(void) {
    int result = ggBegin();
    if (result == 0) result = ggImageConfigureSize(IMAGE_HEIGHT, IMAGE_WIDTH);
    if (result == 0) result = buildSheet();
    int failed = result != 0;
    if (failed)
        fprintf(stderr, "font_sheet: building the sheet failed (%d)\n", result);
    else
        failed = drawThreePictures("font_sheet", "font_sheet");
    ggEnd();
    return failed;
}
