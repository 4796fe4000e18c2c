// What stands behind a failed call, for the line that reports it: each
// device call that did not return 1, with its status, and each box the
// plug-in kept off the screen, from the simulator's record of its calls or
// from the plug-in's log:
//   wlmTxPacketStart = -7; error box not shown: "Tessaron WLM API Error (wlmTxPacketStart)"
#ifndef DUT_HOST_FAILURE_NOTE_H
#define DUT_HOST_FAILURE_NOTE_H

#include <string>
#include <vector>

#include "events.h"
#include "station_log.h"

namespace dut_host {

struct Failure_Sources {
    bool simulator_calls; // `events` holds the simulator's record of the device calls
    bool log;             // `log_lines` are the call's lines of the plug-in's log
};

// "" when nothing stands behind the failure; "status not known (no
// LOG_FILE)" for a false result with neither source.
std::string Failure_Note(bool returned_false, const std::vector<Event_Line> &events,
                         const std::vector<Log_Line> &log_lines, Failure_Sources sources);

} // namespace dut_host

#endif
