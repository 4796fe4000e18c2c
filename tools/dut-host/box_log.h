// The boxes the plug-in's unattended mode keeps off the screen: each goes to
// the station log as an `unshown` line of the session's call. dut-host reads
// the lines a call added to the log, and keeps those of its own process.
//
//   2026-12-25T10:15:03.114+01:00 4242.6770a1b3.1 4 unshown "Error" "Tessaron WLM API Error
//   (wlmTxPacketStart)"
#ifndef DUT_HOST_BOX_LOG_H
#define DUT_HOST_BOX_LOG_H

#include <string>
#include <vector>

#include "plan_parse.h"

namespace dut_host {

struct Box_Log {
    std::string path; // LOG_FILE as the plug-in was given it; "" for none
    long offset;      // bytes of it already read
};

// Where a log stands now: the lines after this are the next call's.
void Mark_Box_Log(Box_Log *log, const std::string &path);
// The unshown boxes of process `pid` in the lines added since the mark, in
// order; a log rolled over meanwhile is read on in its ".1".
std::vector<Plan_Box> Read_Unshown_Boxes(Box_Log *log, unsigned long pid);
// The same from one line's text (without its line end), by the log's
// reader: true with the box when the line is an unshown line of that
// process.
bool Unshown_Box_Of_Line(const std::string &line, unsigned long pid, Plan_Box *box);

} // namespace dut_host

#endif
