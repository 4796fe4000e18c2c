#include "diagnostics.h"

#include <stdarg.h>

#include "../platform/platform.h"

bool Unattended_Boxes;

namespace {

void Format_Bounded(char *Text, size_t Size, const char *format, va_list Args) {
    Platform_Calls.Format(Text, Size, format, Args);
}

void Format_Text(char *Text, size_t Size, const char *Format, ...) DUT_PRINTF(3, 4);

void Format_Text(char *Text, size_t Size, const char *Format, ...) {
    va_list args;
    va_start(args, Format);
    Format_Bounded(Text, Size, Format, args);
    va_end(args);
}

} // namespace

void Show_Box(const char *Caption, const char *Text) {
    if (Unattended_Boxes) {
        if (Log_Wanted())
            Log_Unshown(Caption, Text);
        return;
    }
    // Logged first: the line's time is when the box appears.
    if (Log_Wanted())
        Log_Box(Caption, Text);
    Platform_Calls.Show_Box(Caption, Text);
}

void Show_Trace(const char *Caption, const char *Text) {
    if (Settings.Debug_Mode)
        Show_Box(Caption, Text);
}

void Show_Trace_Formatted(const char *Caption, size_t Size, const char *Format, ...) {
    char text[Trace_Buffer_Max];
    if (Size > sizeof text)
        Size = sizeof text;
    if (Size == 0)
        Size = 1;
    va_list args;
    va_start(args, Format);
    Format_Bounded(text, Size, Format, args);
    va_end(args);
    Show_Trace(Caption, text);
}

void Report_Error(int Status, const char *FuncName) {
    (void)Status; // the operator sees the function, never the status
    char text[100];
    Format_Text(text, sizeof text, "Tessaron WLM API Error (%s)", FuncName);
    Show_Box("Error", text);
}

unsigned char Report_Failure(int Status, const char *FuncName) {
    Report_Error(Status, FuncName);
    return 0;
}
