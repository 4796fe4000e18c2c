// The settings loader fed arbitrary file contents: through the byte-fed line
// reader, once whole and once in chunks of varying size, and through a real
// file with Load_Settings. After each the debug flag must be 0 or 1 and every
// wait within 0..2147483647; the three ways must agree, and the file must
// come out of Load_Settings unchanged. A LOG_FILE line is read like any
// other, but the trace log's files are refused (no_log_files.cpp).
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "Tessaron_DUT_Control.h"
#include "core/settings_file.h"
#include "core/settings_parse.h"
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
    FUZZ_CHECK(a == b, "%s gave debug %u, waits %d %d %d; whole feed gave %u, %d %d %d", how,
               b.debug, b.tx, b.rx, b.settling, a.debug, a.tx, a.rx, a.settling);
}

// Chunk sizes from 1 to 256, a sequence fixed by the input itself.
uint32_t Next_Chunk(uint32_t &state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return 1u + (state >> 8) % 256u;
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
    const char *bytes = reinterpret_cast<const char *>(data);
    SETTINGS_READER_STRUCT reader;
    SETTINGS_LOADED_STRUCT loaded{};

    Init_Structures();
    Settings_Reader_Begin(&reader, &loaded);
    Settings_Reader_Feed(&reader, bytes, size);
    Settings_Reader_Finish(&reader);
    Observed whole = Observe("whole feed");

    uint32_t state = 2463534242u ^ (uint32_t)size;
    for (size_t i = 0; i < size && i < 16; ++i)
        state = state * 31u + data[i];
    if (state == 0)
        state = 1;
    Init_Structures();
    SETTINGS_LOADED_STRUCT chunked_loaded{};
    Settings_Reader_Begin(&reader, &chunked_loaded);
    for (size_t at = 0; at < size;) {
        size_t chunk = Next_Chunk(state);
        if (chunk > size - at)
            chunk = size - at;
        Settings_Reader_Feed(&reader, bytes + at, chunk);
        at += chunk;
    }
    Settings_Reader_Finish(&reader);
    Check_Same(whole, Observe("chunked feed"), "chunked feed");

    Write_File(data, size);
    Init_Structures();
    SETTINGS_LOADED_STRUCT file_loaded;
    Load_Settings(&file_loaded);
    Check_Same(whole, Observe("Load_Settings"), "Load_Settings");
    FUZZ_CHECK(File_Holds(data, size), "Load_Settings changed the file it read");
    return 0;
}
