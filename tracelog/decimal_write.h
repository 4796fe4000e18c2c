// The plug-in's decimal writer: a number as base-10 digits, no leading
// zeros, no blanks, '-' first for a negative value.
#ifndef TESSARON_DECIMAL_WRITE_H
#define TESSARON_DECIMAL_WRITE_H

#include <stddef.h>
#include <stdint.h>

enum {
    Decimal_Text_Size = 21,        // 20 digits of the largest 64-bit value and the terminator
    Signed_Decimal_Text_Size = 21, // '-' and the 19 digits of the smallest, and the terminator
};

// Writes `Value` with its terminator into `Text` (Decimal_Text_Size bytes at
// least); returns the number of characters.
size_t Decimal_Text(char *Text, uint64_t Value);

// The same for a signed value (Signed_Decimal_Text_Size bytes at least).
size_t Signed_Decimal_Text(char *Text, int64_t Value);

#endif
