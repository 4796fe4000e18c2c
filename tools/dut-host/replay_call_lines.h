// A call's lines of the log into the call as the replay makes it again: its
// call line (function, arguments, result, outputs) and the lines of what it
// did (device calls, boxes, waits, DUT_Close's tally of the session).
#ifndef DUT_HOST_REPLAY_CALL_LINES_H
#define DUT_HOST_REPLAY_CALL_LINES_H

#include "replay_log.h"

namespace dut_host {

// The call line into `call`; false with the error at `place`.
bool Take_Call_Line(const tracelog::Trace_Head &head, const Log_Place &place, Log_Call *call,
                    Log_Error *error);
// A device, box, unshown, wait or end line appended to the call's steps.
bool Take_Step(const tracelog::Trace_Head &head, const Log_Place &place, Log_Call *call,
               Log_Error *error);

} // namespace dut_host

#endif
