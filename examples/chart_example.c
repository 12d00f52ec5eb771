/* The example program: builds the example page and draws it as a GIF image
   (through the image driver) and as PostScript, into the directory out/ of
   the current directory. */
#include <stdio.h>

#include "example_document.h"
#include "qor32.h"

struct Output {
    const char *device; /* an entry of the shipped grafcap */
    const char *name;   /* the output name given to the device */
    const char *file;   /* the file the device writes */
};

static const struct Output outputs[] = {
    {"gif89a", "out/example", "out/example.gif"},
    {"ps", "out/example.ps", "out/example.ps"},
};

int main(void) {
    int result = ggBegin();
    if (result != 0) {
        fprintf(stderr, "chart_example: the library does not start (%d)\n", result);
        return 1;
    }
    result = build_example_document();
    if (result != 0) {
        fprintf(stderr, "chart_example: building the page failed (%d)\n", result);
        ggEnd();
        return 1;
    }
    int failed = 0;
    for (size_t i = 0; i < sizeof outputs / sizeof outputs[0]; ++i) {
        result = ggDevice(outputs[i].device, outputs[i].name);
        if (result == 0) result = ggDraw(1);
        if (result != 0) {
            fprintf(stderr, "chart_example: drawing on %s failed (%d)\n", outputs[i].device,
                    result);
            failed = 1;
            continue;
        }
        printf("chart_example: wrote %s\n", outputs[i].file);
    }
    ggEnd();
    return failed;
}
