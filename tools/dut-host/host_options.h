// dut-host's command line, read once for every mode from one table of
// options. Each option names the modes it applies to; given to another mode
// it is refused with a message naming the option and the mode.
#ifndef DUT_HOST_HOST_OPTIONS_H
#define DUT_HOST_HOST_OPTIONS_H

#include <string>
#include <vector>

#include "plan_tokens.h"

namespace dut_host {

// The modes, as bits of an option's row.
enum Host_Mode : unsigned {
    Mode_None = 0,
    Mode_Run = 1u << 0,
    Mode_Shell = 1u << 1,
    Mode_Replay = 1u << 2,
    Mode_Report = 1u << 3,
    Mode_List = 1u << 4,
    Mode_Version = 1u << 5, // --version without a mode word
};

struct Host_Options {
    Host_Mode mode;
    std::string mode_word;          // as given ("" when none)
    std::vector<std::string> files; // plans (run) or logs (replay, report)
    bool help;
    bool version;
    // The desk: run, shell and (in part) replay.
    std::string plugin;
    std::string wlm;
    std::string station;
    std::string dut_serial;
    std::string mac;
    std::vector<std::string> faults; // NAME[=STATUS][:once], as given
    bool device_log;
    bool auto_ok;
    bool json;
    std::string junit;
    bool stop_on_failure;
    std::vector<Plan_Variable> params;
    std::string record;
    // replay
    std::string session;
    std::string log;
    std::string plan_out;
    bool no_waits;
    bool debug;
    // report
    std::string html;
    std::string serial;
    std::string since;
};

// One option: its name, whether it takes a value, the modes it applies to,
// and how its value is taken (false with the reason, without "dut-host: ").
struct Option_Row {
    const char *name;
    bool takes_value;
    unsigned modes;
    bool (*take)(Host_Options *options, const std::string &value, std::string *error);
};

// Every option dut-host knows, and how many.
const Option_Row *Option_Rows();
int Option_Row_Count();

// The mode a word names (Mode_None when it names none) and a mode's word.
Host_Mode Mode_Named(const std::string &word);
const char *Mode_Word(Host_Mode mode);

struct Option_Error {
    std::string text; // without "dut-host: "
    bool usage;       // the usage goes after it (not after a refused value)
};

// Reads the whole command line. False with what was wrong: an unknown
// option or mode, a value missing or refused, an option given to a mode it
// does not apply to, files a mode needs or takes none of. With --help the
// mode is read and nothing is checked.
bool Read_Options(int argc, char **argv, Host_Options *options, Option_Error *error);

// "--json is for run, shell and report, not for replay"
std::string Not_For_Mode_Text(const Option_Row &row, Host_Mode mode);

} // namespace dut_host

#endif
