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
std::string station_name = recording::Station_Name;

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

bool Platform_Recording_Station_Name(char *Name, size_t Size) {
    return Platform_Posix_Copy_Path(station_name.c_str(), Name, Size);
}

// The POSIX calls, with the recording's boxes, waits, clock, local time,
// process and paths.
constexpr PLATFORM_CALLS Recording_Calls() {
    PLATFORM_CALLS calls = Platform_Posix_Calls;
    calls.Show_Box = Platform_Recording_Show_Box;
    calls.Wait = Platform_Recording_Wait;
    calls.Local_Time = Platform_Recording_Local_Time;
    calls.Microseconds = Platform_Recording_Microseconds;
    calls.Process_Id = Platform_Recording_Process_Id;
    calls.Module_Path = Platform_Recording_Module_Path;
    calls.Device_Library = Platform_Recording_Device_Library;
    calls.Station_Name = Platform_Recording_Station_Name;
    return calls;
}

constexpr PLATFORM_CALLS Platform_Target_Calls = Recording_Calls();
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
    station_name = Station_Name;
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

void Set_Station_Name(const std::string &name) {
    station_name = name;
}

void Set_Box_Hook(std::function<void(const Recorded_Box &)> hook) {
    box_hook = std::move(hook);
}

} // namespace recording
