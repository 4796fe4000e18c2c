// The radio configuration's translations: host values to WLM codes, and the
// two float arguments to the integers the device takes.
#ifndef TESSARON_CONVERSIONS_H
#define TESSARON_CONVERSIONS_H

#include <stddef.h>
#include <stdint.h>

// One row of a translation table: a host value and the WLM code it selects.
struct CODE_ENTRY {
    int Key;
    int Code;
};

// A translation table with the code that every value outside it selects.
struct CODE_TABLE {
    const CODE_ENTRY *Entries;
    size_t Count;
    int Default_Code;
};

int Translate(const CODE_TABLE &Table, int Key);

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

// Any level.
POWER_CONVERSION Convert_Power_Any(uint32_t Pwr_Lvl_Bits);

// The same, with the levels a host passes (normal floats whose thousandths
// lie from 2^-8 to 2^24) done in line and every other one by
// Convert_Power_Any.
inline POWER_CONVERSION Convert_Power(uint32_t Pwr_Lvl_Bits) {
    const uint32_t biased = (Pwr_Lvl_Bits >> 23) & 0xFFu;
    if (biased - 1u >= 0xFEu) // zero, subnormal, infinite, NaN
        return Convert_Power_Any(Pwr_Lvl_Bits);
    // level = significand * 2^(biased - 150); the product significand * 1000
    // is exact and lies in [2^32.9, 2^33.9): brought to [2^33, 2^34), its top
    // 24 bits rounded to nearest, ties to even, are the stored significand
    // (up to 2^24 when the rounding carries).
    uint64_t product = (uint64_t)((Pwr_Lvl_Bits & 0x7FFFFFu) | 0x800000u) * 1000u;
    int result_biased = (int)biased + 10;
    if (product < ((uint64_t)1 << 33)) {
        product <<= 1;
        --result_biased;
    }
    const uint64_t kept = (product + 511u + ((product >> 10) & 1u)) >> 10;
    // The stored value is kept * 2^last; a `last` from -31 to -1 leaves a
    // power value below 2^24 to take by one shift.
    const int last = result_biased - 150;
    if ((unsigned)(last + 31) >= 31u)
        return Convert_Power_Any(Pwr_Lvl_Bits);
    const uint32_t sign = Pwr_Lvl_Bits & 0x80000000u;
    // The significand's leading bit carries into the exponent field.
    const uint32_t stored = sign | (((uint32_t)(result_biased - 1) << 23) + (uint32_t)kept);
    const uint32_t magnitude = (uint32_t)(kept >> -last);
    return POWER_CONVERSION{stored, sign != 0 ? -(int)magnitude : (int)magnitude};
}

#endif
