// Win32: the real message box, sleep, files and clocks.
#include "platform.h"

#include <windows.h>

void Platform_Show_Box(const char *caption, const char *text) {
    MessageBoxA(NULL, text, caption, 0);
}

void Platform_Wait(unsigned int milliseconds) {
    // INFINITE is 0xFFFFFFFF: no wait of ours may ever reach it.
    if (milliseconds > 0x7FFFFFFFu)
        milliseconds = 0x7FFFFFFFu;
    Sleep(milliseconds);
}

PLATFORM_FILE Platform_Open_Append(const char *path, uint64_t *size) {
    // Append access only: the system puts every write at the current end of
    // the file, also when another process appends to it.
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return Platform_No_File;
    LARGE_INTEGER length;
    if (!GetFileSizeEx(file, &length)) {
        CloseHandle(file);
        return Platform_No_File;
    }
    *size = (uint64_t)length.QuadPart;
    return (PLATFORM_FILE)file;
}

bool Platform_Write(PLATFORM_FILE file, const char *bytes, size_t length) {
    DWORD written = 0;
    return WriteFile((HANDLE)file, bytes, (DWORD)length, &written, NULL) && written == length;
}

void Platform_Close(PLATFORM_FILE file) {
    CloseHandle((HANDLE)file);
}

bool Platform_Rename_Replacing(const char *from, const char *to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

bool Platform_Full_Path(const char *path, char *full, size_t size) {
    DWORD length = GetFullPathNameA(path, (DWORD)size, full, NULL);
    return length > 0 && length < size;
}

const bool Platform_Reader_Folds_Text = false;
const char Platform_Line_End[] = "\r\n";

void Platform_Local_Time(LOCAL_TIME_STRUCT *time) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    time->Year = now.wYear;
    time->Month = now.wMonth;
    time->Day = now.wDay;
    time->Hour = now.wHour;
    time->Minute = now.wMinute;
    time->Second = now.wSecond;
    time->Millisecond = now.wMilliseconds;
}

uint64_t Platform_Microseconds() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    uint64_t ticks = (uint64_t)count.QuadPart;
    uint64_t per_second = (uint64_t)frequency.QuadPart;
    // Whole seconds and the rest apart, so that nothing overflows however
    // long the machine has been running.
    return ticks / per_second * 1000000u + ticks % per_second * 1000000u / per_second;
}
