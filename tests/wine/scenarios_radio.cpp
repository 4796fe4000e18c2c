// Scenarios of the radio functions: the typical transmit and receive tests,
// floats on the 32-bit stack, and the measured waits.
#include <windows.h>

#include <string.h>

#include "scenarios.h"

namespace host {

namespace {

// Fills the stack below the caller with non-zero bytes: a text the plug-in
// left unterminated in a buffer of its own would run on into them.
__attribute__((noinline)) void Paint_Stack() {
    volatile char area[16384];
    for (size_t i = 0; i < sizeof area; ++i)
        area[i] = 'Z';
}

// Debug mode: a filter text far longer than its trace buffer shows its
// first 19 characters, the ones kept, and a packet count shows the count it has
// just stored (not the host's marker, nor the 0 stored before).
void Check_Cut_Trace_And_Count_Box() {
    Step("debug on: a filter trace cut to the 19 characters kept");
    Open_With(true);
    std::string filter = "00904c1a2b3c";
    while (filter.size() < 300)
        filter += "0123456789";
    Paint_Stack();
    CHECK(DUT(DUT_Set_Rx_MAC_Filter, filter.c_str()) == 1);
    EXPECT_CALLS({"wlmEnableAdapterUp(0) = 1", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\") = 1",
                  "wlmEnableAdapterUp(1) = 1"});
    EXPECT_BOXES({"DUT_Set_Rx_MAC_Filter|Rx Filter MAC Address: " + filter.substr(0, 19),
                  "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: FALSE",
                  "DUT_Set_Rx_MAC_Filter|wlmMacAddrSet()\nmacAddr: 00:90:4C:1A:2B:3C",
                  "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: TRUE"});

    Step("debug on: a count before any start shows the count stored");
    int packets = -7;
    CHECK(DUT(DUT_Get_Packet_Count, &packets) == 1);
    CHECK_EQ(packets, 1000);
    EXPECT_CALLS({"wlmRxGetReceivedPackets(count) -> 1000 = 1"});
    EXPECT_BOXES({"DUT_Get_Packet_Count|*Num_Pkts",
                  "DUT_Get_Packet_Count|wlmRxGetReceivedPackets()",
                  "DUT_Get_Packet_Count|wlmRxGetReceivedPackets()\ncount: 1000",
                  "DUT_Get_Packet_Count|*Num_Pkts: 1000"});
    CHECK(DUT(DUT_Close) == 1);
    EXPECT_CALLS(Close_Calls);
    Take_Boxes();
}

} // namespace

// The typical transmit test, once with debug mode off (no box may appear)
// and once with it on (every trace box, in order).
void Run_Transmit(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "transmit"))
        return;
    for (bool debug : {false, true}) {
        Step("transmit test, debug %s: open", debug ? "on" : "off");
        Use_Settings("settings.txt", Settings_Text(debug, 0, 0, 0));
        CHECK(DUT(DUT_Open) == 1);
        EXPECT_CALLS(Open_Calls());
        EXPECT_BOXES(debug ? Open_Boxes() : std::vector<std::string>{});

        Step("transmit test, debug %s: configuration", debug ? "on" : "off");
        CHECK(DUT(DUT_Set_WLAN_Std, 2) == 1);
        CHECK(DUT(DUT_Set_Channel, 6) == 1);
        CHECK(DUT(DUT_Set_Data_Rate, 54.0f) == 1);
        CHECK(DUT(DUT_Set_DSSS_Preamble, 1) == 1);
        CHECK(DUT(DUT_Set_Power_Level, 0.5f) == 1);
        CHECK(DUT(DUT_Set_Packet_Length, 1024) == 1);
        CHECK(DUT(DUT_Set_Payload, 7) == 1);
        CHECK(DUT(DUT_Set_Encryption_Mode, 1) == 1);
        CHECK(DUT(DUT_Set_Tx_Mode, 1) == 1);
        EXPECT_CALLS({"wlmBandSet(2) = 1", "wlmChannelSet(6) = 1", "wlmRateSet(108) = 1",
                      "wlmPreambleSet(1) = 1", "wlmTxPowerSet(500) = 1"});
        std::vector<std::string> boxes = {
            "DUT_Set_WLAN_Std|2 (1 = 802.11b, 2 = 802.11g, 3 = 802.11a)",
            "DUT_Set_WLAN_Std|wlmBandSet()\nband: 2",
            "DUT_Set_Channel|6",
            "DUT_Set_Channel|wlmChannelSet()\nchannel: 6",
            "DUT_Set_Data_Rate|Data rate: 54.00",
            "DUT_Set_Data_Rate|wlmRateSet()\nrate: 108",
            "DUT_Set_DSSS_Preamble|Preamble: 1 (1 = Long, 2 = Short)",
            "DUT_Set_DSSS_Preamble|wlmPreambleSet()\npreamble: 1",
            "DUT_Set_Power_Level|Power Level: 0.50",
            "DUT_Set_Power_Level|wlmTxPowerSet()\npowerValue: 500",
            "DUT_Set_Packet_Length|Packet Length: 1024",
            "DUT_Set_Payload|7 (Not Used)",
            "DUT_Set_Encryption_Mode|Encryption: 1 (1 = Disabled, 2 = Enabled)",
            "DUT_Set_Tx_Mode|Mode: 1 (1 = Continuous, 2 = Framed)",
        };
        EXPECT_BOXES(debug ? boxes : std::vector<std::string>{});

        Step("transmit test, debug %s: start, stop, close", debug ? "on" : "off");
        CHECK(DUT(DUT_Start_Tx) == 1);
        CHECK(DUT(DUT_Stop_Tx) == 1);
        CHECK(DUT(DUT_Close) == 1);
        EXPECT_CALLS({"wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 1",
                      "wlmTxPacketStop() = 1", Close_Calls[0], Close_Calls[1]});
        boxes = {"DUT_Start_Tx|No Params",
                 "DUT_Start_Tx|wlmTxPacketStart()\ninterPacketDelay: 100\nnumPackets: 0\n"
                 "packetLength: 1024\ndestMAC: 20:22:22:22:22:02\nwithAck: FALSE\n"
                 "syncMode: FALSE",
                 "DUT_Stop_Tx|No Params", "DUT_Stop_Tx|wlmTxPacketStop()"};
        boxes.insert(boxes.end(), Close_Boxes.begin(), Close_Boxes.end());
        EXPECT_BOXES(debug ? boxes : std::vector<std::string>{});

        Step("transmit test, debug %s: a length of -1 reaches the device unsigned",
             debug ? "on" : "off");
        CHECK(DUT(DUT_Set_Packet_Length, -1) == 1);
        CHECK(DUT(DUT_Start_Tx) == 0); // closed: the strict device refuses, the call is made
        EXPECT_CALLS({"wlmTxPacketStart(100, 0, 4294967295, \"20:22:22:22:22:02\", 0, 0) = 0"});
        boxes = {"DUT_Set_Packet_Length|Packet Length: -1", "DUT_Start_Tx|No Params",
                 "DUT_Start_Tx|wlmTxPacketStart()\ninterPacketDelay: 100\nnumPackets: 0\n"
                 "packetLength: 4294967295\ndestMAC: 20:22:22:22:22:02\nwithAck: FALSE\n"
                 "syncMode: FALSE"};
        if (!debug)
            boxes.clear();
        boxes.push_back(Error_Box("wlmTxPacketStart"));
        EXPECT_BOXES(boxes);
    }
}

// A receive test: device address, filter, start, count, stop, count. The
// simulator's counter starts at 1000 and grows by 250 a poll while
// reception runs, and keeps running from one pass to the next.
void Run_Receive(const char *) {
    Sim_Setup sim;
    sim.rx_counter = "1000";
    if (!Load_Plugin(sim, "receive"))
        return;
    Check_Cut_Trace_And_Count_Box();
    unsigned base = 1000;
    for (bool debug : {false, true}) {
        auto only_if = [debug](std::vector<std::string> boxes) {
            return debug ? boxes : std::vector<std::string>{};
        };
        Step("receive test, debug %s: open and device address", debug ? "on" : "off");
        Use_Settings("settings.txt", Settings_Text(debug, 0, 0, 0));
        CHECK(DUT(DUT_Open) == 1);
        EXPECT_CALLS(Open_Calls());
        Take_Boxes();
        char mac[20];
        memset(mac, 0x7E, sizeof mac);
        CHECK(DUT(DUT_Get_MAC_Address, mac) == 1);
        CHECK(memcmp(mac, "00904C1A2B3C", 13) == 0 && mac[13] == 0x7E);
        CHECK(DUT(DUT_Set_MAC_Address, "112233445566") == 1);
        EXPECT_BOXES(only_if({"DUT_Get_MAC_Address|*MACAddress",
                              "DUT_Get_MAC_Address|MAC Address: 00904C1A2B3C",
                              "DUT_Set_MAC_Address|No Params"}));
        EXPECT_CALLS({});

        Step("receive test, debug %s: filter", debug ? "on" : "off");
        CHECK(DUT(DUT_Set_Rx_MAC_Filter, "00904c1a2b3c") == 1);
        EXPECT_CALLS({"wlmEnableAdapterUp(0) = 1", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\") = 1",
                      "wlmEnableAdapterUp(1) = 1"});
        EXPECT_BOXES(only_if({"DUT_Set_Rx_MAC_Filter|Rx Filter MAC Address: 00904c1a2b3c",
                              "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: FALSE",
                              "DUT_Set_Rx_MAC_Filter|wlmMacAddrSet()\nmacAddr: 00:90:4C:1A:2B:3C",
                              "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: TRUE"}));

        Step("receive test, debug %s: start", debug ? "on" : "off");
        std::string base_text = std::to_string(base);
        std::string now_text = std::to_string(base + 250);
        CHECK(DUT(DUT_Start_Rx) == 1);
        EXPECT_CALLS({"wlmRxGetReceivedPackets(count) -> " + base_text + " = 1",
                      "wlmRxPacketStart(\"00:90:4C:1A:2B:3C\", 1, 0, 0, 0) = 1"});
        EXPECT_BOXES(only_if({"DUT_Start_Rx|No Params", "DUT_Start_Rx|wlmRxGetReceivedPackets()",
                              "DUT_Start_Rx|wlmRxGetReceivedPackets()\ncount: " + base_text,
                              "DUT_Start_Rx|wlmRxPacketStart()\nsrcMac: 00:90:4C:1A:2B:3C\n"
                              "withAck: TRUE\nsyncMode: FALSE\nnumPackets: NULL\n"
                              "timeout: NULL\n"}));

        std::vector<std::string> count_boxes = only_if(
            {"DUT_Get_Packet_Count|*Num_Pkts", "DUT_Get_Packet_Count|wlmRxGetReceivedPackets()",
             "DUT_Get_Packet_Count|wlmRxGetReceivedPackets()\ncount: " + now_text,
             "DUT_Get_Packet_Count|*Num_Pkts: 250"});
        Step("receive test, debug %s: count while receiving", debug ? "on" : "off");
        int packets = -7;
        CHECK(DUT(DUT_Get_Packet_Count, &packets) == 1);
        CHECK_EQ(packets, 250);
        EXPECT_CALLS({"wlmRxGetReceivedPackets(count) -> " + now_text + " = 1"});
        EXPECT_BOXES(count_boxes);

        Step("receive test, debug %s: stop, count again, close", debug ? "on" : "off");
        CHECK(DUT(DUT_Stop_Rx) == 1);
        EXPECT_CALLS({"wlmRxPacketStop() = 1"});
        EXPECT_BOXES(only_if({"DUT_Stop_Rx|No Params", "DUT_Stop_Rx|wlmRxPacketStop()"}));
        packets = -7;
        CHECK(DUT(DUT_Get_Packet_Count, &packets) == 1);
        CHECK_EQ(packets, 250); // stopped: the counter stands, the baseline too
        EXPECT_CALLS({"wlmRxGetReceivedPackets(count) -> " + now_text + " = 1"});
        EXPECT_BOXES(count_boxes);
        CHECK(DUT(DUT_Close) == 1);
        EXPECT_CALLS(Close_Calls);
        Take_Boxes();
        base += 250;
    }
}

// Float arguments travel as 32-bit floats on the stack; what reaches the
// device and the trace text shows they arrived intact.
void Run_Floats(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "floats"))
        return;
    Open_With(true);
    struct Row {
        bool power; // DUT_Set_Power_Level, else DUT_Set_Data_Rate
        float value;
        const char *trace;
        const char *device_trace;
        const char *call;
    };
    const Row rows[] = {
        {true, 0.29f, "Power Level: 0.29", "wlmTxPowerSet()\npowerValue: 290",
         "wlmTxPowerSet(290) = 1"},
        {true, -0.5f, "Power Level: -0.50", "wlmTxPowerSet()\npowerValue: -500",
         "wlmTxPowerSet(-500) = 1"},
        {true, 1.0005f, "Power Level: 1.00", "wlmTxPowerSet()\npowerValue: 1000",
         "wlmTxPowerSet(1000) = 1"},
        {true, -3.0004f, "Power Level: -3.00", "wlmTxPowerSet()\npowerValue: -3000",
         "wlmTxPowerSet(-3000) = 1"},
        {true, 1.0007f, "Power Level: 1.00", "wlmTxPowerSet()\npowerValue: 1000",
         "wlmTxPowerSet(1000) = 1"},
        {true, -7.0015f, "Power Level: -7.00", "wlmTxPowerSet()\npowerValue: -7001",
         "wlmTxPowerSet(-7001) = 1"},
        {false, 5.5f, "Data rate: 5.50", "wlmRateSet()\nrate: 11", "wlmRateSet(11) = 1"},
        {false, 5.99f, "Data rate: 5.99", "wlmRateSet()\nrate: 11", "wlmRateSet(11) = 1"},
        {false, 54.9f, "Data rate: 54.90", "wlmRateSet()\nrate: 108", "wlmRateSet(108) = 1"},
        {false, 1.0f, "Data rate: 1.00", "wlmRateSet()\nrate: 2", "wlmRateSet(2) = 1"},
        {false, 0.9f, "Data rate: 0.90", "wlmRateSet()\nrate: 22", "wlmRateSet(22) = 1"},
        {false, -1.0f, "Data rate: -1.00", "wlmRateSet()\nrate: 22", "wlmRateSet(22) = 1"},
    };
    for (const Row &row : rows) {
        Step("%s %s", row.power ? "DUT_Set_Power_Level" : "DUT_Set_Data_Rate", row.trace);
        const char *caption = row.power ? "DUT_Set_Power_Level|" : "DUT_Set_Data_Rate|";
        DUT_BOOL result =
            row.power ? DUT(DUT_Set_Power_Level, row.value) : DUT(DUT_Set_Data_Rate, row.value);
        CHECK(result == 1);
        EXPECT_CALLS({row.call});
        EXPECT_BOXES({std::string(caption) + row.trace, std::string(caption) + row.device_trace});
    }
}

// The channel, transmit and receive waits, measured with the performance
// counter, with the settings file's line ends in LF and in CR LF.
void Run_Waits(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "waits"))
        return;
    const unsigned channel_ms = 50, tx_ms = 60, rx_ms = 70;
    for (const char *line_end : {"\n", "\r\n"}) {
        Step("waits, %s line ends", line_end[0] == '\r' ? "CR LF" : "LF");
        Use_Settings("waits.txt", Settings_Text(false, tx_ms, rx_ms, channel_ms, line_end));
        CHECK(DUT(DUT_Open) == 1);
        Take_Calls();

        double start = Now_Ms();
        CHECK(DUT(DUT_Set_Channel, 6) == 1);
        double channel = Now_Ms() - start;
        start = Now_Ms();
        CHECK(DUT(DUT_Start_Tx) == 1);
        double tx = Now_Ms() - start;
        CHECK(DUT(DUT_Stop_Tx) == 1);
        start = Now_Ms();
        CHECK(DUT(DUT_Start_Rx) == 1);
        double rx = Now_Ms() - start;
        CHECK(DUT(DUT_Stop_Rx) == 1);
        printf("    measured: channel %.1f ms, transmit %.1f ms, receive %.1f ms\n", channel, tx,
               rx);
        CHECK(channel >= channel_ms);
        CHECK(tx >= tx_ms);
        CHECK(rx >= rx_ms);
        EXPECT_CALLS({"wlmChannelSet(6) = 1",
                      "wlmTxPacketStart(100, 0, 0, \"20:22:22:22:22:02\", 0, 0) = 1",
                      "wlmTxPacketStop() = 1", "wlmRxGetReceivedPackets(count) -> 0 = 1",
                      "wlmRxPacketStart(\"\", 1, 0, 0, 0) = 1", "wlmRxPacketStop() = 1"});
        EXPECT_BOXES({});
    }
}

} // namespace host
