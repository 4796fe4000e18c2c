#include "settings_file.h"

#include <string.h>

#include "../platform/platform.h"
#include "Tessaron_DUT_Control.h"
#include "diagnostics.h"
#include "export_log.h"
#include "state.h"
#include "trace_log.h"

const char Default_Settings_FilePath[Default_Path_Size] =
    "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";

char Settings_FilePath[Settings_Path_Size] =
    "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";

namespace {

// A new settings file's lines end in CR LF on every target.
const char Line_End[] = "\r\n";

// Appends `Text` at `At` within `Content`; `At` never passes `Size` - 1.
void Append(char *Content, size_t Size, size_t &At, const char *Text) {
    while (*Text != '\0' && At + 1 < Size)
        Content[At++] = *Text++;
    Content[At] = '\0';
}

void Append_Setting(char *Content, size_t Size, size_t &At, const char *Tag, const char *Value) {
    Append(Content, Size, At, Tag);
    Append(Content, Size, At, ",");
    Append(Content, Size, At, Value);
    Append(Content, Size, At, Line_End);
}

void Write_Settings_File(PLATFORM_FILE File) {
    char content[160];
    size_t at = 0;
    char number[100];
    content[0] = '\0';
    Append_Setting(content, sizeof content, at, Debug_Tag, Settings.Debug_Mode ? "TRUE" : "FALSE");
    Format_Decimal(number, Settings.Tx_Delay);
    Append_Setting(content, sizeof content, at, Tx_Delay_Tag, number);
    Format_Decimal(number, Settings.Rx_Delay);
    Append_Setting(content, sizeof content, at, Rx_Delay_Tag, number);
    Format_Decimal(number, Settings.Channel_Settling_Delay);
    Append_Setting(content, sizeof content, at, Channel_Settling_Delay_Tag, number);
    Platform_Calls.Write(File, content, at); // its result is not looked at
    Platform_Calls.Close(File);
}

} // namespace

namespace {

LOG_SETTINGS_SOURCE Read_Or_Create_Settings() {
    PLATFORM_FILE file = Platform_Calls.Open_Read(Settings_FilePath);
    if (file == Platform_No_File) {
        PLATFORM_FILE created = Platform_Calls.Create_New(Settings_FilePath);
        if (created == Platform_No_File)
            return Log_Settings_Defaults;
        Write_Settings_File(created);
        return Log_Settings_Created;
    }
    Settings_Reader reader;
    Settings_Reader_Begin(&reader);
    for (;;) {
        size_t count = Platform_Calls.Read(file, reader.block, Settings_Block_Size);
        Settings_Reader_Feed_Block(&reader, count);
        if (count == 0 || reader.ended)
            break;
    }
    Settings_Reader_Finish(&reader);
    Platform_Calls.Close(file);
    return Log_Settings_Read;
}

} // namespace

void Load_Settings() {
    Log_Settings_Begin();
    LOG_SETTINGS_SOURCE source = Read_Or_Create_Settings();
    Log_Export_Reset();
    Log_Start(Log_File_Setting, source, Unattended_Boxes);
}

namespace {

DUT_BOOL Settings_File_Path(char *FilePath, DUT_BOOL Set_nGet) {
    if (!Set_nGet) {
        memcpy(FilePath, Default_Settings_FilePath, sizeof Default_Settings_FilePath);
        return 1;
    }
    if (FilePath[0] == '\0') {
        memcpy(Settings_FilePath, Default_Settings_FilePath, sizeof Default_Settings_FilePath);
        return 1;
    }
    size_t length = 0;
    while (length < Settings_Path_Size && FilePath[length] != '\0')
        ++length;
    if (length >= Settings_Path_Size)
        return 0; // does not fit: the path in force stays
    memcpy(Settings_FilePath, FilePath, length + 1);
    return 1;
}

} // namespace

DUT_BOOL DUT_CALL DUT_Settings_File_Path(char *FilePath, DUT_BOOL Set_nGet) {
    return Export_Call<Settings_File_Path>(__func__, LOG_PATH{FilePath, Set_nGet},
                                           LOG_BOOL{Set_nGet});
}
