// A file read on from where the last read ended while other programs append
// to it: the events file and the plug-in's log during a run. It stays open
// between reads, since opening a file again costs far more than reading the
// bytes added to it (about 0.1 ms a time under Wine, for every call of a
// plan), and it is opened letting every other program write, rename and
// delete it, so that holding it never stops the plug-in rolling its log
// over or beginning it again.
#ifndef DUT_HOST_FOLLOWED_FILE_H
#define DUT_HOST_FOLLOWED_FILE_H

#include <stdint.h>

#include <string>

namespace dut_host {

struct Followed_File {
    intptr_t handle; // 0 while none is open
    // Linux: the file's device and inode, taken when it was opened, that the
    // path is compared with.
    uint64_t device;
    uint64_t inode;
};

// Opens the file at `path` for reading (a file on a disk only); false when
// there is none.
bool Follow_Open(Followed_File *file, const std::string &path);
void Follow_Close(Followed_File *file);
// The file's size now.
long long Follow_Size(const Followed_File &file);
// Its bytes from `offset` to its end now.
std::string Follow_Read(const Followed_File &file, long long offset);
// The file held is deleted and, on Windows, its deletion waits for every
// handle on it to be closed: holding it on would keep a new file from being
// made at its path. (Elsewhere a deleted file held open never does: false.)
bool Follow_Deletion_Waits(const Followed_File &file);
// The path still names the file held open: it was not moved away, deleted
// (its deletion pending) or replaced.
bool Follow_Still_At_Path(const Followed_File &file, const std::string &path);

} // namespace dut_host

#endif
