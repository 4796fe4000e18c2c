// Control of the WLM library simulator, for tests that run it in-process.
//
// The simulator serves the 17 WLM functions over a simulated adapter. In
// strict mode (the default) a call the real adapter could not serve in its
// state fails with status 0; in permissive mode every call succeeds unless a
// fault is injected. Each call is logged with its arguments and status: in
// memory only while the log is kept (from a Reset on, that is in-process
// tests), at most Log_Limit calls, the oldest dropped first; and to the file
// named by WLM_SIM_LOG. A loaded wlm library keeps no log in memory, so it
// does not grow however long a host runs.
//
// The 17 WLM functions may be called from several threads: they are served
// one at a time. The control functions below are for a test's own thread.
#ifndef TESSARON_WLM_SIM_H
#define TESSARON_WLM_SIM_H

#include <string>
#include <vector>

#include "cassette.h"

namespace wlm_sim {

struct Call {
    std::string name;
    std::string args; // as written in the log: "100, 0, 1024, \"20:22:...\", 0, 0"
    std::string out;  // what the call wrote back, if anything
    int status;
    // "name(args)"
    std::string Text() const { return name + "(" + args + ")"; }
};

struct Adapter {
    bool initialised;
    bool interface_selected;
    bool adapter_up;
    bool min_power;
    int band, channel, rate, preamble, power;
    bool tx_running;
    unsigned int tx_packet_length;
    bool rx_running;
    unsigned int rx_counter;
    std::string mac;       // what wlmMacAddrGet hands out
    std::string mac_set;   // last address given to wlmMacAddrSet
    std::string tx_dest;   // destination of the last transmit start
    std::string rx_source; // source address of the last receive start
};

// Back to power-on: adapter state, log and faults cleared, strict mode, the
// default MAC address, counter 0 with 250 packets a poll; the log is kept
// from here on. Environment variables are not read after a Reset.
void Reset();

// Reads WLM_SIM_* environment variables (see the README). Called by the
// first WLM call when no Reset came before.
void Configure_From_Environment();
// Configure_From_Environment, unless a Reset or an earlier call did.
void Ensure_Configured();
// One setting as text, as the wlmSimControl export takes it (see
// wlm_sim_control.cpp); 1 when understood, else 0.
int Control(const char *command);

void Set_Strict(bool strict);
void Set_Mac(const std::string &colon_text);
// wlmMacAddrGet writes exactly these bytes (at most its length argument),
// with no terminator of its own.
void Set_Mac_Raw(const std::vector<char> &bytes);
void Set_Rx_Counter(unsigned int counter);
void Set_Rx_Step(unsigned int packets_per_poll);

// The named function returns `status` (instead of doing its work) on its
// next call only, or on every call.
void Inject_Fault(const std::string &function, int status, bool once);
void Clear_Faults();
// Parses "name[=status][:once],..." as WLM_SIM_FAIL does; false on a bad text.
bool Inject_Faults(const std::string &text);

// The named function takes `milliseconds` longer from its next call on,
// whatever it answers (0: no longer than it takes anyway).
const unsigned int Delay_Limit = 60000;
void Set_Delay(const std::string &function, unsigned int milliseconds);
// Parses "name=ms,..." as WLM_SIM_DELAY does (ms from 0 to Delay_Limit);
// false on a bad text, which changes nothing.
bool Set_Delays(const std::string &text);

const std::vector<Call> &Log();
// The log as "name(args)" lines.
std::vector<std::string> Log_Texts();
void Clear_Log();
// Keeps the in-memory log from now on, or stops keeping it and clears it.
void Keep_Log(bool keep);
const std::size_t Log_Limit = 4096;

const Adapter &State();

// The cassette (cassette.h): answers appended one by one, each a line as
// wlm_render.h writes it; false for a line it cannot answer exactly.
bool Append_Answer(const std::string &line);
// No answers left and no divergences kept; the cassette stays on.
void Clear_Answers();
// The cassette off: the simulated adapter answers again.
void Stop_Answers();
// The calls that did not match the next answer, oldest first.
const std::vector<Divergence> &Divergences();
size_t Answers_Left();

extern const char Default_Mac[];

} // namespace wlm_sim

// The same, as the simulator's library exports it.
extern "C" int wlmSimControl(const char *command);

#endif
