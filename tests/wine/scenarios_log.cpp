// The trace log under the real DLL: the session of the native test with a
// transmit start the device refuses, its lines with CR LF ends and the
// failing status, and the same results and boxes as without the log.
#include <windows.h>

#include "scenarios.h"
#include "log_line.h"
#include "text_lines.h"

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

// The step lines ("N kind body") with their durations' digits masked.
std::vector<std::string> Masked_Steps(const std::vector<std::string> &lines) {
    std::vector<std::string> masked;
    for (const std::string &line : log_line::Steps(lines))
        masked.push_back(log_line::Without_Duration(line));
    return masked;
}

// Durations are masked: the lines are compared without their digits.
std::string Any_Duration(unsigned) {
    return "[ms]";
}

const std::vector<std::string> Session_Lines =
    expected::Session_Log("00:90:4c:1a:2b:3c", 0, Any_Duration);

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

    Step("the log: CR LF line ends, time, tag and number on every line, the failing status");
    bool exists = false;
    std::string text = Read_File(log, &exists);
    CHECK(exists);
    std::vector<std::string> lines;
    bool crlf = !text.empty() && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
    for (std::string line : text_lines::Lines(text, false)) {
        if (line.empty() || line.back() != '\r')
            crlf = false;
        else
            line.pop_back();
        if (line.find('\r') != std::string::npos)
            crlf = false;
        lines.push_back(line);
    }
    CHECK(crlf);
    Check_Lines_At(Masked_Steps(lines), Session_Lines, "trace log lines", __FILE__, __LINE__);
}

} // namespace host
