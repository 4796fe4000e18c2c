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

// Logs one device call that began at `Start` (Platform_Calls.Microseconds)
// and has just returned: `Args` holds `Count` arguments in the order of the
// function's parameters.
void Log_Device_Call(const char *Function, const WLM_ARG *Args, size_t Count, int Status,
                     uint64_t Start);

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

// A device function with its name; calling it calls the function, timed
// and logged around the call while the trace log is on.
template <typename... Params> struct DEVICE_FUNCTION {
    const char *Name;
    int (*Function)(Params...);

    DEVICE_STATUS operator()(Params... args) const {
        const bool logged = Log_Wanted();
        uint64_t start = logged ? Platform_Calls.Microseconds() : 0;
        int status = Function(args...);
        if (logged) {
            const WLM_ARG arguments[] = {Device_Arg(args)..., WLM_ARG{}};
            Log_Device_Call(Name, arguments, sizeof...(Params), status, start);
        }
        return DEVICE_STATUS{status, Name};
    }
};

template <typename... Params>
DEVICE_FUNCTION(const char *, int (*)(Params...)) -> DEVICE_FUNCTION<Params...>;

#define WLM_CALL(function) (DEVICE_FUNCTION{#function, function})

#endif
