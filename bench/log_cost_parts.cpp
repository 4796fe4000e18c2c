// What each part of a logged line costs under Wine: the system calls the
// plug-in's Win32 platform makes for a line and for a call, and those
// dut-host.exe makes to follow the log, each timed alone over many turns in
// a scratch file. Built and run by bench/log-cost.sh.
#include <windows.h>

#include <stdio.h>

namespace {

double Now_Us() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return (double)count.QuadPart * 1e6 / (double)frequency.QuadPart;
}

const int Turns = 3000;
const DWORD Share_All = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
const char Line[] =
    "2027-01-01T01:50:00.123+00:00 1234.6b36cee7.1 5 call DUT_Set_Channel(6) -> true [0.05 ms]\r\n";

template <typename Part> void Time(const char *what, Part part) {
    double began = Now_Us();
    for (int turn = 0; turn < Turns; ++turn)
        part();
    printf("  %-58s %6.1f us\n", what, (Now_Us() - began) / Turns);
}

} // namespace

int main() {
    const char *path = "parts.log";
    DeleteFileA(path);
    HANDLE log = CreateFileA(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, Share_All, NULL,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    HANDLE section =
        CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, 4096, "log-cost-parts");
    volatile LONG *holder =
        (volatile LONG *)MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 4096);
    if (log == INVALID_HANDLE_VALUE || holder == NULL) {
        printf("log_cost_parts: no scratch file or lock\n");
        return 2;
    }
    printf("each part alone, %d turns (the plug-in, a line):\n", Turns);
    Time("time stamp (system time, local time, fields)", [] {
        FILETIME utc, local;
        SYSTEMTIME now;
        GetSystemTimeAsFileTime(&utc);
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &now);
    });
    Time("lock taken and let go (shared memory)", [holder] {
        LONG self = (LONG)GetCurrentProcessId();
        InterlockedCompareExchange(holder, self, 0);
        InterlockedCompareExchange(holder, 0, self);
    });
    Time("write of the line (WriteFile, append access)", [log] {
        DWORD written = 0;
        WriteFile(log, Line, sizeof Line - 1, &written, NULL);
    });
    Time("file's size (GetFileSizeEx; once per call)", [log] {
        LARGE_INTEGER size;
        GetFileSizeEx(log, &size);
    });
    printf("the plug-in, once per call:\n");
    Time("file check (handle's size and times, path's attributes)", [log, path] {
        FILE_STANDARD_INFO open_file;
        WIN32_FILE_ATTRIBUTE_DATA named;
        FILETIME created, written;
        GetFileInformationByHandleEx(log, FileStandardInfo, &open_file, sizeof open_file);
        GetFileAttributesExA(path, GetFileExInfoStandard, &named);
        GetFileTime(log, &created, NULL, &written);
    });
    Time("  of it: the path's attributes (GetFileAttributesExA)", [path] {
        WIN32_FILE_ATTRIBUTE_DATA named;
        GetFileAttributesExA(path, GetFileExInfoStandard, &named);
    });
    printf("dut-host.exe following the log after a call:\n");
    HANDLE held = CreateFileA(path, GENERIC_READ, Share_All, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    LARGE_INTEGER end;
    GetFileSizeEx(held, &end);
    Time("read on in the file held open (seek, read)", [held, end] {
        char bytes[16384];
        LARGE_INTEGER at;
        at.QuadPart = end.QuadPart - 2 * (LONGLONG)(sizeof Line - 1);
        DWORD got = 0;
        SetFilePointerEx(held, at, NULL, FILE_BEGIN);
        ReadFile(held, bytes, sizeof bytes, &got, NULL);
    });
    Time("the same read given its offset (OVERLAPPED)", [held, end] {
        char bytes[16384];
        OVERLAPPED where{};
        where.Offset = (DWORD)(end.QuadPart - 2 * (LONGLONG)(sizeof Line - 1));
        DWORD got = 0;
        ReadFile(held, bytes, sizeof bytes, &got, &where);
    });
    Time("the file opened, read and closed again (fopen to fclose)", [path] {
        char bytes[16384];
        FILE *file = fopen(path, "rb");
        fseek(file, -2 * (long)(sizeof Line - 1), SEEK_END);
        while (fread(bytes, 1, sizeof bytes, file) > 0) {
        }
        fclose(file);
    });
    CloseHandle(held);
    CloseHandle(log);
    DeleteFileA(path);
    return 0;
}
