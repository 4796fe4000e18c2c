#include "export_log.h"

#include <string.h>

#include "../platform/platform.h"
#include "settings_file.h"
#include "trace_log.h"

namespace {

// Bytes of a text the plug-in wrote into a host buffer that are read back.
const size_t Written_Text_Limit = 255;

// The exported calls under way, innermost last: a window procedure that
// runs while a box is up may call in again.
enum { Nesting_Kept = 16 };
struct LOG_EXPORT_STRUCT {
    const char *Name;
    uint64_t Start;
    unsigned int Number;
    LOG_ARG_STRUCT Args[Log_Max_Args];
    size_t Count;
};
LOG_EXPORT_STRUCT Under_Way[Nesting_Kept];
size_t Depth; // may exceed Nesting_Kept: the deeper calls are not kept

// The next call's record, or none when they nest too deep to keep.
LOG_EXPORT_STRUCT *Push(const char *Name, uint64_t Start) {
    unsigned int number = Log_Call_Begin();
    LOG_EXPORT_STRUCT *call = Depth < Nesting_Kept ? &Under_Way[Depth] : nullptr;
    ++Depth;
    if (call == nullptr)
        return nullptr;
    call->Name = Name;
    call->Start = Start;
    call->Number = number;
    call->Count = 0;
    return call;
}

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

void Log_Export_Enter(const char *name, const LOG_ARG_STRUCT *args, size_t count) {
    LOG_EXPORT_STRUCT *call = Push(name, Platform_Calls.Microseconds());
    if (call == nullptr)
        return;
    call->Count = count < (size_t)Log_Max_Args ? count : (size_t)Log_Max_Args;
    memcpy(call->Args, args, call->Count * sizeof *args);
}

void Log_Export_Began(const char *name, uint64_t start) {
    Push(name, start);
}

void Log_Export_Leave(DUT_BOOL Result) {
    if (Depth == 0)
        return;
    --Depth;
    Log_Call_End();
    if (Depth >= Nesting_Kept || !Log_Wanted())
        return;
    const LOG_EXPORT_STRUCT &call = Under_Way[Depth];
    uint64_t elapsed = Platform_Calls.Microseconds() - call.Start;
    LOG_LINE line;
    Log_Line_Begin(line, call.Number, "call ");
    Log_Put(line, call.Name);
    Log_Put(line, "(");
    for (size_t index = 0; index < call.Count; ++index) {
        if (index > 0)
            Log_Put(line, ", ");
        Put_Input(line, call.Args[index]);
    }
    Log_Put(line, Result != 0 ? ") -> true" : ") -> false");
    if (Result != 0)
        for (size_t index = 0; index < call.Count; ++index)
            Put_Output(line, call.Args[index]);
    Log_Put_Duration(line, elapsed);
    Log_Line_Write(line);
}

void Log_Export_Reset() {
    Depth = 0;
}

DUT_BOOL Logged_Export_Since(const char *Name, DUT_BOOL (*body)(), uint64_t Start) {
    if (!Log_Wanted())
        return body();
    Log_Export_Began(Name, Start);
    DUT_BOOL result = body();
    Log_Export_Leave(result);
    return result;
}
