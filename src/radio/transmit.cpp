// Transmit control: test packets of the length last set, to a fixed
// destination, until stopped.
#include "../core/diagnostics.h"
#include "../core/export_log.h"
#include "../core/state.h"
#include "Tessaron_DUT_Control.h"
#include "mac_text.h"
#include "wlm.h"

namespace {

const char Tx_Destination_MAC[] = "202222222202";
const unsigned int Tx_Inter_Packet_Delay = 100;
const unsigned int Tx_Packets_Without_End = 0;

DUT_BOOL Start_Tx(const char *Caption) {
    Trace_Box(Caption, "No Params");

    char dest_mac[MAC_Text_Size] = {};
    Convert_MAC_Address(Tx_Destination_MAC, dest_mac, true);
    // The signed length's 32 bits, taken as unsigned: -1 is 4294967295.
    unsigned int packet_length = static_cast<unsigned int>(Gbl_Store.Tx_Packet_Length);

    TRACE_FORMAT(Caption, Trace_Long_Size,
                 "wlmTxPacketStart()\ninterPacketDelay: %u\nnumPackets: %u\npacketLength: "
                 "%u\ndestMAC: %s\nwithAck: %s\nsyncMode: %s",
                 Tx_Inter_Packet_Delay, Tx_Packets_Without_End, packet_length, dest_mac, "FALSE",
                 "FALSE");
    if (!WLM_Succeeded(WLM_CALL(wlmTxPacketStart)(Tx_Inter_Packet_Delay, Tx_Packets_Without_End,
                                                  packet_length, dest_mac, 0, 0)))
        return 0;

    Wait_Milliseconds(static_cast<unsigned int>(Settings.Tx_Delay));
    return 1;
}

DUT_BOOL Stop_Tx(const char *Caption) {
    Trace_Box(Caption, "No Params");
    Trace_Box(Caption, "wlmTxPacketStop()");
    return WLM_Result(WLM_CALL(wlmTxPacketStop)());
}

} // namespace

DUT_RESULT DUT_CALL DUT_Start_Tx(void) {
    return Export_Call<Start_Tx>(Export_DUT_Start_Tx);
}

DUT_RESULT DUT_CALL DUT_Stop_Tx(void) {
    return Export_Call<Stop_Tx>(Export_DUT_Stop_Tx);
}
