// The desk that replays a session: the plug-in loaded with the simulator
// as its device library, given the session's settings, then each logged
// call made again while the simulator's cassette answers its device calls
// as the station's device did, and the desk's log lines of it compared
// with the station's.
#ifndef DUT_HOST_REPLAY_DESK_H
#define DUT_HOST_REPLAY_DESK_H

#include <string>

#include "host_options.h"
#include "replay_compare.h"
#include "replay_desk_log.h"
#include "replay_session.h"
#include "runner.h"

namespace dut_host {

struct Desk {
    Runner runner{};
    std::string settings_path;
    std::string log_path; // the desk's own log, followed by the runner
    Compare_Rules rules;
    int replayed = 0;
    bool diverged = false;
    Divergence divergence;
    bool failed = false; // the desk itself could not go on (exit 2)
    std::string failure;
    const Host_Options *options = nullptr;
    int status = 0; // from preparing the desk
    bool prepared = false;
};

// The desk's own log never goes into a file being replayed, nor rolls over
// onto one; false with the reason told.
bool Check_Desk_Log(const Host_Options &options);

// Session_Handler's two: the header sets the desk up and hands the plug-in
// the session's settings (false when it cannot, `desk->status` then says
// why); each call is made and compared (false at a divergence or when the
// desk cannot go on). `context` is the Desk.
bool Begin_Desk(void *context, const Log_Header &header);
bool Replay_Call(void *context, const Log_Call &call);

} // namespace dut_host

#endif
