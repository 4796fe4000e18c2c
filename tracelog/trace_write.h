// The station log's one writer: every line of the log is built here, from
// its head (time, session tag, call number, kind) to its line end, so that
// the grammar of docs/trace-log.md is written in one place. Device calls'
// bodies come from wlm/wlm_render.h, written in place through Log_Room and
// Log_Took. A line lives on its caller's stack: no heap, no formatting
// calls, no floating-point instruction; what a line would take past its
// limit is cut and the line ends in the cut mark.
//
//   2026-12-25T10:15:02.137+01:00 4242.6770a1b3.1 2 wait 400 ms
//
// Nothing here knows files, settings or the plug-in's state: the caller
// hands over the time, the tag and the values, and writes the finished line.
#ifndef TESSARON_TRACE_WRITE_H
#define TESSARON_TRACE_WRITE_H

#include <stddef.h>
#include <stdint.h>

enum {
    Log_Line_Size = 1024,  // one line, line end and terminator included
    Log_Line_Limit = 1021, // characters of a line before its end; longer lines are cut
    Log_Serial_Limit = 64, // bytes of a serial number read at most
};

// The version the `session format` line gives.
#define LOG_FORMAT_VERSION "3"

// A line being built. Text past the line's limit is cut, and the line ends
// in "...".
struct LOG_LINE {
    char Text[Log_Line_Size];
    size_t Length;
    bool Cut;
};

// The local time a line is written at, with its offset from UTC.
struct LOG_TIME_STRUCT {
    unsigned int Year, Month, Day, Hour, Minute, Second, Millisecond;
    int Offset_Minutes;
};

// The kinds of line.
enum LOG_KIND {
    Log_Kind_Session,
    Log_Kind_Call,
    Log_Kind_Device,
    Log_Kind_Box,
    Log_Kind_Unshown,
    Log_Kind_Wait,
    Log_Kind_End,
};

// Call number of the session's own lines ("-").
const unsigned int Log_No_Call = 0;

// Begins a line: "TIME TAG SEQ KIND ", `Tag` being the session's
// "PID.START.OPENS" (Log_Tag_Text) and `Call` its call number.
void Log_Line_Head(LOG_LINE &Line, const LOG_TIME_STRUCT &Time, const char *Tag, size_t Tag_Length,
                   unsigned int Call, LOG_KIND Kind);

// The session's tag into `Tag` (Log_Tag_Size bytes): the process id, the UTC
// seconds of its first DUT_Open in eight hexadecimal digits, the number of
// the DUT_Open; returns its length.
enum { Log_Tag_Size = 40 };
size_t Log_Tag_Text(char *Tag, unsigned int Process_Id, uint32_t First_Open, unsigned int Opens);

// --- Pieces of a body -------------------------------------------------------

void Log_Put(LOG_LINE &Line, const char *Text);
void Log_Put_Int(LOG_LINE &Line, int64_t Value);
void Log_Put_Unsigned(LOG_LINE &Line, uint64_t Value);
void Log_Put_Bool(LOG_LINE &Line, bool Value);
// A float from its bits: the shortest digits that read back to the same bits.
void Log_Put_Float(LOG_LINE &Line, uint32_t Bits);
// `Text` in double quotes, read up to its terminator and at most `Limit`
// bytes.
void Log_Put_Quoted(LOG_LINE &Line, const char *Text, size_t Limit);
// The Limit of a text read up to its terminator, however long.
const size_t Log_Whole_Text = (size_t)-1;
// A host's serial number: NULL for a null pointer, else quoted, read up to
// its terminator and never past its Log_Serial_Limit-th byte; a text with no
// terminator in those bytes is shown as far as read and marked cut as a
// device call's text is ("..." after the closing quote).
void Log_Put_Serial(LOG_LINE &Line, const char *Text);
// " [0.02 ms]": hundredths of a millisecond, rounded half up.
void Log_Put_Duration(LOG_LINE &Line, uint64_t Microseconds);
// For a renderer that writes in place: at most Log_Room characters and a
// terminator go to Line.Text + Line.Length; Log_Took takes the length of the
// whole text it meant to write (snprintf's answer) and marks the line cut
// when that did not fit.
size_t Log_Room(const LOG_LINE &Line);
void Log_Took(LOG_LINE &Line, size_t Whole);

// --- Bodies of the session's lines (kind "session") --------------------------

void Log_Put_Format(LOG_LINE &Line);
void Log_Put_File(LOG_LINE &Line, bool First);
void Log_Put_Plugin(LOG_LINE &Line, const char *Path, const char *Version, const char *Desc,
                    const char *Part_Number, const char *Version_Number);
void Log_Put_Host(LOG_LINE &Line, const char *Path, unsigned int Process_Id);
void Log_Put_Station(LOG_LINE &Line, const char *Name);
void Log_Put_Device(LOG_LINE &Line, const char *Path, bool Simulator);
// Where the settings came from.
enum LOG_SETTINGS_SOURCE { Log_Settings_Read, Log_Settings_Created, Log_Settings_Defaults };
// `Cut`: a file read went on past the bytes read ("read cut").
void Log_Put_Settings(LOG_LINE &Line, const char *Path, LOG_SETTINGS_SOURCE Source, bool Cut);
// "setting KEY value"
void Log_Put_Setting_Flag(LOG_LINE &Line, const char *Key, bool Value);
void Log_Put_Setting_Number(LOG_LINE &Line, const char *Key, int64_t Value);
void Log_Put_Setting_Text(LOG_LINE &Line, const char *Key, const char *Value);

// --- Bodies of the other kinds ----------------------------------------------

// call: "NAME(" then the arguments, each after Log_Put_Next_Argument but the
// first, then Log_Put_Result, then each output after Log_Put_Output_Name,
// then the duration.
void Log_Put_Call_Name(LOG_LINE &Line, const char *Name);
void Log_Put_Next_Argument(LOG_LINE &Line);
void Log_Put_Result(LOG_LINE &Line, bool Result);
void Log_Put_Output_Name(LOG_LINE &Line, const char *Name, size_t Length);
// An argument the call writes through: "&Name" (numbers), "buf" (a text;
// also a text the call never reads).
void Log_Put_Pointer(LOG_LINE &Line, const char *Name, size_t Length);
void Log_Put_Unread(LOG_LINE &Line);
// An output of `Count` integers: "250", or "[0, 1]" for more than one.
void Log_Put_Ints(LOG_LINE &Line, const int *Values, size_t Count);
// box and unshown: the caption and the text, quoted.
void Log_Put_Captioned(LOG_LINE &Line, const char *Caption, const char *Text);
// wait: "400 ms"
void Log_Put_Wait(LOG_LINE &Line, unsigned int Milliseconds);

// What a session did, tallied for its end line.
struct LOG_TALLY_STRUCT {
    unsigned int Calls;           // exported calls
    unsigned int False_Results;   // of them with a false result
    unsigned int Device_Failures; // device calls whose status was not 1
    unsigned int Unshown;         // boxes the unattended mode kept off the screen
};
// end: "calls C false F failed D unshown U [M.HH ms]"
void Log_Put_End(LOG_LINE &Line, const LOG_TALLY_STRUCT &Tally, uint64_t Microseconds);

// Ends the line: the cut mark when cut, then `Line_End`; the line is then
// Line.Text's first Line.Length bytes.
void Log_Line_Finish(LOG_LINE &Line, const char *Line_End);

#endif
