#include "platform_recording.h"

#include "platform_posix.h"

#include <string.h>

namespace {
// 2026-01-02 03:04:05.006 at UTC+01:00.
const LOCAL_TIME_STRUCT Default_Local_Time = {2026, 1, 2, 3, 4, 5, 6, 60, 1767319445u};
std::vector<Recorded_Box> boxes;
std::vector<unsigned int> waits;
std::function<void(const Recorded_Box &)> box_hook;
uint64_t clock_microseconds;
uint64_t clock_step;
LOCAL_TIME_STRUCT local_time = Default_Local_Time;
bool device_is_simulator = true;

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
    *Time = local_time;
}

uint64_t Platform_Recording_Microseconds() {
    uint64_t now = clock_microseconds;
    clock_microseconds += clock_step;
    return now;
}

unsigned int Platform_Recording_Process_Id() {
    return recording::Process_Id;
}

bool Platform_Recording_Module_Path(PLATFORM_MODULE Module, char *Path, size_t Size) {
    return Platform_Posix_Copy_Path(Module == PLATFORM_MODULE::Host ? recording::Host_Path
                                                                    : recording::Plugin_Path,
                                    Path, Size);
}

bool Platform_Recording_Device_Library(char *Path, size_t Size, bool *Simulator) {
    *Simulator = device_is_simulator;
    return Platform_Posix_Copy_Path(recording::Device_Path, Path, Size);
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
    .Rename = Platform_Posix_Rename,
    .Discard = Platform_Posix_Discard,
    .File_Exists = Platform_Posix_File_Exists,
    .Full_Path = Platform_Posix_Full_Path,
    .Local_Time = Platform_Recording_Local_Time,
    .Microseconds = Platform_Recording_Microseconds,
    .Format = Platform_Posix_Format,
    .File_Size = Platform_Posix_File_Size,
    .At_Path = Platform_Posix_At_Path,
    .Lock = Platform_Posix_Lock,
    .Unlock = Platform_Posix_Unlock,
    .Process_Id = Platform_Recording_Process_Id,
    .Module_Path = Platform_Recording_Module_Path,
    .Device_Library = Platform_Recording_Device_Library,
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
    clock_step = 0;
    local_time = Default_Local_Time;
    device_is_simulator = true;
}

void Set_Local_Time(const LOCAL_TIME_STRUCT &time) {
    local_time = time;
}

void Set_Clock_Step(uint64_t microseconds) {
    clock_step = microseconds;
}

void Set_Device_Is_Simulator(bool simulator) {
    device_is_simulator = simulator;
}

void Set_Box_Hook(std::function<void(const Recorded_Box &)> hook) {
    box_hook = std::move(hook);
}

} // namespace recording
