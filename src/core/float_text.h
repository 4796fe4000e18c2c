// Fixed-point text of a 32-bit float, the same on every build and in every
// host process: '.' as the decimal point whatever the C runtime's locale, no
// grouping, and integer arithmetic only, so that neither the floating-point
// unit's control word nor its exception masks play any part.
#ifndef TESSARON_FLOAT_TEXT_H
#define TESSARON_FLOAT_TEXT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "float_write.h"

enum {
    // Digits after the point that Format_Float_Fixed honours; more are
    // written as this many.
    Float_Text_Max_Decimals = 32,
    // Room for any float with Float_Text_Max_Decimals and the terminator:
    // sign, 39 integer digits, point, decimals.
    Float_Text_Max_Size = 1 + 39 + 1 + Float_Text_Max_Decimals + 1,
};

// Writes `Value` with `Decimals` digits after the point (none and no point
// for 0; below 0 counts as 0), rounded from the float's exact value to the
// nearest, an exact tie to the even digit, as C99's "%.*f" does: 0.125 with 2
// decimals is "0.12", 3.4028235e38 with 0 decimals is all 39 digits. A set
// sign bit always shows: -0.001 with 2 decimals is "-0.00", and so is -0.0.
// Every NaN is "nan" (whatever its sign and payload), the infinities are
// "inf" and "-inf". The text is cut to `Size` - 1 characters and always
// terminated when `Size` is at least 1; returns the number of characters
// written, terminator excluded.
size_t Format_Float_Fixed(char *Text, size_t Size, float Value, int Decimals);

// The same from the float's bit pattern (IEEE single precision).
size_t Format_Float_Bits_Fixed(char *Text, size_t Size, uint32_t Bits, int Decimals);

// The bit pattern of `Value`, copied without any floating-point instruction.
// The empty asm makes the bits an integer in a general register: without it
// the compiler may move them as a float, which on x87 is a load and a store
// that quiet a signalling NaN and raise the invalid-operation exception.
inline uint32_t Float_Bits(const float &Value) {
    uint32_t bits;
    memcpy(&bits, &Value, sizeof bits);
#if defined(__GNUC__)
    __asm__("" : "+r"(bits));
#endif
    return bits;
}

#endif
