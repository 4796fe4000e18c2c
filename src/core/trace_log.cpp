#include "trace_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "log_header.h"

LOG_STATE_STRUCT Log_State;

namespace {

const uint64_t Default_Rollover_Size = 8u * 1024u * 1024u;

uint64_t Rollover_Size() {
    return Log_State.Rollover_Size != 0 ? Log_State.Rollover_Size : Default_Rollover_Size;
}

struct LOG_SESSION_STRUCT {
    char Tag[Log_Tag_Size]; // "PID.START.OPENS"
    size_t Tag_Length;
    uint64_t First_Open; // UTC seconds of the process's first DUT_Open; 0 before it
    unsigned int Opens;
    unsigned int Innermost; // the call under way whose steps are being logged
    LOG_TALLY_STRUCT Tally; // Calls: the numbers given so far
    uint64_t Open_Start;    // when the session's DUT_Open began
    bool Serial_Shown;      // LOG_SERIAL,TRUE at the session's DUT_Open
};
LOG_SESSION_STRUCT Session;

// The header's lines, as log_header.h gives their bodies.
void Write_Header(bool First) {
    for (size_t index = 0; index < Log_Header_Line_Count; ++index) {
        LOG_LINE line;
        Log_Line_Begin(line, Log_No_Call, Log_Kind_Session);
        Log_Header_Line(index, First, line);
        Log_Line_Write(line);
    }
}

// Ends the log until the next DUT_Open.
void Log_End() {
    if (Log_State.Open)
        Platform_Calls.Close_Write(Log_State.File);
    Log_State.Open = false;
    Log_State.On = false;
}

// Opens the file at the path and begins it with the header; the log ends
// when it cannot be opened.
void Begin_File(bool First) {
    uint64_t size = 0;
    Log_State.File = Platform_Calls.Open_Append(Log_State.Path, &size);
    if (Log_State.File == PLATFORM_WRITE_FILE::None) {
        Log_End();
        return;
    }
    Log_State.Open = true;
    Log_State.Header_Under_Way = true;
    Write_Header(First);
    Log_State.Header_Under_Way = false;
}

// The file at the path is no longer the open one: the open one is let go
// and the path's begun again.
void Begin_Again() {
    Platform_Calls.Close_Write(Log_State.File);
    Log_State.Open = false;
    Begin_File(false);
}

// The line would take the file past its size: unless another process has
// rolled it over already, the file becomes the ".1" file; either way the
// lines go on in a new file at the path. The lock keeps two processes from
// both renaming (the second would roll the first one's new file away).
void Roll_Over() {
    PLATFORM_LOCK lock = Platform_Calls.Lock(Log_State.File);
    bool renamed = true;
    if (Platform_Calls.Same_File(Log_State.File, Log_State.Path))
        renamed = Platform_Calls.Rename_Replacing(Log_State.Path, Log_State.Rolled_Path);
    Platform_Calls.Unlock(lock);
    // A file that cannot be renamed would grow without bound: the log ends.
    if (!renamed) {
        Log_End();
        return;
    }
    Begin_Again();
}

// A box's line: `kind "caption" "text"`.
void Log_Captioned(LOG_KIND Kind, const char *Caption, const char *Text) {
    LOG_LINE line;
    Log_Step_Begin(line, Kind);
    Log_Put_Captioned(line, Caption, Text);
    Log_Line_Write(line);
}

} // namespace

void Log_Start(const SETTINGS_LOADED_STRUCT &Loaded, uint64_t Open_Start) {
    Log_End();
    ++Session.Opens;
    const char *path = Loaded.Log_File;
    if (path[0] == '\0')
        return;
    if (Session.First_Open == 0) {
        LOCAL_TIME_STRUCT now;
        Platform_Calls.Local_Time(&now);
        Session.First_Open = now.Utc_Seconds;
    }
    Session.Tag_Length = Log_Tag_Text(Session.Tag, Platform_Calls.Process_Id(),
                                      (uint32_t)Session.First_Open, Session.Opens);
    Session.Innermost = Log_No_Call;
    Session.Tally = LOG_TALLY_STRUCT{};
    Session.Open_Start = Open_Start;
    Session.Serial_Shown = Loaded.Log_Serial;

    if (!Platform_Calls.Full_Path(path, Log_State.Path, sizeof Log_State.Path))
        return;
    size_t path_length = strlen(Log_State.Path);
    memcpy(Log_State.Rolled_Path, Log_State.Path, path_length);
    memcpy(Log_State.Rolled_Path + path_length, ".1", 3);
    Log_Header_Keep(Loaded);
    Log_State.On = true;
    Begin_File(true);
}

bool Log_Serial_Wanted() {
    return Log_Wanted() && Session.Serial_Shown;
}

void Log_Set_Rollover_Size(uint64_t Bytes) {
    Log_State.Rollover_Size = Bytes;
}

unsigned int Log_Number_Call(unsigned int *Outer) {
    if (!Platform_Calls.Same_File(Log_State.File, Log_State.Path))
        Begin_Again();
    *Outer = Session.Innermost;
    Session.Innermost = ++Session.Tally.Calls;
    return Session.Innermost;
}

void Log_Call_Returned(unsigned int Outer) {
    Session.Innermost = Outer;
}

void Log_Line_Begin(LOG_LINE &Line, unsigned int Call, LOG_KIND Kind) {
    LOCAL_TIME_STRUCT now;
    Platform_Calls.Local_Time(&now);
    const LOG_TIME_STRUCT time = {now.Year,   now.Month,  now.Day,         now.Hour,
                                  now.Minute, now.Second, now.Millisecond, now.Offset_Minutes};
    Log_Line_Head(Line, time, Session.Tag, Session.Tag_Length, Call, Kind);
}

void Log_Step_Begin(LOG_LINE &Line, LOG_KIND Kind) {
    Log_Line_Begin(Line, Session.Innermost, Kind);
}

void Log_Line_Write(LOG_LINE &Line) {
    if (!Log_Wanted())
        return;
    Log_Line_Finish(Line, Platform_Line_End);

    uint64_t size = 0;
    if (!Platform_Calls.File_Size(Log_State.File, &size)) {
        Log_End();
        return;
    }
    if (!Log_State.Header_Under_Way && size > 0 && size + Line.Length > Rollover_Size()) {
        Roll_Over();
        if (!Log_Wanted())
            return;
    }
    if (!Platform_Calls.Write(Log_State.File, Line.Text, Line.Length))
        Log_End();
}

void Log_Box(const char *Caption, const char *Text) {
    Log_Captioned(Log_Kind_Box, Caption, Text);
}

void Log_Unshown(const char *Caption, const char *Text) {
    ++Session.Tally.Unshown;
    Log_Captioned(Log_Kind_Unshown, Caption, Text);
}

void Log_Wait(unsigned int Milliseconds) {
    LOG_LINE line;
    Log_Step_Begin(line, Log_Kind_Wait);
    Log_Put_Wait(line, Milliseconds);
    Log_Line_Write(line);
}

void Log_Count_Result(bool Result) {
    if (!Result)
        ++Session.Tally.False_Results;
}

void Log_Count_Device_Status(int Status) {
    if (Status != 1)
        ++Session.Tally.Device_Failures;
}

void Log_Session_End(unsigned int Call) {
    LOG_LINE line;
    Log_Line_Begin(line, Call, Log_Kind_End);
    Log_Put_End(line, Session.Tally, Platform_Calls.Microseconds() - Session.Open_Start);
    Log_Line_Write(line);
}
