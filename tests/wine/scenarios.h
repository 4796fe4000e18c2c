// The scenarios the Wine host runs, one per process, and what they share.
#ifndef TESSARON_WINE_SCENARIOS_H
#define TESSARON_WINE_SCENARIOS_H

#include <string>
#include <vector>

#include "checked_call.h"
#include "expect.h"
#include "expected_texts.h"

namespace host {

// How the simulator behind wlm.dll is configured for a process (through
// its WLM_SIM_* environment variables, read at its first call).
struct Sim_Setup {
    bool strict = true;
    const char *fail = nullptr;            // WLM_SIM_FAIL
    const char *mac = "00:90:4c:1a:2b:3c"; // what wlmMacAddrGet hands out
    const char *rx_counter = nullptr;      // WLM_SIM_RX_COUNTER
};

// Configures the simulator, loads the plug-in through the DLL search path of
// the run folder, checks that both DLLs came from there and resolves every
// export. False (with failures recorded) if the plug-in cannot be used.
bool Load_Plugin(const Sim_Setup &sim, const std::string &log_tag);

// Runs this host again as `arguments`; returns its exit code, or -1 if it
// had to be ended after `limit_ms`.
int Run_Child(const std::string &arguments, unsigned limit_ms, double *elapsed_ms = nullptr);
const int Watchdog_Exit_Code = 124;

// Settings file text with the four keys, each line ending in `line_end`.
std::string Settings_Text(bool debug, unsigned tx_delay, unsigned rx_delay,
                          unsigned channel_settling_delay, const char *line_end = "\r\n");
// Writes `content` into the run folder under `name` and makes it the
// settings file through DUT_Settings_File_Path. Returns its path.
std::string Use_Settings(const std::string &name, const std::string &content);
// The settings file as the plug-in writes it when it is missing.
using expected::Created_Settings;
// Makes the settings file `folder`\settings.txt in a new run folder
// `folder`, opens with it missing and checks the open's calls, that it showed
// no box and that it created the file byte for byte. Returns the file's path.
std::string Open_Creating_Settings(const std::string &folder);

// The four calls of a successful DUT_Open, with the MAC address the
// simulator handed out.
std::vector<std::string> Open_Calls(const char *mac = "00:90:4c:1a:2b:3c");
// The six trace boxes of a successful DUT_Open in debug mode.
inline std::vector<std::string> Open_Boxes(const char *mac = "00:90:4c:1a:2b:3c") {
    return expected::Open_Traces(mac);
}
extern const std::vector<std::string> Close_Calls;
extern const std::vector<std::string> Close_Boxes;
// Settings file with the given debug switch and waits, DUT_Open, and the
// calls and boxes of the open taken. Returns DUT_Open's result.
bool Open_With(bool debug, unsigned tx_delay = 0, unsigned rx_delay = 0,
               unsigned channel_settling_delay = 0);

std::string Error_Box(const char *wlm_function);

// Two pages of which the second may not be touched: the first page's start
// (a text placed to end at `area + *page` ends at the guard), or nullptr after
// a failure named `what`. Freed with VirtualFree(area, 0, MEM_RELEASE).
char *Guarded_Pages(unsigned long *page, const char *what);

struct Scenario {
    const char *name;
    void (*run)(const char *argument);
};

// Defined by the scenario files; the argument is the one given after the
// scenario's name (failure_row: the row's index), or nullptr.
#define WINE_TEST(name, function) void function(const char *argument);
#define WINE_CHILD(name, function) void function(const char *argument);
#include "scenarios.inc"
#undef WINE_TEST
#undef WINE_CHILD

} // namespace host

#endif
