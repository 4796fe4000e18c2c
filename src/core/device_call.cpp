#include "device_call.h"

#include "trace_log.h"

void Log_Device_Call(const char *function, const WLM_ARG *args, size_t count, int status,
                     uint64_t microseconds) {
    WLM_CALL_RECORD call = {};
    call.function = WLM_Function_Info(function);
    for (size_t at = 0; at < count && at < WLM_MAX_PARAMS; ++at)
        call.args[at] = args[at];
    call.status = status;
    call.outputs_written = status == 1;

    LOG_LINE line;
    Log_Line_Begin(line, true);
    if (call.function != nullptr) {
        Log_Took(line, WLM_Render_Call(line.Text + line.Length, Log_Room(line) + 1, &call));
    } else {
        Log_Put(line, function);
        Log_Put(line, " = ");
        Log_Put_Int(line, status);
    }
    Log_Put_Duration(line, microseconds);
    Log_Line_Write(line);
}
