// The trace log under the real DLL: the session of the native test with a
// transmit start the device refuses, its lines with CR LF ends and the
// failing status, and the same results and boxes as without the log.
#include <windows.h>

#include <ctype.h>

#include "scenarios.h"

namespace host {

namespace {

// Open, configure, a refused transmit start, a packet count, close; the
// results in order.
std::vector<long long> Run_Session() {
    int packets = -1;
    std::vector<long long> results = {
        DUT(DUT_Open),
        DUT(DUT_Set_WLAN_Std, 2),
        DUT(DUT_Set_Channel, 6),
        DUT(DUT_Set_Data_Rate, 54.0f),
        DUT(DUT_Set_Power_Level, 0.5f),
        DUT(DUT_Set_Packet_Length, 1024),
        DUT(DUT_Start_Tx),
        DUT(DUT_Get_Packet_Count, &packets),
        DUT(DUT_Close),
    };
    results.push_back(packets);
    return results;
}

// "2026-12-24 10:15:02.137 ": digits where the pattern has 9.
bool Has_Time_Stamp(const std::string &line) {
    static const char Pattern[] = "9999-99-99 99:99:99.999 ";
    if (line.size() < sizeof Pattern - 1)
        return false;
    for (size_t at = 0; at + 1 < sizeof Pattern; ++at)
        if (Pattern[at] == '9' ? !isdigit((unsigned char)line[at]) : line[at] != Pattern[at])
            return false;
    return true;
}

// The line without its time stamp and without the digits of its duration.
std::string Masked(const std::string &line) {
    std::string masked = Has_Time_Stamp(line) ? line.substr(24) : "(no time stamp) " + line;
    size_t open = masked.rfind(" [");
    if (open != std::string::npos && masked.size() > 4 &&
        masked.compare(masked.size() - 4, 4, " ms]") == 0)
        masked = masked.substr(0, open) + " [ms]";
    return masked;
}

const char Mac[] = "00:90:4c:1a:2b:3c";

const std::vector<std::string> Session_Lines = {
    "  trace \"DUT_Open\": No Params",
    "  trace \"DUT_Open\": wlmApiInit()",
    "  wlmApiInit() = 1 [ms]",
    "  trace \"DUT_Open\": wlmSelectInterface()\\nifType: WLM_DUT_LOCAL\\nifName: "
    "NULL\\ndutServerPort: NULL\\ndutOS: WLM_DUT_OS_WIN32",
    "  wlmSelectInterface(0, NULL, 0, 2) = 1 [ms]",
    "  trace \"DUT_Open\": wlmMinPowerConsumption()\\nEnable: FALSE\\n",
    "  wlmMinPowerConsumption(0) = 1 [ms]",
    "  trace \"DUT_Open\": wlmMacAddrGet()",
    std::string("  wlmMacAddrGet(macAddr, 20) -> \"") + Mac + "\" = 1 [ms]",
    std::string("  trace \"DUT_Open\": wlmMacAddrGet()\\nEthernet MAC Address: ") + Mac,
    "DUT_Open() -> true [ms]",
    "  trace \"DUT_Set_WLAN_Std\": 2 (1 = 802.11b, 2 = 802.11g, 3 = 802.11a)",
    "  trace \"DUT_Set_WLAN_Std\": wlmBandSet()\\nband: 2",
    "  wlmBandSet(2) = 1 [ms]",
    "DUT_Set_WLAN_Std(2) -> true [ms]",
    "  trace \"DUT_Set_Channel\": 6",
    "  trace \"DUT_Set_Channel\": wlmChannelSet()\\nchannel: 6",
    "  wlmChannelSet(6) = 1 [ms]",
    "  wait 0 ms",
    "DUT_Set_Channel(6) -> true [ms]",
    "  trace \"DUT_Set_Data_Rate\": Data rate: 54.00",
    "  trace \"DUT_Set_Data_Rate\": wlmRateSet()\\nrate: 108",
    "  wlmRateSet(108) = 1 [ms]",
    "DUT_Set_Data_Rate(54.0) -> true [ms]",
    "  trace \"DUT_Set_Power_Level\": Power Level: 0.50",
    "  trace \"DUT_Set_Power_Level\": wlmTxPowerSet()\\npowerValue: 500",
    "  wlmTxPowerSet(500) = 1 [ms]",
    "DUT_Set_Power_Level(0.5) -> true [ms]",
    "  trace \"DUT_Set_Packet_Length\": Packet Length: 1024",
    "DUT_Set_Packet_Length(1024) -> true [ms]",
    "  trace \"DUT_Start_Tx\": No Params",
    "  trace \"DUT_Start_Tx\": wlmTxPacketStart()\\ninterPacketDelay: 100\\nnumPackets: "
    "0\\npacketLength: 1024\\ndestMAC: 20:22:22:22:22:02\\nwithAck: FALSE\\nsyncMode: FALSE",
    "  wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 0 [ms]",
    "  box \"Error\": Tessaron WLM API Error (wlmTxPacketStart)",
    "DUT_Start_Tx() -> false [ms]",
    "  trace \"DUT_Get_Packet_Count\": *Num_Pkts",
    "  trace \"DUT_Get_Packet_Count\": wlmRxGetReceivedPackets()",
    "  wlmRxGetReceivedPackets(count) -> 0 = 1 [ms]",
    "  trace \"DUT_Get_Packet_Count\": wlmRxGetReceivedPackets()\\ncount: 0",
    "  trace \"DUT_Get_Packet_Count\": *Num_Pkts: 0",
    "DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=0 [ms]",
    "  trace \"DUT_Close\": No Params",
    "  trace \"DUT_Close\": wlmEnableAdapterUp()\\nEnable: FALSE",
    "  wlmEnableAdapterUp(0) = 1 [ms]",
    "  trace \"DUT_Close\": wlmApiCleanup()",
    "  wlmApiCleanup() = 1 [ms]",
    "DUT_Close() -> true [ms]",
};

} // namespace

void Run_Trace_Log(const char *) {
    Sim_Setup sim;
    sim.fail = "wlmTxPacketStart";
    if (!Load_Plugin(sim, "trace_log"))
        return;

    Step("the session without a log");
    Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0));
    std::vector<long long> plain = Run_Session();
    std::vector<std::string> plain_calls = Take_Calls();
    std::vector<std::string> plain_boxes = Box_Lines(Take_Boxes());
    CHECK(plain_boxes == std::vector<std::string>{Error_Box("wlmTxPacketStart")});

    Step("the same session with LOG_FILE: the same results, calls and boxes");
    std::string log = Run_Path("trace.log");
    Use_Settings("settings_log.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    std::vector<long long> logged = Run_Session();
    CHECK(logged == plain);
    EXPECT_CALLS(plain_calls);
    EXPECT_BOXES(plain_boxes);

    Step("the log: CR LF line ends, a time stamp on every line, the failing status");
    bool exists = false;
    std::string text = Read_File(log, &exists);
    CHECK(exists);
    std::vector<std::string> lines;
    bool crlf = !text.empty() && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.empty() || line.back() != '\r')
            crlf = false;
        else
            line.pop_back();
        if (line.find('\r') != std::string::npos)
            crlf = false;
        lines.push_back(Masked(line));
        at = end + 1;
    }
    CHECK(crlf);
    Check_Lines_At(lines, Session_Lines, "trace log lines", __FILE__, __LINE__);
}

} // namespace host
