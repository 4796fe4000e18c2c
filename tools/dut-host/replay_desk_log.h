// The desk's plug-in writes its own trace log while the replay runs; after
// each call its new lines, as the run's follower of that log read them, go
// through the same reader as the station's, so that the two are compared
// line by line.
#ifndef DUT_HOST_REPLAY_DESK_LOG_H
#define DUT_HOST_REPLAY_DESK_LOG_H

#include <string>
#include <vector>

#include "trace_read.h"

namespace dut_host {

// One line of the desk's log for the call just made.
struct Desk_Line {
    tracelog::Trace_Kind kind;
    std::string text; // the whole line
    std::string body;
};

// The desk's lines of the call just made, from `texts`, the whole lines its
// log at `path` gained in the call (its session's header lines left out),
// its call line last; false with the reason when the desk's own log has a
// line its reader refuses or no line of the call.
bool Desk_Lines_Of_Call(const std::vector<std::string> &texts, const std::string &path,
                        std::vector<Desk_Line> *made, std::string *failure);

} // namespace dut_host

#endif
