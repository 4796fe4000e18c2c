// Console platform for the native host tool: each box is printed on standard
// output and returns at once; waits really wait.
#include "platform.h"

#include <stdio.h>
#include <time.h>

void Platform_Show_Box(const char *caption, const char *text) {
    printf("    [box] %s\n", caption);
    const char *line = text;
    for (;;) {
        const char *end = line;
        while (*end != '\0' && *end != '\n')
            ++end;
        printf("      | %.*s\n", (int)(end - line), line);
        if (*end == '\0')
            break;
        line = end + 1;
    }
    fflush(stdout);
}

void Platform_Wait(unsigned int milliseconds) {
    struct timespec left;
    left.tv_sec = (time_t)(milliseconds / 1000u);
    left.tv_nsec = (long)(milliseconds % 1000u) * 1000000L;
    while (nanosleep(&left, &left) != 0) {
    }
}
