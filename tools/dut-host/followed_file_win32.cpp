// A followed file on Windows: a handle that lets others write, rename and
// delete the file, read on from an offset, and compared with the path first
// by size (one look at the path) and only when that differs by file index.
#include "followed_file.h"

#include <windows.h>

#include "platform/same_file_win32.h"

namespace dut_host {
namespace {

const DWORD Share_All = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Handle_Of(const Followed_File &file) {
    return (HANDLE)file.handle;
}

} // namespace

bool Follow_Open(Followed_File *file, const std::string &path) {
    file->handle = 0;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, Share_All, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // A device or a pipe could block a read.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return false;
    }
    file->handle = (intptr_t)handle;
    return true;
}

void Follow_Close(Followed_File *file) {
    if (file->handle != 0)
        CloseHandle(Handle_Of(*file));
    file->handle = 0;
}

long long Follow_Size(const Followed_File &file) {
    LARGE_INTEGER size;
    if (file.handle == 0 || !GetFileSizeEx(Handle_Of(file), &size))
        return 0;
    return (long long)size.QuadPart;
}

std::string Follow_Read(const Followed_File &file, long long offset) {
    std::string bytes;
    if (file.handle == 0)
        return bytes;
    // Moved to the offset and read from there: a read given its offset
    // (OVERLAPPED) costs ten times as much under Wine.
    LARGE_INTEGER at;
    at.QuadPart = offset;
    if (!SetFilePointerEx(Handle_Of(file), at, NULL, FILE_BEGIN))
        return bytes;
    char chunk[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(Handle_Of(file), chunk, sizeof chunk, &got, NULL))
            break; // unreadable
        bytes.append(chunk, got);
        if (got < sizeof chunk)
            break; // at the end
    }
    return bytes;
}

bool Follow_Deletion_Waits(const Followed_File &file) {
    FILE_STANDARD_INFO open_file;
    return file.handle != 0 &&
           GetFileInformationByHandleEx(Handle_Of(file), FileStandardInfo, &open_file,
                                        sizeof open_file) &&
           (open_file.NumberOfLinks == 0 || open_file.DeletePending);
}

bool Follow_Still_At_Path(const Followed_File &file, const std::string &path) {
    FILE_STANDARD_INFO open_file;
    if (file.handle == 0 ||
        !GetFileInformationByHandleEx(Handle_Of(file), FileStandardInfo, &open_file,
                                      sizeof open_file) ||
        open_file.NumberOfLinks == 0 || open_file.DeletePending)
        return false;
    // The path's size equal to the open file's: the same file. A file put
    // in its place meanwhile is told apart at the latest once the plug-in
    // has begun it with its header, which a rolled-over log also has.
    WIN32_FILE_ATTRIBUTE_DATA named;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &named))
        return false;
    uint64_t named_size = (uint64_t)named.nFileSizeHigh << 32 | named.nFileSizeLow;
    return named_size == (uint64_t)open_file.EndOfFile.QuadPart ||
           Same_File_Index(Handle_Of(file), path.c_str());
}

} // namespace dut_host
