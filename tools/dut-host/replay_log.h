// Reading the plug-in's trace log (docs/trace-log.md, format 2) back into
// sessions: their headers, and per exported call its arguments, result,
// outputs and the steps it took (device calls, boxes, waits). Device calls
// are read by the device library's own reader (wlm_parse.h).
//
// Nothing is guessed: a line that cannot be read exactly (cut, malformed, a
// format version not known here, a file whose last line has no line end) is
// an error naming its file and line.
#ifndef DUT_HOST_REPLAY_LOG_H
#define DUT_HOST_REPLAY_LOG_H

#include <map>
#include <string>
#include <vector>

#include "function_table.h"
#include "plan_parse.h"
#include "wlm_parse.h"

namespace dut_host {

// Where a line stands, and the line itself (without its line end).
struct Log_Place {
    std::string file;
    int number;
    std::string text;
};
// "station.log:17"
std::string Place_Text(const Log_Place &place);

enum class Step_Kind { Device, Box, Unshown, Wait };

struct Log_Step {
    Step_Kind kind;
    Log_Place place;
    std::string rendered;   // Device: the call as the renderer wrote it
    WLM_PARSED_CALL device; // Device
    std::string caption;    // Box, Unshown
    std::string text;       // Box, Unshown
};

// One output of a call's line: Name=value.
struct Log_Output {
    int param;
    std::vector<long long> ints; // Int_Out, one per element
    std::vector<float> reals;    // Float_Out, one per element
    std::string text;            // Text_Inout
};

struct Log_Call {
    int seq;
    bool returned = false; // its call line was read
    Log_Place place;       // the call line
    const Function_Info *function = nullptr;
    Plan_Value values[Max_Params];
    std::vector<std::string> shown; // each argument as written
    bool result = false;
    std::vector<Log_Output> outputs;
    std::vector<Log_Step> steps; // in the order they happened
};

struct Log_Session {
    std::string tag;
    bool has_header = false;
    bool opened = false;                         // its "session file first" line was read
    std::map<std::string, std::string> settings; // key -> value as written
    std::vector<std::string> header;             // the header lines' bodies, first file
    std::string first_time;
    std::map<int, Log_Call> calls; // by sequence number
    std::vector<std::string> files;
};

struct Log_Error {
    Log_Place place;
    std::string message;
};

// Reads the given files (in any order; CR LF or LF) into their sessions, by
// tag. Every line's time, tag, sequence number and kind are checked; the
// bodies only for the session `wanted` names (all when it is empty or not
// there). False with the first error.
bool Read_Log_Files(const std::vector<std::string> &paths, const std::string &wanted,
                    std::map<std::string, Log_Session> *sessions, Log_Error *error);

// Ready to replay: a header of a known format with every setting, and every
// call from the session's DUT_Open (1) on, each with its call line. False
// with what is missing.
bool Check_Complete(const Log_Session &session, std::string *missing);

// Texts of the log's grammar, for the replay's own checks.
bool Read_Log_Float(const std::string &word, float *value);

} // namespace dut_host

#endif
