// The exported call's line in the trace log, written as the call returns:
//
//     DUT_Set_Channel(6) -> true [400.21 ms]
//     DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=250 [0.02 ms]
//
// Every exported function hands its body to Export_Call with a description
// of each parameter:
//
//     DUT_BOOL DUT_CALL DUT_Set_Channel(int Channel) {
//         return Export_Call(__func__, Set_Channel, LOG_INT{Channel});
//     }
//
// With the log off that is the body's plain call. Inputs are shown as the
// host gave them, outputs after a true result as the function wrote them; a
// host text is read no further than the function itself reads it.
#ifndef TESSARON_EXPORT_LOG_H
#define TESSARON_EXPORT_LOG_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "Tessaron_DUT_Control.h"
#include "state.h"
#include "trace_log.h"

// The parameter kinds. Each is passed to the body as its Value.
struct LOG_INT { // 6
    int Value;
};
struct LOG_FLOAT { // 54.0
    float Value;
};
struct LOG_BOOL { // true
    DUT_BOOL Value;
};
struct LOG_TEXT { // "00904c1a2b3c": up to its terminator, at most Limit bytes
    const char *Value;
    size_t Limit;
};
struct LOG_UNREAD_TEXT { // buf: a text the function never reads
    const char *Value;
};
struct LOG_TEXT_OUT { // buf; then Name="025445535301"
    const char *Name;
    char *Value;
};
struct LOG_INTS_OUT { // &Name; then Name=250, or Name=[0, 1] for more than one
    const char *Name;
    int *Value;
    int Count;
};
struct LOG_FLOAT_OUT { // &Name; then Name=1.25
    const char *Name;
    float *Value;
};
struct LOG_PATH { // DUT_Settings_File_Path's FilePath: read when Set, written when not
    char *Value;
    DUT_BOOL Set;
};

void Log_Input(LOG_LINE &line, const LOG_INT &arg);
void Log_Input(LOG_LINE &line, const LOG_FLOAT &arg);
void Log_Input(LOG_LINE &line, const LOG_BOOL &arg);
void Log_Input(LOG_LINE &line, const LOG_TEXT &arg);
void Log_Input(LOG_LINE &line, const LOG_UNREAD_TEXT &arg);
void Log_Input(LOG_LINE &line, const LOG_TEXT_OUT &arg);
void Log_Input(LOG_LINE &line, const LOG_INTS_OUT &arg);
void Log_Input(LOG_LINE &line, const LOG_FLOAT_OUT &arg);
void Log_Input(LOG_LINE &line, const LOG_PATH &arg);

// Inputs show nothing after the result.
template <typename Arg> inline void Log_Output(LOG_LINE &, const Arg &) {}
void Log_Output(LOG_LINE &line, const LOG_TEXT_OUT &arg);
void Log_Output(LOG_LINE &line, const LOG_INTS_OUT &arg);
void Log_Output(LOG_LINE &line, const LOG_FLOAT_OUT &arg);
void Log_Output(LOG_LINE &line, const LOG_PATH &arg);

// "name(" and the separator between arguments.
void Log_Export_Begin(LOG_LINE &line, const char *name);
void Log_Separator(LOG_LINE &line, bool first);
// ") -> true" or ") -> false".
void Log_Result(LOG_LINE &line, DUT_BOOL result);

// Writes the exported call's line (with the log on).
template <typename... Args>
void Log_Export_Return(const char *name, uint64_t start, DUT_BOOL result, const Args &...args) {
    if (!Settings.Log_On)
        return;
    uint64_t elapsed = Platform_Microseconds() - start;
    LOG_LINE line;
    Log_Export_Begin(line, name);
    [[maybe_unused]] bool first = true;
    ((Log_Separator(line, first), first = false, Log_Input(line, args)), ...);
    Log_Result(line, result);
    if (result != 0)
        (Log_Output(line, args), ...);
    Log_Put_Duration(line, elapsed);
    Log_Line_Write(line);
}

// Runs `body()`; with the trace log on, times it and logs the exported call
// `name` with `args` as it returns.
template <typename Body, typename... Args>
inline DUT_BOOL Logged_Call(const char *name, const Body &body, const Args &...args) {
    if (!Settings.Log_On)
        return body();
    uint64_t start = Platform_Microseconds();
    DUT_BOOL result = body();
    Log_Export_Return(name, start, result, args...);
    return result;
}

// Runs `body` with the arguments' values, logged as above.
template <typename... Args>
inline DUT_BOOL Export_Call(const char *name, DUT_BOOL (*body)(decltype(Args::Value)...),
                            const Args &...args) {
    return Logged_Call(
        name, [&] { return body(args.Value...); }, args...);
}

#endif
