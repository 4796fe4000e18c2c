// POSIX: the files and the formatter, for the recording, console and
// benchmark platforms.
#include "platform_posix.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "wlm.h"

bool Platform_Posix_Copy_Path(const char *From, char *Path, size_t Size) {
    size_t length = strlen(From);
    if (length >= Size)
        return false;
    memcpy(Path, From, length + 1);
    return true;
}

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
    // another process appends to it. O_NONBLOCK: a FIFO without a reader
    // fails at once instead of waiting for one; whatever opens is kept only
    // when it is a regular file, which never blocks anyway.
    int file = open(Path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (file < 0)
        return PLATFORM_WRITE_FILE::None;
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(file, F_SETFL, O_APPEND) != 0) {
        close(file);
        return PLATFORM_WRITE_FILE::None;
    }
    *Size = (uint64_t)info.st_size;
    return (PLATFORM_WRITE_FILE)file;
}

size_t Platform_Posix_Write(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length) {
    ssize_t written;
    do
        written = write((int)File, Bytes, Length);
    while (written < 0 && errno == EINTR);
    return written > 0 ? (size_t)written : 0;
}

void Platform_Posix_Close_Write(PLATFORM_WRITE_FILE File) {
    close((int)File);
}

bool Platform_Posix_File_Size(PLATFORM_WRITE_FILE File, uint64_t *Size) {
    struct stat info;
    if (fstat((int)File, &info) != 0)
        return false;
    *Size = (uint64_t)info.st_size;
    return true;
}

PLATFORM_AT_PATH Platform_Posix_At_Path(PLATFORM_WRITE_FILE File, const char *Path) {
    struct stat open_file, named;
    if (fstat((int)File, &open_file) != 0 || open_file.st_nlink == 0)
        return PLATFORM_AT_PATH::Deleted;
    return stat(Path, &named) == 0 && open_file.st_dev == named.st_dev &&
                   open_file.st_ino == named.st_ino
               ? PLATFORM_AT_PATH::Same
               : PLATFORM_AT_PATH::Other;
}

PLATFORM_LOCK Platform_Posix_Lock(PLATFORM_WRITE_FILE File, unsigned int Wait_Milliseconds) {
    // Tries a millisecond apart.
    for (unsigned int tried = 0;; ++tried) {
        if (flock((int)File, LOCK_EX | LOCK_NB) == 0)
            return (PLATFORM_LOCK)File;
        if ((errno != EWOULDBLOCK && errno != EINTR) || tried >= Wait_Milliseconds)
            return PLATFORM_LOCK::None;
        struct timespec pause = {0, 1000000L};
        nanosleep(&pause, nullptr);
    }
}

void Platform_Posix_Unlock(PLATFORM_LOCK Lock) {
    if (Lock != PLATFORM_LOCK::None)
        flock((int)Lock, LOCK_UN);
}

unsigned int Platform_Posix_Process_Id() {
    return (unsigned int)getpid();
}

bool Platform_Posix_Module_Path(PLATFORM_MODULE Module, char *Path, size_t Size) {
    if (Module == PLATFORM_MODULE::Host) {
        ssize_t length = readlink("/proc/self/exe", Path, Size);
        if (length <= 0 || (size_t)length >= Size)
            return false;
        Path[length] = '\0';
        return true;
    }
    // The plug-in: the file that holds this very function.
    Dl_info info;
    if (dladdr((const void *)&Platform_Posix_Module_Path, &info) == 0 || info.dli_fname == nullptr)
        return false;
    return Platform_Posix_Copy_Path(info.dli_fname, Path, Size);
}

bool Platform_Posix_Device_Library(char *Path, size_t Size, bool *Simulator) {
    Dl_info info;
    if (dladdr((const void *)&wlmApiInit, &info) == 0 || info.dli_fname == nullptr)
        return false;
    // The simulator's control entry, looked up in the library that holds
    // wlmApiInit (or in the program, when it is linked in).
    void *library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    void *control = dlsym(library != nullptr ? library : RTLD_DEFAULT, "wlmSimControl");
    if (library != nullptr)
        dlclose(library);
    *Simulator = control != nullptr;
    return Platform_Posix_Copy_Path(info.dli_fname, Path, Size);
}

bool Platform_Posix_Station_Name(char *Name, size_t Size) {
    if (Size == 0 || gethostname(Name, Size) != 0)
        return false;
    // A name that did not fit may come back cut and unterminated.
    return memchr(Name, '\0', Size) != nullptr;
}

PLATFORM_RENAME Platform_Posix_Rename(const char *From, const char *To) {
    if (rename(From, To) == 0)
        return PLATFORM_RENAME::Renamed;
    return errno == ENOENT ? PLATFORM_RENAME::No_Source : PLATFORM_RENAME::Refused;
}

PLATFORM_RENAME Platform_Posix_Discard(const char *Path) {
    if (unlink(Path) == 0)
        return PLATFORM_RENAME::Renamed;
    return errno == ENOENT ? PLATFORM_RENAME::No_Source : PLATFORM_RENAME::Refused;
}

bool Platform_Posix_File_Exists(const char *Path) {
    struct stat info;
    return lstat(Path, &info) == 0;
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

void Platform_Posix_Local_Time(LOCAL_TIME_STRUCT *Time) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    Time->Year = (unsigned int)(local.tm_year + 1900);
    Time->Month = (unsigned int)(local.tm_mon + 1);
    Time->Day = (unsigned int)local.tm_mday;
    Time->Hour = (unsigned int)local.tm_hour;
    Time->Minute = (unsigned int)local.tm_min;
    Time->Second = (unsigned int)local.tm_sec;
    Time->Millisecond = (unsigned int)(now.tv_nsec / 1000000L);
    Time->Offset_Minutes = (int)(local.tm_gmtoff / 60);
    Time->Utc_Seconds = (uint64_t)now.tv_sec;
}

void Platform_Posix_Format(char *Text, size_t Size, const char *Format, va_list Args) {
    vsnprintf(Text, Size, Format, Args);
}

const char Platform_Line_End[] = "\n";
