// The exported call's line in the trace log, written as the call returns:
//
//     DUT_Set_Channel(6) -> true [400.21 ms]
//     DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=250 [0.02 ms]
//
// Every exported function hands its body to Export_Call with a description
// of each parameter:
//
//     DUT_BOOL DUT_CALL DUT_Set_Channel(int Channel) {
//         return Export_Call<Set_Channel>(__func__, LOG_INT{Channel});
//     }
//
// With debug mode and the log off that is the body's plain call after one
// test of both switches.
// Inputs are shown as the host gave them, outputs after a true result as the
// function wrote them; a host text is read no further than the function
// itself reads it.
#ifndef TESSARON_EXPORT_LOG_H
#define TESSARON_EXPORT_LOG_H

#include <stddef.h>
#include <stdint.h>

#include "Tessaron_DUT_Control.h"
#include "float_text.h"
#include "state.h"

// The parameter kinds; each is passed to the body as its Value. Each fits two
// registers, so that the plain path never builds one in memory.
struct LOG_INT { // 6
    int Value;
};
struct LOG_FLOAT {      // 54.0; by reference, so that no floating-point
    const float &Value; // instruction copies the host's value on its way
};
struct LOG_FLOAT_BITS { // 54.0: the host's float as its bit pattern, taken from
    uint32_t Value;     // the argument with an integer load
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
template <int Count> struct LOG_INTS_OUT { // &Name; then Name=[0, 1], Count values
    const char *Name;
    int *Value;
};
using LOG_INT_OUT = LOG_INTS_OUT<1>; // &Name; then Name=250
struct LOG_FLOAT_OUT {               // &Name; then Name=1.25
    const char *Name;
    float *Value;
};
struct LOG_PATH { // DUT_Settings_File_Path's FilePath: read when Set, written when not
    char *Value;
    DUT_BOOL Set;
};

// Any of them, as the log keeps it until the call returns.
enum LOG_ARG_KIND {
    Log_Arg_Int,
    Log_Arg_Float,
    Log_Arg_Bool,
    Log_Arg_Text,
    Log_Arg_Unread_Text,
    Log_Arg_Text_Out,
    Log_Arg_Ints_Out,
    Log_Arg_Float_Out,
    Log_Arg_Path,
};
struct LOG_ARG_STRUCT {
    LOG_ARG_KIND Kind;
    const char *Name;  // outputs
    int Number;        // Int, Bool; Float: the bits
    const void *Where; // Text, Text_Out, Ints_Out, Float_Out, Path
    size_t Size;       // Text: the limit; Ints_Out: the count; Path: set
};

inline LOG_ARG_STRUCT Log_Arg(const LOG_INT &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Int, nullptr, Arg.Value, nullptr, 0};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_FLOAT &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Float, nullptr, (int)Float_Bits(Arg.Value), nullptr, 0};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_FLOAT_BITS &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Float, nullptr, (int)Arg.Value, nullptr, 0};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_BOOL &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Bool, nullptr, Arg.Value, nullptr, 0};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_TEXT &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Text, nullptr, 0, Arg.Value, Arg.Limit};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_UNREAD_TEXT &) {
    return LOG_ARG_STRUCT{Log_Arg_Unread_Text, nullptr, 0, nullptr, 0};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_TEXT_OUT &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Text_Out, Arg.Name, 0, Arg.Value, 0};
}
template <int Count> inline LOG_ARG_STRUCT Log_Arg(const LOG_INTS_OUT<Count> &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Ints_Out, Arg.Name, 0, Arg.Value, (size_t)Count};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_FLOAT_OUT &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Float_Out, Arg.Name, 0, Arg.Value, 0};
}
inline LOG_ARG_STRUCT Log_Arg(const LOG_PATH &Arg) {
    return LOG_ARG_STRUCT{Log_Arg_Path, "FilePath", 0, Arg.Value, Arg.Set != 0};
}

enum { Log_Max_Args = 5 };

// An exported call under way with the log on, kept on its wrapper's stack
// frame: a call made from a window procedure while a box is up nests in the
// outer call, each with its own record.
struct LOG_EXPORT_STRUCT {
    const char *Name;
    uint64_t Start;
    unsigned int Number; // within the session
    unsigned int Outer;  // the number of the call it was made in, if any
    LOG_ARG_STRUCT Args[Log_Max_Args];
    size_t Count;
};

// The exported call `Name` begins: its number, time and arguments are kept.
void Log_Export_Enter(LOG_EXPORT_STRUCT &Call, const char *Name, const LOG_ARG_STRUCT *Args,
                      size_t Count);
// The same for a call without parameters that began at `Start`
// (Platform_Microseconds).
void Log_Export_Began(LOG_EXPORT_STRUCT &Call, const char *Name, uint64_t Start);
// It returns: its line is written (with the log still on).
void Log_Export_Leave(const LOG_EXPORT_STRUCT &Call, DUT_BOOL Result);

template <typename... Args>
inline void Log_Export_Enter(LOG_EXPORT_STRUCT &Call, const char *Name, const Args &...args) {
    static_assert(sizeof...(Args) <= Log_Max_Args, "more parameters than the log keeps");
    const LOG_ARG_STRUCT kept[] = {Log_Arg(args)..., LOG_ARG_STRUCT{}};
    Log_Export_Enter(Call, Name, kept, sizeof...(Args));
}

// Kept out of the plain paths, and one copy per list of parameter kinds, not
// per export (GCC would otherwise clone it for each body it is given).
#if defined(__clang__)
#define DUT_OUT_OF_LINE __attribute__((noinline))
#else
#define DUT_OUT_OF_LINE __attribute__((noinline, noclone))
#endif

// A build for speed writes the body out in the plain path of its export with
// those tests dropped (the instruction budgets are counted on one); a build
// for size (the DLL) calls the one copy of the body from both paths.
#if defined(__OPTIMIZE_SIZE__)
#define DUT_PLAIN_PATH inline
#else
#define DUT_PLAIN_PATH __attribute__((flatten)) inline
#endif

// With debug mode or the trace log on: the body called through its address,
// the call logged around it.
template <typename... Args>
DUT_OUT_OF_LINE DUT_BOOL Logged_Export(const char *Name, DUT_BOOL (*body)(decltype(Args::Value)...),
                                       Args... args) {
    if (!Log_Wanted())
        return body(args.Value...);
    LOG_EXPORT_STRUCT call;
    Log_Export_Enter(call, Name, args...);
    DUT_BOOL result = body(args.Value...);
    Log_Export_Leave(call, result);
    return result;
}

// Runs Body with the arguments' values; with the trace log on, logs the
// exported call `Name` with `args` as it returns. The plain path is taken
// with debug mode and the log both off, where every trace and log test in
// Body is known to fail.
template <auto Body, typename... Args>
DUT_PLAIN_PATH DUT_BOOL Export_Call(const char *Name, Args... args) {
    if (Trace_Wanted())
        return Logged_Export(Name, Body, args...);
    return Body(args.Value...);
}

// The same for an exported call without parameters whose first steps are
// done: Body is the rest, and the call began at `Start`.
DUT_OUT_OF_LINE DUT_BOOL Logged_Export_Since(const char *Name, DUT_BOOL (*body)(), uint64_t Start);

template <auto Body> DUT_PLAIN_PATH DUT_BOOL Export_Call_Since(const char *Name, uint64_t Start) {
    if (Trace_Wanted())
        return Logged_Export_Since(Name, Body, Start);
    return Body();
}

// An exported call answered false with no other work than `step` (its trace
// box): logged with its parameters as above.
template <typename... Args>
DUT_OUT_OF_LINE DUT_BOOL Logged_Step(const char *Name, void (*step)(const char *Name),
                                     Args... args) {
    if (!Log_Wanted()) {
        step(Name);
        return 0;
    }
    LOG_EXPORT_STRUCT call;
    Log_Export_Enter(call, Name, args...);
    step(Name);
    Log_Export_Leave(call, 0);
    return 0;
}

#endif
