#include "box_log.h"

namespace dut_host {

std::vector<Plan_Box> Unshown_Boxes(const std::vector<Log_Line> &lines) {
    std::vector<Plan_Box> boxes;
    for (const Log_Line &line : lines)
        if (line.kind == tracelog::Trace_Kind::Unshown)
            boxes.push_back(Plan_Box{line.caption, line.text});
    return boxes;
}

bool Unshown_Box_Of_Line(const std::string &line, unsigned long pid, Plan_Box *box) {
    Log_Line read;
    if (!Read_Log_Line(line.data(), line.size(), pid, &read) ||
        read.kind != tracelog::Trace_Kind::Unshown)
        return false;
    *box = Plan_Box{read.caption, read.text};
    return true;
}

} // namespace dut_host
