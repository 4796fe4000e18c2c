#include "log_header.h"

#include <string.h>

#include "../platform/platform.h"
#include "dll_info_texts.h"
#include "state.h"

namespace {

// Keys only the log reads; never written into a new settings file.
const char Log_Serial_Key[] = "LOG_SERIAL";
const char Log_Keep_Key[] = "LOG_KEEP";

// Room for a module's path, and for the computer's name.
enum { Module_Path_Size = 300, Station_Name_Size = 256 };

// The values in force at the session's DUT_Open.
struct LOG_HEADER_STRUCT {
    char Log_File[Settings_Piece_Size];
    char Settings_Path[Settings_Path_Size];
    char Station[Station_Name_Size];
    SETTINGS_SOURCE Source;
    bool Read_Cut;
    bool Debug_Mode;
    bool Unattended;
    bool Log_Serial;
    unsigned int Log_Keep;
    int Tx_Delay;
    int Rx_Delay;
    int Channel_Settling_Delay;
};
LOG_HEADER_STRUCT Header;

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

// The header's lines in their order.
using HEADER_LINE = void (*)(bool First, LOG_LINE &Line);
const HEADER_LINE Header_Lines[] = {
    [](bool, LOG_LINE &Line) { Log_Put_Format(Line); },
    [](bool First, LOG_LINE &Line) { Log_Put_File(Line, First); },
    [](bool, LOG_LINE &Line) { Put_Plugin(Line); },
    [](bool, LOG_LINE &Line) { Put_Host(Line); },
    [](bool, LOG_LINE &Line) { Log_Put_Station(Line, Header.Station); },
    [](bool, LOG_LINE &Line) { Put_Device(Line); },
    [](bool, LOG_LINE &Line) {
        Log_Put_Settings(Line, Header.Settings_Path, (LOG_SETTINGS_SOURCE)Header.Source,
                         Header.Read_Cut);
    },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Flag(Line, Debug_Tag, Header.Debug_Mode); },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Number(Line, Tx_Delay_Tag, Header.Tx_Delay); },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Number(Line, Rx_Delay_Tag, Header.Rx_Delay); },
    [](bool, LOG_LINE &Line) {
        Log_Put_Setting_Number(Line, Channel_Settling_Delay_Tag, Header.Channel_Settling_Delay);
    },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Flag(Line, Unattended_Tag, Header.Unattended); },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Flag(Line, Log_Serial_Key, Header.Log_Serial); },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Number(Line, Log_Keep_Key, Header.Log_Keep); },
    [](bool, LOG_LINE &Line) { Log_Put_Setting_Text(Line, Log_File_Tag, Header.Log_File); },
};
static_assert(sizeof Header_Lines / sizeof Header_Lines[0] == Log_Header_Line_Count,
              "Log_Header_Line_Count counts Header_Lines");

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
    Header.Unattended = Loaded.Unattended;
    Header.Log_Serial = Loaded.Log_Serial;
    Header.Log_Keep = Loaded.Log_Keep;
    Header.Debug_Mode = Settings.Debug_Mode;
    Header.Tx_Delay = Settings.Tx_Delay;
    Header.Rx_Delay = Settings.Rx_Delay;
    Header.Channel_Settling_Delay = Settings.Channel_Settling_Delay;
}

void Log_Header_Line(size_t Index, bool First, LOG_LINE &Line) {
    if (Index < Log_Header_Line_Count)
        Header_Lines[Index](First, Line);
}
