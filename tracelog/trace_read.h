// The one reader of the station log (docs/trace-log.md, formats 2 and 3).
// Every tool that reads a log reads it here: dut-host replay, dut-host
// report, the tests and the fuzz target.
//
// Three layers, each cheap enough for the one above:
// - Trace_Lines: the lines of one or several files, read in big blocks and
//   split with memchr; CR LF or LF; a last line without a line end is handed
//   out marked as cut, never the whole file refused.
// - Read_Trace_Head: a line's time, tag, call number and kind from its first
//   fields, and where its body begins, without reading the body.
// - one body reader per kind (session, call, device, box/unshown, wait, end),
//   each taking exactly what the plug-in writes and refusing everything else.
//
// Plain records, no exceptions. A refused line gives a Trace_Problem: the
// column where it goes wrong and what was expected there.
#ifndef TESSARON_TRACE_READ_H
#define TESSARON_TRACE_READ_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "wlm_parse.h"

namespace tracelog {

// The newest format this reader knows; every older one down to
// Oldest_Read_Format is read too.
enum { Newest_Read_Format = 3, Oldest_Read_Format = 2 };

// A line the plug-in writes is cut to this many characters before its line
// end, and then ends in "...".
enum { Longest_Written_Line = 1021 };

struct Trace_Problem {
    size_t column = 0;
    std::string message;
};

// ---------------------------------------------------------------- lines

struct Trace_Line {
    const char *text = nullptr; // without its line end; valid until the next line
    size_t length = 0;
    size_t file = 0;       // index into the paths given
    long number = 0;       // from 1 within its file
    bool unended = false;  // the file's last line, without a line end (cut off)
    bool too_long = false; // longer than the reader's block: text holds its start
};

// The lines of `paths`, one file after the other in the order given.
struct Trace_Lines {
    std::vector<std::string> paths;
    size_t file = 0;
    FILE *stream = nullptr;
    std::vector<char> block;
    size_t begin = 0, end = 0; // the bytes of `block` not handed out yet
    bool at_eof = false;
    long number = 0;
    bool skipping = false; // inside a line too long for the block
};

enum class Lines_Status { Line, Done, Unreadable_File };

// Begins reading `paths` (nothing is opened yet).
void Open_Trace_Lines(Trace_Lines *lines, const std::vector<std::string> &paths,
                      size_t block_size = 1 << 20);
// The next line. Unreadable_File when the next file cannot be opened or read
// (`*problem` says why and `line->file` which); the reader then goes on with
// the file after it. Done after the last line of the last file.
Lines_Status Next_Trace_Line(Trace_Lines *lines, Trace_Line *line, std::string *problem);
void Close_Trace_Lines(Trace_Lines *lines);

// The given log files oldest first: by the time of each file's first line
// (a rolled-over `.1` was begun before the file that replaced it), files
// that cannot be read or hold no line last, in the order given. The order
// of the rollover chain is what a session running over several files needs;
// the paths themselves are not trusted to name it.
std::vector<std::string> Oldest_First(const std::vector<std::string> &paths);

// ---------------------------------------------------------------- heads

enum class Trace_Kind { Session, Call, Device, Box, Unshown, Wait, End };
const char *Kind_Name(Trace_Kind kind);

struct Trace_Head {
    const char *time = nullptr; // Time_Length characters
    const char *tag = nullptr;
    size_t tag_length = 0;
    long seq = 0; // 0 for "-": a session line
    Trace_Kind kind = Trace_Kind::Session;
    const char *body = nullptr; // after the kind and its blank
    size_t body_length = 0;
};

enum { Time_Length = 29 }; // YYYY-MM-DDThh:mm:ss.mmm+hh:mm

// Reads the first four fields of a line. Refuses a line cut by the writer
// (ending in "..."), a time or tag not in their form, a session line with a
// number or another line without one, and an unknown kind. Nothing of the
// body is looked at.
bool Read_Trace_Head(const char *text, size_t length, Trace_Head *head, Trace_Problem *problem);

// The time as milliseconds since 1970-01-01 UTC (its offset applied), for
// ordering lines written in different zones. The time must be in its form.
int64_t Time_Utc_Ms(const char *time);

struct Trace_Tag {
    long pid = 0;
    uint32_t start = 0; // seconds since 1970, UTC
    long opens = 0;
};
bool Read_Trace_Tag(const char *tag, size_t length, Trace_Tag *parts);

// ---------------------------------------------------------------- values

// Integers as the log writes them: decimal, no leading zero, no "-0".
bool Read_Trace_Integer(const char *text, size_t length, long long low, long long high,
                        long long *value);
// Floats as the log writes them: the shortest digits that read back, plain
// from 1e-6 to below 1e21, otherwise with a two-digit exponent; nan, inf,
// -inf. Refuses "1.", "00.5", "1.0e+38", "0.50" and every other spelling.
bool Read_Trace_Float(const char *text, size_t length, float *value);
// " [M.HH ms]" at the very end of `length` bytes; the duration in hundredths
// of a millisecond, and the bytes before it.
bool Read_Trace_Duration(const char *text, size_t length, long long *hundredths, size_t *before);

// ---------------------------------------------------------------- session lines

enum class Session_Field { Format, File, Plugin, Host, Station, Device, Settings, Setting };

enum class Setting_Key {
    Debug,
    Tx_Delay,
    Rx_Delay,
    Channel_Settling_Delay,
    Unattended,
    Log_Serial,
    Log_Keep,
    Log_File
};
enum { Setting_Key_Count = 8 };
const char *Setting_Name(Setting_Key key);
// Whether a header of `format` has the key (LOG_SERIAL and LOG_KEEP came
// with format 3).
bool Setting_In_Format(Setting_Key key, int format);

enum class Settings_Source { Read, Created, Defaults };

struct Session_Line {
    Session_Field field = Session_Field::Format;
    int format = 0;                                 // Format
    bool first = false;                             // File: "first" (else "continued")
    std::string path;                               // Plugin, Host, Device, Settings: the file
    std::string version;                            // Plugin: the file version
    std::string info[3];                            // Plugin: DLL_Info's texts
    long long pid = 0;                              // Host
    std::string station;                            // Station
    bool simulator = false;                         // Device
    Settings_Source source = Settings_Source::Read; // Settings
    bool read_cut = false;                          // Settings: "read cut"
    Setting_Key key = Setting_Key::Debug;           // Setting
    bool flag = false;                              // Setting: DEBUG, UNATTENDED, LOG_SERIAL
    long long number = 0;                           // Setting: the delays, LOG_KEEP
    std::string text;                               // Setting: LOG_FILE
};
bool Read_Session_Line(const char *body, size_t length, Session_Line *line, Trace_Problem *problem);

// ---------------------------------------------------------------- call lines

enum class Value_Kind {
    Integer,
    Float,
    Boolean,
    Text,    // a quoted text
    Buf,     // buf: a text the plug-in did not read, or a buffer it wrote
    Address, // &Name: a pointer the call writes numbers through
    Null     // NULL
};

struct Trace_Value {
    Value_Kind kind = Value_Kind::Integer;
    long long integer = 0;
    float real = 0;
    bool flag = false;
    std::string text;  // Text: its bytes; Address: the name after '&'
    bool cut = false;  // Text: shown cut ("..." after it)
    size_t column = 0; // where it stands in the body
};

struct Trace_Output {
    std::string name;
    bool array = false;              // [a, b, ...]
    std::vector<Trace_Value> values; // Integer, Float or Text; one unless an array
    size_t column = 0;
};

struct Call_Line {
    std::string name;
    std::vector<Trace_Value> arguments;
    bool result = false;
    std::vector<Trace_Output> outputs; // only after a true result
    long long hundredths = 0;          // the call's duration
};
bool Read_Call_Line(const char *body, size_t length, Call_Line *line, Trace_Problem *problem);

// ---------------------------------------------------------------- the other kinds

struct Device_Line {
    WLM_PARSED_CALL call;
    size_t rendered_length = 0; // the rendered call: the body's first bytes
    long long hundredths = 0;
};
// A device call with a cut text reads (call.cut is set); whether it can be
// used is the caller's to say.
bool Read_Device_Line(const char *body, size_t length, Device_Line *line, Trace_Problem *problem);

struct Box_Line {
    std::string caption;
    std::string text;
};
// The body of a box or an unshown line: the two quoted texts.
bool Read_Box_Line(const char *body, size_t length, Box_Line *line, Trace_Problem *problem);

// "N ms"
bool Read_Wait_Line(const char *body, size_t length, long long *ms, Trace_Problem *problem);

struct End_Line {
    long long calls = 0;
    long long false_results = 0;
    long long failed = 0; // device lines whose status was not 1
    long long unshown = 0;
    long long hundredths = 0; // the session's duration
};
bool Read_End_Line(const char *body, size_t length, End_Line *line, Trace_Problem *problem);

} // namespace tracelog

#endif
