#include "export_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "trace_log.h"

namespace {

// Bytes of a text the plug-in wrote into a host buffer that are read back.
const size_t Written_Text_Limit = 255;

// The name of parameter `Index` in `Params`, put into the line.
void Put_Name(LOG_LINE &Line, const char *Params, size_t Index) {
    const char *at = Params;
    for (;;) {
        at += strspn(at, " ");
        size_t length = strcspn(at, " ");
        if (Index == 0 || length == 0) {
            char name[32];
            if (length >= sizeof name)
                length = sizeof name - 1;
            memcpy(name, at, length);
            name[length] = '\0';
            Log_Put(Line, name);
            return;
        }
        at += length;
        --Index;
    }
}

void Put_Input(LOG_LINE &Line, const LOG_ARG_STRUCT &Arg, const char *Params, size_t Index) {
    switch (Arg.Kind) {
    case Log_Arg_Int:
        Log_Put_Int(Line, (int)Arg.Number);
        break;
    case Log_Arg_Float:
        Log_Put_Float(Line, Arg.Number);
        break;
    case Log_Arg_Bool:
        Log_Put(Line, Arg.Number != 0 ? "true" : "false");
        break;
    case Log_Arg_Text:
        Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Arg.Size);
        break;
    case Log_Arg_Text_When_Set:
        if (Arg.Size != 0)
            Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Arg.Size);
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
        Put_Name(Line, Params, Index);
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
void Put_Output(LOG_LINE &Line, const LOG_ARG_STRUCT &Arg, const char *Params, size_t Index) {
    switch (Arg.Kind) {
    case Log_Arg_Text_When_Set:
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
    Put_Name(Line, Params, Index);
    Log_Put(Line, "=");
    if (Arg.Kind == Log_Arg_Ints_Out)
        Put_Ints(Line, static_cast<const int *>(Arg.Where), Arg.Size);
    else if (Arg.Kind == Log_Arg_Float_Out)
        Log_Put_Float(Line, Float_Bits(*static_cast<const float *>(Arg.Where)));
    else
        Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Written_Text_Limit);
}

} // namespace

void Log_Call_Args(LOG_CALL_STRUCT &Call, const LOG_ARG_STRUCT *Args, size_t Count) {
    Call.Id = Log_Number_Call(&Call.Outer);
    Call.Count = Count < (size_t)Log_Max_Args ? Count : (size_t)Log_Max_Args;
    memcpy(Call.Args, Args, Call.Count * sizeof *Args);
}

void Log_Call_End(const LOG_CALL_STRUCT &Call, DUT_BOOL Result) {
    Log_Call_Returned(Call.Outer);
    if (!Log_Wanted())
        return; // the log ended during the call
    uint64_t elapsed = Platform_Calls.Microseconds() - Call.Start;
    const char *params = Call.Param_Names;
    LOG_LINE line;
    Log_Call_Line_Begin(line, Call.Id, "call ");
    Log_Put(line, Call.Name);
    Log_Put(line, "(");
    for (size_t index = 0; index < Call.Count; ++index) {
        if (index > 0)
            Log_Put(line, ", ");
        Put_Input(line, Call.Args[index], params, index);
    }
    Log_Put(line, Result != 0 ? ") -> true" : ") -> false");
    if (Result != 0)
        for (size_t index = 0; index < Call.Count; ++index)
            Put_Output(line, Call.Args[index], params, index);
    Log_Put_Duration(line, elapsed);
    Log_Line_Write(line);
}
