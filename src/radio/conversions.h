// The radio configuration's translations: host values to WLM codes, and the
// two float arguments to the integers the device takes.
#ifndef TESSARON_CONVERSIONS_H
#define TESSARON_CONVERSIONS_H

#include <stddef.h>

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

// The data rate key: the rate widened to double and truncated toward zero.
// Sets *Key and returns true when the truncated value is a 32-bit integer;
// returns false for a rate that is not a number, infinite or out of range.
bool Data_Rate_Key(float Data_Rate, int *Key);

// The power in thousandths of a dBm as stored: the level widened to double,
// multiplied by 1000.0 in double and rounded to single precision.
float Power_Thousandths(float Pwr_Lvl);

// The value handed to the device: the stored thousandths widened to double and
// truncated toward zero. Not a number gives 0; beyond the signed 32-bit range
// (infinities included) the nearest end of the range.
int Power_Value(float Tx_Power);

#endif
