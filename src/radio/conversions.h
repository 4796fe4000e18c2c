// The radio configuration's translations: host values to WLM codes, and the
// two float arguments to the integers the device takes.
#ifndef TESSARON_CONVERSIONS_H
#define TESSARON_CONVERSIONS_H

#include <stddef.h>
#include <stdint.h>

#include "wlm.h"

// One row of a translation table: a host value and the WLM code it selects.
struct CODE_ENTRY {
    int Key;
    int Code;
};

// A translation table: the host values from Smallest to Largest each with
// their WLM code, made at compile time from a list of entries and the code
// every other value selects, so that a value is translated in one step.
template <int Smallest, int Largest> struct CODE_TABLE {
    int Code[Largest - Smallest + 1];
    int Default_Code;
};

template <int Smallest, int Largest, size_t Count>
constexpr CODE_TABLE<Smallest, Largest> Make_Code_Table(const CODE_ENTRY (&Entries)[Count],
                                                        int Default_Code) {
    CODE_TABLE<Smallest, Largest> table{};
    for (int &code : table.Code)
        code = Default_Code;
    for (const CODE_ENTRY &entry : Entries)
        table.Code[entry.Key - Smallest] = entry.Code;
    table.Default_Code = Default_Code;
    return table;
}

template <int Smallest, int Largest>
inline int Translate(const CODE_TABLE<Smallest, Largest> &Table, int Key) {
    unsigned int index = (unsigned int)Key - (unsigned int)Smallest;
    return index <= (unsigned int)(Largest - Smallest) ? Table.Code[index] : Table.Default_Code;
}

// The float conversions work on the IEEE single-precision bit patterns with
// integer arithmetic only: no floating-point instruction runs, so the host's
// x87 control word and MXCSR (precision, rounding, unmasked exceptions) play
// no part, and no input (NaN, infinity, subnormal) can raise an exception.

// The data rate key: the rate truncated toward zero. Sets *Key and returns
// true when the truncated value is a 32-bit integer; returns false for a rate
// that is not a number, infinite or out of range.
inline bool Data_Rate_Key(uint32_t Data_Rate_Bits, int *Key) {
    const int biased = (int)((Data_Rate_Bits >> 23) & 0xFFu); // 127 for 1.0
    const bool negative = (Data_Rate_Bits >> 31) != 0;
    if (biased < 127) { // below 1 in magnitude, zero and subnormals too
        *Key = 0;
        return true;
    }
    if (biased > 127 + 30) { // 2^31 and beyond, infinities and NaNs
        if (Data_Rate_Bits != 0xCF000000u)
            return false;
        *Key = -2147483647 - 1; // -2^31 exactly
        return true;
    }
    const uint32_t significand = (Data_Rate_Bits & 0x7FFFFFu) | 0x800000u;
    const int shift = biased - 150;
    const uint32_t magnitude = shift >= 0 ? significand << shift : significand >> -shift;
    *Key = negative ? -(int)magnitude : (int)magnitude;
    return true;
}

// Data rate key (whole Mbit/s, truncated) to rate code; 5 stands for 5.5,
// and every other key (an out-of-range rate too) selects 11 Mbit/s.
inline constexpr CODE_ENTRY Rate_Entries[] = {
    {1, WLM_RATE_1M},   {2, WLM_RATE_2M},   {5, WLM_RATE_5M5},  {6, WLM_RATE_6M},
    {9, WLM_RATE_9M},   {11, WLM_RATE_11M}, {12, WLM_RATE_12M}, {18, WLM_RATE_18M},
    {24, WLM_RATE_24M}, {36, WLM_RATE_36M}, {48, WLM_RATE_48M}, {54, WLM_RATE_54M},
};
inline constexpr CODE_TABLE<1, 54> Rate_Table = Make_Code_Table<1, 54>(Rate_Entries, WLM_RATE_11M);

// The rate code of the data rate whose float bits are `Data_Rate_Bits`.
inline int Data_Rate_Code(uint32_t Data_Rate_Bits) {
    int key = 0;
    if (!Data_Rate_Key(Data_Rate_Bits, &key))
        return Rate_Table.Default_Code;
    return Translate(Rate_Table, key);
}

// The power level's two values: the thousandths of a dBm as stored, the
// level times 1000 (exact in double precision) rounded to single precision
// to nearest with ties to even, an infinity beyond the largest float, a NaN
// kept (made quiet); and the value handed to the device, those thousandths
// truncated toward zero, NaN giving 0 and anything beyond the signed 32-bit
// range (infinities included) the nearest end of the range.
struct POWER_CONVERSION {
    uint32_t Thousandths_Bits;
    int Value;
};

// The two values for the level whose float bits are `Pwr_Lvl_Bits`, any
// level. Reads and writes nothing but its argument and result.
__attribute__((const)) POWER_CONVERSION Convert_Power(uint32_t Pwr_Lvl_Bits);

#endif
