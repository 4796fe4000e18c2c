#include "platform_recording.h"

#include "platform.h"

namespace {
std::vector<Recorded_Box> boxes;
std::vector<unsigned int> waits;
std::function<void(const Recorded_Box &)> box_hook;
uint64_t clock_microseconds;
} // namespace

void Platform_Show_Box(const char *caption, const char *text) {
    boxes.push_back(Recorded_Box{caption, text});
    if (box_hook)
        box_hook(boxes.back());
}

void Platform_Wait(unsigned int milliseconds) {
    waits.push_back(milliseconds);
    clock_microseconds += (uint64_t)milliseconds * 1000u;
}

void Platform_Local_Time(LOCAL_TIME_STRUCT *time) {
    *time = LOCAL_TIME_STRUCT{2026, 1, 2, 3, 4, 5, 6};
}

uint64_t Platform_Microseconds() {
    return clock_microseconds;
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
    clock_microseconds = 0;
}

void Set_Box_Hook(std::function<void(const Recorded_Box &)> hook) {
    box_hook = std::move(hook);
}

} // namespace recording
