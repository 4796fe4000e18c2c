#include "diagnostics.h"

#include <stdarg.h>

#include "../platform/platform.h"

namespace {

void Format_Bounded(char *text, size_t size, const char *format, va_list args) {
    Platform_Calls.Format(text, size, format, args);
}

void Format_Text(char *text, size_t size, const char *format, ...) DUT_PRINTF(3, 4);

void Format_Text(char *text, size_t size, const char *format, ...) {
    va_list args;
    va_start(args, format);
    Format_Bounded(text, size, format, args);
    va_end(args);
}

} // namespace

void Show_Trace(const char *caption, const char *text) {
    if (Log_Wanted())
        Log_Trace(caption, text);
    if (Settings.Debug_Mode)
        Show_Box(caption, text);
}

void Show_Trace_Formatted(const char *caption, size_t size, const char *format, ...) {
    char text[Trace_Buffer_Max];
    if (size > sizeof text)
        size = sizeof text;
    if (size == 0)
        size = 1;
    va_list args;
    va_start(args, format);
    Format_Bounded(text, size, format, args);
    va_end(args);
    Show_Trace(caption, text);
}

void Show_Trace_Float(const char *caption, size_t size, const char *format, uint32_t bits,
                      int decimals) {
    char field[Float_Text_Max_Size];
    Format_Float_Bits_Fixed(field, sizeof field, bits, decimals);
    Show_Trace_Formatted(caption, size, format, field);
}

void Report_Error(int Status, const char *FuncName) {
    (void)Status; // the operator sees the function, never the status
    char text[100];
    Format_Text(text, sizeof text, "Tessaron WLM API Error (%s)", FuncName);
    Show_Box("Error", text);
}
