#include "failure_note.h"

#include "device_call_line.h"
#include "shown_text.h"

namespace dut_host {
namespace {

// "wlmTxPacketStart = -7" for a device call that did not return 1.
bool Failed_Device_Call(const std::string &rendered, std::string *text) {
    Device_Call call{};
    if (!Parse_Device_Call(rendered, &call) || call.status == 1)
        return false;
    *text = call.name + " = " + std::to_string(call.status);
    return true;
}

// "error box not shown: "TEXT"" for the error box, else "box "CAPTION" not
// shown: "TEXT"".
std::string Unshown_Text(const Log_Line &line) {
    if (line.caption == "Error")
        return "error box not shown: " + Quoted(line.text);
    return "box " + Quoted(line.caption) + " not shown: " + Quoted(line.text);
}

} // namespace

std::string Failure_Note(bool returned_false, const std::vector<Event_Line> &events,
                         const std::vector<Log_Line> &log_lines, Failure_Sources sources) {
    std::vector<std::string> parts;
    std::string failed;
    if (sources.simulator_calls) {
        for (const Event_Line &event : events)
            if (!event.box && Failed_Device_Call(event.text, &failed))
                parts.push_back(failed);
    } else if (sources.log) {
        for (const Log_Line &line : log_lines)
            if (line.kind == tracelog::Trace_Kind::Device && line.status != 1)
                parts.push_back(line.device + " = " + std::to_string(line.status));
    } else if (returned_false) {
        parts.push_back("status not known (no LOG_FILE)");
    }
    for (const Log_Line &line : log_lines)
        if (line.kind == tracelog::Trace_Kind::Unshown)
            parts.push_back(Unshown_Text(line));
    std::string note;
    for (const std::string &part : parts)
        note += (note.empty() ? "" : "; ") + part;
    return note;
}

} // namespace dut_host
