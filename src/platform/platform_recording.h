// Recording platform for the unit tests: boxes and waits are recorded, a
// wait returns at once. Its clock stands still except that each wait moves
// it on by the time waited, and its local time is always
// 2026-01-02 03:04:05.006, so that a trace log's lines come out the same in
// every run. Files are real (platform_posix_files.cpp).
#ifndef TESSARON_PLATFORM_RECORDING_H
#define TESSARON_PLATFORM_RECORDING_H

#include <functional>
#include <string>
#include <vector>

struct Recorded_Box {
    std::string caption;
    std::string text;
    bool operator==(const Recorded_Box &other) const {
        return caption == other.caption && text == other.text;
    }
};

namespace recording {

const std::vector<Recorded_Box> &Boxes();
const std::vector<unsigned int> &Waits();
void Clear();
// Called while a box is "on screen", before the platform's Show_Box returns.
void Set_Box_Hook(std::function<void(const Recorded_Box &)> hook);

} // namespace recording

#endif
