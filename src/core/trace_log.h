// The trace log: when the settings file names one with LOG_FILE, every
// exported call, device call, trace text, box and wait is appended to that
// file as one line, from the DUT_Open that read the name until the next
// DUT_Open reads the settings again. Without it nothing here runs.
//
//   2026-12-24 10:15:02.137   wlmChannelSet(6) = 1 [0.02 ms]
//   2026-12-24 10:15:02.137   wait 400 ms
//   2026-12-24 10:15:02.537 DUT_Set_Channel(6) -> true [400.21 ms]
//
// Each line is written whole with one write to the file opened for
// appending, and the file is closed again at once, so nothing already
// logged waits in a buffer, and lines of two processes sharing the file
// never mix. A file that cannot be opened or written ends the log until the
// next DUT_Open; nothing else notices. When a line would take the file past
// 8 MiB it is renamed to the same name with ".1" appended (replacing an
// older one) and a new file is begun.
#ifndef TESSARON_TRACE_LOG_H
#define TESSARON_TRACE_LOG_H

#include <stddef.h>
#include <stdint.h>

enum {
    Log_Line_Size = 1024, // one line, line end and terminator included
    Log_Path_Size = 300,  // the log's path made absolute, terminator included
};

// --- The log's state ----------------------------------------------------------

// Everything the log keeps between calls.
struct LOG_STATE_STRUCT {
    bool On;                             // lines are being written
    char Path[Log_Path_Size];            // the log's file, made absolute
    char Rolled_Path[Log_Path_Size + 2]; // Path and ".1"
    uint64_t Rollover_Size;              // bytes past which the file is renamed; 0: 8 MiB
};
extern LOG_STATE_STRUCT Log_State;

// True while the trace log is written.
inline bool Log_Wanted() {
    return Log_State.On;
}

// DUT_Open's session: the log is written to `Path` (the settings file's
// LOG_FILE value, made absolute against the current folder) from here on, or
// not at all when `Path` is empty or the file cannot be opened.
void Log_Start(const char *Path);

// Test seam: the size in bytes past which the file is renamed (8 MiB unless
// set). 0 gives back the default.
void Log_Set_Rollover_Size(uint64_t Bytes);

// --- Lines ------------------------------------------------------------------

// A line being built: the local time first, then what the caller puts. Text
// that does not fit is cut, and the line ends in "...".
struct LOG_LINE {
    char Text[Log_Line_Size];
    size_t Length;
    bool Cut;
};

// Starts a line with the local time; `Indented` for an event within a call.
void Log_Line_Begin(LOG_LINE &Line, bool Indented);
void Log_Put(LOG_LINE &Line, const char *Text);
void Log_Put_Int(LOG_LINE &Line, int Value);
void Log_Put_Unsigned(LOG_LINE &Line, uint64_t Value);
// A float from its bits, without any floating-point instruction: rounded to
// six decimals, trailing zeros dropped but one ("54.0", "0.29"), or "nan",
// "inf", "-inf".
void Log_Put_Float(LOG_LINE &Line, uint32_t Bits);
// `Text` in double quotes, read up to its terminator and at most `Limit`
// bytes.
void Log_Put_Quoted(LOG_LINE &Line, const char *Text, size_t Limit);
// " [0.02 ms]": hundredths of a millisecond, rounded.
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

//   trace "DUT_Set_Channel": wlmChannelSet()\nchannel: 6
void Log_Trace(const char *Caption, const char *Text);
//   box "Error": Tessaron WLM API Error (wlmTxPacketStart)
void Log_Box(const char *Caption, const char *Text);
//   wait 400 ms
void Log_Wait(unsigned int Milliseconds);

#endif
