// The settings loader fed arbitrary file contents: through the reader over a
// file whose reads hand back everything asked for, then over one whose reads
// hand back chunks of varying size, and through a real file with
// Load_Settings. After each the debug flag must be 0 or 1 and every wait
// within 0..2147483647; the three ways must agree with each other and with a
// plain model of the file's reading (below), and the file must come out of
// Load_Settings unchanged. A LOG_FILE line is read like any other, but
// the trace log's files are refused (no_log_files.cpp).
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "Tessaron_DUT_Control.h"
#include "core/settings_file.h"
#include "core/settings_read.h"
#include "core/state.h"
#include "fuzz_check.h"

void Refuse_Log_Files(); // no_log_files.cpp

namespace {

char Folder[64];
char File_Path[Settings_Path_Size];

void Remove_Folder() {
    unlink(File_Path);
    rmdir(Folder);
}

struct Observed {
    unsigned char debug;
    int tx, rx, settling;
    bool operator==(const Observed &other) const {
        return debug == other.debug && tx == other.tx && rx == other.rx &&
               settling == other.settling;
    }
};

Observed Observe(const char *how) {
    Observed seen;
    // The flag's byte as stored, not as the compiler reads a bool.
    memcpy(&seen.debug, &Settings.Debug_Mode, 1);
    seen.tx = Settings.Tx_Delay;
    seen.rx = Settings.Rx_Delay;
    seen.settling = Settings.Channel_Settling_Delay;
    FUZZ_CHECK(seen.debug <= 1, "%s: debug byte %u", how, seen.debug);
    FUZZ_CHECK(seen.tx >= 0, "%s: Tx_Delay %d", how, seen.tx);
    FUZZ_CHECK(seen.rx >= 0, "%s: Rx_Delay %d", how, seen.rx);
    FUZZ_CHECK(seen.settling >= 0, "%s: Channel_Settling_Delay %d", how, seen.settling);
    return seen;
}

void Check_Same(const Observed &a, const Observed &b, const char *how) {
    FUZZ_CHECK(a == b, "%s gave debug %u, waits %d %d %d; whole reads gave %u, %d %d %d", how,
               b.debug, b.tx, b.rx, b.settling, a.debug, a.tx, a.rx, a.settling);
}

// Chunk sizes from 1 to 256, a sequence fixed by the input itself.
uint32_t Next_Chunk(uint32_t &state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return 1u + (state >> 8) % 256u;
}

// The input as a file for the platform's read call: each read hands back
// what is asked for, or at most the next chunk size when Chunk_State is set.
const uint8_t *Input;
size_t Input_Size, Input_At;
uint32_t *Chunk_State;

size_t Read_Input(PLATFORM_READ_FILE, char *Bytes, size_t Size) {
    size_t count = Input_Size - Input_At < Size ? Input_Size - Input_At : Size;
    if (Chunk_State != nullptr && count > 0) {
        size_t chunk = Next_Chunk(*Chunk_State);
        count = chunk < count ? chunk : count;
    }
    memcpy(Bytes, Input + Input_At, count);
    Input_At += count;
    return count;
}

void Read_From_Input(SETTINGS_LOADED_STRUCT *Loaded, uint32_t *State) {
    Input_At = 0;
    Chunk_State = State;
    Platform_Calls.Read = Read_Input;
    Read_Settings(PLATFORM_READ_FILE(0), Loaded);
    Platform_Restore_Calls();
}

void Write_File(const uint8_t *data, size_t size) {
    FILE *file = fopen(File_Path, "wb");
    FUZZ_CHECK(file != nullptr, "cannot write %s", File_Path);
    if (size > 0)
        fwrite(data, 1, size, file);
    fclose(file);
}

bool File_Holds(const uint8_t *data, size_t size) {
    FILE *file = fopen(File_Path, "rb");
    if (file == nullptr)
        return false;
    bool same = true;
    for (size_t i = 0; i < size && same; ++i)
        same = fgetc(file) == data[i];
    same = same && fgetc(file) == EOF;
    fclose(file);
    return same;
}

// The reading written plainly, step by step as the settings file's rules
// state it, with no regard for cost: the Windows runtime's text mode over the
// file's first Settings_Read_Limit bytes first, then lines of at most 199
// characters, each cut at its first NUL and split at commas and line feeds;
// when the file goes on past the bound, its last line there is dropped.
struct Model {
    Observed values{0, 0, 0, 400};
    std::string log_file;
    bool unattended = false;
    bool log_serial = false;
    unsigned int log_keep = 1;
    bool cut = false;
};

// The text, and whether it was cut by the bound.
std::string Text_Mode(const uint8_t *data, size_t size, bool *cut) {
    size_t read = size < Settings_Read_Limit ? size : Settings_Read_Limit;
    size_t at = read >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    std::string text;
    for (; at < read && data[at] != 0x1A; ++at)
        if (!(data[at] == '\r' && at + 1 < read && data[at + 1] == '\n'))
            text += (char)data[at];
    *cut = at == read && size > read && data[read] != 0x1A;
    return text;
}

int Model_Delay(const std::string &value, int blank, int not_a_number) {
    size_t at = value.find_first_not_of(" \t\v\f\r");
    if (at == std::string::npos)
        return blank;
    if (value[at] == '+')
        ++at;
    if (at == value.size() || value[at] < '0' || value[at] > '9')
        return not_a_number;
    long long number = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at)
        number = number * 10 + (value[at] - '0') > 2147483647 ? 2147483647
                                                              : number * 10 + (value[at] - '0');
    return (int)number;
}

void Model_Line(Model &model, std::string line) {
    line = line.substr(0, line.find('\0'));
    std::string items[2];
    size_t found = 0;
    for (size_t at = 0; at < line.size() && found < 2;) {
        size_t begin = line.find_first_not_of(",\n", at);
        if (begin == std::string::npos)
            break;
        size_t end = line.find_first_of(",\n", begin);
        if (end == std::string::npos)
            end = line.size();
        items[found++] = line.substr(begin, end - begin);
        at = end;
    }
    if (found == 0)
        return;
    const std::string &key = items[0];
    const std::string &value = items[1];
    bool has_value = found == 2;
    if (key == "DEBUG")
        model.values.debug = has_value && value == "TRUE";
    else if (key == "UNATTENDED")
        model.unattended = has_value && value == "TRUE";
    else if (key == "LOG_SERIAL")
        model.log_serial = has_value && value == "TRUE";
    else if (key == "LOG_KEEP" && has_value) {
        int keep = Model_Delay(value, -1, 1);
        if (keep != -1)
            model.log_keep = keep >= 1 && keep <= 99 ? keep : 1;
    } else if (key == "LOG_FILE")
        model.log_file = has_value ? value : "";
    else if (key == "TX_DELAY" && has_value)
        model.values.tx = Model_Delay(value, model.values.tx, 0);
    else if (key == "RX_DELAY" && has_value)
        model.values.rx = Model_Delay(value, model.values.rx, 0);
    else if (key == "CHANNEL_SETTLING_DELAY" && has_value)
        model.values.settling = Model_Delay(value, model.values.settling, 400);
}

Model Model_Reading(const uint8_t *data, size_t size) {
    Model model;
    std::string text = Text_Mode(data, size, &model.cut);
    for (size_t at = 0; at < text.size();) {
        size_t line_feed = text.find('\n', at);
        size_t length = line_feed == std::string::npos ? text.size() - at : line_feed - at + 1;
        if (length > 199)
            length = 199;
        bool whole = length == 199 || line_feed != std::string::npos;
        if (whole || !model.cut)
            Model_Line(model, text.substr(at, length));
        at += length;
    }
    return model;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Refuse_Log_Files();
    snprintf(Folder, sizeof Folder, "/tmp/dut-fuzz-settings-XXXXXX");
    if (mkdtemp(Folder) == nullptr) {
        perror("mkdtemp");
        abort();
    }
    atexit(Remove_Folder);
    snprintf(File_Path, sizeof File_Path, "%s/settings.txt", Folder);
    FUZZ_CHECK(DUT_Settings_File_Path(File_Path, 1) == 1, "path %s refused", File_Path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input = data;
    Input_Size = size;
    SETTINGS_LOADED_STRUCT loaded{};
    loaded.Log_Keep = 1;

    Init_Structures();
    Read_From_Input(&loaded, nullptr);
    Observed whole = Observe("whole reads");
    Model model = Model_Reading(data, size);
    FUZZ_CHECK(model.values == whole,
               "the reader gave debug %u, waits %d %d %d; the model gives %u, %d %d %d",
               whole.debug, whole.tx, whole.rx, whole.settling, model.values.debug, model.values.tx,
               model.values.rx, model.values.settling);
    FUZZ_CHECK(model.unattended == loaded.Unattended, "UNATTENDED %d, the model's %d",
               loaded.Unattended, model.unattended);
    FUZZ_CHECK(model.log_file == loaded.Log_File, "LOG_FILE \"%s\", the model's \"%s\"",
               loaded.Log_File, model.log_file.c_str());
    FUZZ_CHECK(model.log_serial == loaded.Log_Serial, "LOG_SERIAL %d, the model's %d",
               loaded.Log_Serial, model.log_serial);
    FUZZ_CHECK(model.cut == loaded.Read_Cut, "Read_Cut %d, the model's %d", loaded.Read_Cut,
               model.cut);
    FUZZ_CHECK(model.log_keep == loaded.Log_Keep, "LOG_KEEP %u, the model's %u", loaded.Log_Keep,
               model.log_keep);

    uint32_t state = 2463534242u ^ (uint32_t)size;
    for (size_t i = 0; i < size && i < 16; ++i)
        state = state * 31u + data[i];
    if (state == 0)
        state = 1;
    Init_Structures();
    SETTINGS_LOADED_STRUCT chunked_loaded{};
    Read_From_Input(&chunked_loaded, &state);
    Check_Same(whole, Observe("chunked reads"), "chunked reads");

    Write_File(data, size);
    Init_Structures();
    SETTINGS_LOADED_STRUCT file_loaded;
    Load_Settings(&file_loaded);
    Check_Same(whole, Observe("Load_Settings"), "Load_Settings");
    FUZZ_CHECK(File_Holds(data, size), "Load_Settings changed the file it read");
    return 0;
}
