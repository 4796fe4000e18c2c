// What a run is: dut-host's version, the plug-in and the device library it
// loaded, and the station and unit it runs for. The run's first line, the
// JSON stream's first record and the JUnit properties all say it.
#ifndef DUT_HOST_SESSION_H
#define DUT_HOST_SESSION_H

#include <string>

#include "device_library.h"

namespace dut_host {

struct Session_Info {
    std::string host_version;
    std::string plugin;
    Device_Library device;
    std::string station;    // "" when not given
    std::string dut_serial; // "" when not given
};

// "== dut-host 0.2.0, plug-in PATH, device library PATH (the simulator),
// station L3, DUT serial SN-0042"
std::string Session_Text(const Session_Info &session);

} // namespace dut_host

#endif
