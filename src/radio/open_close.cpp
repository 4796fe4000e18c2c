// DUT_Open and DUT_Close: the only two functions that look at the open mark.
#include "../core/diagnostics.h"
#include "../core/settings_file.h"
#include "../core/state.h"
#include "Tessaron_DUT_Control.h"
#include "wlm.h"

DUT_BOOL DUT_CALL DUT_Open(void) {
    static const char Caption[] = "DUT_Open";
    Init_Structures();
    Load_Settings();
    Trace_Box(Caption, "No Params");

    Trace_Box(Caption, "wlmApiInit()");
    if (!WLM_Succeeded(wlmApiInit(), "wlmApiInit"))
        return 0;

    // Fixed texts, far shorter than their 256-byte buffers: shown as written.
    Trace_Box(Caption, "wlmSelectInterface()\nifType: WLM_DUT_LOCAL\nifName: NULL\n"
                       "dutServerPort: NULL\ndutOS: WLM_DUT_OS_WIN32");
    if (!WLM_Succeeded(
            wlmSelectInterface(WLM_DUT_LOCAL, nullptr, WLM_DUT_SERVER_PORT_NONE, WLM_DUT_OS_WIN32),
            "wlmSelectInterface"))
        return 0;

    Trace_Box(Caption, "wlmMinPowerConsumption()\nEnable: FALSE\n");
    if (!WLM_Succeeded(wlmMinPowerConsumption(0), "wlmMinPowerConsumption"))
        return 0;

    Trace_Box(Caption, "wlmMacAddrGet()");
    int status = wlmMacAddrGet(Gbl_Store.DUT_MAC_Address, MAC_Text_Size);
    // Whatever the library wrote, the field stays text within its 20 bytes.
    Gbl_Store.DUT_MAC_Address[MAC_Text_Size - 1] = '\0';
    if (!WLM_Succeeded(status, "wlmMacAddrGet"))
        return 0;
    TRACE_FORMAT(Caption, 128, "wlmMacAddrGet()\nEthernet MAC Address: %s",
                 Gbl_Store.DUT_MAC_Address);

    Ctrl_Status.DUT_Opened = true;
    return 1;
}

DUT_BOOL DUT_CALL DUT_Close(void) {
    static const char Caption[] = "DUT_Close";
    Trace_Box(Caption, "No Params");
    if (!Ctrl_Status.DUT_Opened)
        return 1;
    Ctrl_Status.DUT_Opened = false;

    Trace_Box(Caption, "wlmEnableAdapterUp()\nEnable: FALSE");
    if (!WLM_Succeeded(wlmEnableAdapterUp(0), "wlmEnableAdapterUp"))
        return 0;

    Trace_Box(Caption, "wlmApiCleanup()");
    if (!WLM_Succeeded(wlmApiCleanup(), "wlmApiCleanup"))
        return 0;
    return 1;
}
