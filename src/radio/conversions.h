// The radio configuration's translations: host values to WLM codes, and the
// two float arguments to the integers the device takes.
#ifndef TESSARON_CONVERSIONS_H
#define TESSARON_CONVERSIONS_H

#include <stdint.h>

#include "wlm.h"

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
// and every other key selects 11 Mbit/s.
inline int Rate_Code(int Key) {
    switch (Key) {
    case 1:
        return WLM_RATE_1M;
    case 2:
        return WLM_RATE_2M;
    case 5:
        return WLM_RATE_5M5;
    case 6:
        return WLM_RATE_6M;
    case 9:
        return WLM_RATE_9M;
    case 12:
        return WLM_RATE_12M;
    case 18:
        return WLM_RATE_18M;
    case 24:
        return WLM_RATE_24M;
    case 36:
        return WLM_RATE_36M;
    case 48:
        return WLM_RATE_48M;
    case 54:
        return WLM_RATE_54M;
    default:
        return WLM_RATE_11M;
    }
}

// The rate code of the data rate whose float bits are `Data_Rate_Bits`; a
// rate out of range selects 11 Mbit/s.
inline int Data_Rate_Code(uint32_t Data_Rate_Bits) {
    int key = 0;
    return Data_Rate_Key(Data_Rate_Bits, &key) ? Rate_Code(key) : WLM_RATE_11M;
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
