#include "decimal_write.h"

size_t Decimal_Text(char *Text, uint64_t Value) {
    char reversed[Decimal_Text_Size];
    size_t count = 0;
    do {
        reversed[count++] = (char)('0' + Value % 10u);
        Value /= 10u;
    } while (Value != 0u);
    for (size_t at = 0; at < count; ++at)
        Text[at] = reversed[count - 1 - at];
    Text[count] = '\0';
    return count;
}

size_t Signed_Decimal_Text(char *Text, int64_t Value) {
    if (Value >= 0)
        return Decimal_Text(Text, (uint64_t)Value);
    Text[0] = '-';
    // The magnitude in unsigned arithmetic: the smallest value has no
    // positive counterpart.
    return 1 + Decimal_Text(Text + 1, 0u - (uint64_t)Value);
}
