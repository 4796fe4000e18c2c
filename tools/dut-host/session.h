// What a run is: dut-host's version, the plug-in and the device library it
// loaded, and the station and unit it runs for. The run's first line, the
// JSON stream's first record and the JUnit properties all say it.
#ifndef DUT_HOST_SESSION_H
#define DUT_HOST_SESSION_H

#include <string>
#include <vector>

#include "device_library.h"

namespace dut_host {

struct Session_Info {
    std::string host_version;
    std::string plugin;
    Device_Library device;
    std::string station;    // "" when not given
    std::string dut_serial; // "" when not given
    // Known in a run (left empty or 0 elsewhere, and then not reported):
    std::string hostname;                  // the computer's name
    unsigned long pid;                     // this process's id
    std::string start_time;                // "2026-12-31T23:10:00Z"
    std::vector<std::string> faults;       // --fail NAME[=STATUS][:once], as given
    std::vector<std::string> log_files;    // the plug-in's logs the run wrote to
    std::vector<std::string> log_sessions; // this process's session tags in them
};

// "== dut-host 0.2.0, plug-in PATH, device library PATH (the simulator),
// station L3, DUT serial SN-0042"
std::string Session_Text(const Session_Info &session);

} // namespace dut_host

#endif
