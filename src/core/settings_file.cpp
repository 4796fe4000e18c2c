#include "settings_file.h"

#include <string.h>

#include "../platform/platform.h"
#include "Tessaron_DUT_Control.h"
#include "decimal_write.h"
#include "export_log.h"
#include "settings_read.h"
#include "state.h"

// Both paths start as the default; the path in force changes only through
// DUT_Settings_File_Path.
#define DEFAULT_SETTINGS_PATH "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt"
static_assert(sizeof DEFAULT_SETTINGS_PATH == Default_Path_Size,
              "the default path fills its array");

const char Default_Settings_FilePath[Default_Path_Size] = DEFAULT_SETTINGS_PATH;
char Settings_FilePath[Settings_Path_Size] = DEFAULT_SETTINGS_PATH;

namespace {

// A new settings file's lines end in CR LF on every target.
const char Line_End[] = "\r\n";

// A new file's four lines and the terminator: "DEBUG,FALSE" and the line
// end, then each delay's key, a comma, up to 11 characters of its value
// ("-2147483648") and the line end.
const size_t Content_Size = 13 + (sizeof Tx_Delay_Tag + 13) + (sizeof Rx_Delay_Tag + 13) +
                            (sizeof Channel_Settling_Delay_Tag + 13) + 1;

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

void Append_Delay(char *Content, size_t Size, size_t &At, const char *Tag, int Delay) {
    char number[Signed_Decimal_Text_Size];
    Signed_Decimal_Text(number, Delay);
    Append_Setting(Content, Size, At, Tag, number);
}

// Writes the values in force, the four keys of the record only, and closes
// the file. The write's result is not looked at.
void Write_Settings_File(PLATFORM_WRITE_FILE File) {
    char content[Content_Size];
    size_t at = 0;
    content[0] = '\0';
    Append_Setting(content, sizeof content, at, Debug_Tag, Settings.Debug_Mode ? "TRUE" : "FALSE");
    Append_Delay(content, sizeof content, at, Tx_Delay_Tag, Settings.Tx_Delay);
    Append_Delay(content, sizeof content, at, Rx_Delay_Tag, Settings.Rx_Delay);
    Append_Delay(content, sizeof content, at, Channel_Settling_Delay_Tag,
                 Settings.Channel_Settling_Delay);
    Platform_Calls.Write(File, content, at);
    Platform_Calls.Close_Write(File);
}

} // namespace

void Load_Settings(SETTINGS_LOADED_STRUCT *Loaded) {
    Loaded->Source = Settings_Defaults;
    Loaded->Settings_Path = Settings_FilePath;
    Loaded->Log_File[0] = '\0';
    Loaded->Unattended = false;
    Loaded->Log_Serial = false;
    Loaded->Log_Keep = Log_Keep_Default;
    Loaded->Read_Cut = false;
    PLATFORM_READ_FILE file = Platform_Calls.Open_Read(Settings_FilePath);
    if (file != PLATFORM_READ_FILE::None) {
        Loaded->Source = Settings_Read;
        Read_Settings(file, Loaded);
        Platform_Calls.Close_Read(file);
        return;
    }
    // Only a file that does not exist is created: one that exists but cannot
    // be read (or is no regular file) is never emptied or replaced.
    PLATFORM_WRITE_FILE created = Platform_Calls.Create_New(Settings_FilePath);
    if (created == PLATFORM_WRITE_FILE::None)
        return;
    Loaded->Source = Settings_Created;
    Write_Settings_File(created);
}

namespace {

DUT_BOOL Settings_File_Path(const char *, char *FilePath, DUT_BOOL Set_nGet) {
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

DUT_RESULT DUT_CALL DUT_Settings_File_Path(char *FilePath, DUT_BOOL Set_nGet) {
    // FilePath is read only on a set.
    return Export_Call<Settings_File_Path>(Export_DUT_Settings_File_Path,
                                           Text_When_Set(FilePath, Set_nGet, Settings_Path_Size),
                                           Set_nGet);
}
