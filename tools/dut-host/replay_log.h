// A station's trace log as the replay reads it back, through the log's one
// reader (tracelog/trace_read.h): where a line stands, and what a session's
// header and calls hold once read (replay_index.h lists the sessions the
// files hold, replay_session.h reads one of them).
//
// Nothing is guessed: a line of the session that cannot be read exactly
// (cut, malformed, a format version not known here) spoils that session and
// is named by its file and line; the other sessions of the files replay.
#ifndef DUT_HOST_REPLAY_LOG_H
#define DUT_HOST_REPLAY_LOG_H

#include <map>
#include <string>
#include <vector>

#include "function_table.h"
#include "plan_parse.h"
#include "trace_read.h"
#include "wlm_parse.h"

namespace dut_host {

// Where a line stands, and the line itself (without its line end).
struct Log_Place {
    std::string file;
    long number = 0;
    std::string text;
};
// "station.log:17"
std::string Place_Text(const Log_Place &place);

enum class Step_Kind { Device, Box, Unshown, Wait, End };

struct Log_Step {
    Step_Kind kind;
    Log_Place place;
    std::string rendered;   // Device: the call as the renderer wrote it
    WLM_PARSED_CALL device; // Device
    std::string caption;    // Box, Unshown
    std::string text;       // Box, Unshown
    long long ms = 0;       // Wait
    tracelog::End_Line end; // End: the session's tally at DUT_Close
};

// One output of a call's line: Name=value.
struct Log_Output {
    int param;
    std::vector<long long> ints; // Int_Out, one per element
    std::vector<float> reals;    // Float_Out, one per element
    std::string text;            // Text_Inout
};

struct Log_Call {
    long seq = 0;
    bool returned = false; // its call line was read
    Log_Place place;       // the call line
    const Function_Info *function = nullptr;
    Plan_Value values[Max_Params];
    bool unread[Max_Params] = {};   // an input logged as buf or NULL: not known, not compared
    std::vector<std::string> shown; // each argument as written
    bool result = false;
    std::vector<Log_Output> outputs;
    std::vector<Log_Step> steps; // in the order they happened
};

// The session's header, as its first file has it.
struct Log_Header {
    std::string tag;
    int format = 0;
    bool opened = false;                         // its "session file first" line was read
    std::map<std::string, std::string> settings; // key -> value as written
    std::vector<std::string> lines;              // the header lines' bodies
    std::string plugin_version;
    std::string device_path;
    bool simulator = false;
    std::string station;
    std::vector<std::string> files; // the files holding its lines, oldest first
};

struct Log_Error {
    Log_Place place;
    std::string message;
    // The line is out of the order the calls ran in (a call line moved
    // before the line of a call still under way): the station did not do
    // what the desk would, so the replay names it as a divergence.
    bool out_of_order = false;
};

// The text of a float output as the log writes it.
bool Read_Log_Float(const std::string &word, float *value);

// The line's place: its file, number and text.
Log_Place Place_Of(const std::string &file, const tracelog::Trace_Line &line);
// The session a line names, even when the rest of it cannot be read (a line
// cut by the plug-in, a fragment a full disk left): its time and tag are in
// their form.
bool Tag_Of_Line(const tracelog::Trace_Line &line, std::string *tag);
// Why a line whose head reads cannot be used, or "" when it can.
std::string Unusable(const tracelog::Trace_Line &line);

// Sets `*error` and gives false, for `return Fail(...)`.
bool Fail(Log_Error *error, const Log_Place &place, const std::string &message);
bool Fail_At(Log_Error *error, const Log_Place &place, const tracelog::Trace_Problem &problem);

} // namespace dut_host

#endif
