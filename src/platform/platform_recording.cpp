#include "platform_recording.h"

#include "platform_posix.h"

namespace {
std::vector<Recorded_Box> boxes;
std::vector<unsigned int> waits;
std::function<void(const Recorded_Box &)> box_hook;
uint64_t clock_microseconds;
} // namespace

void Platform_Recording_Show_Box(const char *Caption, const char *Text) {
    boxes.push_back(Recorded_Box{Caption, Text});
    if (box_hook)
        box_hook(boxes.back());
}

void Platform_Recording_Wait(unsigned int Milliseconds) {
    waits.push_back(Milliseconds);
    clock_microseconds += (uint64_t)Milliseconds * 1000u;
}

void Platform_Recording_Local_Time(LOCAL_TIME_STRUCT *Time) {
    *Time = LOCAL_TIME_STRUCT{2026, 1, 2, 3, 4, 5, 6};
}

uint64_t Platform_Recording_Microseconds() {
    return clock_microseconds;
}

constexpr PLATFORM_CALLS Platform_Target_Calls = {
    .Show_Box = Platform_Recording_Show_Box,
    .Wait = Platform_Recording_Wait,
    .Open_Read = Platform_Posix_Open_Read,
    .Read = Platform_Posix_Read,
    .Close_Read = Platform_Posix_Close_Read,
    .Create_New = Platform_Posix_Create_New,
    .Open_Append = Platform_Posix_Open_Append,
    .Write = Platform_Posix_Write,
    .Close_Write = Platform_Posix_Close_Write,
    .Rename_Replacing = Platform_Posix_Rename_Replacing,
    .Full_Path = Platform_Posix_Full_Path,
    .Local_Time = Platform_Recording_Local_Time,
    .Microseconds = Platform_Recording_Microseconds,
    .Format = Platform_Posix_Format,
};
PLATFORM_CALLS Platform_Calls = Platform_Target_Calls;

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
