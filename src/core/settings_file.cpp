#include "settings_file.h"

#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "Tessaron_DUT_Control.h"
#include "export_log.h"
#include "state.h"
#include "trace_log.h"

const char Default_Settings_FilePath[Default_Path_Size] =
    "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";

char Settings_FilePath[Settings_Path_Size] =
    "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";

namespace {

#if defined(_WIN32)
// Text mode asked for by name: a plain "r" would take the host's default file
// mode (_fmode), binary in programs linked for it. The runtime folds CR LF
// and stops at Ctrl-Z.
const char Read_Mode[] = "rt";
const char Line_End[] = "\n"; // text mode writes CR LF
#else
const char Read_Mode[] = "rb"; // the reader folds CR LF itself
const char Line_End[] = "\r\n";
#endif

// Opens `path` for writing only if no file of that name exists yet, so that a
// file which merely cannot be read is never emptied. Returns -1 on failure.
int Create_New_File(const char *path) {
#if defined(_WIN32)
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
#else
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
#endif
}

void Write_And_Close(int file, const char *text, size_t length) {
#if defined(_WIN32)
    _write(file, text, (unsigned int)length);
    _close(file);
#else
    ssize_t written = write(file, text, length);
    (void)written; // results of the writes are ignored
    close(file);
#endif
}

// Appends `text` at `at` within `content`; `at` never passes `size` - 1.
void Append(char *content, size_t size, size_t &at, const char *text) {
    while (*text != '\0' && at + 1 < size)
        content[at++] = *text++;
    content[at] = '\0';
}

void Append_Setting(char *content, size_t size, size_t &at, const char *tag, const char *value) {
    Append(content, size, at, tag);
    Append(content, size, at, ",");
    Append(content, size, at, value);
    Append(content, size, at, Line_End);
}

void Write_Settings_File(int file) {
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
    Write_And_Close(file, content, at);
}

} // namespace

namespace {

void Read_Or_Create_Settings() {
    FILE *file = fopen(Settings_FilePath, Read_Mode);
    if (file == nullptr) {
        int created = Create_New_File(Settings_FilePath);
        if (created >= 0)
            Write_Settings_File(created);
        return;
    }
    Settings_Reader reader;
    Settings_Reader_Begin(&reader);
    for (;;) {
        size_t count = fread(reader.block, 1, Settings_Block_Size, file);
        Settings_Reader_Feed_Block(&reader, count);
        if (count < Settings_Block_Size || reader.ended)
            break;
    }
    Settings_Reader_Finish(&reader);
    fclose(file);
}

} // namespace

void Load_Settings() {
    Log_Settings_Begin();
    Read_Or_Create_Settings();
    Log_Settings_End();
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
