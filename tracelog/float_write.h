// The trace log's float writer: the shortest decimal text of a 32-bit float
// that reads back to the same bits, from its bit pattern and with integer
// arithmetic only, so that neither the locale nor the floating-point unit's
// state plays any part.
#ifndef TESSARON_FLOAT_WRITE_H
#define TESSARON_FLOAT_WRITE_H

#include <stddef.h>
#include <stdint.h>

enum {
    // Room for any text of Format_Float_Bits_Shortest and its terminator.
    Float_Shortest_Max_Size = 32,
};

// The shortest decimal digits that read back (rounded to nearest, a tie to
// even) to the same float: plain with at least one digit after the point
// when 1e-6 <= |value| < 1e21 as written ("54.0", "5.5", "0.1", "-0.0",
// "0.000001"), otherwise one digit, an optional point and digits, 'e', a sign
// and two exponent digits ("1e+30", "1.5e-07"); every NaN "nan", the
// infinities "inf" and "-inf". The text is cut to `Size` - 1 characters and
// always terminated when `Size` is at least 1; returns the characters
// written, terminator excluded.
size_t Format_Float_Bits_Shortest(char *Text, size_t Size, uint32_t Bits);

// `Length` bytes of `From` into `Text` of `Size` bytes, cut to Size - 1 and
// terminated (nothing when Size is 0); returns the characters written.
size_t Float_Copy_Cut(char *Text, size_t Size, const char *From, size_t Length);

#endif
