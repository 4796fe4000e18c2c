#include "diagnostics.h"

#include <stdarg.h>
#include <stdio.h>

#include "../platform/platform.h"
#include "Tessaron_DUT_Control.h"

void Show_Trace(const char *caption, const char *text) { Platform_Show_Box(caption, text); }

void Show_Trace_Formatted(const char *caption, size_t size, const char *format, ...) {
    char text[Trace_Buffer_Max];
    if (size > sizeof text)
        size = sizeof text;
    va_list args;
    va_start(args, format);
    vsnprintf(text, size, format, args);
    va_end(args);
    Platform_Show_Box(caption, text);
}

void Report_Error(int Status, const char *FuncName) {
    (void)Status; // the operator sees the function, never the status
    char text[100];
    snprintf(text, sizeof text, "Tessaron WLM API Error (%s)", FuncName);
    Platform_Show_Box("Error", text);
}

DUT_BOOL DUT_CALL DLL_Test_Mode(DUT_BOOL Mode) {
    Settings.Debug_Mode = Mode != 0;
    Platform_Show_Box("DUT Control DLL Test Message",
                      Settings.Debug_Mode ? "Test Mode Enabled" : "Test Mode Disabled");
    return Settings.Debug_Mode ? 1 : 0;
}
