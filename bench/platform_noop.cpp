// A platform whose boxes, waits, log files and clocks answer at once (the
// figures leave them out): the trace log's file opens and takes
// every line without writing it anywhere. The settings file is real (the
// POSIX file calls), so that DUT_Open reads what the session wrote.
#include "platform/platform_posix.h"

#include <stdlib.h>
#include <string.h>

// Outside any namespace: the figures leave out every function whose name
// begins with Platform_.

namespace {
// The trace log's file: never a real one.
const PLATFORM_WRITE_FILE Log_File = (PLATFORM_WRITE_FILE)-2;
} // namespace

// Each box's text is copied onto the heap and let go: an allocation outside
// the plug-in that the debug-mode session's check must see, so that the
// count of the plug-in's own allocations (0) is known to work.
void Platform_Noop_Show_Box(const char *, const char *Text) {
    free(strdup(Text));
}

void Platform_Noop_Wait(unsigned int) {}

PLATFORM_WRITE_FILE Platform_Noop_Open_Append(const char *, uint64_t *size) {
    *size = 0;
    return Log_File;
}

size_t Platform_Noop_Write(PLATFORM_WRITE_FILE file, const char *bytes, size_t length) {
    return file == Log_File ? length : Platform_Posix_Write(file, bytes, length);
}

void Platform_Noop_Close_Write(PLATFORM_WRITE_FILE file) {
    if (file != Log_File)
        Platform_Posix_Close_Write(file);
}

PLATFORM_RENAME Platform_Noop_Rename(const char *, const char *) {
    return PLATFORM_RENAME::Renamed;
}

PLATFORM_RENAME Platform_Noop_Discard(const char *) {
    return PLATFORM_RENAME::Renamed;
}

bool Platform_Noop_File_Exists(const char *) {
    return false;
}

bool Platform_Noop_Full_Path(const char *path, char *full, size_t size) {
    size_t length = 0;
    while (path[length] != '\0')
        ++length;
    if (length >= size)
        return false;
    for (size_t at = 0; at <= length; ++at)
        full[at] = path[at];
    return true;
}

void Platform_Noop_Local_Time(LOCAL_TIME_STRUCT *time) {
    *time = LOCAL_TIME_STRUCT{2026, 12, 24, 10, 15, 2, 137, 60, 1766567702u};
}

uint64_t Platform_Noop_Microseconds() {
    return 0;
}

bool Platform_Noop_File_Size(PLATFORM_WRITE_FILE, uint64_t *size) {
    *size = 0;
    return true;
}

PLATFORM_AT_PATH Platform_Noop_At_Path(PLATFORM_WRITE_FILE, const char *) {
    return PLATFORM_AT_PATH::Same;
}

PLATFORM_LOCK Platform_Noop_Lock(PLATFORM_WRITE_FILE, unsigned int) {
    return PLATFORM_LOCK::None;
}

void Platform_Noop_Unlock(PLATFORM_LOCK) {}

unsigned int Platform_Noop_Process_Id() {
    return 4242;
}

bool Platform_Noop_Module_Path(PLATFORM_MODULE, char *path, size_t size) {
    return Platform_Noop_Full_Path("bench", path, size);
}

bool Platform_Noop_Device_Library(char *path, size_t size, bool *simulator) {
    *simulator = false;
    return Platform_Noop_Full_Path("wlm", path, size);
}

bool Platform_Noop_Station_Name(char *name, size_t size) {
    return Platform_Posix_Copy_Path("bench", name, size);
}

constexpr PLATFORM_CALLS Platform_Target_Calls = {
    .Show_Box = Platform_Noop_Show_Box,
    .Wait = Platform_Noop_Wait,
    .Open_Read = Platform_Posix_Open_Read,
    .Read = Platform_Posix_Read,
    .Close_Read = Platform_Posix_Close_Read,
    .Create_New = Platform_Posix_Create_New,
    .Open_Append = Platform_Noop_Open_Append,
    .Write = Platform_Noop_Write,
    .Close_Write = Platform_Noop_Close_Write,
    .Rename = Platform_Noop_Rename,
    .Discard = Platform_Noop_Discard,
    .File_Exists = Platform_Noop_File_Exists,
    .Full_Path = Platform_Noop_Full_Path,
    .Local_Time = Platform_Noop_Local_Time,
    .Microseconds = Platform_Noop_Microseconds,
    .Format = Platform_Posix_Format,
    .File_Size = Platform_Noop_File_Size,
    .At_Path = Platform_Noop_At_Path,
    .Lock = Platform_Noop_Lock,
    .Unlock = Platform_Noop_Unlock,
    .Process_Id = Platform_Noop_Process_Id,
    .Module_Path = Platform_Noop_Module_Path,
    .Device_Library = Platform_Noop_Device_Library,
    .Station_Name = Platform_Noop_Station_Name,
};
PLATFORM_CALLS Platform_Calls = Platform_Target_Calls;
