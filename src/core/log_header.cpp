#include "log_header.h"

#include <string.h>

#include "../platform/platform.h"
#include "dll_info_texts.h"
#include "state.h"

namespace {

// Keys only the log reads; never written into a new settings file.
const char Log_Serial_Key[] = "LOG_SERIAL";
const char Log_Keep_Key[] = "LOG_KEEP";

// Room for a module's path, and for the computer's name (15 characters on
// Windows, at most 64 from gethostname).
enum { Module_Path_Size = 300, Station_Name_Size = 65 };

// The setting lines before LOG_FILE's, in their order: a flag is true or
// false, any other value a number.
struct SHOWN_SETTING {
    const char *Key;
    bool Flag;
};
const SHOWN_SETTING Shown_Settings[] = {
    {Debug_Tag, true},      {Tx_Delay_Tag, false},
    {Rx_Delay_Tag, false},  {Channel_Settling_Delay_Tag, false},
    {Unattended_Tag, true}, {Log_Serial_Key, true},
    {Log_Keep_Key, false},
};
const size_t Shown_Setting_Count = sizeof Shown_Settings / sizeof Shown_Settings[0];

// The values in force at the session's DUT_Open.
struct LOG_HEADER_STRUCT {
    char Log_File[Settings_Piece_Size];
    char Settings_Path[Settings_Path_Size];
    char Station[Station_Name_Size];
    SETTINGS_SOURCE Source;
    bool Read_Cut;
    int64_t Values[Shown_Setting_Count]; // by Shown_Settings
};
LOG_HEADER_STRUCT Header;

// The header's lines before the settings', in their order.
const size_t First_Setting_Line = 7;
static_assert(First_Setting_Line + Shown_Setting_Count + 1 == Log_Header_Line_Count,
              "Log_Header_Line_Count counts the header's lines");

static_assert((int)Settings_Read == (int)Log_Settings_Read &&
                  (int)Settings_Created == (int)Log_Settings_Created &&
                  (int)Settings_Defaults == (int)Log_Settings_Defaults,
              "the log's settings sources follow SETTINGS_SOURCE");

// A module's path, empty when it cannot be had.
void Module_Path(PLATFORM_MODULE Module, char *Path) {
    if (!Platform_Calls.Module_Path(Module, Path, Module_Path_Size))
        Path[0] = '\0';
}

void Put_Plugin(LOG_LINE &Line) {
    char path[Module_Path_Size];
    Module_Path(PLATFORM_MODULE::Plugin, path);
    Log_Put_Plugin(Line, path, DLL_File_Version, DLL_DESC, DLL_PNUM, DLL_VNUM);
}

void Put_Host(LOG_LINE &Line) {
    char path[Module_Path_Size];
    Module_Path(PLATFORM_MODULE::Host, path);
    Log_Put_Host(Line, path, Platform_Calls.Process_Id());
}

void Put_Device(LOG_LINE &Line) {
    char path[Module_Path_Size];
    bool simulator = false;
    if (!Platform_Calls.Device_Library(path, sizeof path, &simulator))
        path[0] = '\0';
    Log_Put_Device(Line, path, simulator);
}

// `From` into `To` (`Size` bytes), cut to fit and terminated.
void Keep_Text(char *To, size_t Size, const char *From) {
    size_t length = strlen(From);
    if (length >= Size)
        length = Size - 1;
    memcpy(To, From, length);
    To[length] = '\0';
}

} // namespace

void Log_Header_Keep(const SETTINGS_LOADED_STRUCT &Loaded) {
    Keep_Text(Header.Log_File, sizeof Header.Log_File, Loaded.Log_File);
    Keep_Text(Header.Settings_Path, sizeof Header.Settings_Path, Settings_FilePath);
    if (!Platform_Calls.Station_Name(Header.Station, sizeof Header.Station))
        Header.Station[0] = '\0';
    Header.Station[sizeof Header.Station - 1] = '\0';
    Header.Source = Loaded.Source;
    Header.Read_Cut = Loaded.Read_Cut;
    const int64_t values[] = {
        Settings.Debug_Mode, Settings.Tx_Delay, Settings.Rx_Delay, Settings.Channel_Settling_Delay,
        Loaded.Unattended,   Loaded.Log_Serial, Loaded.Log_Keep};
    static_assert(sizeof values == sizeof Header.Values, "a value for each shown setting");
    memcpy(Header.Values, values, sizeof values);
}

void Log_Header_Line(size_t Index, bool First, LOG_LINE &Line) {
    switch (Index) {
    case 0:
        return Log_Put_Format(Line);
    case 1:
        return Log_Put_File(Line, First);
    case 2:
        return Put_Plugin(Line);
    case 3:
        return Put_Host(Line);
    case 4:
        return Log_Put_Station(Line, Header.Station);
    case 5:
        return Put_Device(Line);
    case 6:
        return Log_Put_Settings(Line, Header.Settings_Path, (LOG_SETTINGS_SOURCE)Header.Source,
                                Header.Read_Cut);
    }
    size_t setting = Index - First_Setting_Line;
    if (setting >= Shown_Setting_Count)
        return Log_Put_Setting_Text(Line, Log_File_Tag, Header.Log_File);
    const SHOWN_SETTING &shown = Shown_Settings[setting];
    if (shown.Flag)
        Log_Put_Setting_Flag(Line, shown.Key, Header.Values[setting] != 0);
    else
        Log_Put_Setting_Number(Line, shown.Key, Header.Values[setting]);
}
