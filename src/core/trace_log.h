// The trace log: when the settings file names one with LOG_FILE, every
// exported call, device call, box and wait is appended to that file as one
// line, from the DUT_Open that read the name until the next DUT_Open, and
// DUT_Close ends the session with its tally. The lines are built by the
// log's one writer (tracelog/trace_write.h); docs/trace-log.md gives their
// grammar:
//
//   2026-12-25T10:15:02.137+01:00 4242.6770a1b3.1 2 device wlmChannelSet(6) = 1 [0.02 ms]
//   2026-12-25T10:15:02.137+01:00 4242.6770a1b3.1 2 wait 400 ms
//   2026-12-25T10:15:02.537+01:00 4242.6770a1b3.1 2 call DUT_Set_Channel(6) -> true [400.21 ms]
//
// Here a session's lines are begun and handed on; log_file.h keeps the file
// they go to (its checks, rollover and lock). A file that cannot be opened at DUT_Open
// leaves the session without a log; nothing else notices. Without LOG_FILE
// nothing here runs but the count of DUT_Opens.
#ifndef TESSARON_TRACE_LOG_H
#define TESSARON_TRACE_LOG_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "log_file.h"
#include "settings.h"
#include "trace_write.h"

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
// and when `Loaded.Log_File` (the settings file's LOG_FILE value, relative
// to the current folder) is not empty, a new session begins in that file
// with its header, which gives the values in force and where they came
// from, LOG_KEEP the numbered files its rollover keeps. `Open_Start` (Platform_Calls.Microseconds)
// is when the DUT_Open began: the session's duration counts from there. Log_Wanted tells whether it
// runs.
void Log_Start(const SETTINGS_LOADED_STRUCT &Loaded, uint64_t Open_Start);

// True while the session's log is written and LOG_SERIAL,TRUE was in force
// at its DUT_Open: DUT_Set_Serial_Number's text is read for its line.
bool Log_Serial_Wanted();

// --- Calls under way ----------------------------------------------------------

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

// Starts a line of the call numbered `Call`: time, tag, number, then `Kind`
// and a blank; its body is put with trace_write.h's pieces.
void Log_Line_Begin(LOG_LINE &Line, unsigned int Call, LOG_KIND Kind);
// The same for a call of any session of the process.
void Log_Call_Line_Begin(LOG_LINE &Line, LOG_CALL_ID Call, LOG_KIND Kind);
// The same for a step of the innermost call under way.
void Log_Step_Begin(LOG_LINE &Line, LOG_KIND Kind);
// Ends the line and appends it to the file.
void Log_Line_Write(LOG_LINE &Line);

// --- Events within a call ---------------------------------------------------

//   box "Error" "Tessaron WLM API Error (wlmTxPacketStart)"
void Log_Box(const char *Caption, const char *Text);
//   unshown "Error" "Tessaron WLM API Error (wlmTxPacketStart)"
void Log_Unshown(const char *Caption, const char *Text);
//   wait 400 ms
void Log_Wait(unsigned int Milliseconds);

// --- The session's tally ----------------------------------------------------

// Each count goes to the session of the call it belongs to, also after a
// DUT_Open made from one of that call's boxes has begun another.

// The exported call `Call` returned with `Result`.
void Log_Count_Result(LOG_CALL_ID Call, bool Result);
// A device call of the innermost call under way returned `Status` (1 is
// success).
void Log_Count_Device_Status(int Status);
//   end calls 9 false 1 failed 1 unshown 0 [400.21 ms]
// DUT_Close's, as call `Call`, before its own line: the tally so far of the
// call's session and its time since its DUT_Open began. Nothing when that
// session is too many DUT_Opens back to be kept.
void Log_Session_End(LOG_CALL_ID Call);

#endif
