#include "log_header.h"

#include <string.h>

#include "../platform/platform.h"
#include "dll_info_texts.h"
#include "state.h"
#include "settings_file.h"

namespace {

const char Log_Format_Version[] = "2";

// Room for a module's path.
enum { Module_Path_Size = 300 };

// The values in force at the session's DUT_Open.
struct LOG_HEADER_STRUCT {
    char Log_File[Settings_Piece_Size];
    char Settings_Path[Settings_Path_Size];
    SETTINGS_SOURCE Source;
    bool Debug_Mode;
    bool Unattended;
    int Tx_Delay;
    int Rx_Delay;
    int Channel_Settling_Delay;
};
LOG_HEADER_STRUCT Header;

// By SETTINGS_SOURCE.
const char *const Source_Words[] = {"read", "created", "defaults"};
static_assert(Settings_Read == 0 && Settings_Created == 1 && Settings_Defaults == 2,
              "Source_Words follows SETTINGS_SOURCE");

void Put_Text(LOG_LINE &Line, const char *Text) {
    Log_Put_Quoted(Line, Text, Log_Whole_Text);
}

void Put_Module(LOG_LINE &Line, PLATFORM_MODULE Module) {
    char path[Module_Path_Size];
    if (!Platform_Calls.Module_Path(Module, path, sizeof path))
        path[0] = '\0';
    Put_Text(Line, path);
}

// "session setting KEY ", the value to follow.
void Begin_Setting(LOG_LINE &Line, const char *Key) {
    Log_Line_Begin(Line, Log_No_Call, "session setting ");
    Log_Put(Line, Key);
    Log_Put(Line, " ");
}

void Write_Flag(const char *Key, bool Value) {
    LOG_LINE line;
    Begin_Setting(line, Key);
    Log_Put(line, Value ? "true" : "false");
    Log_Line_Write(line);
}

void Write_Delay(const char *Key, int Value) {
    LOG_LINE line;
    Begin_Setting(line, Key);
    Log_Put_Int(line, Value);
    Log_Line_Write(line);
}

} // namespace

void Log_Header_Keep(const char *Log_File_Value, SETTINGS_SOURCE Source, bool Unattended) {
    size_t length = strlen(Log_File_Value);
    if (length >= sizeof Header.Log_File)
        length = sizeof Header.Log_File - 1;
    memcpy(Header.Log_File, Log_File_Value, length);
    Header.Log_File[length] = '\0';
    memcpy(Header.Settings_Path, Settings_FilePath, sizeof Header.Settings_Path);
    Header.Settings_Path[sizeof Header.Settings_Path - 1] = '\0';
    Header.Source = Source;
    Header.Unattended = Unattended;
    Header.Debug_Mode = Settings.Debug_Mode;
    Header.Tx_Delay = Settings.Tx_Delay;
    Header.Rx_Delay = Settings.Rx_Delay;
    Header.Channel_Settling_Delay = Settings.Channel_Settling_Delay;
}

void Log_Write_Header(bool First) {
    LOG_LINE line;
    Log_Line_Begin(line, Log_No_Call, "session format ");
    Log_Put(line, Log_Format_Version);
    Log_Line_Write(line);

    Log_Line_Begin(line, Log_No_Call, "session file ");
    Log_Put(line, First ? "first" : "continued");
    Log_Line_Write(line);

    Log_Line_Begin(line, Log_No_Call, "session plugin ");
    Put_Module(line, PLATFORM_MODULE::Plugin);
    Log_Put(line, " version ");
    Put_Text(line, DLL_File_Version);
    Log_Put(line, " info ");
    Put_Text(line, DLL_DESC);
    Log_Put(line, " ");
    Put_Text(line, DLL_PNUM);
    Log_Put(line, " ");
    Put_Text(line, DLL_VNUM);
    Log_Line_Write(line);

    Log_Line_Begin(line, Log_No_Call, "session host ");
    Put_Module(line, PLATFORM_MODULE::Host);
    Log_Put(line, " pid ");
    Log_Put_Unsigned(line, Platform_Calls.Process_Id());
    Log_Line_Write(line);

    char device[Module_Path_Size];
    bool simulator = false;
    if (!Platform_Calls.Device_Library(device, sizeof device, &simulator))
        device[0] = '\0';
    Log_Line_Begin(line, Log_No_Call, "session device ");
    Put_Text(line, device);
    Log_Put(line, simulator ? " simulator" : " device");
    Log_Line_Write(line);

    Log_Line_Begin(line, Log_No_Call, "session settings ");
    Put_Text(line, Header.Settings_Path);
    Log_Put(line, " ");
    Log_Put(line, Source_Words[Header.Source]);
    Log_Line_Write(line);

    Write_Flag(Debug_Tag, Header.Debug_Mode);
    Write_Delay(Tx_Delay_Tag, Header.Tx_Delay);
    Write_Delay(Rx_Delay_Tag, Header.Rx_Delay);
    Write_Delay(Channel_Settling_Delay_Tag, Header.Channel_Settling_Delay);
    Write_Flag(Unattended_Tag, Header.Unattended);

    Begin_Setting(line, Log_File_Tag);
    Put_Text(line, Header.Log_File);
    Log_Line_Write(line);
}
