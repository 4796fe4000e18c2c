#include "export_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "sizes.h"
#include "trace_log.h"

namespace {

// Bytes of a text the plug-in wrote into a host buffer that are read back.
const size_t Written_Text_Limit = 255;

void Put_Input(LOG_LINE &Line, const LOG_ARG_STRUCT &Arg) {
    switch (Arg.Kind) {
    case Log_Arg_Int:
        Log_Put_Int(Line, Arg.Number);
        break;
    case Log_Arg_Float:
        Log_Put_Float(Line, (uint32_t)Arg.Number);
        break;
    case Log_Arg_Bool:
        Log_Put(Line, Arg.Number != 0 ? "true" : "false");
        break;
    case Log_Arg_Text:
        Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Arg.Size);
        break;
    case Log_Arg_Path:
        if (Arg.Size != 0)
            Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Settings_Path_Size);
        else
            Log_Put(Line, "buf");
        break;
    case Log_Arg_Unread_Text:
    case Log_Arg_Text_Out:
        Log_Put(Line, "buf");
        break;
    case Log_Arg_Ints_Out:
    case Log_Arg_Float_Out:
        Log_Put(Line, "&");
        Log_Put(Line, Arg.Name);
        break;
    }
}

void Put_Ints(LOG_LINE &Line, const int *Values, size_t Count) {
    if (Count == 1) {
        Log_Put_Int(Line, Values[0]);
        return;
    }
    Log_Put(Line, "[");
    for (size_t index = 0; index < Count; ++index) {
        if (index > 0)
            Log_Put(Line, ", ");
        Log_Put_Int(Line, Values[index]);
    }
    Log_Put(Line, "]");
}

// " Name=value" for an output the call wrote; nothing for an input.
void Put_Output(LOG_LINE &Line, const LOG_ARG_STRUCT &Arg) {
    switch (Arg.Kind) {
    case Log_Arg_Path:
        if (Arg.Size != 0)
            return;
        break;
    case Log_Arg_Text_Out:
    case Log_Arg_Ints_Out:
    case Log_Arg_Float_Out:
        break;
    default:
        return;
    }
    Log_Put(Line, " ");
    Log_Put(Line, Arg.Name);
    Log_Put(Line, "=");
    if (Arg.Kind == Log_Arg_Ints_Out)
        Put_Ints(Line, static_cast<const int *>(Arg.Where), Arg.Size);
    else if (Arg.Kind == Log_Arg_Float_Out)
        Log_Put_Float(Line, Float_Bits(*static_cast<const float *>(Arg.Where)));
    else
        Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Written_Text_Limit);
}

} // namespace

void Log_Export_Enter(LOG_EXPORT_STRUCT &Call, const char *Name, const LOG_ARG_STRUCT *Args,
                      size_t Count) {
    Log_Export_Began(Call, Name, Platform_Calls.Microseconds());
    Call.Count = Count < (size_t)Log_Max_Args ? Count : (size_t)Log_Max_Args;
    memcpy(Call.Args, Args, Call.Count * sizeof *Args);
}

void Log_Export_Began(LOG_EXPORT_STRUCT &Call, const char *Name, uint64_t Start) {
    Call.Name = Name;
    Call.Start = Start;
    Call.Number = Log_Call_Begin(&Call.Outer);
    Call.Count = 0;
}

void Log_Export_Leave(const LOG_EXPORT_STRUCT &Call, DUT_BOOL Result) {
    Log_Call_End(Call.Outer);
    if (!Log_Wanted())
        return;
    uint64_t elapsed = Platform_Calls.Microseconds() - Call.Start;
    LOG_LINE line;
    Log_Line_Begin(line, Call.Number, "call ");
    Log_Put(line, Call.Name);
    Log_Put(line, "(");
    for (size_t index = 0; index < Call.Count; ++index) {
        if (index > 0)
            Log_Put(line, ", ");
        Put_Input(line, Call.Args[index]);
    }
    Log_Put(line, Result != 0 ? ") -> true" : ") -> false");
    if (Result != 0)
        for (size_t index = 0; index < Call.Count; ++index)
            Put_Output(line, Call.Args[index]);
    Log_Put_Duration(line, elapsed);
    Log_Line_Write(line);
}

DUT_BOOL Logged_Export_Since(const char *Name, DUT_BOOL (*body)(), uint64_t Start) {
    if (!Log_Wanted())
        return body();
    LOG_EXPORT_STRUCT call;
    Log_Export_Began(call, Name, Start);
    DUT_BOOL result = body();
    Log_Export_Leave(call, result);
    return result;
}
