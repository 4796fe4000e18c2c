// Reception: the receive filter, start and stop, and the number of packets
// received since the start.
#include <string.h>

#include "../core/diagnostics.h"
#include "../core/export_log.h"
#include "../core/state.h"
#include "Tessaron_DUT_Control.h"
#include "mac_text.h"
#include "wlm.h"

namespace {

// Copies the host's text, up to its terminator and at most
// MAC_Text_Size - 1 characters, into a zero-filled buffer of our own, so that
// nothing past the terminator of the host's text is ever read.
void Copy_Host_MAC_Text(const char *Host_Text, char (&Copy)[MAC_Text_Size]) {
    const void *terminator = memchr(Host_Text, '\0', MAC_Text_Size - 1);
    size_t length = terminator != nullptr
                        ? (size_t)(static_cast<const char *>(terminator) - Host_Text)
                        : MAC_Text_Size - 1;
    memset(Copy, 0, sizeof Copy);
    memcpy(Copy, Host_Text, length);
}

DUT_BOOL Set_Rx_MAC_Filter(const char *Caption, const char *MACAddress) {
    // The trace shows the copy, so that a text without a terminator is read
    // no further than its 19 characters here either.
    char filter[MAC_Text_Size];
    Copy_Host_MAC_Text(MACAddress, filter);
    TRACE_FORMAT(Caption, Trace_Short_Size, "Rx Filter MAC Address: %s", filter);

    Trace_Box(Caption, "wlmEnableAdapterUp()\nEnable: FALSE");
    if (!WLM_Succeeded(WLM_CALL(wlmEnableAdapterUp)(0)))
        return 0;

    char colon_mac[MAC_Text_Size] = {};
    Convert_MAC_Address(filter, colon_mac, true);

    TRACE_FORMAT(Caption, Trace_Long_Size, "wlmMacAddrSet()\nmacAddr: %s", colon_mac);
    if (!WLM_Succeeded(WLM_CALL(wlmMacAddrSet)(colon_mac)))
        return 0;

    Trace_Box(Caption, "wlmEnableAdapterUp()\nEnable: TRUE");
    if (!WLM_Succeeded(WLM_CALL(wlmEnableAdapterUp)(1)))
        return 0;

    // Kept as the host gave it, not converted; always terminated.
    memcpy(Gbl_Store.Rx_Filter_MAC, filter, sizeof Gbl_Store.Rx_Filter_MAC);
    return 1;
}

DUT_BOOL Start_Rx(const char *Caption) {
    Trace_Box(Caption, "No Params");

    char colon_mac[MAC_Text_Size] = {};
    Convert_MAC_Address(Gbl_Store.Rx_Filter_MAC, colon_mac, true);

    // The baseline is read before reception starts, straight into the record.
    Trace_Box(Caption, "wlmRxGetReceivedPackets()");
    if (!WLM_Succeeded(WLM_CALL(wlmRxGetReceivedPackets)(&Gbl_Store.Rx_Base_Count)))
        return 0;
    TRACE_FORMAT(Caption, Trace_Long_Size, "wlmRxGetReceivedPackets()\ncount: %u",
                 Gbl_Store.Rx_Base_Count);

    TRACE_FORMAT(Caption, Trace_Long_Size,
                 "wlmRxPacketStart()\nsrcMac: %s\nwithAck: %s\nsyncMode: %s\nnumPackets: "
                 "%s\ntimeout: %s\n",
                 colon_mac, "TRUE", "FALSE", "NULL", "NULL");
    if (!WLM_Succeeded(WLM_CALL(wlmRxPacketStart)(colon_mac, 1, 0, 0, 0)))
        return 0;

    Wait_Milliseconds(static_cast<unsigned int>(Settings.Rx_Delay));
    return 1;
}

DUT_BOOL Stop_Rx(const char *Caption) {
    Trace_Box(Caption, "No Params");
    Trace_Box(Caption, "wlmRxPacketStop()");
    return WLM_Result(WLM_CALL(wlmRxPacketStop)());
}

DUT_BOOL Get_Packet_Count(const char *Caption, int *Num_Pkts) {
    Trace_Box(Caption, "*Num_Pkts");

    Trace_Box(Caption, "wlmRxGetReceivedPackets()");
    unsigned int counter_now = 0;
    DEVICE_STATUS read = WLM_CALL(wlmRxGetReceivedPackets)(&counter_now);
    if (read.Status != 1) {
        // The host's count reads 0 before the error box is shown.
        *Num_Pkts = 0;
        Report_Error(read);
        return 0;
    }
    TRACE_FORMAT(Caption, Trace_Long_Size, "wlmRxGetReceivedPackets()\ncount: %u", counter_now);

    // Modulo 2 to the power 32: a counter that went past its largest value
    // still gives the right difference.
    Gbl_Store.Rx_Packet_Count = counter_now - Gbl_Store.Rx_Base_Count;
    // The same 32 bits, as the host's signed integer.
    *Num_Pkts = static_cast<int>(Gbl_Store.Rx_Packet_Count);
    TRACE_FORMAT(Caption, Trace_Long_Size, "*Num_Pkts: %u", Gbl_Store.Rx_Packet_Count);
    return 1;
}

} // namespace

DUT_RESULT DUT_CALL DUT_Set_Rx_MAC_Filter(const char *MACAddress) {
    // The filter is read up to its terminator, MAC_Text_Size - 1 bytes at most.
    return Export_Call<Set_Rx_MAC_Filter>(Export_DUT_Set_Rx_MAC_Filter,
                                          Text_Up_To(MACAddress, MAC_Text_Size - 1));
}

DUT_RESULT DUT_CALL DUT_Start_Rx(void) {
    return Export_Call<Start_Rx>(Export_DUT_Start_Rx);
}

DUT_RESULT DUT_CALL DUT_Stop_Rx(void) {
    return Export_Call<Stop_Rx>(Export_DUT_Stop_Rx);
}

DUT_RESULT DUT_CALL DUT_Get_Packet_Count(int *Num_Pkts) {
    return Export_Call<Get_Packet_Count>(Export_DUT_Get_Packet_Count, Num_Pkts);
}
