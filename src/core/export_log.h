// The exported call: its body run with the export's name and parameters, and
// with the trace log on, its line written as it returns:
//
//     ... 2 call DUT_Set_Channel(6) -> true [400.21 ms]
//     ... 3 call DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=250 [0.02 ms]
//
// An exported function is written
//
//     DUT_RESULT DUT_CALL DUT_Set_Channel(int Channel) {
//         return Export_Call<Set_Channel>(Export_DUT_Set_Channel, Channel);
//     }
//
// (DUT_Open, whose log begins partway through, hands over its start time with
// EXPORTED_CALL(Export_DUT_Open).Began_At(start)), and its body takes the
// export's name (the caption of its trace boxes) and then the parameters:
// DUT_BOOL Set_Channel(const char *Caption, int Channel).
// With the log off that is the body's call after one test of the switch.
// The result is widened to the whole register: 0 or 1.
//
// Each parameter is shown by the kind its C type gives (LOG_PARAM below),
// under its name in the exports list. A pointer whose type cannot say how far
// it may be read is handed over with its rule instead, stated at the export:
// Unread_Text, Text_Up_To, Text_When_Set, Ints_Out.
#ifndef TESSARON_EXPORT_LOG_H
#define TESSARON_EXPORT_LOG_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "Tessaron_DUT_Control.h"
#include "dut_export_names.h"
#include "float_text.h"
#include "trace_log.h"

// How a parameter is shown.
enum LOG_ARG_KIND {
    Log_Arg_Int,           // 6
    Log_Arg_Float,         // 54.0
    Log_Arg_Bool,          // true
    Log_Arg_Text,          // "00904c1a2b3c": up to its terminator, at most Size bytes
    Log_Arg_Unread_Text,   // buf: a text the function never reads
    Log_Arg_Text_Out,      // buf; then Name="025445535301"
    Log_Arg_Ints_Out,      // &Name; then Name=250, or Name=[0, 1] for Size values
    Log_Arg_Float_Out,     // &Name; then Name=1.25
    Log_Arg_Text_When_Set, // "C:\\s.txt" read, at most Size bytes; Size 0: buf; then Name="..."
    Log_Arg_Serial,        // "A17", read only with LOG_SERIAL,TRUE, else buf
};

// One parameter as the log keeps it until the call returns.
struct LOG_ARG_STRUCT {
    LOG_ARG_KIND Kind;
    uint32_t Number;   // Int, Bool; Float: the bits
    const void *Where; // Text, Unread_Text, Text_Out, Ints_Out, Float_Out, Text_When_Set
    size_t Size;       // Text, Text_When_Set: the limit; Ints_Out: the count
};

// A parameter with its reading rule: the body is handed Value.
template <typename T> struct LOG_RULE {
    T *Value;
    LOG_ARG_KIND Kind;
    size_t Size;
};

// A host text the function never reads; it may be null.
inline LOG_RULE<const char> Unread_Text(const char *Text) {
    return {Text, Log_Arg_Unread_Text, 0};
}
// A serial number, read for the log only while LOG_SERIAL,TRUE is in force
// (Log_Put_Serial); never read otherwise, since a host may pass anything.
inline LOG_RULE<const char> Serial_Text(const char *Text) {
    return {Text, Log_Arg_Serial, 0};
}
// A host text read up to its terminator and at most `Limit` bytes.
inline LOG_RULE<const char> Text_Up_To(const char *Text, size_t Limit) {
    return {Text, Log_Arg_Text, Limit};
}
// A buffer read as a text of at most `Limit` bytes when `Set`, written when
// not.
inline LOG_RULE<char> Text_When_Set(char *Text, DUT_BOOL Set, size_t Limit) {
    return {Text, Log_Arg_Text_When_Set, Set != 0 ? Limit : 0};
}
// `Count` integers written through the pointer.
inline LOG_RULE<int> Ints_Out(int *Values, size_t Count) {
    return {Values, Log_Arg_Ints_Out, Count};
}

// The kind of each C parameter type. A type without one does not compile;
// a host text (const char *) always comes with its rule.
template <typename T> struct LOG_PARAM;
template <> struct LOG_PARAM<int> {
    static LOG_ARG_STRUCT Arg(const int &Value) {
        return {Log_Arg_Int, (uint32_t)Value, nullptr, 0};
    }
};
template <> struct LOG_PARAM<DUT_BOOL> {
    static LOG_ARG_STRUCT Arg(const DUT_BOOL &Value) { return {Log_Arg_Bool, Value, nullptr, 0}; }
};
template <> struct LOG_PARAM<float> {
    // The bits, copied with an integer load: no floating-point instruction.
    static LOG_ARG_STRUCT Arg(const float &Value) {
        return {Log_Arg_Float, Float_Bits(Value), nullptr, 0};
    }
};
template <> struct LOG_PARAM<char *> {
    static LOG_ARG_STRUCT Arg(char *const &Text) { return {Log_Arg_Text_Out, 0, Text, 0}; }
};
template <> struct LOG_PARAM<int *> {
    static LOG_ARG_STRUCT Arg(int *const &Value) { return {Log_Arg_Ints_Out, 0, Value, 1}; }
};
template <> struct LOG_PARAM<float *> {
    static LOG_ARG_STRUCT Arg(float *const &Value) { return {Log_Arg_Float_Out, 0, Value, 0}; }
};
template <typename T> struct LOG_PARAM<LOG_RULE<T>> {
    static LOG_ARG_STRUCT Arg(const LOG_RULE<T> &Rule) {
        return {Rule.Kind, 0, Rule.Value, Rule.Size};
    }
};

// What the body is handed for a parameter: the host's value (a float by
// reference, so that no floating-point instruction copies it), or a rule's
// pointer. A body must take exactly these types.
template <typename T> struct BODY_PARAM { using Type = T; };
template <> struct BODY_PARAM<float> { using Type = const float &; };
template <typename T> struct BODY_PARAM<LOG_RULE<T>> { using Type = T *; };
template <typename T> inline const T &Body_Value(const T &Param) {
    return Param;
}
template <typename T> inline T *Body_Value(const LOG_RULE<T> &Param) {
    return Param.Value;
}
template <typename... Params>
using BODY = DUT_BOOL (*)(const char *Caption, typename BODY_PARAM<Params>::Type...);

// The exported call: its name and parameters' names (its constant from the
// exports list, Export_<name>: an export the list lacks does not compile),
// and when it began if that was before its body: DUT_Open starts the trace
// log partway through the call.
struct EXPORTED_CALL {
    const char *Name;
    const char *Param_Names;
    bool Began_Earlier;
    bool Ends_Session; // DUT_Close: the session's end line comes before its own
    uint64_t Start;    // Platform_Calls.Microseconds, when Began_Earlier

    constexpr EXPORTED_CALL(const DUT_EXPORT_NAME &Export)
        : Name(Export.Name), Param_Names(Export.Params), Began_Earlier(false), Ends_Session(false),
          Start(0) {}
    EXPORTED_CALL Began_At(uint64_t Began) const {
        EXPORTED_CALL call = *this;
        call.Began_Earlier = true;
        call.Start = Began;
        return call;
    }
    constexpr EXPORTED_CALL Ending_Session() const {
        EXPORTED_CALL call = *this;
        call.Ends_Session = true;
        return call;
    }
};

enum { Log_Max_Args = 5 };

// One exported call under way while the trace log is on, kept on the
// wrapper's stack frame.
struct LOG_CALL_STRUCT {
    const char *Name;
    const char *Param_Names; // from the exports list
    uint64_t Start;
    LOG_CALL_ID Id;    // its session and number there
    LOG_CALL_ID Outer; // the call it was made in (a window procedure calling in while a
                       // box is up), if any
    bool Ends_Session; // DUT_Close
    LOG_ARG_STRUCT Args[Log_Max_Args];
    size_t Count;
};

// The call's number and arguments are kept in `Call`.
void Log_Call_Args(LOG_CALL_STRUCT &Call, const LOG_ARG_STRUCT *Args, size_t Count);
// It returns: its line is written, unless the log ended during the call.
void Log_Call_End(const LOG_CALL_STRUCT &Call, DUT_BOOL Result);

// The call begins: it is kept in `Call` with its time and arguments.
template <typename... Params>
void Log_Call_Begin(LOG_CALL_STRUCT &Call, const char *Name, const char *Param_Names,
                    const Params &...params) {
    static_assert(sizeof...(Params) <= Log_Max_Args, "more parameters than the log keeps");
    Call.Name = Name;
    Call.Param_Names = Param_Names;
    Call.Start = Platform_Calls.Microseconds();
    const LOG_ARG_STRUCT args[] = {LOG_PARAM<Params>::Arg(params)..., LOG_ARG_STRUCT{}};
    Log_Call_Args(Call, args, sizeof...(Params));
}

// Runs Body with the export's name and the parameters' values, logged around
// it while the trace log is on; returns its result as 0 or 1 in the whole of
// the result register. The body's own trace steps test debug mode and the
// log themselves.
template <auto Body, typename... Params>
inline DUT_RESULT Export_Call(const EXPORTED_CALL &Export, const Params &...params) {
    const BODY<Params...> body = Body;
    LOG_CALL_STRUCT call;
    const bool logged = Log_Wanted();
    if (logged) {
        Log_Call_Begin(call, Export.Name, Export.Param_Names, params...);
        if (Export.Began_Earlier)
            call.Start = Export.Start;
        if (Export.Ends_Session)
            call.Ends_Session = true;
    }
    DUT_BOOL result = body(Export.Name, Body_Value(params)...);
    if (logged)
        Log_Call_End(call, result);
    return result != 0 ? 1u : 0u;
}

#endif
