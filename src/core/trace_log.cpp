#include "trace_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "log_header.h"

LOG_STATE_STRUCT Log_State;

namespace {

// A logged session's tally for its end line. A call under way keeps counting
// into its own session after a DUT_Open made from one of its boxes has begun
// another, and a DUT_Close ending that way ends its own session.
struct LOG_COUNTS_STRUCT {
    unsigned int Session;   // the count of DUT_Opens that began it
    LOG_TALLY_STRUCT Tally; // Calls: the numbers given so far in the session
    uint64_t Open_Start;    // when its DUT_Open began
};
enum {
    // The latest sessions whose tallies are kept, each at its number modulo
    // this: enough for DUT_Opens made from boxes of calls three deep.
    Log_Counts_Kept = 4,
};

struct LOG_SESSION_STRUCT {
    char Tag[Log_Tag_Size]; // "PID.START.OPENS"
    size_t Tag_Length;
    uint64_t First_Open; // UTC seconds of the process's first DUT_Open; 0 before it
    unsigned int Opens;
    LOG_CALL_ID Innermost; // the call under way whose steps are being logged
    LOG_COUNTS_STRUCT Counts[Log_Counts_Kept];
    bool Serial_Shown; // LOG_SERIAL,TRUE at the session's DUT_Open
};
LOG_SESSION_STRUCT Session;

// The tally of the session numbered `Number`, or null once a later session
// has taken its place.
LOG_COUNTS_STRUCT *Counts_Of(unsigned int Number) {
    LOG_COUNTS_STRUCT &counts = Session.Counts[Number % Log_Counts_Kept];
    return counts.Session == Number ? &counts : nullptr;
}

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
    Session.Counts[Session.Opens % Log_Counts_Kept] =
        LOG_COUNTS_STRUCT{Session.Opens, LOG_TALLY_STRUCT{}, Open_Start};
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
    // The log runs: Log_Start has given the latest session its tally.
    LOG_TALLY_STRUCT &tally = Session.Counts[Session.Opens % Log_Counts_Kept].Tally;
    Session.Innermost = LOG_CALL_ID{Session.Opens, ++tally.Calls};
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
    if (LOG_COUNTS_STRUCT *counts = Counts_Of(Session.Innermost.Session))
        ++counts->Tally.Unshown;
    Log_Captioned(Log_Kind_Unshown, Caption, Text);
}

void Log_Wait(unsigned int Milliseconds) {
    LOG_LINE line;
    Log_Step_Begin(line, Log_Kind_Wait);
    Log_Put_Wait(line, Milliseconds);
    Log_Line_Write(line);
}

void Log_Count_Result(LOG_CALL_ID Call, bool Result) {
    LOG_COUNTS_STRUCT *counts = Counts_Of(Call.Session);
    if (!Result && counts != nullptr)
        ++counts->Tally.False_Results;
}

void Log_Count_Device_Status(int Status) {
    LOG_COUNTS_STRUCT *counts = Counts_Of(Session.Innermost.Session);
    if (Status != 1 && counts != nullptr)
        ++counts->Tally.Device_Failures;
}

void Log_Session_End(LOG_CALL_ID Call) {
    const LOG_COUNTS_STRUCT *counts = Counts_Of(Call.Session);
    if (counts == nullptr)
        return;
    LOG_LINE line;
    Log_Call_Line_Begin(line, Call, Log_Kind_End);
    Log_Put_End(line, counts->Tally, Platform_Calls.Microseconds() - counts->Open_Start);
    Log_Line_Write(line);
}
