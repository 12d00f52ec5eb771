/* The gallery's bar chart in a window of the library, and exported as a PDF
   page, a Windows Metafile and a 24-bit bitmap into out/. Run it from the
   top of the tree. The window opens only when a display is present (DISPLAY
   names one); it is closed again after the draw, or, with --wait, when a key
   is pressed in it or it is closed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qor32.h"

enum {
    BAR_CHART = 1,
    CLUSTERED = 1,
    VERTICAL_BARS = 1,
    FLAT = 0,
    ROWS = 0,
    TITLE_HORIZONTAL = 1,
    TITLE_TURNED = 2,
    LABELS_IN_ORDER = 3,
    GRID_SOLID = 1,
    OUTSIDE_TICKS = 1,
    AUTOMATIC = 12312,
    PLACEABLE = 1,
    TRUE_COLOUR = 24,
    EXPORT_HEIGHT = 600,
    EXPORT_WIDTH = 800
};

#define TRY(call)                        \
    do {                                 \
        int result_ = (call);            \
        if (result_ < 0) return result_; \
    } while (0)

/* Units sold by region, as the chart gallery draws it. */
static int barChart(void) {
    TRY(ggChartType(BAR_CHART, CLUSTERED, VERTICAL_BARS, FLAT));
    TRY(ggFile("examples/data/regions.txt", ROWS, 0));
    TRY(ggTickLabelType(0, 0, LABELS_IN_ORDER));
    TRY(ggTickLabelChar(0, 0, "Q1|Q2|Q3|Q4"));
    TRY(ggTextSize(36));
    TRY(ggTextLine(1, "Units sold by region", 500, 940));
    TRY(ggTextSize(24));
    TRY(ggAxisLabel(0, "Quarter", TITLE_HORIZONTAL));
    TRY(ggAxisLabel(1, "Units", TITLE_TURNED));
    TRY(ggTickMark(1, 0, AUTOMATIC, AUTOMATIC, AUTOMATIC, 0, OUTSIDE_TICKS, GRID_SOLID, 8, 0));
    return 0;
}

static int showWindow(int wait) {
    const char *display = getenv("DISPLAY");
    if (display == NULL || display[0] == '\0') {
        printf("window_example: no display, so no window\n");
        return 0;
    }
    TRY(ggWinTitle("Units sold by region"));
    TRY(ggDevice(wait ? "mwwait" : "mw", ""));
    int result = ggDraw(1);
    if (result != 0) {
        fprintf(stderr, "window_example: the window could not be drawn (%d)\n", result);
        return result;
    }
    printf("window_example: drew the chart in a window on %s\n", display);
    return 0;
}

static int exportAll(void) {
    int failed = 0;
    int result = ggDevice("mwprint", "out/bar_chart.pdf");
    if (result == 0) result = ggDraw(1);
    if (result != 0) {
        fprintf(stderr, "window_example: the PDF page failed (%d)\n", result);
        failed = 1;
    } else {
        printf("window_example: wrote out/bar_chart.pdf\n");
    }
    result = ggExportToMetafile("out/bar_chart.wmf", PLACEABLE, EXPORT_HEIGHT, EXPORT_WIDTH);
    if (result != 0) {
        fprintf(stderr, "window_example: the metafile failed (%d)\n", result);
        failed = 1;
    } else {
        printf("window_example: wrote out/bar_chart.wmf\n");
    }
    result = ggExportToBitmap("out/bar_chart.bmp", EXPORT_HEIGHT, EXPORT_WIDTH, TRUE_COLOUR);
    if (result != 0) {
        fprintf(stderr, "window_example: the bitmap failed (%d)\n", result);
        failed = 1;
    } else {
        printf("window_example: wrote out/bar_chart.bmp\n");
    }
    return failed;
}

int main(int argc, char **argv) {
    const int wait = argc > 1 && strcmp(argv[1], "--wait") == 0;
    if (argc > 2 || (argc == 2 && !wait)) {
        fprintf(stderr, "usage: window_example [--wait]\n");
        return 2;
    }
    int result = ggBegin();
    if (result == 0) result = barChart();
    if (result != 0) {
        fprintf(stderr, "window_example: building the chart failed (%d)\n", result);
        ggEnd();
        return 1;
    }
    int failed = showWindow(wait) != 0;
    failed |= exportAll();
    ggEnd();
    return failed;
}
