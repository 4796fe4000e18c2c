// POSIX: the files and the formatter, for the recording, console and
// benchmark platforms.
#include "platform_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

PLATFORM_READ_FILE Platform_Posix_Open_Read(const char *Path) {
    // Only a regular file is read. O_NONBLOCK lets the open of a FIFO return
    // at once rather than wait for a writer; anything that is not a regular
    // file (a FIFO, a device, a folder) is refused before a byte is read, as
    // a read from it could block or never end.
    int file = open(Path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return PLATFORM_READ_FILE::None;
    struct stat info;
    int flags = fcntl(file, F_GETFL);
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(file);
        return PLATFORM_READ_FILE::None;
    }
    return (PLATFORM_READ_FILE)file;
}

size_t Platform_Posix_Read(PLATFORM_READ_FILE File, char *Bytes, size_t Size) {
    ssize_t count;
    do
        count = read((int)File, Bytes, Size);
    while (count < 0 && errno == EINTR);
    return count > 0 ? (size_t)count : 0;
}

void Platform_Posix_Close_Read(PLATFORM_READ_FILE File) {
    close((int)File);
}

PLATFORM_WRITE_FILE Platform_Posix_Create_New(const char *Path) {
    // O_EXCL: fails on any existing path (a file that cannot be read, a
    // FIFO, a device), so that nothing but a new file is ever written.
    int file = open(Path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return file < 0 ? PLATFORM_WRITE_FILE::None : (PLATFORM_WRITE_FILE)file;
}

PLATFORM_WRITE_FILE Platform_Posix_Open_Append(const char *Path, uint64_t *Size) {
    // O_APPEND: every write lands at the current end of the file, also when
    // another process appends to it.
    int file = open(Path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return PLATFORM_WRITE_FILE::None;
    struct stat info;
    if (fstat(file, &info) != 0) {
        close(file);
        return PLATFORM_WRITE_FILE::None;
    }
    *Size = (uint64_t)info.st_size;
    return (PLATFORM_WRITE_FILE)file;
}

bool Platform_Posix_Write(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length) {
    return write((int)File, Bytes, Length) == (ssize_t)Length;
}

void Platform_Posix_Close_Write(PLATFORM_WRITE_FILE File) {
    close((int)File);
}

bool Platform_Posix_Rename_Replacing(const char *From, const char *To) {
    return rename(From, To) == 0;
}

bool Platform_Posix_Full_Path(const char *Path, char *Full, size_t Size) {
    size_t length = strlen(Path);
    if (Path[0] == '/') {
        if (length >= Size)
            return false;
        memcpy(Full, Path, length + 1);
        return true;
    }
    if (getcwd(Full, Size) == nullptr)
        return false;
    size_t folder = strlen(Full);
    if (folder + 1 + length >= Size)
        return false;
    Full[folder] = '/';
    memcpy(Full + folder + 1, Path, length + 1);
    return true;
}

void Platform_Posix_Format(char *Text, size_t Size, const char *Format, va_list Args) {
    vsnprintf(Text, Size, Format, Args);
}

const char Platform_Line_End[] = "\n";
