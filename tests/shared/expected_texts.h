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

// The lines of one session's log after the session header, each without its
// time stamp and session tag ("N kind body"): open, band 2, channel 6, rate
// 54, power 0.5, length 1024, a transmit start the device refuses (status
// 0), a packet count, the session's end and close; debug mode off, so no
// trace text. `mac` is what the device hands out, `settling_ms` the
// channel's wait (the session's whole time, where only waits take time) and
// `duration(ms)` the rendering of an elapsed time in brackets.
inline std::vector<std::string> Session_Log(const std::string &mac, unsigned settling_ms,
                                            std::string (*duration)(unsigned ms)) {
    const std::string none = duration(0);
    return {
        "1 device wlmApiInit() = 1 " + none,
        "1 device wlmSelectInterface(0, NULL, 0, 2) = 1 " + none,
        "1 device wlmMinPowerConsumption(0) = 1 " + none,
        "1 device wlmMacAddrGet(macAddr, 20) -> \"" + mac + "\" = 1 " + none,
        "1 call DUT_Open() -> true " + none,
        "2 device wlmBandSet(2) = 1 " + none,
        "2 call DUT_Set_WLAN_Std(2) -> true " + none,
        "3 device wlmChannelSet(6) = 1 " + none,
        "3 wait " + std::to_string(settling_ms) + " ms",
        "3 call DUT_Set_Channel(6) -> true " + duration(settling_ms),
        "4 device wlmRateSet(108) = 1 " + none,
        "4 call DUT_Set_Data_Rate(54.0) -> true " + none,
        "5 device wlmTxPowerSet(500) = 1 " + none,
        "5 call DUT_Set_Power_Level(0.5) -> true " + none,
        "6 call DUT_Set_Packet_Length(1024) -> true " + none,
        "7 device wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 0 " + none,
        "7 box \"Error\" \"Tessaron WLM API Error (wlmTxPacketStart)\"",
        "7 call DUT_Start_Tx() -> false " + none,
        "8 device wlmRxGetReceivedPackets(count) -> 0 = 1 " + none,
        "8 call DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=0 " + none,
        "9 device wlmEnableAdapterUp(0) = 1 " + none,
        "9 device wlmApiCleanup() = 1 " + none,
        "9 end calls 9 false 1 failed 1 unshown 0 " + duration(settling_ms),
        "9 call DUT_Close() -> true " + none,
    };
}

// The kinds of the session header's lines, in their order (each line after
// its time stamp and tag is "- session " and one of these, then its value).
inline const std::vector<std::string> Header_Kinds = {
    "format",
    "file",
    "plugin",
    "host",
    "station",
    "device",
    "settings",
    "setting DEBUG",
    "setting TX_DELAY",
    "setting RX_DELAY",
    "setting CHANNEL_SETTLING_DELAY",
    "setting UNATTENDED",
    "setting LOG_SERIAL",
    "setting LOG_KEEP",
    "setting LOG_FILE",
};

} // namespace expected

#endif
