// A followed file on Linux: a descriptor, read with pread, compared with
// the path by the device and inode it had when opened.
#include "followed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dut_host {

bool Follow_Open(Followed_File *file, const std::string &path) {
    file->handle = 0;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    file->handle = (intptr_t)fd + 1;
    file->device = (uint64_t)info.st_dev;
    file->inode = (uint64_t)info.st_ino;
    return true;
}

void Follow_Close(Followed_File *file) {
    if (file->handle != 0)
        close((int)(file->handle - 1));
    file->handle = 0;
}

long long Follow_Size(const Followed_File &file) {
    struct stat info;
    if (file.handle == 0 || fstat((int)(file.handle - 1), &info) != 0)
        return 0;
    return (long long)info.st_size;
}

std::string Follow_Read(const Followed_File &file, long long offset) {
    std::string bytes;
    if (file.handle == 0)
        return bytes;
    char chunk[16384];
    for (;;) {
        ssize_t got = pread((int)(file.handle - 1), chunk, sizeof chunk,
                            (off_t)(offset + (long long)bytes.size()));
        if (got > 0)
            bytes.append(chunk, (size_t)got);
        if (got < (ssize_t)sizeof chunk)
            break; // at the end
    }
    return bytes;
}

bool Follow_Deletion_Waits(const Followed_File &) {
    return false;
}

// A file held open keeps its inode from being used again, and one that the
// path names has a link still: comparing the path with what the file was
// when opened needs no look at the file itself.
bool Follow_Still_At_Path(const Followed_File &file, const std::string &path) {
    struct stat named;
    return file.handle != 0 && stat(path.c_str(), &named) == 0 &&
           (uint64_t)named.st_dev == file.device && (uint64_t)named.st_ino == file.inode;
}

} // namespace dut_host
