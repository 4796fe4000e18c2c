#include "export_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "trace_log.h"

namespace {

// Bytes of a text the plug-in wrote into a host buffer that are read back.
const size_t Written_Text_Limit = 255;

// The name of parameter `Index` in `Params`: where it begins, its length
// in *Length.
const char *Name_Of(const char *Params, size_t Index, size_t *Length) {
    const char *at = Params;
    for (;;) {
        at += strspn(at, " ");
        size_t length = strcspn(at, " ");
        if (Index == 0 || length == 0) {
            *Length = length;
            return at;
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
        Log_Put_Bool(Line, Arg.Number != 0);
        break;
    case Log_Arg_Text:
        Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Arg.Size);
        break;
    case Log_Arg_Text_When_Set:
        if (Arg.Size != 0)
            Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Arg.Size);
        else
            Log_Put_Unread(Line);
        break;
    case Log_Arg_Serial:
        if (Log_Serial_Wanted())
            Log_Put_Serial(Line, static_cast<const char *>(Arg.Where));
        else
            Log_Put_Unread(Line);
        break;
    case Log_Arg_Unread_Text:
    case Log_Arg_Text_Out:
        Log_Put_Unread(Line);
        break;
    case Log_Arg_Ints_Out:
    case Log_Arg_Float_Out: {
        size_t length = 0;
        const char *name = Name_Of(Params, Index, &length);
        Log_Put_Pointer(Line, name, length);
        break;
    }
    }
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
    size_t length = 0;
    const char *name = Name_Of(Params, Index, &length);
    Log_Put_Output_Name(Line, name, length);
    if (Arg.Kind == Log_Arg_Ints_Out)
        Log_Put_Ints(Line, static_cast<const int *>(Arg.Where), Arg.Size);
    else if (Arg.Kind == Log_Arg_Float_Out)
        Log_Put_Float(Line, Float_Bits(*static_cast<const float *>(Arg.Where)));
    else
        Log_Put_Quoted(Line, static_cast<const char *>(Arg.Where), Written_Text_Limit);
}

} // namespace

void Log_Call_Args(LOG_CALL_STRUCT &Call, const LOG_ARG_STRUCT *Args, size_t Count) {
    Call.Id = Log_Number_Call(&Call.Outer);
    Call.Ends_Session = false;
    Call.Count = Count < (size_t)Log_Max_Args ? Count : (size_t)Log_Max_Args;
    memcpy(Call.Args, Args, Call.Count * sizeof *Args);
}

void Log_Call_End(const LOG_CALL_STRUCT &Call, DUT_BOOL Result) {
    Log_Call_Returned(Call.Outer);
    if (!Log_Wanted())
        return; // the log ended during the call
    uint64_t elapsed = Platform_Calls.Microseconds() - Call.Start;
    Log_Count_Result(Call.Id, Result != 0);
    if (Call.Ends_Session)
        Log_Session_End(Call.Id);
    const char *params = Call.Param_Names;
    LOG_LINE line;
    Log_Call_Line_Begin(line, Call.Id, Log_Kind_Call);
    Log_Put_Call_Name(line, Call.Name);
    for (size_t index = 0; index < Call.Count; ++index) {
        if (index > 0)
            Log_Put_Next_Argument(line);
        Put_Input(line, Call.Args[index], params, index);
    }
    Log_Put_Result(line, Result != 0);
    if (Result != 0)
        for (size_t index = 0; index < Call.Count; ++index)
            Put_Output(line, Call.Args[index], params, index);
    Log_Put_Duration(line, elapsed);
    Log_Line_Write(line);
}
