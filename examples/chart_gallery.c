/* The chart gallery: the charts users know, each built through the C
   interface (from the data files of examples/data through the data import
   where that fits) and drawn as a GIF image (through the image driver), as
   SVG and as PostScript into out/. Run it from the top of the tree. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "qor32.h"
#include "three_pictures.h"

enum {
    BAR_CHART = 1,
    PAIRS_CHART = 3,
    HIGH_LOW_CHART = 4,
    PIE_CHART = 2,
    PIE_NAMES_BESIDE = 1,
    PIE_AMOUNTS_INSIDE = 1,
    PIE_PERCENT_BESIDE = 3,
    SLICE_EXPLODED = 1,
    IMAGE_MAP_AND_PAGE = 5,
    CLUSTERED = 1,
    STACKED = 2,
    VERTICAL_BARS = 1,
    HORIZONTAL_BARS = 2,
    FLAT = 0,
    THREE_D = 1,
    ROWS = 0,
    STYLE_BARS = 1,
    STYLE_LINE = 2,
    STYLE_MARKERS = 3,
    STYLE_TREND = 4,
    STYLE_SMOOTH = 5,
    STYLE_AREA = 6,
    STYLE_LOWESS = 11,
    SOLID = 1,
    PATTERN_SOLID = 47,
    TITLE_HORIZONTAL = 1,
    TITLE_TURNED = 2,
    LOGARITHMIC = 2,
    SIDE_BOTH = 2,
    ALONG_VALUES = 0,
    LABELS_IN_ORDER = 3,
    GRID_SOLID = 1,
    OUTSIDE_TICKS = 1,
    COLOUR_BLACK = 8,
    AUTOMATIC = 12312
};

#define TRY(call)                        \
    do {                                 \
        int result_ = (call);            \
        if (result_ < 0) return result_; \
    } while (0)

/* Title, axis titles and grid lines shared by the charts. */
static int decorate(const char *title, const char *xTitle, const char *yTitle) {
    TRY(ggTextSize(36));
    TRY(ggTextLine(1, title, 500, 940));
    TRY(ggTextSize(24));
    TRY(ggAxisLabel(0, xTitle, TITLE_HORIZONTAL));
    TRY(ggAxisLabel(1, yTitle, TITLE_TURNED));
    TRY(ggTickMark(1, 0, AUTOMATIC, AUTOMATIC, AUTOMATIC, 0, OUTSIDE_TICKS, GRID_SOLID, 8, 0));
    return 0;
}

static int regionBars(int subtype, int direction, int threeD) {
    TRY(ggChartType(BAR_CHART, subtype, direction, threeD));
    TRY(ggFile("examples/data/regions.txt", ROWS, 0));
    TRY(ggTickLabelType(0, 0, LABELS_IN_ORDER));
    TRY(ggTickLabelChar(0, 0, "Q1|Q2|Q3|Q4"));
    return decorate("Units sold by region", "Quarter", "Units");
}

static int clusteredBars(void) {
    return regionBars(CLUSTERED, VERTICAL_BARS, FLAT);
}

static int stackedBars(void) {
    return regionBars(STACKED, VERTICAL_BARS, FLAT);
}

static int horizontalBars(void) {
    return regionBars(CLUSTERED, HORIZONTAL_BARS, FLAT);
}

static int threeDBars(void) {
    TRY(regionBars(CLUSTERED, VERTICAL_BARS, THREE_D));
    return gg3dAppear(30, 70, 120);
}

static int linesWithMarkers(void) {
    TRY(regionBars(CLUSTERED, VERTICAL_BARS, FLAT));
    for (int set = 1; set <= 3; ++set)
        TRY(ggDataAppear(set, 1, STYLE_LINE, set + 1, COLOUR_BLACK, 3, SOLID, 0, set + 9));
    return 0;
}

static int areas(void) {
    TRY(regionBars(STACKED, VERTICAL_BARS, FLAT));
    for (int set = 1; set <= 3; ++set)
        TRY(ggDataAppear(set, 1, STYLE_AREA, set + 1, COLOUR_BLACK, 1, SOLID, PATTERN_SOLID, 0));
    return 0;
}

/* Monthly mean temperatures of three cities as smooth curves through their
   points: flat at every peak and valley, close to the points between. */
static int smoothLines(void) {
    char *data[] = {"-1.2 0.4 4.1 8.9 13.6 16.8 18.9 18.4 14.6 9.5 4.3 0.5",
                    "6.1 6.5 8.4 10.6 14.1 17.2 19.6 19.5 16.8 13.3 9.4 6.9",
                    "11.5 12.4 14.6 17.0 21.0 25.3 28.6 28.4 24.7 20.1 15.6 12.6"};
    TRY(ggChartType(BAR_CHART, CLUSTERED, VERTICAL_BARS, FLAT));
    TRY(ggData(3, data));
    TRY(ggTickLabelType(0, 0, LABELS_IN_ORDER));
    TRY(ggTickLabelChar(0, 0, "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec"));
    for (int set = 1; set <= 3; ++set)
        TRY(ggDataAppear(set, 1, STYLE_SMOOTH, set + 1, COLOUR_BLACK, 3, SOLID, 0, set + 9));
    TRY(ggLegendLabels(NULL, "Oslo|London|Rome"));
    TRY(decorate("Mean temperature", "Month", "Degrees Celsius"));
    /* A label for every month. */
    return ggTickMark(0, 0, AUTOMATIC, AUTOMATIC, 1, 0, OUTSIDE_TICKS, 0, COLOUR_BLACK, 0);
}

/* Noisy growth over the weeks, x-y pairs: the points and their
   least-squares line, two pairs of x and y sets over the same points. */
static float growth(int i) {
    float x = (float)i / 2.0f;
    return 5.0f + 0.8f * x + 3.0f * sinf((float)i * 0.7f) + 0.05f * x * x;
}

enum { GROWTH_POINTS = 40 };

static int pairsWithTrend(void) {
    float values[4 * GROWTH_POINTS];
    for (int i = 0; i < GROWTH_POINTS; ++i) {
        for (int pair = 0; pair < 2; ++pair) {
            values[(2 * pair) * GROWTH_POINTS + i] = (float)i / 2.0f;
            values[(2 * pair + 1) * GROWTH_POINTS + i] = growth(i);
        }
    }
    TRY(ggChartType(PAIRS_CHART, 0, VERTICAL_BARS, FLAT));
    TRY(ggFloatData(4, GROWTH_POINTS, values));
    /* On an x-y chart the appearances are numbered by pair. */
    TRY(ggDataAppear(1, 1, STYLE_MARKERS, 2, COLOUR_BLACK, 1, 0, 0, 13));
    TRY(ggDataAppear(2, 1, STYLE_TREND, 4, COLOUR_BLACK, 3, SOLID, 0, 0));
    return decorate("Growth with its least-squares line", "Week", "Sales");
}

/* The same growth as a line chart: the measured points and their LOWESS
   curve. */
static int lowessCurve(void) {
    float values[2 * GROWTH_POINTS];
    for (int i = 0; i < GROWTH_POINTS; ++i) values[i] = values[GROWTH_POINTS + i] = growth(i);
    TRY(ggChartType(BAR_CHART, CLUSTERED, VERTICAL_BARS, FLAT));
    TRY(ggFloatData(2, GROWTH_POINTS, values));
    TRY(ggDataAppear(1, 1, STYLE_MARKERS, 2, COLOUR_BLACK, 1, 0, 0, 13));
    TRY(ggDataAppear(2, 1, STYLE_LOWESS, 1, COLOUR_BLACK, 3, SOLID, 0, 0));
    return decorate("Growth smoothed by LOWESS", "Week", "Sales");
}

static int highLow(void) {
    TRY(ggChartType(HIGH_LOW_CHART, 1, VERTICAL_BARS, FLAT));
    TRY(ggFile("examples/data/stock.txt", ROWS, 0));
    TRY(ggTickLabelType(0, 0, LABELS_IN_ORDER));
    TRY(ggTickLabelChar(0, 0, "Mon|Tue|Wed|Thu|Fri"));
    return decorate("Stock price", "Day", "Price");
}

static int errorBars(void) {
    char *data[] = {"4.2 5.1 6.3 5.8 7.4"};
    TRY(ggChartType(BAR_CHART, CLUSTERED, VERTICAL_BARS, FLAT));
    TRY(ggData(1, data));
    TRY(ggErrorBarValues(1, ALONG_VALUES, SIDE_BOTH, "0.6 0.4 0.9 0.5 0.8"));
    TRY(ggErrorBarAppear(1, ALONG_VALUES, SIDE_BOTH, COLOUR_BLACK, 2, 30));
    return decorate("Measurements with their errors", "Sample", "Value");
}

static int logarithmic(void) {
    char *data[] = {"3 40 520 7100 86000"};
    TRY(ggChartType(BAR_CHART, CLUSTERED, VERTICAL_BARS, FLAT));
    TRY(ggData(1, data));
    TRY(ggDataAppear(1, 1, STYLE_LINE, 4, COLOUR_BLACK, 3, SOLID, 0, 13));
    TRY(ggAxisType(1, LOGARITHMIC));
    return decorate("Downloads per year", "Year", "Downloads");
}

/* A household budget as a pie: slice names beside the slices, the amounts
   inside, the percentages beside them. */
static int budgetPie(int threeD) {
    char *data[] = {"1200 650 300 420 380"};
    TRY(ggChartType(PIE_CHART, 0, VERTICAL_BARS, threeD));
    TRY(ggData(1, data));
    TRY(ggTextSize(36));
    TRY(ggTextLine(1, "Monthly budget", 500, 940));
    TRY(ggTextSize(22));
    TRY(ggPieCharLabels("Rent|Food|Travel|Savings|Other"));
    TRY(ggPieLabelType(PIE_NAMES_BESIDE, PIE_AMOUNTS_INSIDE, PIE_PERCENT_BESIDE));
    return 0;
}

static int pie(void) {
    return budgetPie(FLAT);
}

/* The same budget in 3-D with the savings slice pulled out. */
static int explodedPie(void) {
    TRY(budgetPie(THREE_D));
    TRY(gg3dPie(40, 80));
    return ggPieSegment(4, 13, COLOUR_BLACK, PATTERN_SOLID, SLICE_EXPLODED);
}

struct Chart {
    const char *name;
    int (*build)(void);
};

static const struct Chart charts[] = {
    {"clustered_bars", clusteredBars}, {"stacked_bars", stackedBars},
    {"horizontal_bars", horizontalBars}, {"bars_3d", threeDBars},
    {"lines", linesWithMarkers},       {"areas", areas},
    {"smooth_lines", smoothLines},     {"pairs_trend", pairsWithTrend},
    {"lowess", lowessCurve},
    {"high_low", highLow},
    {"error_bars", errorBars},         {"logarithmic", logarithmic},
    {"pie", pie},                      {"pie_3d_exploded", explodedPie},
};

/* The clustered bar chart for a web page: every bar links to a URL made
   from its chart, data set, index and value, the axis titles and the title
   to pages of their own. Exported as GIF89a with the server-side image map
   and an HTML page holding the client-side map. */
static int exportTaggedBars(void) {
    TRY(clusteredBars());
    TRY(ggURLDataItemTag(-1, -1, -1,
                         "https://example.org/sales?chart=%ch&region=%ds&quarter=%di&units=%dv"));
    TRY(ggURLAxisTitleTag(-1, 0, "https://example.org/help/quarters"));
    TRY(ggURLAxisTitleTag(-1, 1, "https://example.org/help/units"));
    TRY(ggURLTextTag(-1, 1, "https://example.org/sales"));
    TRY(ggURLDefaultTag("https://example.org/"));
    TRY(ggExportGIFImageMap(IMAGE_MAP_AND_PAGE, "out/tagged_bars"));
    printf("chart_gallery: wrote out/tagged_bars.gif, out/tagged_bars.map and "
           "out/tagged_bars.html\n");
    return 0;
}

int main(void) {
    int failed = 0;
    for (size_t i = 0; i < sizeof charts / sizeof charts[0]; ++i) {
        int result = ggBegin();
        if (result == 0) result = charts[i].build();
        if (result != 0) {
            fprintf(stderr, "chart_gallery: building %s failed (%d)\n", charts[i].name, result);
            failed = 1;
        } else {
            failed |= drawThreePictures("chart_gallery", charts[i].name);
        }
        ggEnd();
    }
    int result = ggBegin();
    if (result == 0) result = exportTaggedBars();
    if (result != 0) {
        fprintf(stderr, "chart_gallery: exporting the tagged bars failed (%d)\n", result);
        failed = 1;
    }
    ggEnd();
    return failed;
}
