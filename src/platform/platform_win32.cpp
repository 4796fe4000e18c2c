// Win32: the real message box, sleep, files, clocks, and msvcrt's formatter.
#include "platform.h"

#include <stdio.h>
#include <windows.h>

#include "log_lock_name.h"
#include "same_file_win32.h"

namespace {

// What others may do with a file the plug-in has open.
const DWORD Share_All = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The log's lock, held for one write or one rollover: the first word of a
// small shared memory named after the log's path (log_lock_name.h), holding
// the id of the process that has it, 0 when free. Taking and leaving it
// never calls the system (Wine's file locks cost two calls to its server
// for every line); a holder found still there after Stale_Milliseconds is
// looked at, and its lock taken over when that process has ended.
struct LOG_LOCK_STRUCT {
    uint32_t Key;          // of the path it belongs to
    HANDLE Section;        // NULL before the first log
    volatile LONG *Holder; // in the shared memory
};
LOG_LOCK_STRUCT Log_Lock;
const DWORD Stale_Milliseconds = 20;
const DWORD Log_Lock_Bytes = 4096;

// FILETIME counts 100 ns from 1601-01-01; 1970-01-01 is this many later.
const uint64_t Ticks_Per_Second = 10000000u;
const uint64_t Unix_Epoch_Ticks = 116444736000000000u;

uint64_t Ticks(const FILETIME &Time) {
    return (uint64_t)Time.dwHighDateTime << 32 | Time.dwLowDateTime;
}

bool Copy_Module_Path(HMODULE Module, char *Path, size_t Size) {
    DWORD length = GetModuleFileNameA(Module, Path, (DWORD)Size);
    return length > 0 && length < Size;
}

// A name in the device namespace (COM1, AUX, NUL, a pipe: GetFullPathNameA
// gives them as \\.\NAME): never a file to append to.
bool Is_Device_Name(const char *Path) {
    return Path[0] == '\\' && Path[1] == '\\' && Path[2] == '.' && Path[3] == '\\';
}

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

// The lock for the log at `Full_Path`, mapped when it is not the one mapped
// already; the one mapped stays when the new one cannot be had.
void Map_Log_Lock(const char *Full_Path) {
    uint32_t key = Log_Lock_Key(Full_Path);
    if (Log_Lock.Holder != NULL && Log_Lock.Key == key)
        return;
    char name[Log_Lock_Name_Size];
    Log_Lock_Name(name, key);
    HANDLE section =
        CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, Log_Lock_Bytes, name);
    if (section == NULL)
        return;
    void *view = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, Log_Lock_Bytes);
    if (view == NULL) {
        CloseHandle(section);
        return;
    }
    if (Log_Lock.Holder != NULL) {
        UnmapViewOfFile((void *)Log_Lock.Holder);
        CloseHandle(Log_Lock.Section);
    }
    Log_Lock.Key = key;
    Log_Lock.Section = section;
    Log_Lock.Holder = (volatile LONG *)view;
}

// The process `Id` has ended (or never was).
bool Process_Gone(LONG Id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, (DWORD)Id);
    if (process == NULL)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return gone;
}

PLATFORM_WRITE_FILE Platform_Win32_Open_Append(const char *Path, uint64_t *Size) {
    // A device or a pipe may block the open or the writes: only files on a
    // disk are kept.
    char full[MAX_PATH];
    DWORD full_length = GetFullPathNameA(Path, sizeof full, full, NULL);
    if (full_length == 0 || full_length >= sizeof full || Is_Device_Name(full))
        return PLATFORM_WRITE_FILE::None;
    // Append access only: the system puts every write at the current end of
    // the file, also when another process appends to it.
    HANDLE file =
        Disk_File_Only(CreateFileA(Path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, Share_All, NULL,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
    if (file == INVALID_HANDLE_VALUE)
        return PLATFORM_WRITE_FILE::None;
    LARGE_INTEGER length;
    if (!GetFileSizeEx(file, &length)) {
        CloseHandle(file);
        return PLATFORM_WRITE_FILE::None;
    }
    *Size = (uint64_t)length.QuadPart;
    Map_Log_Lock(full);
    return (PLATFORM_WRITE_FILE)(intptr_t)file;
}

size_t Platform_Win32_Write(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length) {
    // A full disk takes part of the bytes or none; `written` says which.
    DWORD written = 0;
    WriteFile((HANDLE)(intptr_t)File, Bytes, (DWORD)Length, &written, NULL);
    return written;
}

void Platform_Win32_Close_Write(PLATFORM_WRITE_FILE File) {
    CloseHandle((HANDLE)(intptr_t)File);
}

PLATFORM_RENAME Platform_Win32_Rename(const char *From, const char *To) {
    // Every instance opens the log letting others delete it, so a file of
    // the chain that another instance still holds open moves all the same.
    if (MoveFileExA(From, To, MOVEFILE_REPLACE_EXISTING))
        return PLATFORM_RENAME::Renamed;
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? PLATFORM_RENAME::No_Source
               : PLATFORM_RENAME::Refused;
}

PLATFORM_RENAME Platform_Win32_Discard(const char *Path) {
    // A file held open keeps its name until its last handle is closed, even
    // once deleted, and a rename onto that name is refused. So it is first
    // moved to a name of its own (the path, this process and the time) and
    // deleted there, which frees the path at once.
    if (GetFileAttributesA(Path) == INVALID_FILE_ATTRIBUTES)
        return PLATFORM_RENAME::No_Source;
    char aside[MAX_PATH + 40];
    int length = _snprintf(aside, sizeof aside - 1, "%s.%lu-%lu.old", Path,
                           (unsigned long)GetCurrentProcessId(), (unsigned long)GetTickCount());
    if (length > 0 && (size_t)length < sizeof aside - 1 && MoveFileExA(Path, aside, 0))
        DeleteFileA(aside);
    else
        DeleteFileA(Path);
    return GetFileAttributesA(Path) == INVALID_FILE_ATTRIBUTES ? PLATFORM_RENAME::Renamed
                                                               : PLATFORM_RENAME::Refused;
}

bool Platform_Win32_File_Exists(const char *Path) {
    return GetFileAttributesA(Path) != INVALID_FILE_ATTRIBUTES;
}

bool Platform_Win32_Full_Path(const char *Path, char *Full, size_t Size) {
    DWORD length = GetFullPathNameA(Path, (DWORD)Size, Full, NULL);
    return length > 0 && length < Size;
}

void Platform_Win32_Local_Time(LOCAL_TIME_STRUCT *Time) {
    // One reading of the clock, turned into local time with the offset in
    // force: the fields and the offset always agree.
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    SYSTEMTIME now;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &now)) {
        local = utc;
        FileTimeToSystemTime(&utc, &now);
    }
    int64_t offset_ticks = (int64_t)(Ticks(local) - Ticks(utc));
    Time->Offset_Minutes = (int)(offset_ticks / (int64_t)(60u * Ticks_Per_Second));
    Time->Utc_Seconds = (Ticks(utc) - Unix_Epoch_Ticks) / Ticks_Per_Second;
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

bool Platform_Win32_File_Size(PLATFORM_WRITE_FILE File, uint64_t *Size) {
    LARGE_INTEGER length;
    if (!GetFileSizeEx((HANDLE)(intptr_t)File, &length))
        return false;
    *Size = (uint64_t)length.QuadPart;
    return true;
}

PLATFORM_AT_PATH Platform_Win32_At_Path(PLATFORM_WRITE_FILE File, const char *Path) {
    // Checked at every exported call, so first the cheap way: the path's
    // size and times of creation and last write (read without opening it)
    // against the open file's. Equal, it is the same file (a file put in its
    // place was created later); a difference may also be another process's
    // line written in between, so only then is the path opened to compare
    // the files themselves.
    FILE_STANDARD_INFO open_file;
    if (!GetFileInformationByHandleEx((HANDLE)(intptr_t)File, FileStandardInfo, &open_file,
                                      sizeof open_file) ||
        open_file.NumberOfLinks == 0 || open_file.DeletePending)
        return PLATFORM_AT_PATH::Deleted;
    WIN32_FILE_ATTRIBUTE_DATA named;
    FILETIME created, written;
    if (!GetFileAttributesExA(Path, GetFileExInfoStandard, &named) ||
        !GetFileTime((HANDLE)(intptr_t)File, &created, NULL, &written))
        return PLATFORM_AT_PATH::Other;
    uint64_t named_size = (uint64_t)named.nFileSizeHigh << 32 | named.nFileSizeLow;
    if (named_size == (uint64_t)open_file.EndOfFile.QuadPart &&
        Ticks(named.ftLastWriteTime) == Ticks(written) &&
        Ticks(named.ftCreationTime) == Ticks(created))
        return PLATFORM_AT_PATH::Same;
    return Same_File_Index((HANDLE)(intptr_t)File, Path) ? PLATFORM_AT_PATH::Same
                                                         : PLATFORM_AT_PATH::Other;
}

PLATFORM_LOCK Platform_Win32_Lock(PLATFORM_WRITE_FILE, unsigned int Wait_Milliseconds) {
    if (Log_Lock.Holder == NULL)
        return PLATFORM_LOCK::None;
    const LONG self = (LONG)GetCurrentProcessId();
    DWORD began = GetTickCount();
    LONG seen = 0;
    DWORD seen_since = began;
    for (unsigned int tries = 0;; ++tries) {
        LONG holder = InterlockedCompareExchange(Log_Lock.Holder, self, 0);
        if (holder == 0)
            return (PLATFORM_LOCK)self;
        DWORD now = GetTickCount();
        if (holder != seen) {
            seen = holder;
            seen_since = now;
        } else if (now - seen_since >= Stale_Milliseconds && holder != self &&
                   Process_Gone(holder)) {
            // Ended while it held the lock: the lock is free.
            InterlockedCompareExchange(Log_Lock.Holder, 0, holder);
            continue;
        }
        if (now - began >= Wait_Milliseconds)
            return PLATFORM_LOCK::None;
        Sleep(tries < 16 ? 0 : 1);
    }
}

void Platform_Win32_Unlock(PLATFORM_LOCK Lock) {
    if (Lock != PLATFORM_LOCK::None && Log_Lock.Holder != NULL)
        InterlockedCompareExchange(Log_Lock.Holder, 0, (LONG)Lock);
}

unsigned int Platform_Win32_Process_Id() {
    return GetCurrentProcessId();
}

bool Platform_Win32_Module_Path(PLATFORM_MODULE Module, char *Path, size_t Size) {
    if (Module == PLATFORM_MODULE::Host)
        return Copy_Module_Path(NULL, Path, Size);
    // The plug-in: the module that holds this very function.
    HMODULE plugin = NULL;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCSTR)&Platform_Win32_Module_Path, &plugin))
        return false;
    return Copy_Module_Path(plugin, Path, Size);
}

bool Platform_Win32_Device_Library(char *Path, size_t Size, bool *Simulator) {
    // The plug-in imports wlm.dll by that name; the loader keeps one module
    // of that name, wherever it was loaded from.
    HMODULE library = GetModuleHandleA("wlm.dll");
    if (library == NULL)
        return false;
    *Simulator = GetProcAddress(library, "wlmSimControl") != NULL;
    return Copy_Module_Path(library, Path, Size);
}

bool Platform_Win32_Station_Name(char *Name, size_t Size) {
    DWORD length = Size > 0xFFFFu ? 0xFFFFu : (DWORD)Size;
    return GetComputerNameA(Name, &length) != 0;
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
    .Rename = Platform_Win32_Rename,
    .Discard = Platform_Win32_Discard,
    .File_Exists = Platform_Win32_File_Exists,
    .Full_Path = Platform_Win32_Full_Path,
    .Local_Time = Platform_Win32_Local_Time,
    .Microseconds = Platform_Win32_Microseconds,
    .Format = Platform_Win32_Format,
    .File_Size = Platform_Win32_File_Size,
    .At_Path = Platform_Win32_At_Path,
    .Lock = Platform_Win32_Lock,
    .Unlock = Platform_Win32_Unlock,
    .Process_Id = Platform_Win32_Process_Id,
    .Module_Path = Platform_Win32_Module_Path,
    .Device_Library = Platform_Win32_Device_Library,
    .Station_Name = Platform_Win32_Station_Name,
};
PLATFORM_CALLS Platform_Calls = Platform_Target_Calls;
