// A call's lines in the desk's log against the station's lines of that
// call: the steps it took (device calls, boxes shown and not, waits) in
// their order, then its result and outputs.
#ifndef DUT_HOST_REPLAY_COMPARE_H
#define DUT_HOST_REPLAY_COMPARE_H

#include <map>
#include <string>

#include "replay_desk_log.h"
#include "replay_log.h"

namespace dut_host {

// Where the desk did something else: the log's line, the desk's beside it.
struct Divergence {
    Log_Place place;
    std::string desk;
};

struct Compare_Rules {
    bool boxes = true;     // box and unshown lines compared
    bool no_waits = false; // the desk waits 0: a logged wait against its setting
    bool end_lines = true; // the log has end lines (format 3 on)
    std::map<std::string, std::string> station_settings; // key -> value as logged
};

// The call's device calls, boxes and waits against the log's, in the order
// they happened; false with the first difference.
bool Compare_Steps(const Compare_Rules &rules, const Log_Call &call,
                   const std::vector<Desk_Line> &made, Divergence *divergence);

// The call's result and outputs against its call line's; false with the
// difference.
bool Compare_Result(const Log_Call &call, const Desk_Line &made, Divergence *divergence);

} // namespace dut_host

#endif
