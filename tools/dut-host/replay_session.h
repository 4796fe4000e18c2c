// One session of a station's trace log, read a call at a time: its header,
// then each call with every line of it, in the order of the calls' numbers.
#ifndef DUT_HOST_REPLAY_SESSION_H
#define DUT_HOST_REPLAY_SESSION_H

#include <string>
#include <vector>

#include "replay_log.h"

namespace dut_host {

// How the session's log ended.
struct Session_End {
    long returned = 0;       // calls that returned (each handed on)
    bool closed = false;     // DUT_Close returned
    Log_Place last;          // the session's last line
    bool unreturned = false; // a call began and never returned
    Log_Call pending;        // that call: its steps only
};

struct Session_Handler {
    // The header is complete; false stops.
    bool (*header)(void *context, const Log_Header &header) = nullptr;
    // The next call in the order of its number, with every line of it; false
    // stops.
    bool (*call)(void *context, const Log_Call &call) = nullptr;
    void *context = nullptr;
};

// Reads session `tag` out of the files (oldest first, as Index_Sessions
// orders them), handing on its header and then each call as soon as it and
// every call before it have returned. Every line of the session is read
// exactly; false with the first error (a handler's false is no error:
// `*stopped` says so).
bool Read_Session(const std::vector<std::string> &files, const std::string &tag,
                  const Session_Handler &handler, Session_End *end, bool *stopped,
                  Log_Error *error);

} // namespace dut_host

#endif
