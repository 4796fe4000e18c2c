// The session's lifecycle: DUT_Open gives the records their defaults, reads
// the settings file, starts the trace log it names and opens the device;
// DUT_Close closes it. These are the only two functions that look at the
// open mark.
#include "diagnostics.h"
#include "export_log.h"
#include "settings_file.h"
#include "state.h"
#include "trace_log.h"
#include "Tessaron_DUT_Control.h"
#include "wlm.h"

namespace {

// After the settings file has been read: the device.
DUT_BOOL Open_Device(const char *Caption) {
    Trace_Box(Caption, "No Params");

    Trace_Box(Caption, "wlmApiInit()");
    if (!WLM_Succeeded(WLM_CALL(wlmApiInit)()))
        return 0;

    // Fixed texts: shown as written, never formatted.
    Trace_Box(Caption, "wlmSelectInterface()\nifType: WLM_DUT_LOCAL\nifName: NULL\n"
                       "dutServerPort: NULL\ndutOS: WLM_DUT_OS_WIN32");
    if (!WLM_Succeeded(WLM_CALL(wlmSelectInterface)(WLM_DUT_LOCAL, nullptr,
                                                    WLM_DUT_SERVER_PORT_NONE, WLM_DUT_OS_WIN32)))
        return 0;

    Trace_Box(Caption, "wlmMinPowerConsumption()\nEnable: FALSE\n");
    if (!WLM_Succeeded(WLM_CALL(wlmMinPowerConsumption)(0)))
        return 0;

    Trace_Box(Caption, "wlmMacAddrGet()");
    DEVICE_STATUS read = WLM_CALL(wlmMacAddrGet)(Gbl_Store.DUT_MAC_Address, MAC_Text_Size);
    // Whatever the library wrote, the field stays text within its 20 bytes.
    Gbl_Store.DUT_MAC_Address[MAC_Text_Size - 1] = '\0';
    if (!WLM_Succeeded(read))
        return 0;
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmMacAddrGet()\nEthernet MAC Address: %s",
                 Gbl_Store.DUT_MAC_Address);

    Ctrl_Status.DUT_Opened = true;
    return 1;
}

DUT_BOOL Close(const char *Caption) {
    Trace_Box(Caption, "No Params");
    if (!Ctrl_Status.DUT_Opened)
        return 1;
    Ctrl_Status.DUT_Opened = false;

    Trace_Box(Caption, "wlmEnableAdapterUp()\nEnable: FALSE");
    if (!WLM_Succeeded(WLM_CALL(wlmEnableAdapterUp)(0)))
        return 0;

    Trace_Box(Caption, "wlmApiCleanup()");
    return WLM_Result(WLM_CALL(wlmApiCleanup)());
}

} // namespace

DUT_RESULT DUT_CALL DUT_Open(void) {
    // The trace log the settings file names begins within the call, and its
    // line for the call counts from here.
    uint64_t start = Platform_Calls.Microseconds();
    Init_Structures();
    SETTINGS_LOADED_STRUCT loaded;
    Load_Settings(&loaded);
    Unattended_Boxes = loaded.Unattended;
    Log_Start(loaded, start);
    return Export_Call<Open_Device>(EXPORTED_CALL(Export_DUT_Open).Began_At(start));
}

DUT_RESULT DUT_CALL DUT_Close(void) {
    return Export_Call<Close>(EXPORTED_CALL(Export_DUT_Close).Ending_Session());
}
