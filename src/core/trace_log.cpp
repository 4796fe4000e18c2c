#include "trace_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "decimal_text.h"
#include "float_text.h"
#include "log_header.h"
#include "wlm_render.h"

LOG_STATE_STRUCT Log_State;

namespace {

// A cut line keeps this many characters and ends in the cut mark.
const char Cut_Mark[] = "...";
const size_t Cut_Keep = Log_Line_Limit - (sizeof Cut_Mark - 1);

struct LOG_SESSION_STRUCT {
    char Tag[64]; // "PID.START.OPENS " of the latest logged session, with room for each
                  // part's writer
    size_t Tag_Length;
    uint64_t First_Open; // UTC seconds of the process's first DUT_Open; 0 before it
    unsigned int Opens;
    unsigned int Calls;    // numbers given so far in the latest session
    LOG_CALL_ID Innermost; // the call under way whose steps are being logged
};
LOG_SESSION_STRUCT Session;

// Characters a cut line may still take before its cut mark.
size_t Room_Before_Mark(const LOG_LINE &Line) {
    return Line.Length < Cut_Keep ? Cut_Keep - Line.Length : 0;
}

void Put_Bytes(LOG_LINE &Line, const char *Bytes, size_t Count) {
    if (Count > Log_Room(Line)) {
        Count = Room_Before_Mark(Line);
        Line.Cut = true;
    }
    memcpy(Line.Text + Line.Length, Bytes, Count);
    Line.Length += Count;
}

void Put_Digits(LOG_LINE &Line, unsigned int Value, unsigned int Count) {
    char digits[4];
    for (unsigned int at = Count; at > 0; --at) {
        digits[at - 1] = (char)('0' + Value % 10u);
        Value /= 10u;
    }
    Put_Bytes(Line, digits, Count);
}

void Put_Hex_32(char *Text, uint32_t Value) {
    static const char Hex[] = "0123456789abcdef";
    for (int at = 7; at >= 0; --at) {
        Text[at] = Hex[Value & 0xFu];
        Value >>= 4;
    }
}

// "2026-12-25T10:15:01.902+01:00 "
void Put_Time(LOG_LINE &Line) {
    LOCAL_TIME_STRUCT now;
    Platform_Calls.Local_Time(&now);
    Put_Digits(Line, now.Year, 4);
    Log_Put(Line, "-");
    Put_Digits(Line, now.Month, 2);
    Log_Put(Line, "-");
    Put_Digits(Line, now.Day, 2);
    Log_Put(Line, "T");
    Put_Digits(Line, now.Hour, 2);
    Log_Put(Line, ":");
    Put_Digits(Line, now.Minute, 2);
    Log_Put(Line, ":");
    Put_Digits(Line, now.Second, 2);
    Log_Put(Line, ".");
    Put_Digits(Line, now.Millisecond, 3);
    int offset = now.Offset_Minutes;
    Log_Put(Line, offset < 0 ? "-" : "+");
    unsigned int minutes = (unsigned int)(offset < 0 ? -offset : offset);
    Put_Digits(Line, minutes / 60u, 2);
    Log_Put(Line, ":");
    Put_Digits(Line, minutes % 60u, 2);
    Log_Put(Line, " ");
}

// Ends the log until the next DUT_Open.
void Log_End() {
    Log_File_Close();
    Log_State.On = false;
}

// A box's line: `kind "caption" "text"`.
void Log_Captioned(const char *Kind, const char *Caption, const char *Text) {
    LOG_LINE line;
    Log_Step_Begin(line, Kind);
    Log_Put_Quoted(line, Caption, Log_Whole_Text);
    Log_Put(line, " ");
    Log_Put_Quoted(line, Text, Log_Whole_Text);
    Log_Line_Write(line);
}

} // namespace

void Log_File_Begun() {
    Log_Write_Header(false);
}

size_t Log_Room(const LOG_LINE &Line) {
    // Once cut, nothing more goes in.
    return Line.Cut ? 0 : Log_Line_Limit - Line.Length;
}

void Log_Took(LOG_LINE &Line, size_t Whole) {
    size_t room = Log_Room(Line);
    if (Whole > room) {
        // The renderer stopped at the room's end, or before an escape that
        // did not fit.
        Line.Length += strlen(Line.Text + Line.Length);
        Line.Cut = true;
        return;
    }
    Line.Length += Whole;
}

namespace {

// "PID.START.OPENS " for the session of the process's `Opens`th DUT_Open.
size_t Session_Tag(char *Tag, unsigned int Opens) {
    size_t length = Decimal_Text(Tag, Platform_Calls.Process_Id());
    Tag[length++] = '.';
    Put_Hex_32(Tag + length, (uint32_t)Session.First_Open);
    length += 8;
    Tag[length++] = '.';
    length += Decimal_Text(Tag + length, Opens);
    Tag[length++] = ' ';
    return length;
}

} // namespace

void Log_Start(const char *Path, SETTINGS_SOURCE Source, bool Unattended, unsigned int Keep) {
    Log_End();
    // Every DUT_Open counts, logged or not, and the first one gives the
    // start field of every tag of the process.
    ++Session.Opens;
    if (Session.First_Open == 0) {
        LOCAL_TIME_STRUCT now;
        Platform_Calls.Local_Time(&now);
        Session.First_Open = now.Utc_Seconds;
    }
    if (Path[0] == '\0')
        return;
    Session.Tag_Length = Session_Tag(Session.Tag, Session.Opens);
    Session.Calls = 0;
    // A call under way (this DUT_Open made from inside one of its boxes)
    // keeps its own session for its later lines.
    if (Session.Innermost.Number == Log_No_Call)
        Session.Innermost = LOG_CALL_ID{Session.Opens, Log_No_Call};

    char full[Log_Path_Size];
    if (!Platform_Calls.Full_Path(Path, full, sizeof full) || !Log_File_Open(full, Keep))
        return;
    Log_Header_Keep(Path, Source, Unattended);
    Log_State.On = true;
    Log_File_State.Header_Under_Way = true;
    Log_Write_Header(true);
    Log_File_State.Header_Under_Way = false;
}

LOG_CALL_ID Log_Number_Call(LOG_CALL_ID *Outer) {
    Log_File_Call_Begins();
    *Outer = Session.Innermost;
    Session.Innermost = LOG_CALL_ID{Session.Opens, ++Session.Calls};
    return Session.Innermost;
}

void Log_Call_Returned(LOG_CALL_ID Outer) {
    Session.Innermost = Outer;
}

void Log_Call_Line_Begin(LOG_LINE &Line, LOG_CALL_ID Call, const char *Kind) {
    Line.Length = 0;
    Line.Cut = false;
    Put_Time(Line);
    if (Call.Session == Session.Opens) {
        Put_Bytes(Line, Session.Tag, Session.Tag_Length);
    } else {
        // A call of an earlier session, made before a DUT_Open called from
        // inside one of its boxes.
        char tag[sizeof Session.Tag];
        Put_Bytes(Line, tag, Session_Tag(tag, Call.Session));
    }
    if (Call.Number == Log_No_Call)
        Log_Put(Line, "-");
    else
        Log_Put_Unsigned(Line, Call.Number);
    Log_Put(Line, " ");
    Log_Put(Line, Kind);
}

void Log_Line_Begin(LOG_LINE &Line, unsigned int Call, const char *Kind) {
    Log_Call_Line_Begin(Line, LOG_CALL_ID{Session.Opens, Call}, Kind);
}

void Log_Step_Begin(LOG_LINE &Line, const char *Kind) {
    Log_Call_Line_Begin(Line, Session.Innermost, Kind);
}

void Log_Put(LOG_LINE &Line, const char *Text) {
    Put_Bytes(Line, Text, strlen(Text));
}

void Log_Put_Int(LOG_LINE &Line, int Value) {
    char digits[Signed_Decimal_Text_Size];
    Put_Bytes(Line, digits, Signed_Decimal_Text(digits, Value));
}

void Log_Put_Unsigned(LOG_LINE &Line, uint64_t Value) {
    char digits[Decimal_Text_Size];
    Put_Bytes(Line, digits, Decimal_Text(digits, Value));
}

void Log_Put_Float(LOG_LINE &Line, uint32_t Bits) {
    char text[Float_Shortest_Max_Size];
    size_t length = Format_Float_Bits_Shortest(text, sizeof text, Bits);
    Put_Bytes(Line, text, length);
}

void Log_Put_Quoted(LOG_LINE &Line, const char *text, size_t Limit) {
    size_t length = 0;
    while (length < Limit && text[length] != '\0')
        ++length;
    if (Line.Cut)
        return;
    size_t whole = WLM_Render_Quoted(Line.Text + Line.Length, Log_Room(Line) + 1, text, length);
    if (whole > Log_Room(Line)) {
        // Written again to end before the cut mark, so that no escape is
        // split there.
        WLM_Render_Quoted(Line.Text + Line.Length, Room_Before_Mark(Line) + 1, text, length);
        Line.Length += strlen(Line.Text + Line.Length);
        Line.Cut = true;
        return;
    }
    Line.Length += whole;
}

void Log_Put_Duration(LOG_LINE &Line, uint64_t Microseconds) {
    uint64_t hundredths = (Microseconds + 5u) / 10u;
    Log_Put(Line, " [");
    Log_Put_Unsigned(Line, hundredths / 100u);
    Log_Put(Line, ".");
    Put_Digits(Line, (unsigned int)(hundredths % 100u), 2);
    Log_Put(Line, " ms]");
}

void Log_Line_Write(LOG_LINE &Line) {
    if (!Log_Wanted())
        return;
    if (Line.Cut) {
        if (Line.Length > Cut_Keep)
            Line.Length = Cut_Keep;
        memcpy(Line.Text + Line.Length, Cut_Mark, sizeof Cut_Mark - 1);
        Line.Length += sizeof Cut_Mark - 1;
    }
    size_t end = strlen(Platform_Line_End);
    memcpy(Line.Text + Line.Length, Platform_Line_End, end);
    Line.Length += end;

    Log_File_Write_Line(Line.Text, Line.Length);
}

void Log_Box(const char *Caption, const char *Text) {
    Log_Captioned("box ", Caption, Text);
}

void Log_Unshown(const char *Caption, const char *Text) {
    Log_Captioned("unshown ", Caption, Text);
}

void Log_Wait(unsigned int Milliseconds) {
    LOG_LINE line;
    Log_Step_Begin(line, "wait ");
    Log_Put_Unsigned(line, Milliseconds);
    Log_Put(line, " ms");
    Log_Line_Write(line);
}
