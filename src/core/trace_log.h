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
// The file stays open between lines, and each line is handed to the system
// with one write before the plug-in goes on, so that a host that dies loses
// nothing already logged. Each exported call first checks that the path
// still names the open file; a file moved or deleted is begun again at the
// path, with the session header. When a line would take the file past 8 MiB
// it is renamed to the same name with ".1" appended (replacing an older one)
// and a new file is begun with the header; a file another process has
// already rolled over is simply opened again. A file that cannot be opened or
// written ends the log until the next DUT_Open; nothing else notices. Without
// LOG_FILE nothing here runs but the count of DUT_Opens.
#ifndef TESSARON_TRACE_LOG_H
#define TESSARON_TRACE_LOG_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "settings.h"
#include "trace_write.h"

enum {
    Log_Path_Size = 300, // the log's path made absolute, terminator included
};

// --- The log's state ----------------------------------------------------------

// Everything the log keeps between calls about its file; zero-filled at load.
struct LOG_STATE_STRUCT {
    bool On;                             // lines are being written
    bool Open;                           // File is open
    bool Header_Under_Way;               // the header's lines never roll the file over
    PLATFORM_WRITE_FILE File;            // the log's file, kept open between lines
    char Path[Log_Path_Size];            // its path, made absolute
    char Rolled_Path[Log_Path_Size + 2]; // Path and ".1"
    uint64_t Rollover_Size;              // bytes past which the file is renamed; 0: 8 MiB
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
// from. `Open_Start` (Platform_Calls.Microseconds) is when the DUT_Open
// began: the session's duration counts from there. Log_Wanted tells whether
// it runs.
void Log_Start(const SETTINGS_LOADED_STRUCT &Loaded, uint64_t Open_Start);

// True while the session's log is written and LOG_SERIAL,TRUE was in force
// at its DUT_Open: DUT_Set_Serial_Number's text is read for its line.
bool Log_Serial_Wanted();

// Test seam: the size in bytes past which the file is renamed (8 MiB unless
// set). 0 gives back the default.
void Log_Set_Rollover_Size(uint64_t Bytes);

// --- Calls under way ----------------------------------------------------------

// An exported call begins with the log on: the file is checked (and begun
// again when it was moved or deleted), and the call gets the session's next
// number, which the lines of its steps carry until it ends or another call
// begins inside it. *Outer is set to the number of the call under way
// (Log_No_Call when none).
unsigned int Log_Number_Call(unsigned int *Outer);
// It returns: the call it was made in is the innermost again.
void Log_Call_Returned(unsigned int Outer);

// --- Lines ------------------------------------------------------------------

// Starts a line of the call numbered `Call`: time, tag, number, then `Kind`
// and a blank; its body is put with trace_write.h's pieces.
void Log_Line_Begin(LOG_LINE &Line, unsigned int Call, LOG_KIND Kind);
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

// An exported call returned with `Result`.
void Log_Count_Result(bool Result);
// A device call returned `Status` (1 is success).
void Log_Count_Device_Status(int Status);
//   end calls 9 false 1 failed 1 unshown 0 [400.21 ms]
// DUT_Close's, as call `Call`, before its own line: the session's tally so
// far and its time since its DUT_Open began.
void Log_Session_End(unsigned int Call);

#endif
