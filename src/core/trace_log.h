// The trace log: when the settings file names one with LOG_FILE, every
// exported call, device call, box and wait is appended to that file as one
// line, from the DUT_Open that read the name until the next DUT_Open.
// docs/trace-log.md gives the lines' grammar:
//
//   2026-12-25T10:15:02.137+01:00 4242.6770a1b3.1 2 device wlmChannelSet(6) = 1 [0.02 ms]
//   2026-12-25T10:15:02.137+01:00 4242.6770a1b3.1 2 wait 400 ms
//   2026-12-25T10:15:02.537+01:00 4242.6770a1b3.1 2 call DUT_Set_Channel(6) -> true [400.21 ms]
//
// Here the lines are built; log_file.h keeps the file they go to (its
// checks, rollover and lock). A file that cannot be opened at DUT_Open
// leaves the session without a log; nothing else notices. Without LOG_FILE
// nothing here runs but the count of DUT_Opens.
#ifndef TESSARON_TRACE_LOG_H
#define TESSARON_TRACE_LOG_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "log_file.h"
#include "settings.h"

enum {
    Log_Line_Size = 1024,  // one line, line end and terminator included
    Log_Line_Limit = 1021, // characters of a line before its end; longer lines are cut
};

// --- The log's state ----------------------------------------------------------

// Whether the log runs; zero-filled at load.
struct LOG_STATE_STRUCT {
    bool On; // lines are being written
};
extern LOG_STATE_STRUCT Log_State;

// True while the trace log is written.
inline bool Log_Wanted() {
    return Log_State.On;
}

// --- Starting ---------------------------------------------------------------

// At every DUT_Open, once its settings are in force: the log that ran ends,
// and when `Path` (the settings file's LOG_FILE value, relative to the
// current folder) is not empty, a new session begins in that file with its
// header, which says where the settings came from (`Source`) and whether
// the unattended mode is on; the file's rollover keeps `Keep` numbered
// files (LOG_KEEP). Log_Wanted tells whether it runs.
void Log_Start(const char *Path, SETTINGS_SOURCE Source, bool Unattended, unsigned int Keep);

// --- Calls under way ----------------------------------------------------------

// Call number of the session's own lines ("-").
const unsigned int Log_No_Call = 0;

// An exported call of the process: the session it was made in (the count of
// DUT_Opens that began it) and its number there. A call keeps both for its
// lines, whatever DUT_Opens are made from inside its boxes.
struct LOG_CALL_ID {
    unsigned int Session;
    unsigned int Number;
};

// An exported call begins with the log on: the file is checked (and begun
// again when it was moved or deleted, log_file.h), and the call gets the
// session's next number, which the lines of its steps carry until it ends or
// another call begins inside it. *Outer is set to the call under way (number
// Log_No_Call when none).
LOG_CALL_ID Log_Number_Call(LOG_CALL_ID *Outer);
// It returns: the call it was made in is the innermost again.
void Log_Call_Returned(LOG_CALL_ID Outer);

// --- Lines ------------------------------------------------------------------

// A line being built: time, session tag and call number first, then what the
// caller puts. Text past the line's limit is cut, and the line ends in "...".
struct LOG_LINE {
    char Text[Log_Line_Size];
    size_t Length;
    bool Cut;
};

// Starts a line of the call numbered `Call` in the latest session: time, tag,
// number, then `Kind` and a blank.
void Log_Line_Begin(LOG_LINE &Line, unsigned int Call, const char *Kind);
// The same for a call of any session of the process.
void Log_Call_Line_Begin(LOG_LINE &Line, LOG_CALL_ID Call, const char *Kind);
// The same for a step of the innermost call under way.
void Log_Step_Begin(LOG_LINE &Line, const char *Kind);
void Log_Put(LOG_LINE &Line, const char *Text);
void Log_Put_Int(LOG_LINE &Line, int Value);
void Log_Put_Unsigned(LOG_LINE &Line, uint64_t Value);
// A float from its bits, without any floating-point instruction: the
// shortest digits that read back to the same bits (float_text.h).
void Log_Put_Float(LOG_LINE &Line, uint32_t Bits);
// `Text` in double quotes, read up to its terminator and at most `Limit`
// bytes.
void Log_Put_Quoted(LOG_LINE &Line, const char *Text, size_t Limit);
// The Limit of a text read up to its terminator, however long.
const size_t Log_Whole_Text = (size_t)-1;
// " [0.02 ms]": hundredths of a millisecond, rounded half up.
void Log_Put_Duration(LOG_LINE &Line, uint64_t Microseconds);
// For a renderer that writes in place: at most Log_Room characters and a
// terminator go to line.Text + line.Length; Log_Took takes the length of the
// whole text it meant to write (snprintf's answer) and marks the line cut
// when that did not fit.
size_t Log_Room(const LOG_LINE &Line);
void Log_Took(LOG_LINE &Line, size_t Whole);
// Ends the line and appends it to the file.
void Log_Line_Write(LOG_LINE &Line);

// --- Events within a call ---------------------------------------------------

//   box "Error" "Tessaron WLM API Error (wlmTxPacketStart)"
void Log_Box(const char *Caption, const char *Text);
//   unshown "Error" "Tessaron WLM API Error (wlmTxPacketStart)"
void Log_Unshown(const char *Caption, const char *Text);
//   wait 400 ms
void Log_Wait(unsigned int Milliseconds);

#endif
