#include "replay_desk_log.h"

namespace dut_host {

bool Desk_Lines_Of_Call(const std::vector<std::string> &texts, const std::string &path,
                        std::vector<Desk_Line> *made, std::string *failure) {
    for (const std::string &text : texts) {
        tracelog::Trace_Head head;
        tracelog::Trace_Problem problem;
        if (!tracelog::Read_Trace_Head(text.data(), text.size(), &head, &problem)) {
            *failure = "the desk's own log has a line its reader refuses (" + problem.message +
                       "): " + text;
            return false;
        }
        if (head.kind == tracelog::Trace_Kind::Session)
            continue;
        made->push_back(Desk_Line{head.kind, text, std::string(head.body, head.body_length)});
    }
    if (made->empty() || made->back().kind != tracelog::Trace_Kind::Call) {
        *failure = "the desk's own log " + path + " has no line of the call";
        return false;
    }
    return true;
}

} // namespace dut_host
