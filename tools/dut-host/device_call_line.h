// A device-library call as the simulator logs it, read back into its parts
// by the renderer's one reader (wlm/wlm_parse.h):
//   wlmTxPacketStart(100, 0, 1024, "20:22:22:22:22:02", 0, 0) = 1
//   wlmMacAddrGet(macAddr, 20) -> "02:54:45:53:53:01" = 1
// Each value is named by the device function's parameter: inputs in the
// parentheses, the values written through its outputs after the arrow.
#ifndef DUT_HOST_DEVICE_CALL_LINE_H
#define DUT_HOST_DEVICE_CALL_LINE_H

#include <string>
#include <vector>

namespace dut_host {

struct Device_Value {
    std::string name; // the parameter's
    bool is_text;     // a text (else an integer, or null)
    bool is_null;     // NULL
    long long integer;
    std::string text; // unescaped; a text the log cut short ends where it was cut
};

struct Device_Call {
    std::string name;
    std::vector<Device_Value> arguments; // the inputs
    std::vector<Device_Value> outputs;   // what the call wrote, when it did
    int status;
};

// False when `line` is not such a call of one of the 17 functions.
bool Parse_Device_Call(const std::string &line, Device_Call *call);

} // namespace dut_host

#endif
