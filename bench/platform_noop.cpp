// A platform whose boxes, waits, files and clocks cost nothing, so that none
// of them shows in the figures: the trace log's file opens and takes every
// line without writing it anywhere.
#include "platform/platform.h"

void Platform_Show_Box(const char *, const char *) {}

void Platform_Wait(unsigned int) {}

PLATFORM_FILE Platform_Open_Append(const char *, uint64_t *size) {
    *size = 0;
    return 1;
}

bool Platform_Write(PLATFORM_FILE, const char *, size_t) {
    return true;
}

void Platform_Close(PLATFORM_FILE) {}

bool Platform_Rename_Replacing(const char *, const char *) {
    return true;
}

bool Platform_Full_Path(const char *path, char *full, size_t size) {
    size_t length = 0;
    while (path[length] != '\0')
        ++length;
    if (length >= size)
        return false;
    for (size_t at = 0; at <= length; ++at)
        full[at] = path[at];
    return true;
}

const bool Platform_Reader_Folds_Text = true;
const char Platform_Line_End[] = "\n";

void Platform_Local_Time(LOCAL_TIME_STRUCT *time) {
    *time = LOCAL_TIME_STRUCT{2026, 12, 24, 10, 15, 2, 137};
}

uint64_t Platform_Microseconds() {
    return 0;
}
