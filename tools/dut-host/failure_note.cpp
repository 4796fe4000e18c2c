#include "failure_note.h"

#include "device_call_line.h"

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

// The end of the quoted text that starts `body` at `start` (past its
// closing quote), or npos.
size_t Quoted_End(const std::string &body, size_t start) {
    if (start >= body.size() || body[start] != '"')
        return std::string::npos;
    for (size_t at = start + 1; at < body.size(); ++at) {
        if (body[at] == '\\')
            ++at;
        else if (body[at] == '"')
            return at + 1;
    }
    return std::string::npos;
}

// `"CAPTION" "TEXT"` of an unshown line: "error box not shown: "TEXT"" for
// the error box, else "box "CAPTION" not shown: "TEXT"".
std::string Unshown_Text(const std::string &body) {
    size_t caption_end = Quoted_End(body, 0);
    if (caption_end == std::string::npos || caption_end + 1 >= body.size())
        return "box not shown: " + body;
    std::string caption = body.substr(0, caption_end);
    std::string text = body.substr(caption_end + 1);
    if (caption == "\"Error\"")
        return "error box not shown: " + text;
    return "box " + caption + " not shown: " + text;
}

// A device line's body without its duration: "wlmChannelSet(6) = 1".
std::string Without_Duration(const std::string &body) {
    size_t duration = body.rfind(" [");
    return duration == std::string::npos ? body : body.substr(0, duration);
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
            if (line.kind == "device" && Failed_Device_Call(Without_Duration(line.body), &failed))
                parts.push_back(failed);
    } else if (returned_false) {
        parts.push_back("status not known (no LOG_FILE)");
    }
    for (const Log_Line &line : log_lines)
        if (line.kind == "unshown")
            parts.push_back(Unshown_Text(line.body));
    std::string note;
    for (const std::string &part : parts)
        note += (note.empty() ? "" : "; ") + part;
    return note;
}

} // namespace dut_host
