#include "platform_recording.h"

#include "platform.h"

namespace {
std::vector<Recorded_Box> boxes;
std::vector<unsigned int> waits;
std::function<void(const Recorded_Box &)> box_hook;
} // namespace

void Platform_Show_Box(const char *caption, const char *text) {
    boxes.push_back(Recorded_Box{caption, text});
    if (box_hook)
        box_hook(boxes.back());
}

void Platform_Wait(unsigned int milliseconds) {
    waits.push_back(milliseconds);
}

namespace recording {

const std::vector<Recorded_Box> &Boxes() {
    return boxes;
}
const std::vector<unsigned int> &Waits() {
    return waits;
}

void Clear() {
    boxes.clear();
    waits.clear();
    box_hook = nullptr;
}

void Set_Box_Hook(std::function<void(const Recorded_Box &)> hook) {
    box_hook = std::move(hook);
}

} // namespace recording
