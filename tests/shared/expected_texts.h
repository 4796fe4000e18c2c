// Texts the plug-in must produce, as the unit tests and the Wine scenarios
// both expect them.
#ifndef TESSARON_TEST_EXPECTED_TEXTS_H
#define TESSARON_TEST_EXPECTED_TEXTS_H

#include <string>
#include <vector>

namespace expected {

// The settings file the plug-in creates when it is missing (65 bytes).
inline const char Created_Settings[] =
    "DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,400\r\n";

// The six trace boxes of a successful DUT_Open in debug mode, as
// "caption|text", the last with the MAC address the device handed out.
inline std::vector<std::string> Open_Traces(const std::string &mac) {
    return {
        "DUT_Open|No Params",
        "DUT_Open|wlmApiInit()",
        "DUT_Open|wlmSelectInterface()\nifType: WLM_DUT_LOCAL\nifName: NULL\n"
        "dutServerPort: NULL\ndutOS: WLM_DUT_OS_WIN32",
        "DUT_Open|wlmMinPowerConsumption()\nEnable: FALSE\n",
        "DUT_Open|wlmMacAddrGet()",
        "DUT_Open|wlmMacAddrGet()\nEthernet MAC Address: " + mac,
    };
}

// A trace box "caption|text" as a line of the trace log: indented, line
// breaks written as \n.
inline std::string Log_Trace(const std::string &box) {
    size_t bar = box.find('|');
    std::string line = "  trace \"" + box.substr(0, bar) + "\": ";
    for (char c : box.substr(bar + 1))
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    return line;
}

// The trace log of one session, every line without its time stamp: open,
// band 2, channel 6, rate 54, power 0.5, length 1024, a transmit start the
// device refuses (status 0), a packet count, close. `mac` is what the device
// hands out, `settling_ms` the channel's wait and `duration(ms)` the
// rendering of an elapsed time in brackets.
inline std::vector<std::string> Session_Log(const std::string &mac, unsigned settling_ms,
                                            std::string (*duration)(unsigned ms)) {
    const std::string none = duration(0);
    const std::vector<std::string> open = Open_Traces(mac);
    return {
        Log_Trace(open[0]),
        Log_Trace(open[1]),
        "  wlmApiInit() = 1 " + none,
        Log_Trace(open[2]),
        "  wlmSelectInterface(0, NULL, 0, 2) = 1 " + none,
        Log_Trace(open[3]),
        "  wlmMinPowerConsumption(0) = 1 " + none,
        Log_Trace(open[4]),
        "  wlmMacAddrGet(macAddr, 20) -> \"" + mac + "\" = 1 " + none,
        Log_Trace(open[5]),
        "DUT_Open() -> true " + none,
        "  trace \"DUT_Set_WLAN_Std\": 2 (1 = 802.11b, 2 = 802.11g, 3 = 802.11a)",
        "  trace \"DUT_Set_WLAN_Std\": wlmBandSet()\\nband: 2",
        "  wlmBandSet(2) = 1 " + none,
        "DUT_Set_WLAN_Std(2) -> true " + none,
        "  trace \"DUT_Set_Channel\": 6",
        "  trace \"DUT_Set_Channel\": wlmChannelSet()\\nchannel: 6",
        "  wlmChannelSet(6) = 1 " + none,
        "  wait " + std::to_string(settling_ms) + " ms",
        "DUT_Set_Channel(6) -> true " + duration(settling_ms),
        "  trace \"DUT_Set_Data_Rate\": Data rate: 54.00",
        "  trace \"DUT_Set_Data_Rate\": wlmRateSet()\\nrate: 108",
        "  wlmRateSet(108) = 1 " + none,
        "DUT_Set_Data_Rate(54.0) -> true " + none,
        "  trace \"DUT_Set_Power_Level\": Power Level: 0.50",
        "  trace \"DUT_Set_Power_Level\": wlmTxPowerSet()\\npowerValue: 500",
        "  wlmTxPowerSet(500) = 1 " + none,
        "DUT_Set_Power_Level(0.5) -> true " + none,
        "  trace \"DUT_Set_Packet_Length\": Packet Length: 1024",
        "DUT_Set_Packet_Length(1024) -> true " + none,
        "  trace \"DUT_Start_Tx\": No Params",
        "  trace \"DUT_Start_Tx\": wlmTxPacketStart()\\ninterPacketDelay: 100\\nnumPackets: "
        "0\\npacketLength: 1024\\ndestMAC: 20:22:22:22:22:02\\nwithAck: FALSE\\nsyncMode: FALSE",
        "  wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 0 " + none,
        "  box \"Error\": Tessaron WLM API Error (wlmTxPacketStart)",
        "DUT_Start_Tx() -> false " + none,
        "  trace \"DUT_Get_Packet_Count\": *Num_Pkts",
        "  trace \"DUT_Get_Packet_Count\": wlmRxGetReceivedPackets()",
        "  wlmRxGetReceivedPackets(count) -> 0 = 1 " + none,
        "  trace \"DUT_Get_Packet_Count\": wlmRxGetReceivedPackets()\\ncount: 0",
        "  trace \"DUT_Get_Packet_Count\": *Num_Pkts: 0",
        "DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=0 " + none,
        "  trace \"DUT_Close\": No Params",
        "  trace \"DUT_Close\": wlmEnableAdapterUp()\\nEnable: FALSE",
        "  wlmEnableAdapterUp(0) = 1 " + none,
        "  trace \"DUT_Close\": wlmApiCleanup()",
        "  wlmApiCleanup() = 1 " + none,
        "DUT_Close() -> true " + none,
    };
}

} // namespace expected

#endif
