// The device library dut-host loads before the plug-in, so that the plug-in
// binds to it: the one --wlm names, else the real one placed beside
// dut-host, else the simulator from the sim/ folder beside dut-host.
#ifndef DUT_HOST_DEVICE_LIBRARY_H
#define DUT_HOST_DEVICE_LIBRARY_H

#include <string>

namespace dut_host {

#ifdef _WIN32
#define DUT_HOST_DEVICE_LIBRARY "wlm.dll"
#define DUT_HOST_SIM_FOLDER "sim\\"
// Where dut-host looks for it besides its own two places.
#define DUT_HOST_SEARCHED ", or on the search path"
#else
#define DUT_HOST_SEARCHED ""
#define DUT_HOST_DEVICE_LIBRARY "libwlm.so"
#define DUT_HOST_SIM_FOLDER "sim/"
#endif

struct Device_Library {
    std::string path;         // as loaded
    std::string file_version; // "1.2.3.4" from its version resource, "" without one
    bool simulator;           // it exports wlmSimControl
};

// The path to load: `named` when given (made absolute); else the first of the two places
// in `program_folder` (ending in a separator) that holds a file; "" when
// neither does.
std::string Choose_Device_Library(const std::string &named, const std::string &program_folder);

// True when the file `path` names is called as the plug-in's import of its
// device library is (wlm.dll, letters in any case; libwlm.so natively).
bool Is_Device_Library_Name(const std::string &path);
// Why --wlm `path`, a file of another name, is refused.
std::string Wrong_Name_Text(const std::string &path);

// "/x/sim/libwlm.so (the simulator)",
// "C:\\station\\wlm.dll, file version 4.2.0.17 (not the simulator)"
std::string Device_Library_Text(const Device_Library &library);

} // namespace dut_host

#endif
