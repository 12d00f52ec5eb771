/* Uses the interface from C: the header must compile as C99 and the calls
   must behave from a C program as they do from C++. */
#include <stdio.h>
#include <string.h>

#include "qor32.h"
#include "qordriver.h"

static int failures = 0;

static void expect(int condition, const char *what) {
    if (!condition) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

int main(void) {
    ArgEntry entry = {QOR_ARG_INTEGER, 5};
    GGTemplate second = 0;
    char *name = 0;
    int red = -1, green = -1, blue = -1;

    expect(entry.value == 5, "ArgEntry is usable from C");
    expect(ggEnd() == -1, "ggEnd without ggBegin");
    expect(ggBegin() == 0, "ggBegin");
    expect(grColorCount() == 18, "built-in palette");
    expect(ggColor(-1, 10, 20, 30, "Mine") == 18, "ggColor appends");
    expect(grColor(18, &red, &green, &blue, &name) == 0 && red == 10 && green == 20 &&
               blue == 30 && name != 0 && strcmp(name, "Mine") == 0,
           "grColor reads back");
    expect(ggNewTemplate(&second) == 0 && second != 0, "ggNewTemplate");
    expect(grColorCount() == 18, "the new template has its own palette");
    expect(ggRemoveTemplate(second) == 0, "ggRemoveTemplate");
    expect(ggGetmem(0) == 0, "ggGetmem of 0 bytes");
    expect(ggEnd() == 0, "ggEnd");
    if (failures == 0) printf("c interface: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
