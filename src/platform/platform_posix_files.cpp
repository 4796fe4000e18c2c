// POSIX: the trace log's file, for the console and recording platforms.
#include "platform.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

PLATFORM_FILE Platform_Open_Append(const char *path, uint64_t *size) {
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

bool Platform_Write(PLATFORM_FILE file, const char *bytes, size_t length) {
    return write((int)file, bytes, length) == (ssize_t)length;
}

void Platform_Close(PLATFORM_FILE file) {
    close((int)file);
}

bool Platform_Rename_Replacing(const char *from, const char *to) {
    return rename(from, to) == 0;
}

bool Platform_Full_Path(const char *path, char *full, size_t size) {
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

const bool Platform_Reader_Folds_Text = true;
const char Platform_Line_End[] = "\n";
