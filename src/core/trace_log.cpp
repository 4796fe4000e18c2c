#include "trace_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "float_text.h"
#include "wlm_render.h"

char Log_File_Setting[Settings_Piece_Size];

namespace {

const uint64_t Default_Rollover_Size = 8u * 1024u * 1024u;

// Room kept at the end of every line for the cut mark and the line end.
const char Cut_Mark[] = "...";
const size_t Line_Reserve = sizeof Cut_Mark - 1 + 2 + 1;
const size_t Line_Content_Max = Log_Line_Size - Line_Reserve;

const int Float_Decimals = 6;

char Log_Path[Log_Path_Size];
char Log_Rolled_Path[Log_Path_Size + 2]; // Log_Path and ".1"
uint64_t Rollover_Size = Default_Rollover_Size;

void Put_Bytes(LOG_LINE &line, const char *bytes, size_t count) {
    if (count > Log_Room(line)) {
        count = Log_Room(line);
        line.Cut = true;
    }
    memcpy(line.Text + line.Length, bytes, count);
    line.Length += count;
}

void Put_Two_Digits(LOG_LINE &line, unsigned int value) {
    char digits[2] = {(char)('0' + value / 10u % 10u), (char)('0' + value % 10u)};
    Put_Bytes(line, digits, 2);
}

void Put_Escaped(LOG_LINE &line, const char *text) {
    Log_Took(line,
             WLM_Render_Escaped(line.Text + line.Length, Log_Room(line) + 1, text, strlen(text)));
}

// An event line: `kind "caption": text`.
void Log_Captioned(const char *kind, const char *caption, const char *text) {
    LOG_LINE line;
    Log_Line_Begin(line, true);
    Log_Put(line, kind);
    Log_Put(line, " \"");
    Put_Escaped(line, caption);
    Log_Put(line, "\": ");
    Put_Escaped(line, text);
    Log_Line_Write(line);
}

// Ends the log until the next DUT_Open.
void Log_End() {
    Settings.Log_On = false;
}

} // namespace

size_t Log_Room(const LOG_LINE &line) {
    return Line_Content_Max - line.Length;
}

void Log_Took(LOG_LINE &line, size_t whole) {
    size_t room = Log_Room(line);
    if (whole > room) {
        // The renderer stopped at the room's end, or before an escape that
        // did not fit.
        line.Length += strlen(line.Text + line.Length);
        line.Cut = true;
        return;
    }
    line.Length += whole;
}

void Log_File_Setting_Read(const char *value, size_t length) {
    if (length > sizeof Log_File_Setting - 1)
        length = sizeof Log_File_Setting - 1;
    memcpy(Log_File_Setting, value, length);
    Log_File_Setting[length] = '\0';
}

void Log_Begin() {
    if (!Platform_Calls.Full_Path(Log_File_Setting, Log_Path, sizeof Log_Path))
        return;
    size_t length = strlen(Log_Path);
    memcpy(Log_Rolled_Path, Log_Path, length);
    memcpy(Log_Rolled_Path + length, ".1", 3);
    uint64_t size = 0;
    PLATFORM_FILE file = Platform_Calls.Open_Append(Log_Path, &size);
    if (file == Platform_No_File)
        return;
    Platform_Calls.Close(file);
    Settings.Log_On = true;
}

void Log_Set_Rollover_Size(uint64_t bytes) {
    Rollover_Size = bytes != 0 ? bytes : Default_Rollover_Size;
}

void Log_Line_Begin(LOG_LINE &line, bool indented) {
    line.Length = 0;
    line.Cut = false;
    LOCAL_TIME_STRUCT now;
    Platform_Calls.Local_Time(&now);
    Put_Two_Digits(line, now.Year / 100u);
    Put_Two_Digits(line, now.Year);
    Log_Put(line, "-");
    Put_Two_Digits(line, now.Month);
    Log_Put(line, "-");
    Put_Two_Digits(line, now.Day);
    Log_Put(line, " ");
    Put_Two_Digits(line, now.Hour);
    Log_Put(line, ":");
    Put_Two_Digits(line, now.Minute);
    Log_Put(line, ":");
    Put_Two_Digits(line, now.Second);
    Log_Put(line, ".");
    Put_Two_Digits(line, now.Millisecond / 10u);
    char last = (char)('0' + now.Millisecond % 10u);
    Put_Bytes(line, &last, 1);
    Log_Put(line, indented ? "   " : " ");
}

void Log_Put(LOG_LINE &line, const char *text) {
    Put_Bytes(line, text, strlen(text));
}

void Log_Put_Int(LOG_LINE &line, int value) {
    if (value < 0) {
        Log_Put(line, "-");
        Log_Put_Unsigned(line, 0u - (unsigned int)value);
        return;
    }
    Log_Put_Unsigned(line, (unsigned int)value);
}

void Log_Put_Unsigned(LOG_LINE &line, uint64_t value) {
    char digits[20];
    size_t first = sizeof digits;
    do {
        digits[--first] = (char)('0' + value % 10u);
        value /= 10u;
    } while (value != 0u);
    Put_Bytes(line, digits + first, sizeof digits - first);
}

void Log_Put_Float(LOG_LINE &line, uint32_t bits) {
    char text[Float_Text_Max_Size];
    size_t length = Format_Float_Bits_Fixed(text, sizeof text, bits, Float_Decimals);
    if (memchr(text, '.', length) != nullptr) {
        while (text[length - 1] == '0' && text[length - 2] != '.')
            --length;
    }
    Put_Bytes(line, text, length);
}

void Log_Put_Quoted(LOG_LINE &line, const char *text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    Log_Took(line, WLM_Render_Quoted(line.Text + line.Length, Log_Room(line) + 1, text, length));
}

void Log_Put_Duration(LOG_LINE &line, uint64_t microseconds) {
    uint64_t hundredths = (microseconds + 5u) / 10u;
    Log_Put(line, " [");
    Log_Put_Unsigned(line, hundredths / 100u);
    Log_Put(line, ".");
    Put_Two_Digits(line, (unsigned int)(hundredths % 100u));
    Log_Put(line, " ms]");
}

void Log_Line_Write(LOG_LINE &line) {
    if (!Log_Wanted())
        return;
    // The reserve holds the cut mark and the line end.
    if (line.Cut) {
        memcpy(line.Text + line.Length, Cut_Mark, sizeof Cut_Mark - 1);
        line.Length += sizeof Cut_Mark - 1;
    }
    size_t end = strlen(Platform_Line_End);
    memcpy(line.Text + line.Length, Platform_Line_End, end);
    line.Length += end;

    uint64_t size = 0;
    PLATFORM_FILE file = Platform_Calls.Open_Append(Log_Path, &size);
    if (file != Platform_No_File && size > 0 && size + line.Length > Rollover_Size) {
        Platform_Calls.Close(file);
        // A file that cannot be renamed would grow without bound: the log ends.
        file = Platform_Calls.Rename_Replacing(Log_Path, Log_Rolled_Path)
                   ? Platform_Calls.Open_Append(Log_Path, &size)
                   : Platform_No_File;
    }
    if (file == Platform_No_File) {
        Log_End();
        return;
    }
    bool written = Platform_Calls.Write(file, line.Text, line.Length);
    Platform_Calls.Close(file);
    if (!written)
        Log_End();
}

void Log_Trace(const char *caption, const char *text) {
    Log_Captioned("trace", caption, text);
}

void Log_Box(const char *caption, const char *text) {
    Log_Captioned("box", caption, text);
}

void Log_Wait(unsigned int milliseconds) {
    LOG_LINE line;
    Log_Line_Begin(line, true);
    Log_Put(line, "wait ");
    Log_Put_Unsigned(line, milliseconds);
    Log_Put(line, " ms");
    Log_Line_Write(line);
}
