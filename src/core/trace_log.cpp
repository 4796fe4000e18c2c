#include "trace_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "log_header.h"

LOG_STATE_STRUCT Log_State;

namespace {

struct LOG_SESSION_STRUCT {
    char Tag[Log_Tag_Size]; // "PID.START.OPENS"
    size_t Tag_Length;
    uint64_t First_Open; // UTC seconds of the process's first DUT_Open; 0 before it
    unsigned int Opens;
    LOG_CALL_ID Innermost;  // the call under way whose steps are being logged
    LOG_TALLY_STRUCT Tally; // Calls: the numbers given so far in the latest session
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
    Log_File_Close();
    Log_State.On = false;
}

// A box's line: `kind "caption" "text"`.
void Log_Captioned(LOG_KIND Kind, const char *Caption, const char *Text) {
    LOG_LINE line;
    Log_Step_Begin(line, Kind);
    Log_Put_Captioned(line, Caption, Text);
    Log_Line_Write(line);
}

} // namespace

void Log_File_Begun() {
    Write_Header(false);
}

void Log_Start(const SETTINGS_LOADED_STRUCT &Loaded, uint64_t Open_Start) {
    Log_End();
    // Every DUT_Open counts, logged or not, and the first one gives the
    // start field of every tag of the process.
    ++Session.Opens;
    if (Session.First_Open == 0) {
        LOCAL_TIME_STRUCT now;
        Platform_Calls.Local_Time(&now);
        Session.First_Open = now.Utc_Seconds;
    }
    const char *path = Loaded.Log_File;
    if (path[0] == '\0')
        return;
    Session.Tag_Length = Log_Tag_Text(Session.Tag, Platform_Calls.Process_Id(),
                                      (uint32_t)Session.First_Open, Session.Opens);
    // A call under way (this DUT_Open made from inside one of its boxes)
    // keeps its own session for its later lines.
    if (Session.Innermost.Number == Log_No_Call)
        Session.Innermost = LOG_CALL_ID{Session.Opens, Log_No_Call};
    Session.Tally = LOG_TALLY_STRUCT{};
    Session.Open_Start = Open_Start;
    Session.Serial_Shown = Loaded.Log_Serial;

    char full[Log_Path_Size];
    if (!Platform_Calls.Full_Path(path, full, sizeof full) || !Log_File_Open(full, Loaded.Log_Keep))
        return;
    Log_Header_Keep(Loaded);
    Log_State.On = true;
    Log_File_State.Header_Under_Way = true;
    Write_Header(true);
    Log_File_State.Header_Under_Way = false;
}

bool Log_Serial_Wanted() {
    return Log_Wanted() && Session.Serial_Shown;
}

LOG_CALL_ID Log_Number_Call(LOG_CALL_ID *Outer) {
    Log_File_Call_Begins();
    *Outer = Session.Innermost;
    Session.Innermost = LOG_CALL_ID{Session.Opens, ++Session.Tally.Calls};
    return Session.Innermost;
}

void Log_Call_Returned(LOG_CALL_ID Outer) {
    Session.Innermost = Outer;
}

void Log_Call_Line_Begin(LOG_LINE &Line, LOG_CALL_ID Call, LOG_KIND Kind) {
    LOCAL_TIME_STRUCT now;
    Platform_Calls.Local_Time(&now);
    const LOG_TIME_STRUCT time = {now.Year,   now.Month,  now.Day,         now.Hour,
                                  now.Minute, now.Second, now.Millisecond, now.Offset_Minutes};
    if (Call.Session == Session.Opens) {
        Log_Line_Head(Line, time, Session.Tag, Session.Tag_Length, Call.Number, Kind);
        return;
    }
    // A call of an earlier session, made before a DUT_Open called from
    // inside one of its boxes.
    char tag[Log_Tag_Size];
    size_t length =
        Log_Tag_Text(tag, Platform_Calls.Process_Id(), (uint32_t)Session.First_Open, Call.Session);
    Log_Line_Head(Line, time, tag, length, Call.Number, Kind);
}

void Log_Line_Begin(LOG_LINE &Line, unsigned int Call, LOG_KIND Kind) {
    Log_Call_Line_Begin(Line, LOG_CALL_ID{Session.Opens, Call}, Kind);
}

void Log_Step_Begin(LOG_LINE &Line, LOG_KIND Kind) {
    Log_Call_Line_Begin(Line, Session.Innermost, Kind);
}

void Log_Line_Write(LOG_LINE &Line) {
    if (!Log_Wanted())
        return;
    Log_Line_Finish(Line, Platform_Line_End);
    Log_File_Write_Line(Line.Text, Line.Length);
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
