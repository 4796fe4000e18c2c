// Reports to the operator: trace boxes (debug mode only), the error box, and
// the rule that every WLM status other than 1 is a failure. With the trace
// log on, every box shown (or kept off the screen by the unattended mode) is
// logged, and so is every wait; trace texts reach the log only as the boxes
// of debug mode.
#ifndef TESSARON_DIAGNOSTICS_H
#define TESSARON_DIAGNOSTICS_H

#include <stddef.h>

#include "../platform/platform.h"
#include "device_call.h"
#include "float_text.h"
#include "state.h"
#include "trace_log.h"

#if defined(__MINGW_PRINTF_FORMAT)
#define DUT_PRINTF(fmt, args) __attribute__((format(__MINGW_PRINTF_FORMAT, fmt, args)))
#else
#define DUT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#endif

// The buffers trace texts are formatted into, terminator included: a text
// longer than its buffer is cut. Short texts (a value or two) take the short
// one, texts naming a MAC address or several parameters the long one.
enum {
    Trace_Short_Size = 128,
    Trace_Long_Size = 256,
    Trace_Buffer_Max = Trace_Long_Size, // largest buffer any trace text is formatted into
};

// The unattended mode (UNATTENDED,TRUE), read at DUT_Open: no box is shown.
extern bool Unattended_Boxes;

// Any box: shown and logged (trace log on), or in the unattended mode only
// logged as a box not shown.
void Show_Box(const char *Caption, const char *Text);

// A trace text: shown (and so logged) in debug mode.
void Show_Trace(const char *Caption, const char *Text);
// The same, formatted into a buffer of `Size` bytes (at most
// Trace_Buffer_Max; a longer text is cut).
void Show_Trace_Formatted(const char *Caption, size_t Size, const char *Format, ...)
    DUT_PRINTF(3, 4);

// A trace box: shown only in debug mode.
inline void Trace_Box(const char *Caption, const char *Text) {
    if (Settings.Debug_Mode)
        Show_Trace(Caption, Text);
}

// A formatted trace box: with debug mode off nothing is formatted and the
// arguments are not evaluated.
#define TRACE_FORMAT(caption, size, ...)                                                           \
    do {                                                                                           \
        if (Settings.Debug_Mode)                                                                   \
            Show_Trace_Formatted((caption), (size), __VA_ARGS__);                                  \
    } while (0)

// A wait of the plug-in's, logged with the trace log on.
inline void Wait_Milliseconds(unsigned int Milliseconds) {
    if (Log_Wanted())
        Log_Wait(Milliseconds);
    Platform_Calls.Wait(Milliseconds);
}

// A float field of a trace text, written by the project's own formatter so
// that it reads the same in every build and whatever the host's locale and
// floating-point state: `Decimals` digits after '.', "nan", "inf", "-inf".
// Returns the field's text, for a "%s" of TRACE_FORMAT (which, with debug
// mode off, does not evaluate it):
//
//     FLOAT_FIELD rate;
//     TRACE_FORMAT(Caption, Trace_Short_Size, "Data rate: %s", Float_Field(rate, Data_Rate, 2));
struct FLOAT_FIELD {
    char Text[Float_Text_Max_Size];
};
inline const char *Float_Field(FLOAT_FIELD &Field, const float &Value, int Decimals) {
    Format_Float_Bits_Fixed(Field.Text, sizeof Field.Text, Float_Bits(Value), Decimals);
    return Field.Text;
}

// The error box "Tessaron WLM API Error (<FuncName>)", whatever the debug mode.
void Report_Error(int Status, const char *FuncName);

// The same for a call made through WLM_CALL, named by the call itself.
inline void Report_Error(DEVICE_STATUS Result) {
    Report_Error(Result.Status, Result.Function);
}

// The WLM failure rule: true for status 1; otherwise shows the error box
// naming `FuncName` and returns false, and the caller returns false at once.
inline bool WLM_Succeeded(int Status, const char *FuncName) {
    if (Status != 1) {
        Report_Error(Status, FuncName);
        return false;
    }
    return true;
}

// The rule for a call made through WLM_CALL (device_call.h).
// Product code passes the call's result, never a name of its own.
inline bool WLM_Succeeded(DEVICE_STATUS Result) {
    return WLM_Succeeded(Result.Status, Result.Function);
}

// Report_Error, then 0: the failed call's result, so that the caller's
// failure path ends in a jump here.
unsigned char Report_Failure(int Status, const char *FuncName);

// The same as the result of an exported call whose last step is the device
// call: 1 (the status itself, already in hand) or 0 after the error box.
inline unsigned char WLM_Result(DEVICE_STATUS Result) {
    if (Result.Status != 1)
        return Report_Failure(Result.Status, Result.Function);
    return (unsigned char)Result.Status;
}

#endif
