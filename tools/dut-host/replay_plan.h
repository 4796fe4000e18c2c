// A logged session written as a plan (see the README's plan language), for
// a person to edit and run with dut-host run: the session's settings in a
// settings file beside it, each exported call with its logged result
// expected and its outputs checked, and before each call the sim lines that
// make the simulator answer its device calls as the station's device did
// (an injected status, the MAC address, the packet counter).
#ifndef DUT_HOST_REPLAY_PLAN_H
#define DUT_HOST_REPLAY_PLAN_H

#include <string>
#include <vector>

#include "replay_log.h"

namespace dut_host {

// The settings file of a run of the session: the station's settings, its
// waits 0 with `no_waits`, DEBUG on with `debug`, and LOG_FILE when given.
std::string Session_Settings(const Log_Header &header, bool no_waits, bool debug,
                             const std::string &log_file);

// Writes session `tag` of the files (oldest first) as a plan to `path`, a
// call at a time, and its settings to the plan's settings file, named after
// the plan (transmit.plan: transmit-settings.txt). False with the reason.
bool Write_Session_Plan(const std::vector<std::string> &files, const std::string &tag,
                        bool no_waits, const std::string &path, std::string *error);

} // namespace dut_host

#endif
