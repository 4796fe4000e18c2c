// The one way into the device library. Every call is written
//
//     if (!WLM_Succeeded(WLM_CALL(wlmChannelSet)(Gbl_Store.Cur_Channel)))
//         return 0;
//
// or, as an exported call's last step, `return WLM_Result(WLM_CALL(...)(...));`
// (diagnostics.h), so that the function's name, for the error box and the trace log, is taken
// from the call itself and never typed a second time. While the trace log is
// on, each call is timed and logged with its arguments, outputs and status
// (wlm/wlm_render.h); otherwise it is the plain call.
#ifndef TESSARON_DEVICE_CALL_H
#define TESSARON_DEVICE_CALL_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "trace_log.h"
#include "wlm_render.h"

// A device call's status and the function that returned it.
struct DEVICE_STATUS {
    int Status;
    const char *Function;
};

// Logs one device call: `Args` holds `Count` arguments in the order of the
// function's parameters.
void Log_Device_Call(const char *Function, const WLM_ARG *Args, size_t Count, int Status,
                     uint64_t Microseconds);

inline WLM_ARG Device_Arg(int Value) {
    return WLM_Int_Arg(Value);
}
inline WLM_ARG Device_Arg(unsigned int Value) {
    return WLM_Uint_Arg(Value);
}
inline WLM_ARG Device_Arg(const char *Text) {
    return WLM_Text_Arg(Text);
}
inline WLM_ARG Device_Arg(const unsigned int *Count) {
    return WLM_Count_Arg(Count);
}

// The call with the trace log on, kept apart from the plain path.
template <typename... Params>
DEVICE_STATUS Logged_Device_Call(const char *Name, int (*function)(Params...), Params... Args) {
    uint64_t start = Platform_Calls.Microseconds();
    int status = function(Args...);
    uint64_t elapsed = Platform_Calls.Microseconds() - start;
    const WLM_ARG logged[] = {Device_Arg(Args)..., WLM_ARG{}};
    Log_Device_Call(Name, logged, sizeof...(Params), status, elapsed);
    return DEVICE_STATUS{status, Name};
}

// A device function with its name; calling it calls the function.
template <typename... Params> struct DEVICE_FUNCTION {
    const char *Name;
    int (*Function)(Params...);

    DEVICE_STATUS operator()(Params... args) const {
        if (Log_Wanted())
            return Logged_Device_Call(Name, Function, args...);
        return DEVICE_STATUS{Function(args...), Name};
    }
};

template <typename... Params>
DEVICE_FUNCTION(const char *, int (*)(Params...)) -> DEVICE_FUNCTION<Params...>;

#define WLM_CALL(function) (DEVICE_FUNCTION{#function, function})

#endif
