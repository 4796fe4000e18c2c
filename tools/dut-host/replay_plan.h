// A logged session written as a plan (see the README's plan language), for
// a person to edit and run with dut-host run: the session's settings in a
// settings file beside it, each exported call with its logged result
// expected and its outputs checked, and before each call the sim lines that
// make the simulator answer its device calls as the station's device did
// (an injected status, the MAC address, the packet counter).
#ifndef DUT_HOST_REPLAY_PLAN_H
#define DUT_HOST_REPLAY_PLAN_H

#include <string>

#include "replay_log.h"

namespace dut_host {

// Writes the plan to `path` and `settings` to its settings file, named after
// the plan (transmit.plan: transmit-settings.txt). False with the reason.
bool Write_Session_Plan(const Log_Session &session, const std::string &settings,
                        const std::string &path, std::string *error);

} // namespace dut_host

#endif
