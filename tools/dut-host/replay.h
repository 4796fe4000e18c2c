// dut-host replay LOG...: a station's session from its trace log, run again
// at the desk against the simulator. Each exported call is made again with
// its logged arguments, in the order of its number, while the simulator's
// cassette answers every device call as the station's device did. As it
// goes, the lines the desk's plug-in writes to its own log are compared
// with the station's (device calls by name and arguments, boxes shown and
// not, waits, DUT_Close's tally, results and outputs); the first
// difference is shown beside the log's line and ends the replay. A session
// without DUT_Close replays up to its last call that returned.
//
// Exit status: 0 replayed without a divergence, 1 a divergence, 2 a usage
// error, a log that cannot be replayed exactly or a session not chosen.
#ifndef DUT_HOST_REPLAY_H
#define DUT_HOST_REPLAY_H

#include "host_options.h"

namespace dut_host {

extern const char *const Replay_Usage;
int Replay_Main(const Host_Options &options);

} // namespace dut_host

#endif
