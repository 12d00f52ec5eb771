/* A small program that uses libqor32 from C: it starts the library, creates
   a document, adds and changes colours, and prints the document's palette. */
#include <stdio.h>

#include "qor32.h"

int main(void) {
    if (ggBegin() != 0) {
        fprintf(stderr, "ggBegin failed\n");
        return 1;
    }
    int orange = ggColor(-1, 255, 165, 0, "Orange");
    int teal = ggColorInsertRGB(0, 128, 128, "Teal");
    ggColor(1, 200, 30, 30, "DeepRed");

    printf("added Orange as colour %d and Teal as colour %d\n", orange, teal);
    printf("the document holds %d colours:\n", grColorCount());
    for (int n = 0; n < grColorCount(); ++n) {
        int red, green, blue;
        char *name;
        if (grColor(n, &red, &green, &blue, &name) == 0)
            printf("  %2d  %-12s %3d %3d %3d\n", n, name ? name : "", red, green, blue);
    }
    printf("colour named \"gray\": %d\n", grColorNoFromName("gray"));
    ggEnd();
    return 0;
}
