#include "log_header.h"

#include <string.h>

#include "../platform/platform.h"
#include "dll_info_texts.h"
#include "settings.h"
#include "state.h"

namespace {

// Room for a module's path, and for the computer's name (15 characters on
// Windows, at most 64 from gethostname).
enum { Module_Path_Size = 300, Station_Name_Size = 65 };

// The values in force at the session's DUT_Open.
struct LOG_HEADER_STRUCT {
    char Log_File[Settings_Piece_Size];
    char Settings_Path[Settings_Path_Size];
    char Station[Station_Name_Size];
    SETTINGS_SOURCE Source;
    bool Read_Cut;
    int64_t Values[Setting_Count]; // by SETTING_ID; LOG_FILE's is Log_File
};
LOG_HEADER_STRUCT Header;

// The header's lines before the settings', one for each key after them.
const size_t First_Setting_Line = 7;
static_assert(First_Setting_Line + Setting_Count == Log_Header_Line_Count,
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
    Keep_Text(Header.Settings_Path, sizeof Header.Settings_Path, Loaded.Settings_Path);
    if (!Platform_Calls.Station_Name(Header.Station, sizeof Header.Station))
        Header.Station[0] = '\0';
    Header.Station[sizeof Header.Station - 1] = '\0';
    Header.Source = Loaded.Source;
    Header.Read_Cut = Loaded.Read_Cut;
    int64_t *values = Header.Values;
    values[Setting_Debug] = Settings.Debug_Mode;
    values[Setting_Tx_Delay] = Settings.Tx_Delay;
    values[Setting_Rx_Delay] = Settings.Rx_Delay;
    values[Setting_Channel_Settling_Delay] = Settings.Channel_Settling_Delay;
    values[Setting_Unattended] = Loaded.Unattended;
    values[Setting_Log_Serial] = Loaded.Log_Serial;
    values[Setting_Log_Keep] = Loaded.Log_Keep;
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
    if (setting >= Setting_Count)
        return;
    const SETTING_KEY_STRUCT &key = Setting_Keys[setting];
    if (key.Value == Setting_Text)
        Log_Put_Setting_Text(Line, key.Tag, Header.Log_File);
    else if (key.Value == Setting_Switch)
        Log_Put_Setting_Flag(Line, key.Tag, Header.Values[setting] != 0);
    else
        Log_Put_Setting_Number(Line, key.Tag, Header.Values[setting]);
}
