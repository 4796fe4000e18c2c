// The desk: the device library loaded and the plug-in bound to it, every
// export resolved, the events file where the plug-in's boxes and the
// simulator's device calls land, and the boxes watched. run, shell,
// --version and replay each set it up through here, and clear it through
// here when they end.
#ifndef DUT_HOST_DESK_H
#define DUT_HOST_DESK_H

#include <string>

#include "device_library.h"
#include "runner.h"

namespace dut_host {

struct Desk_Request {
    std::string wlm;    // the device library to load first ("" when none was found)
    std::string plugin; // the plug-in to load
    bool device_calls;  // the simulator writes its calls into the events file
};

// How far the set-up went before it failed.
enum class Desk_Stage {
    Ready,
    Temp_File,       // no events file could be made
    No_Library,      // no device library was found
    Device_Library,  // it could not be loaded
    Plugin,          // the plug-in could not be loaded
    Not_Bound,       // the plug-in bound to another device library
    Missing_Exports, // the plug-in lacks some exports
};

struct Desk_Failure {
    Desk_Stage stage;
    std::string error; // the loader's reason, or the missing exports
};

// Sets up the desk in `runner`, whose device_log and auto_ok are already
// set; `library` describes the device library loaded. False with how far
// it went; the events file is then already removed.
bool Set_Up_Desk(const Desk_Request &request, Runner *runner, Device_Library *library,
                 Desk_Failure *failure);

// Removes what the desk left on disk (the events file); the one way out of
// every mode that set one up.
void Clear_Desk(Runner *runner);

} // namespace dut_host

#endif
