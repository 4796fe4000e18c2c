// POSIX: the files and the formatter, for the recording, console and
// benchmark platforms.
#include "platform_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

PLATFORM_FILE Platform_Posix_Open_Read(const char *path) {
    int file = open(path, O_RDONLY | O_CLOEXEC);
    return file < 0 ? Platform_No_File : file;
}

size_t Platform_Posix_Read(PLATFORM_FILE file, char *bytes, size_t size) {
    ssize_t count;
    do
        count = read((int)file, bytes, size);
    while (count < 0 && errno == EINTR);
    return count > 0 ? (size_t)count : 0;
}

PLATFORM_FILE Platform_Posix_Create_New(const char *path) {
    int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return file < 0 ? Platform_No_File : file;
}

PLATFORM_FILE Platform_Posix_Open_Append(const char *path, uint64_t *size) {
    // O_APPEND: every write lands at the current end of the file, also when
    // another process appends to it.
    int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return Platform_No_File;
    struct stat info;
    if (fstat(file, &info) != 0) {
        close(file);
        return Platform_No_File;
    }
    *size = (uint64_t)info.st_size;
    return file;
}

bool Platform_Posix_Write(PLATFORM_FILE file, const char *bytes, size_t length) {
    return write((int)file, bytes, length) == (ssize_t)length;
}

void Platform_Posix_Close(PLATFORM_FILE file) {
    close((int)file);
}

bool Platform_Posix_Rename_Replacing(const char *from, const char *to) {
    return rename(from, to) == 0;
}

bool Platform_Posix_Full_Path(const char *path, char *full, size_t size) {
    size_t length = strlen(path);
    if (path[0] == '/') {
        if (length >= size)
            return false;
        memcpy(full, path, length + 1);
        return true;
    }
    if (getcwd(full, size) == nullptr)
        return false;
    size_t folder = strlen(full);
    if (folder + 1 + length >= size)
        return false;
    full[folder] = '/';
    memcpy(full + folder + 1, path, length + 1);
    return true;
}

void Platform_Posix_Format(char *text, size_t size, const char *format, va_list args) {
    vsnprintf(text, size, format, args);
}

const char Platform_Line_End[] = "\n";
