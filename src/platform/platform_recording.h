// Recording platform for the unit tests: boxes and waits are recorded, a
// wait returns at once.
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
// Called while a box is "on screen", before Platform_Show_Box returns.
void Set_Box_Hook(std::function<void(const Recorded_Box &)> hook);

} // namespace recording

#endif
