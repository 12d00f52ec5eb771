#include "three_pictures.h"

#include <stdio.h>

#include "qor32.h"

int drawThreePictures(const char *program, const char *name) {
    /* Device, ending of the output name given to it, ending of the file
       written: the image driver adds ".gif" itself. */
    static const struct {
        const char *device, *suffix, *written;
    } outputs[] = {{"gif89a", "", ".gif"}, {"svg", ".svg", ".svg"}, {"ps", ".ps", ".ps"}};
    int failed = 0;
    for (size_t i = 0; i < sizeof outputs / sizeof outputs[0]; ++i) {
        char output[128];
        snprintf(output, sizeof output, "out/%s%s", name, outputs[i].suffix);
        int result = ggDevice(outputs[i].device, output);
        if (result == 0) result = ggDraw(1);
        if (result != 0) {
            fprintf(stderr, "%s: %s on %s failed (%d)\n", program, name, outputs[i].device, result);
            failed = 1;
            continue;
        }
        printf("%s: wrote out/%s%s\n", program, name, outputs[i].written);
    }
    return failed;
}
