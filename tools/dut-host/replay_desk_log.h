// The desk's plug-in writes its own trace log while the replay runs; after
// each call its new lines are read back through the same reader as the
// station's, so that the two are compared line by line.
#ifndef DUT_HOST_REPLAY_DESK_LOG_H
#define DUT_HOST_REPLAY_DESK_LOG_H

#include <string>
#include <vector>

#include "trace_read.h"

namespace dut_host {

struct Desk_Log {
    std::string path;
    long offset = 0; // where the lines not read yet begin
};

// One line of the desk's log for the call just made.
struct Desk_Line {
    tracelog::Trace_Kind kind;
    std::string text; // the whole line
    std::string body;
};

// The log's size now, 0 for none.
long Desk_Log_Size(const std::string &path);

// The desk's lines of the call just made (its session's header lines left
// out), its call line last; false with the reason when the desk's own log
// has a line its reader refuses or no line of the call.
bool Desk_Lines_Of_Call(Desk_Log *log, std::vector<Desk_Line> *made, std::string *failure);

} // namespace dut_host

#endif
