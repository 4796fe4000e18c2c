// The settings fuzzer's file functions for the trace log: every open fails,
// so that a LOG_FILE line the fuzzer makes up never creates or writes a file
// anywhere. (Linked in place of the recording platform's real ones.)
#include "platform.h"

PLATFORM_FILE Platform_Open_Append(const char *, uint64_t *) {
    return Platform_No_File;
}

bool Platform_Write(PLATFORM_FILE, const char *, size_t) {
    return false;
}

void Platform_Close(PLATFORM_FILE) {}

bool Platform_Rename_Replacing(const char *, const char *) {
    return false;
}

bool Platform_Full_Path(const char *, char *, size_t) {
    return false;
}

const char Platform_Line_End[] = "\n";
