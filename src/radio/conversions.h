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
bool Data_Rate_Key(uint32_t Data_Rate_Bits, int *Key);

// The power in thousandths of a dBm as stored: the level multiplied by 1000
// (exact in double precision) and rounded to single precision, to nearest
// with ties to even; beyond the largest float it is an infinity, a NaN stays
// a NaN (made quiet). Returns the bit pattern of the float.
uint32_t Power_Thousandths(uint32_t Pwr_Lvl_Bits);

// The value handed to the device: the stored thousandths truncated toward
// zero. Not a number gives 0; beyond the signed 32-bit range (infinities
// included) the nearest end of the range.
int Power_Value(uint32_t Tx_Power_Bits);

#endif
