// A station's trace log read back for the replay, through the log's one
// reader (tracelog/trace_read.h): the sessions the files hold, and one
// session's header and calls, a call at a time.
//
// Nothing is guessed: a line of the session that cannot be read exactly
// (cut, malformed, a format version not known here) spoils that session and
// is named by its file and line; the other sessions of the files replay.
#ifndef DUT_HOST_REPLAY_LOG_H
#define DUT_HOST_REPLAY_LOG_H

#include <stdint.h>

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

enum class Step_Kind { Device, Box, Unshown, Wait };

struct Log_Step {
    Step_Kind kind;
    Log_Place place;
    std::string rendered;   // Device: the call as the renderer wrote it
    WLM_PARSED_CALL device; // Device
    std::string caption;    // Box, Unshown
    std::string text;       // Box, Unshown
    long long ms = 0;       // Wait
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

// What the files say about one session, from one pass over them.
struct Session_Summary {
    std::string tag;
    std::string start;    // its first line's time
    int64_t start_ms = 0; // the same in UTC, for ordering
    std::string station;
    std::string serial; // the last one logged in it
    long calls = 0;     // call lines
    long device_failures = 0;
    bool header = false;  // a "session format" line
    bool closed = false;  // DUT_Close returned (its call line)
    bool spoiled = false; // a line of it cannot be read
    Log_Error spoiled_at; // the first such line
    long open_steps = 0;  // lines of its call 1 before that call's line
    struct Span {
        size_t file;
        long first, last; // its first and last line in the file
    };
    std::vector<Span> spans;
};

// The files oldest first, and the sessions they hold in the order of their
// first lines' times. Lines that name no session (another program's text, a
// fragment) are counted in `unattributed` with the first of them; such a
// line may have been one of any session under way around it, so it spoils
// each session with lines before and after it in its file.
struct Log_Index {
    std::vector<std::string> files;
    std::vector<Session_Summary> sessions;
    long unattributed = 0;
    Log_Error first_unattributed;
    std::vector<Log_Error> unreadable_files;
};
void Index_Sessions(const std::vector<std::string> &paths, Log_Index *index);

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

// The text of a float output as the log writes it.
bool Read_Log_Float(const std::string &word, float *value);

} // namespace dut_host

#endif
