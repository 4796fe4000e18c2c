// Convert_MAC_Address in both directions on arbitrary 20-byte inputs, and
// the host's MAC text functions around it.
//
// The conversion gets its input in an allocation of exactly the bytes it may
// read (12 or 17), so that ASan reports any read past them, and writes into
// a 20-byte buffer between canaries and into an allocation of exactly the
// bytes it may write (18 or 13). Its output must match the position table.
//
// DUT_Set_Rx_MAC_Filter gets the input as a host text in an allocation of
// exactly its length and terminator, so that nothing past the terminator may
// be read; DUT_Get_MAC_Address converts an arbitrary device field into a
// 13-byte host buffer.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Tessaron_DUT_Control.h"
#include "core/state.h"
#include "fuzz_check.h"
#include "platform_recording.h"
#include "radio/mac_text.h"
#include "wlm_sim.h"

namespace {

const int Colon = -1;
const int Terminator = -2;

// Output position by output position: the input position copied there.
const int Colon_Form_Sources[18] = {0, 1, Colon, 2, 3, Colon, 4,  5,  Colon,
                                    6, 7, Colon, 8, 9, Colon, 10, 11, Terminator};
const int Compact_Form_Sources[13] = {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, Terminator};

struct Direction {
    bool outputformatted;
    size_t read_count;
    const int *sources;
    size_t write_count;
};

const Direction Directions[] = {
    {true, 12, Colon_Form_Sources, 18},
    {false, 17, Compact_Form_Sources, 13},
};

char Upper(char byte) {
    return byte >= 'a' && byte <= 'z' ? (char)(byte - 'a' + 'A') : byte;
}

void Expected_Output(const Direction &direction, const char *input, char *expected) {
    for (size_t at = 0; at < direction.write_count; ++at) {
        int source = direction.sources[at];
        expected[at] = source == Colon ? ':' : source == Terminator ? '\0' : Upper(input[source]);
    }
}

const size_t Guard = 16;
const unsigned char Canary = 0xA5;

void Check_Conversion(const Direction &direction, const char (&input20)[20]) {
    char *input = static_cast<char *>(malloc(direction.read_count));
    memcpy(input, input20, direction.read_count);
    char expected[20];
    Expected_Output(direction, input20, expected);

    // Twice, with different fillings: every position must be written.
    for (unsigned char fill : {(unsigned char)0x00, (unsigned char)0xFF}) {
        unsigned char area[Guard + MAC_Text_Size + Guard];
        memset(area, Canary, sizeof area);
        char *output = reinterpret_cast<char *>(area + Guard);
        memset(output, fill, MAC_Text_Size);
        Convert_MAC_Address(input, output, direction.outputformatted);
        for (size_t at = 0; at < Guard; ++at)
            FUZZ_CHECK(area[at] == Canary, "byte %zu before the output written", Guard - at);
        for (size_t at = direction.write_count; at < MAC_Text_Size; ++at)
            FUZZ_CHECK((unsigned char)output[at] == fill, "output position %zu written", at);
        for (size_t at = MAC_Text_Size; at < MAC_Text_Size + Guard; ++at)
            FUZZ_CHECK(area[Guard + at] == Canary, "byte %zu after the buffer written", at);
        for (size_t at = 0; at < direction.write_count; ++at)
            FUZZ_CHECK(output[at] == expected[at], "output position %zu is 0x%02x, not 0x%02x", at,
                       (unsigned char)output[at], (unsigned char)expected[at]);
    }

    char *exact = static_cast<char *>(malloc(direction.write_count));
    Convert_MAC_Address(input, exact, direction.outputformatted);
    FUZZ_CHECK(memcmp(exact, expected, direction.write_count) == 0, "heap output differs");
    free(exact);
    free(input);
}

size_t Text_Length(const char *text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    return length;
}

// The host's filter text: the input up to its first NUL, at most 400 bytes.
void Check_Filter(const uint8_t *data, size_t size) {
    size_t length = Text_Length(reinterpret_cast<const char *>(data), size < 400 ? size : 400);
    char *host = static_cast<char *>(malloc(length + 1));
    memcpy(host, data, length);
    host[length] = '\0';

    wlm_sim::Reset();
    wlm_sim::Set_Strict(false);
    recording::Clear();
    FUZZ_CHECK(DUT_Set_Rx_MAC_Filter(host) == 1, "filter refused");

    // What the device got: the conversion of the first 19 characters, padded
    // with zeros to 20 bytes.
    char padded[20] = {};
    memcpy(padded, host, length < 19 ? length : 19);
    char colon[20] = {};
    Expected_Output(Directions[0], padded, colon);
    FUZZ_CHECK(wlm_sim::State().mac_set == std::string(colon), "wlmMacAddrSet got \"%s\"",
               wlm_sim::State().mac_set.c_str());

    size_t kept = Text_Length(Gbl_Store.Rx_Filter_MAC, MAC_Text_Size);
    FUZZ_CHECK(kept < MAC_Text_Size, "kept filter not terminated");
    FUZZ_CHECK(kept == (length < 19 ? length : 19) &&
                   memcmp(Gbl_Store.Rx_Filter_MAC, host, kept) == 0,
               "kept filter is not the host's text cut to 19");

    FUZZ_CHECK(DUT_Start_Rx() == 1, "reception not started");
    FUZZ_CHECK(wlm_sim::State().rx_source == std::string(colon), "srcMac \"%s\"",
               wlm_sim::State().rx_source.c_str());
    free(host);
}

// The device field as the library might leave it: any 19 bytes and the
// terminator the plug-in guarantees.
void Check_Get(const char (&input20)[20]) {
    memcpy(Gbl_Store.DUT_MAC_Address, input20, MAC_Text_Size);
    Gbl_Store.DUT_MAC_Address[MAC_Text_Size - 1] = '\0';
    char expected[13];
    Expected_Output(Directions[1], Gbl_Store.DUT_MAC_Address, expected);
    char *host = static_cast<char *>(malloc(13));
    FUZZ_CHECK(DUT_Get_MAC_Address(host) == 1, "get failed");
    FUZZ_CHECK(memcmp(host, expected, 13) == 0, "host got a different address");
    free(host);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    char input20[20] = {};
    memcpy(input20, data, size < sizeof input20 ? size : sizeof input20);
    for (const Direction &direction : Directions)
        Check_Conversion(direction, input20);

    // Half the runs with the trace texts formatted, chosen by the last byte.
    Settings.Debug_Mode = size > 0 && (data[size - 1] & 1) != 0;
    Check_Filter(data, size);
    Check_Get(input20);
    recording::Clear();
    return 0;
}
