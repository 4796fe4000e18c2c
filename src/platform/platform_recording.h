// Recording platform for the unit tests: boxes and waits are recorded, a
// wait returns at once. Its clock stands still except that each wait moves
// it on by the time waited (and each reading by a step a test may set), and
// its local time is 2026-01-02 03:04:05.006+01:00 unless a test sets
// another, so that a trace log's lines come out the same in every run. The
// process is 4242 on station BENCH-07, the host, plug-in and device library
// have fixed paths.
// Files are real (platform_posix_files.cpp).
#ifndef TESSARON_PLATFORM_RECORDING_H
#define TESSARON_PLATFORM_RECORDING_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "platform.h"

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
// The local time every reading gives from now on (Clear puts back the default).
void Set_Local_Time(const LOCAL_TIME_STRUCT &time);
// Each reading of the microsecond clock moves it on by `microseconds` after
// it is read (0, the default: it stands still).
void Set_Clock_Step(uint64_t microseconds);
// Whether the device library reports itself as the simulator (default yes).
void Set_Device_Is_Simulator(bool simulator);
// The computer's name the platform gives (Clear puts back Station_Name).
void Set_Station_Name(const std::string &name);

inline const char Host_Path[] = "/station/host";
inline const char Plugin_Path[] = "/station/Tessaron_DUT_Control.so";
inline const char Device_Path[] = "/station/libwlm.so";
inline const unsigned int Process_Id = 4242;
inline const char Station_Name[] = "BENCH-07";

} // namespace recording

#endif
