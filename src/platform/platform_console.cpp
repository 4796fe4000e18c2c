// Console platform for the native host tool (dut-host): boxes return at
// once, waits really wait, the clocks are the system's (the trace log's file
// is in platform_posix_files.cpp).
//
// Each box is written as dut-host shows it:
//   box "caption": first line of the text
//                  further lines aligned under the first
// appended to the file named by DUT_CONSOLE_BOX_LOG when that is set (dut-host
// sets it, so that boxes and device calls land in one file in the order they
// happen), on standard output otherwise.
#include "platform_posix.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {

void Write_Box(FILE *Out, const char *Caption, const char *Text) {
    int indent = fprintf(Out, "box \"%s\": ", Caption);
    const char *line = Text;
    for (bool first = true;; first = false) {
        size_t length = strcspn(line, "\n");
        if (!first)
            fprintf(Out, "%*s", indent, "");
        fprintf(Out, "%.*s\n", (int)length, line);
        if (line[length] == '\0')
            break;
        line += length + 1;
    }
}

} // namespace

void Platform_Console_Show_Box(const char *Caption, const char *Text) {
    const char *log = getenv("DUT_CONSOLE_BOX_LOG");
    FILE *file = log != nullptr && *log != '\0' ? fopen(log, "a") : nullptr;
    if (file != nullptr) {
        Write_Box(file, Caption, Text);
        fclose(file);
        return;
    }
    Write_Box(stdout, Caption, Text);
    fflush(stdout);
}

void Platform_Console_Wait(unsigned int Milliseconds) {
    struct timespec left;
    left.tv_sec = (time_t)(Milliseconds / 1000u);
    left.tv_nsec = (long)(Milliseconds % 1000u) * 1000000L;
    while (nanosleep(&left, &left) != 0) {
    }
}

uint64_t Platform_Console_Microseconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000000u + (uint64_t)now.tv_nsec / 1000u;
}

// The POSIX calls, with the console's box, wait and clock.
constexpr PLATFORM_CALLS Console_Calls() {
    PLATFORM_CALLS calls = Platform_Posix_Calls;
    calls.Show_Box = Platform_Console_Show_Box;
    calls.Wait = Platform_Console_Wait;
    calls.Microseconds = Platform_Console_Microseconds;
    return calls;
}

constexpr PLATFORM_CALLS Platform_Target_Calls = Console_Calls();
PLATFORM_CALLS Platform_Calls = Platform_Target_Calls;
