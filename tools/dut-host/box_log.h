// The boxes the plug-in's unattended mode keeps off the screen: each goes to
// the station log as an `unshown` line of the session's call. dut-host takes
// them from the lines of its own process that a call added to the log (as
// the log it follows gives them, station_log.h).
//
//   2026-12-25T10:15:03.114+01:00 4242.6770a1b3.1 4 unshown "Error" "Tessaron WLM API Error
//   (wlmTxPacketStart)"
#ifndef DUT_HOST_BOX_LOG_H
#define DUT_HOST_BOX_LOG_H

#include <string>
#include <vector>

#include "plan_parse.h"
#include "station_log.h"

namespace dut_host {

// The unshown boxes among a call's log lines, in order.
std::vector<Plan_Box> Unshown_Boxes(const std::vector<Log_Line> &lines);
// The same from one line's text (without its line end), by the log's
// reader: true with the box when the line is an unshown line of that
// process.
bool Unshown_Box_Of_Line(const std::string &line, unsigned long pid, Plan_Box *box);

} // namespace dut_host

#endif
