// MAC address text: the conversion between compact and colon form.
#include "mac_text.h"

namespace {

// a to z become A to Z; every other byte value stays as it is, whatever the
// locale. Built at compile time, looked up in one step.
struct UPPER_CASE_TABLE {
    unsigned char Byte[256];
};
constexpr UPPER_CASE_TABLE Make_Upper_Case_Table() {
    UPPER_CASE_TABLE table{};
    for (int value = 0; value < 256; ++value)
        table.Byte[value] =
            static_cast<unsigned char>(value >= 'a' && value <= 'z' ? value - 'a' + 'A' : value);
    return table;
}
constexpr UPPER_CASE_TABLE Upper_Case = Make_Upper_Case_Table();

// Copies the pair at `In` to `Out`, upper-cased.
inline void Copy_Pair(const char *In, char *Out) {
    Out[0] = static_cast<char>(Upper_Case.Byte[static_cast<unsigned char>(In[0])]);
    Out[1] = static_cast<char>(Upper_Case.Byte[static_cast<unsigned char>(In[1])]);
}

} // namespace

// Six pairs, copied by fixed positions: the compact form's pairs stand side by
// side (input 0, 2, 4, ...), the colon form's three bytes apart with the
// separator between them (0, 3, 6, ...). The bytes themselves are never
// looked at, so an early terminator is copied like any other byte.
void Convert_MAC_Address(const char *inputMACAddress, char *outputMACAddress,
                         bool outputformatted) {
    const char *in = inputMACAddress;
    char *out = outputMACAddress;
    if (outputformatted) {
        Copy_Pair(in + 0, out + 0);
        out[2] = ':';
        Copy_Pair(in + 2, out + 3);
        out[5] = ':';
        Copy_Pair(in + 4, out + 6);
        out[8] = ':';
        Copy_Pair(in + 6, out + 9);
        out[11] = ':';
        Copy_Pair(in + 8, out + 12);
        out[14] = ':';
        Copy_Pair(in + 10, out + 15);
        out[17] = '\0';
    } else {
        // Input bytes 2, 5, 8, 11 and 14 are the separators: never read.
        Copy_Pair(in + 0, out + 0);
        Copy_Pair(in + 3, out + 2);
        Copy_Pair(in + 6, out + 4);
        Copy_Pair(in + 9, out + 6);
        Copy_Pair(in + 12, out + 8);
        Copy_Pair(in + 15, out + 10);
        out[12] = '\0';
    }
}
