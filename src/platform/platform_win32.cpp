// Win32: the real message box, sleep, files, clocks, and msvcrt's formatter.
#include "platform.h"

#include <stdio.h>
#include <windows.h>

namespace {

// What others may do with a file the plug-in has open.
const DWORD Share_All = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

void Platform_Win32_Show_Box(const char *Caption, const char *Text) {
    MessageBoxA(NULL, Text, Caption, 0);
}

void Platform_Win32_Wait(unsigned int Milliseconds) {
    // INFINITE is 0xFFFFFFFF: no wait of ours may ever reach it.
    if (Milliseconds > 0x7FFFFFFFu)
        Milliseconds = 0x7FFFFFFFu;
    Sleep(Milliseconds);
}

// A file handle only when it is a file on a disk; anything else (a device
// such as COM1, AUX or NUL, a pipe) is closed again before a byte is read or
// written, as a read from it could block or never end.
HANDLE Disk_File_Only(HANDLE File) {
    if (File != INVALID_HANDLE_VALUE && GetFileType(File) != FILE_TYPE_DISK) {
        CloseHandle(File);
        return INVALID_HANDLE_VALUE;
    }
    return File;
}

PLATFORM_READ_FILE Platform_Win32_Open_Read(const char *Path) {
    // The bytes as stored: the settings reader reads them as text itself,
    // whatever file mode the host's C runtime is set to. Another program may
    // hold the file open for writing meanwhile.
    HANDLE file = Disk_File_Only(CreateFileA(Path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
    return file == INVALID_HANDLE_VALUE ? PLATFORM_READ_FILE::None
                                        : (PLATFORM_READ_FILE)(intptr_t)file;
}

size_t Platform_Win32_Read(PLATFORM_READ_FILE File, char *Bytes, size_t Size) {
    DWORD count = 0;
    if (!ReadFile((HANDLE)(intptr_t)File, Bytes, (DWORD)Size, &count, NULL))
        return 0;
    return count;
}

void Platform_Win32_Close_Read(PLATFORM_READ_FILE File) {
    CloseHandle((HANDLE)(intptr_t)File);
}

PLATFORM_WRITE_FILE Platform_Win32_Create_New(const char *Path) {
    // CREATE_NEW fails when a file of that name exists, readable or not; a
    // device name that opens all the same is refused by Disk_File_Only.
    HANDLE file =
        Disk_File_Only(CreateFileA(Path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL));
    return file == INVALID_HANDLE_VALUE ? PLATFORM_WRITE_FILE::None
                                        : (PLATFORM_WRITE_FILE)(intptr_t)file;
}

PLATFORM_WRITE_FILE Platform_Win32_Open_Append(const char *Path, uint64_t *Size) {
    // Append access only: the system puts every write at the current end of
    // the file, also when another process appends to it.
    HANDLE file = CreateFileA(Path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, Share_All, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return PLATFORM_WRITE_FILE::None;
    LARGE_INTEGER length;
    if (!GetFileSizeEx(file, &length)) {
        CloseHandle(file);
        return PLATFORM_WRITE_FILE::None;
    }
    *Size = (uint64_t)length.QuadPart;
    return (PLATFORM_WRITE_FILE)(intptr_t)file;
}

bool Platform_Win32_Write(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length) {
    DWORD written = 0;
    return WriteFile((HANDLE)(intptr_t)File, Bytes, (DWORD)Length, &written, NULL) &&
           written == Length;
}

void Platform_Win32_Close_Write(PLATFORM_WRITE_FILE File) {
    CloseHandle((HANDLE)(intptr_t)File);
}

bool Platform_Win32_Rename_Replacing(const char *From, const char *To) {
    return MoveFileExA(From, To, MOVEFILE_REPLACE_EXISTING) != 0;
}

bool Platform_Win32_Full_Path(const char *Path, char *Full, size_t Size) {
    DWORD length = GetFullPathNameA(Path, (DWORD)Size, Full, NULL);
    return length > 0 && length < Size;
}

void Platform_Win32_Local_Time(LOCAL_TIME_STRUCT *Time) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    Time->Year = now.wYear;
    Time->Month = now.wMonth;
    Time->Day = now.wDay;
    Time->Hour = now.wHour;
    Time->Minute = now.wMinute;
    Time->Second = now.wSecond;
    Time->Millisecond = now.wMilliseconds;
}

uint64_t Platform_Win32_Microseconds() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    uint64_t ticks = (uint64_t)count.QuadPart;
    uint64_t per_second = (uint64_t)frequency.QuadPart;
    // Whole seconds and the rest apart, so that nothing overflows however
    // long the machine has been running.
    return ticks / per_second * 1000000u + ticks % per_second * 1000000u / per_second;
}

void Platform_Win32_Format(char *Text, size_t Size, const char *Format, va_list Args) {
    // msvcrt's formatter, not MinGW's own: on truncation it neither
    // terminates nor reports the length, so the last byte is ours.
    _vsnprintf(Text, Size - 1, Format, Args);
    Text[Size - 1] = '\0';
}

} // namespace

const char Platform_Line_End[] = "\r\n";

constexpr PLATFORM_CALLS Platform_Target_Calls = {
    .Show_Box = Platform_Win32_Show_Box,
    .Wait = Platform_Win32_Wait,
    .Open_Read = Platform_Win32_Open_Read,
    .Read = Platform_Win32_Read,
    .Close_Read = Platform_Win32_Close_Read,
    .Create_New = Platform_Win32_Create_New,
    .Open_Append = Platform_Win32_Open_Append,
    .Write = Platform_Win32_Write,
    .Close_Write = Platform_Win32_Close_Write,
    .Rename_Replacing = Platform_Win32_Rename_Replacing,
    .Full_Path = Platform_Win32_Full_Path,
    .Local_Time = Platform_Win32_Local_Time,
    .Microseconds = Platform_Win32_Microseconds,
    .Format = Platform_Win32_Format,
};
PLATFORM_CALLS Platform_Calls = Platform_Target_Calls;
