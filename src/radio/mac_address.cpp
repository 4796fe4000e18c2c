// The device's MAC address for the host: read in compact form from what
// DUT_Open stored; setting it is accepted and ignored.
#include "../core/diagnostics.h"
#include "../core/export_log.h"
#include "../core/state.h"
#include "Tessaron_DUT_Control.h"
#include "mac_text.h"

namespace {

DUT_BOOL Get_MAC_Address(const char *Caption, char *MACAddress) {
    Trace_Box(Caption, "*MACAddress");
    Convert_MAC_Address(Gbl_Store.DUT_MAC_Address, MACAddress, false);
    TRACE_FORMAT(Caption, Trace_Long_Size, "MAC Address: %s", MACAddress);
    return 1;
}

DUT_BOOL Set_MAC_Address(const char *Caption, const char *) {
    // Accepted and never read.
    Trace_Box(Caption, "No Params");
    return 1;
}

} // namespace

DUT_RESULT DUT_CALL DUT_Get_MAC_Address(char *MACAddress) {
    return Export_Call<Get_MAC_Address>(Export_DUT_Get_MAC_Address, MACAddress);
}

DUT_RESULT DUT_CALL DUT_Set_MAC_Address(const char *MACAddress) {
    // MACAddress is never read, and may be null.
    return Export_Call<Set_MAC_Address>(Export_DUT_Set_MAC_Address, Unread_Text(MACAddress));
}
