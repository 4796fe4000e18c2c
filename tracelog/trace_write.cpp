#include "trace_write.h"

#include <string.h>

#include "decimal_write.h"
#include "float_write.h"
#include "wlm_render.h"

namespace {

// A cut line keeps this many characters and ends in the cut mark.
const char Cut_Mark[] = "...";
const size_t Cut_Keep = Log_Line_Limit - (sizeof Cut_Mark - 1);

// By LOG_KIND.
const char *const Kind_Words[] = {"session ", "call ", "device ", "box ",
                                  "unshown ", "wait ", "end "};
static_assert(sizeof Kind_Words / sizeof Kind_Words[0] == Log_Kind_End + 1,
              "Kind_Words follows LOG_KIND");

// By LOG_SETTINGS_SOURCE.
const char *const Source_Words[] = {"read", "created", "defaults"};
static_assert(sizeof Source_Words / sizeof Source_Words[0] == Log_Settings_Defaults + 1,
              "Source_Words follows LOG_SETTINGS_SOURCE");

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

// `Value`'s last `Count` digits, leading zeros kept, into the `Count`
// bytes before `End`; kept out of line, since a line's time calls it nine
// times.
__attribute__((noinline)) void Fill_Digits(char *End, unsigned int Value, unsigned int Count) {
    for (; Count > 0; --Count) {
        *--End = (char)('0' + Value % 10u);
        Value /= 10u;
    }
}

// `Length` bytes of `Text`, quoted and escaped; a text that does not fit is
// ended before the cut mark, never within an escape.
void Put_Quoted_Bytes(LOG_LINE &Line, const char *Text, size_t Length) {
    if (Line.Cut)
        return;
    size_t whole = WLM_Render_Quoted(Line.Text + Line.Length, Log_Room(Line) + 1, Text, Length);
    if (whole > Log_Room(Line)) {
        WLM_Render_Quoted(Line.Text + Line.Length, Room_Before_Mark(Line) + 1, Text, Length);
        Line.Length += strlen(Line.Text + Line.Length);
        Line.Cut = true;
        return;
    }
    Line.Length += whole;
}

// "WORD" and a quoted text, read up to its terminator.
void Put_Word_Text(LOG_LINE &Line, const char *Word, const char *Text) {
    Log_Put(Line, Word);
    Log_Put_Quoted(Line, Text, Log_Whole_Text);
}

// "setting KEY ", its value to follow.
void Put_Setting_Key(LOG_LINE &Line, const char *Key) {
    Log_Put(Line, "setting ");
    Log_Put(Line, Key);
    Log_Put(Line, " ");
}

} // namespace

// --- Head -------------------------------------------------------------------

void Log_Line_Head(LOG_LINE &Line, const LOG_TIME_STRUCT &Time, const char *Tag, size_t Tag_Length,
                   unsigned int Call, LOG_KIND Kind) {
    // 2026-12-25T10:15:01.902+01:00 and a blank: the pattern with its
    // digits filled in.
    static const char Pattern[] = "0000-00-00T00:00:00.000+00:00 ";
    char *time = Line.Text;
    memcpy(time, Pattern, sizeof Pattern - 1);
    Fill_Digits(time + 4, Time.Year, 4);
    Fill_Digits(time + 7, Time.Month, 2);
    Fill_Digits(time + 10, Time.Day, 2);
    Fill_Digits(time + 13, Time.Hour, 2);
    Fill_Digits(time + 16, Time.Minute, 2);
    Fill_Digits(time + 19, Time.Second, 2);
    Fill_Digits(time + 23, Time.Millisecond, 3);
    const int offset = Time.Offset_Minutes;
    const unsigned int minutes = (unsigned int)(offset < 0 ? -offset : offset);
    if (offset < 0)
        time[23] = '-';
    Fill_Digits(time + 26, minutes / 60u, 2);
    Fill_Digits(time + 29, minutes % 60u, 2);
    Line.Length = sizeof Pattern - 1;
    Line.Cut = false;
    Put_Bytes(Line, Tag, Tag_Length);
    Log_Put(Line, " ");
    if (Call == Log_No_Call)
        Log_Put(Line, "-");
    else
        Log_Put_Unsigned(Line, Call);
    Log_Put(Line, " ");
    Log_Put(Line, Kind_Words[Kind]);
}

size_t Log_Tag_Text(char *Tag, unsigned int Process_Id, uint32_t First_Open, unsigned int Opens) {
    static const char Hex[] = "0123456789abcdef";
    size_t length = Decimal_Text(Tag, Process_Id);
    Tag[length++] = '.';
    for (int at = 7; at >= 0; --at) {
        Tag[length + (size_t)at] = Hex[First_Open & 0xFu];
        First_Open >>= 4;
    }
    length += 8;
    Tag[length++] = '.';
    length += Decimal_Text(Tag + length, Opens);
    return length;
}

// --- Pieces -----------------------------------------------------------------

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

void Log_Put(LOG_LINE &Line, const char *Text) {
    Put_Bytes(Line, Text, strlen(Text));
}

void Log_Put_Int(LOG_LINE &Line, int64_t Value) {
    char digits[Signed_Decimal_Text_Size];
    Put_Bytes(Line, digits, Signed_Decimal_Text(digits, Value));
}

void Log_Put_Unsigned(LOG_LINE &Line, uint64_t Value) {
    char digits[Decimal_Text_Size];
    Put_Bytes(Line, digits, Decimal_Text(digits, Value));
}

void Log_Put_Bool(LOG_LINE &Line, bool Value) {
    Log_Put(Line, Value ? "true" : "false");
}

void Log_Put_Float(LOG_LINE &Line, uint32_t Bits) {
    char text[Float_Shortest_Max_Size];
    size_t length = Format_Float_Bits_Shortest(text, sizeof text, Bits);
    Put_Bytes(Line, text, length);
}

void Log_Put_Quoted(LOG_LINE &Line, const char *Text, size_t Limit) {
    size_t length = 0;
    while (length < Limit && Text[length] != '\0')
        ++length;
    Put_Quoted_Bytes(Line, Text, length);
}

void Log_Put_Serial(LOG_LINE &Line, const char *Text) {
    if (Text == nullptr) {
        Log_Put(Line, "NULL");
        return;
    }
    size_t length = 0;
    while (length < (size_t)Log_Serial_Limit && Text[length] != '\0')
        ++length;
    Put_Quoted_Bytes(Line, Text, length);
    if (length == (size_t)Log_Serial_Limit)
        Log_Put(Line, "...");
}

void Log_Put_Duration(LOG_LINE &Line, uint64_t Microseconds) {
    // The hundredths' digits, at least three, with the point before the
    // last two.
    char digits[Decimal_Text_Size + 2] = {'0', '0'};
    size_t count = Decimal_Text(digits + 2, (Microseconds + 5u) / 10u);
    const char *first = count >= 3 ? digits + 2 : digits + count - 1;
    const char *point = digits + 2 + count - 2;
    Log_Put(Line, " [");
    Put_Bytes(Line, first, (size_t)(point - first));
    Log_Put(Line, ".");
    Put_Bytes(Line, point, 2);
    Log_Put(Line, " ms]");
}

// --- Session lines ----------------------------------------------------------

void Log_Put_Format(LOG_LINE &Line) {
    Log_Put(Line, "format " LOG_FORMAT_VERSION);
}

void Log_Put_File(LOG_LINE &Line, bool First) {
    Log_Put(Line, First ? "file first" : "file continued");
}

void Log_Put_Plugin(LOG_LINE &Line, const char *Path, const char *Version, const char *Desc,
                    const char *Part_Number, const char *Version_Number) {
    static const char *const Words[] = {"plugin ", " version ", " info ", " ", " "};
    const char *const texts[] = {Path, Version, Desc, Part_Number, Version_Number};
    for (size_t at = 0; at < sizeof texts / sizeof texts[0]; ++at)
        Put_Word_Text(Line, Words[at], texts[at]);
}

void Log_Put_Host(LOG_LINE &Line, const char *Path, unsigned int Process_Id) {
    Put_Word_Text(Line, "host ", Path);
    Log_Put(Line, " pid ");
    Log_Put_Unsigned(Line, Process_Id);
}

void Log_Put_Station(LOG_LINE &Line, const char *Name) {
    Put_Word_Text(Line, "station ", Name);
}

void Log_Put_Device(LOG_LINE &Line, const char *Path, bool Simulator) {
    Put_Word_Text(Line, "device ", Path);
    Log_Put(Line, Simulator ? " simulator" : " device");
}

void Log_Put_Settings(LOG_LINE &Line, const char *Path, LOG_SETTINGS_SOURCE Source, bool Cut) {
    Put_Word_Text(Line, "settings ", Path);
    Log_Put(Line, " ");
    Log_Put(Line, Source_Words[Source]);
    if (Cut && Source == Log_Settings_Read)
        Log_Put(Line, " cut");
}

void Log_Put_Setting_Flag(LOG_LINE &Line, const char *Key, bool Value) {
    Put_Setting_Key(Line, Key);
    Log_Put_Bool(Line, Value);
}

void Log_Put_Setting_Number(LOG_LINE &Line, const char *Key, int64_t Value) {
    Put_Setting_Key(Line, Key);
    Log_Put_Int(Line, Value);
}

void Log_Put_Setting_Text(LOG_LINE &Line, const char *Key, const char *Value) {
    Put_Setting_Key(Line, Key);
    Log_Put_Quoted(Line, Value, Log_Whole_Text);
}

// --- Other kinds ------------------------------------------------------------

void Log_Put_Call_Name(LOG_LINE &Line, const char *Name) {
    Log_Put(Line, Name);
    Log_Put(Line, "(");
}

void Log_Put_Next_Argument(LOG_LINE &Line) {
    Log_Put(Line, ", ");
}

void Log_Put_Result(LOG_LINE &Line, bool Result) {
    Log_Put(Line, Result ? ") -> true" : ") -> false");
}

void Log_Put_Output_Name(LOG_LINE &Line, const char *Name, size_t Length) {
    Log_Put(Line, " ");
    Put_Bytes(Line, Name, Length);
    Log_Put(Line, "=");
}

void Log_Put_Pointer(LOG_LINE &Line, const char *Name, size_t Length) {
    Log_Put(Line, "&");
    Put_Bytes(Line, Name, Length);
}

void Log_Put_Unread(LOG_LINE &Line) {
    Log_Put(Line, "buf");
}

void Log_Put_Ints(LOG_LINE &Line, const int *Values, size_t Count) {
    if (Count == 1) {
        Log_Put_Int(Line, Values[0]);
        return;
    }
    Log_Put(Line, "[");
    for (size_t index = 0; index < Count; ++index) {
        if (index > 0)
            Log_Put(Line, ", ");
        Log_Put_Int(Line, Values[index]);
    }
    Log_Put(Line, "]");
}

void Log_Put_Captioned(LOG_LINE &Line, const char *Caption, const char *Text) {
    Put_Word_Text(Line, "", Caption);
    Put_Word_Text(Line, " ", Text);
}

void Log_Put_Wait(LOG_LINE &Line, unsigned int Milliseconds) {
    Log_Put_Unsigned(Line, Milliseconds);
    Log_Put(Line, " ms");
}

void Log_Put_End(LOG_LINE &Line, const LOG_TALLY_STRUCT &Tally, uint64_t Microseconds) {
    static const char *const Words[] = {"calls ", " false ", " failed ", " unshown "};
    const unsigned int counts[] = {Tally.Calls, Tally.False_Results, Tally.Device_Failures,
                                   Tally.Unshown};
    for (size_t at = 0; at < sizeof counts / sizeof counts[0]; ++at) {
        Log_Put(Line, Words[at]);
        Log_Put_Unsigned(Line, counts[at]);
    }
    Log_Put_Duration(Line, Microseconds);
}

void Log_Line_Finish(LOG_LINE &Line, const char *Line_End) {
    if (Line.Cut) {
        if (Line.Length > Cut_Keep)
            Line.Length = Cut_Keep;
        memcpy(Line.Text + Line.Length, Cut_Mark, sizeof Cut_Mark - 1);
        Line.Length += sizeof Cut_Mark - 1;
    }
    size_t end = strlen(Line_End);
    memcpy(Line.Text + Line.Length, Line_End, end);
    Line.Length += end;
}
