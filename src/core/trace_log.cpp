#include "trace_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "float_text.h"
#include "wlm_render.h"

LOG_STATE_STRUCT Log_State;

namespace {

const uint64_t Default_Rollover_Size = 8u * 1024u * 1024u;

// Room kept at the end of every line for the cut mark and the line end.
const char Cut_Mark[] = "...";
const size_t Line_Reserve = sizeof Cut_Mark - 1 + 2 + 1;
const size_t Line_Content_Max = Log_Line_Size - Line_Reserve;

const int Float_Decimals = 6;

void Put_Bytes(LOG_LINE &Line, const char *Bytes, size_t Count) {
    if (Count > Log_Room(Line)) {
        Count = Log_Room(Line);
        Line.Cut = true;
    }
    memcpy(Line.Text + Line.Length, Bytes, Count);
    Line.Length += Count;
}

void Put_Two_Digits(LOG_LINE &Line, unsigned int Value) {
    char digits[2] = {(char)('0' + Value / 10u % 10u), (char)('0' + Value % 10u)};
    Put_Bytes(Line, digits, 2);
}

void Put_Escaped(LOG_LINE &Line, const char *text) {
    Log_Took(Line,
             WLM_Render_Escaped(Line.Text + Line.Length, Log_Room(Line) + 1, text, strlen(text)));
}

// An event line: `kind "caption": text`.
void Log_Captioned(const char *Kind, const char *Caption, const char *Text) {
    LOG_LINE line;
    Log_Line_Begin(line, true);
    Log_Put(line, Kind);
    Log_Put(line, " \"");
    Put_Escaped(line, Caption);
    Log_Put(line, "\": ");
    Put_Escaped(line, Text);
    Log_Line_Write(line);
}

// Ends the log until the next DUT_Open.
void Log_End() {
    Log_State.On = false;
}

} // namespace

size_t Log_Room(const LOG_LINE &Line) {
    return Line_Content_Max - Line.Length;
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

void Log_Start(const char *Path) {
    Log_End();
    if (Path[0] == '\0' || !Platform_Calls.Full_Path(Path, Log_State.Path, sizeof Log_State.Path))
        return;
    size_t length = strlen(Log_State.Path);
    memcpy(Log_State.Rolled_Path, Log_State.Path, length);
    memcpy(Log_State.Rolled_Path + length, ".1", 3);
    uint64_t size = 0;
    PLATFORM_WRITE_FILE file = Platform_Calls.Open_Append(Log_State.Path, &size);
    if (file == PLATFORM_WRITE_FILE::None)
        return;
    Platform_Calls.Close_Write(file);
    Log_State.On = true;
}

void Log_Set_Rollover_Size(uint64_t Bytes) {
    Log_State.Rollover_Size = Bytes;
}

void Log_Line_Begin(LOG_LINE &Line, bool Indented) {
    Line.Length = 0;
    Line.Cut = false;
    LOCAL_TIME_STRUCT now;
    Platform_Calls.Local_Time(&now);
    Put_Two_Digits(Line, now.Year / 100u);
    Put_Two_Digits(Line, now.Year);
    Log_Put(Line, "-");
    Put_Two_Digits(Line, now.Month);
    Log_Put(Line, "-");
    Put_Two_Digits(Line, now.Day);
    Log_Put(Line, " ");
    Put_Two_Digits(Line, now.Hour);
    Log_Put(Line, ":");
    Put_Two_Digits(Line, now.Minute);
    Log_Put(Line, ":");
    Put_Two_Digits(Line, now.Second);
    Log_Put(Line, ".");
    Put_Two_Digits(Line, now.Millisecond / 10u);
    char last = (char)('0' + now.Millisecond % 10u);
    Put_Bytes(Line, &last, 1);
    Log_Put(Line, Indented ? "   " : " ");
}

void Log_Put(LOG_LINE &Line, const char *Text) {
    Put_Bytes(Line, Text, strlen(Text));
}

void Log_Put_Int(LOG_LINE &Line, int Value) {
    if (Value < 0) {
        Log_Put(Line, "-");
        Log_Put_Unsigned(Line, 0u - (unsigned int)Value);
        return;
    }
    Log_Put_Unsigned(Line, (unsigned int)Value);
}

void Log_Put_Unsigned(LOG_LINE &Line, uint64_t Value) {
    char digits[20];
    size_t first = sizeof digits;
    do {
        digits[--first] = (char)('0' + Value % 10u);
        Value /= 10u;
    } while (Value != 0u);
    Put_Bytes(Line, digits + first, sizeof digits - first);
}

void Log_Put_Float(LOG_LINE &Line, uint32_t Bits) {
    char text[Float_Text_Max_Size];
    size_t length = Format_Float_Bits_Fixed(text, sizeof text, Bits, Float_Decimals);
    if (memchr(text, '.', length) != nullptr) {
        while (text[length - 1] == '0' && text[length - 2] != '.')
            --length;
    }
    Put_Bytes(Line, text, length);
}

void Log_Put_Quoted(LOG_LINE &Line, const char *text, size_t Limit) {
    size_t length = 0;
    while (length < Limit && text[length] != '\0')
        ++length;
    Log_Took(Line, WLM_Render_Quoted(Line.Text + Line.Length, Log_Room(Line) + 1, text, length));
}

void Log_Put_Duration(LOG_LINE &Line, uint64_t Microseconds) {
    uint64_t hundredths = (Microseconds + 5u) / 10u;
    Log_Put(Line, " [");
    Log_Put_Unsigned(Line, hundredths / 100u);
    Log_Put(Line, ".");
    Put_Two_Digits(Line, (unsigned int)(hundredths % 100u));
    Log_Put(Line, " ms]");
}

void Log_Line_Write(LOG_LINE &Line) {
    if (!Log_Wanted())
        return;
    // The reserve holds the cut mark and the line end.
    if (Line.Cut) {
        memcpy(Line.Text + Line.Length, Cut_Mark, sizeof Cut_Mark - 1);
        Line.Length += sizeof Cut_Mark - 1;
    }
    size_t end = strlen(Platform_Line_End);
    memcpy(Line.Text + Line.Length, Platform_Line_End, end);
    Line.Length += end;

    uint64_t rollover =
        Log_State.Rollover_Size != 0 ? Log_State.Rollover_Size : Default_Rollover_Size;
    uint64_t size = 0;
    PLATFORM_WRITE_FILE file = Platform_Calls.Open_Append(Log_State.Path, &size);
    if (file != PLATFORM_WRITE_FILE::None && size > 0 && size + Line.Length > rollover) {
        Platform_Calls.Close_Write(file);
        // A file that cannot be renamed would grow without bound: the log ends.
        file = Platform_Calls.Rename_Replacing(Log_State.Path, Log_State.Rolled_Path)
                   ? Platform_Calls.Open_Append(Log_State.Path, &size)
                   : PLATFORM_WRITE_FILE::None;
    }
    if (file == PLATFORM_WRITE_FILE::None) {
        Log_End();
        return;
    }
    bool written = Platform_Calls.Write(file, Line.Text, Line.Length);
    Platform_Calls.Close_Write(file);
    if (!written)
        Log_End();
}

void Log_Trace(const char *Caption, const char *Text) {
    Log_Captioned("trace", Caption, Text);
}

void Log_Box(const char *Caption, const char *Text) {
    Log_Captioned("box", Caption, Text);
}

void Log_Wait(unsigned int Milliseconds) {
    LOG_LINE line;
    Log_Line_Begin(line, true);
    Log_Put(line, "wait ");
    Log_Put_Unsigned(line, Milliseconds);
    Log_Put(line, " ms");
    Log_Line_Write(line);
}
