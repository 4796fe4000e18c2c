#include "export_log.h"

#include "float_text.h"

namespace {

// Bytes of a text the plug-in wrote into a host buffer that are read back.
const size_t Written_Text_Limit = 255;

void Put_Name(LOG_LINE &line, const char *name) {
    Log_Put(line, " ");
    Log_Put(line, name);
    Log_Put(line, "=");
}

} // namespace

void Log_Input(LOG_LINE &line, const LOG_INT &arg) {
    Log_Put_Int(line, arg.Value);
}

void Log_Input(LOG_LINE &line, const LOG_FLOAT &arg) {
    Log_Put_Float(line, Float_Bits(arg.Value));
}

void Log_Input(LOG_LINE &line, const LOG_BOOL &arg) {
    Log_Put(line, arg.Value != 0 ? "true" : "false");
}

void Log_Input(LOG_LINE &line, const LOG_TEXT &arg) {
    Log_Put_Quoted(line, arg.Value, arg.Limit);
}

void Log_Input(LOG_LINE &line, const LOG_UNREAD_TEXT &) {
    Log_Put(line, "buf");
}

void Log_Input(LOG_LINE &line, const LOG_TEXT_OUT &) {
    Log_Put(line, "buf");
}

void Log_Input(LOG_LINE &line, const LOG_INTS_OUT &arg) {
    Log_Put(line, "&");
    Log_Put(line, arg.Name);
}

void Log_Input(LOG_LINE &line, const LOG_FLOAT_OUT &arg) {
    Log_Put(line, "&");
    Log_Put(line, arg.Name);
}

void Log_Input(LOG_LINE &line, const LOG_PATH &arg) {
    if (arg.Set)
        Log_Put_Quoted(line, arg.Value, Settings_Path_Size);
    else
        Log_Put(line, "buf");
}

void Log_Output(LOG_LINE &line, const LOG_TEXT_OUT &arg) {
    Put_Name(line, arg.Name);
    Log_Put_Quoted(line, arg.Value, Written_Text_Limit);
}

void Log_Output(LOG_LINE &line, const LOG_INTS_OUT &arg) {
    Put_Name(line, arg.Name);
    if (arg.Count == 1) {
        Log_Put_Int(line, arg.Value[0]);
        return;
    }
    Log_Put(line, "[");
    for (int index = 0; index < arg.Count; ++index) {
        if (index > 0)
            Log_Put(line, ", ");
        Log_Put_Int(line, arg.Value[index]);
    }
    Log_Put(line, "]");
}

void Log_Output(LOG_LINE &line, const LOG_FLOAT_OUT &arg) {
    Put_Name(line, arg.Name);
    Log_Put_Float(line, Float_Bits(*arg.Value));
}

void Log_Output(LOG_LINE &line, const LOG_PATH &arg) {
    if (arg.Set)
        return;
    Put_Name(line, "FilePath");
    Log_Put_Quoted(line, arg.Value, Written_Text_Limit);
}

void Log_Export_Begin(LOG_LINE &line, const char *name) {
    Log_Line_Begin(line, false);
    Log_Put(line, name);
    Log_Put(line, "(");
}

void Log_Separator(LOG_LINE &line, bool first) {
    if (!first)
        Log_Put(line, ", ");
}

void Log_Result(LOG_LINE &line, DUT_BOOL result) {
    Log_Put(line, result != 0 ? ") -> true" : ") -> false");
}
