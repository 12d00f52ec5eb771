/* A program built against an installed qor: draws a small bar chart to
   PostScript on standard output. */
#include <stdio.h>

#include "qor32.h"

int main(void) {
    char *data[] = {"3 5 2 6", "4 2 5 3"};
    if (ggBegin() != 0) return 1;
    int result = ggChartType(1, 1, 1, 0);
    if (result == 0) result = ggData(2, data);
    if (result == 0) result = ggTextLine(1, "Built against the installed library", 500, 930);
    if (result == 0) result = ggDevice("ps", "");
    if (result == 0) result = ggDraw(1);
    ggEnd();
    if (result != 0) fprintf(stderr, "consumer: the chart failed (%d)\n", result);
    return result == 0 ? 0 : 1;
}
