#include "device_call.h"

#include "trace_log.h"

void Log_Device_Call(const char *Function, const WLM_ARG *Args, size_t Count, int Status,
                     uint64_t Start) {
    uint64_t elapsed = Platform_Calls.Microseconds() - Start;
    WLM_CALL_RECORD call = {};
    call.function = WLM_Function_Info(Function);
    for (size_t at = 0; at < Count && at < WLM_MAX_PARAMS; ++at)
        call.args[at] = Args[at];
    call.status = Status;
    call.outputs_written = Status == 1;

    Log_Count_Device_Status(Status);
    LOG_LINE line;
    Log_Step_Begin(line, Log_Kind_Device);
    if (call.function != nullptr) {
        Log_Took(line, WLM_Render_Call(line.Text + line.Length, Log_Room(line) + 1, &call));
    } else {
        Log_Put(line, Function);
        Log_Put(line, " = ");
        Log_Put_Int(line, Status);
    }
    Log_Put_Duration(line, elapsed);
    Log_Line_Write(line);
}
