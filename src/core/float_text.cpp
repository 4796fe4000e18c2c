#include "float_text.h"

namespace {

// A non-negative integer of up to 160 bits in ten 16-bit limbs, lowest first;
// each limb sits in 32 bits so that products and carries need nothing wider.
enum { Limb_Bits = 16, Limb_Count = 10 };
const uint32_t Limb_Mask = 0xFFFFu;

struct Wide {
    uint32_t limb[Limb_Count];
};

void Wide_Set(Wide &wide, uint32_t Value, int Shift) {
    for (uint32_t &limb : wide.limb)
        limb = 0;
    // Value < 2^24 and Shift < 136: the bits fit.
    int index = Shift / Limb_Bits;
    int offset = Shift % Limb_Bits;
    uint32_t low = (Value << offset) & Limb_Mask;
    uint32_t mid = (Value >> (Limb_Bits - offset)) & Limb_Mask;
    uint32_t high = offset == 0 ? 0 : Value >> (2 * Limb_Bits - offset);
    wide.limb[index] = low;
    if (index + 1 < Limb_Count)
        wide.limb[index + 1] = mid;
    if (index + 2 < Limb_Count)
        wide.limb[index + 2] = high;
}

bool Wide_Is_Zero(const Wide &wide) {
    for (uint32_t limb : wide.limb)
        if (limb != 0)
            return false;
    return true;
}

// Divides by 10 in place; returns the remainder.
uint32_t Wide_Divide_10(Wide &wide) {
    uint32_t remainder = 0;
    for (int index = Limb_Count - 1; index >= 0; --index) {
        uint32_t part = (remainder << Limb_Bits) | wide.limb[index];
        wide.limb[index] = part / 10u;
        remainder = part % 10u;
    }
    return remainder;
}

// Multiplies by `Factor` (at most 10) in place.
void Wide_Multiply(Wide &wide, uint32_t Factor) {
    uint32_t carry = 0;
    for (uint32_t &limb : wide.limb) {
        uint32_t part = limb * Factor + carry;
        limb = part & Limb_Mask;
        carry = part >> Limb_Bits;
    }
}

// Bits [Bit, Bit + 4) of `wide`, then clears every bit from `Bit` upwards.
uint32_t Wide_Take_From(Wide &wide, int Bit) {
    int index = Bit / Limb_Bits;
    int offset = Bit % Limb_Bits;
    uint32_t taken = wide.limb[index] >> offset;
    if (index + 1 < Limb_Count)
        taken |= wide.limb[index + 1] << (Limb_Bits - offset);
    wide.limb[index] &= (1u << offset) - 1u;
    for (int above = index + 1; above < Limb_Count; ++above)
        wide.limb[above] = 0;
    return taken & 0xFu;
}

// Adds one unit in the last place of digits[0, count); returns true when the
// carry runs out of the top (every digit was 9 and is now 0).
bool Increment(char *Digits, size_t Count) {
    while (Count > 0) {
        char &digit = Digits[--Count];
        if (digit != '9') {
            ++digit;
            return false;
        }
        digit = '0';
    }
    return true;
}

} // namespace

size_t Format_Float_Bits_Fixed(char *Text, size_t Size, uint32_t Bits, int Decimals) {
    const bool negative = (Bits >> 31) != 0;
    const uint32_t biased = (Bits >> 23) & 0xFFu;
    const uint32_t fraction = Bits & 0x7FFFFFu;
    if (biased == 0xFFu) {
        if (fraction != 0)
            return Float_Copy_Cut(Text, Size, "nan", 3);
        return negative ? Float_Copy_Cut(Text, Size, "-inf", 4)
                        : Float_Copy_Cut(Text, Size, "inf", 3);
    }
    if (Decimals < 0)
        Decimals = 0;
    if (Decimals > Float_Text_Max_Decimals)
        Decimals = Float_Text_Max_Decimals;

    // value = significand * 2^exponent, exactly.
    const uint32_t significand = biased == 0 ? fraction : fraction | 0x800000u;
    const int exponent = biased == 0 ? -149 : (int)biased - 150;

    // The integer part and the fraction below the point, the latter as
    // `below` / 2^`point` with `point` bits.
    Wide whole, below;
    int point = 0;
    if (exponent >= 0) {
        Wide_Set(whole, significand, exponent);
        Wide_Set(below, 0, 0);
    } else {
        point = -exponent;
        uint32_t whole_part = point >= 24 ? 0 : significand >> point;
        uint32_t below_part = point >= 24 ? significand : significand & ((1u << point) - 1u);
        Wide_Set(whole, whole_part, 0);
        Wide_Set(below, below_part, 0);
    }

    // digits[0] stays free for a carry out of the top.
    char digits[Float_Text_Max_Size];
    digits[0] = '0';
    char reversed[40];
    size_t whole_count = 0;
    do {
        reversed[whole_count++] = (char)('0' + Wide_Divide_10(whole));
    } while (!Wide_Is_Zero(whole));
    size_t count = 1;
    while (whole_count > 0)
        digits[count++] = reversed[--whole_count];
    const size_t whole_end = count;

    for (int place = 0; place < Decimals; ++place) {
        if (point == 0) {
            digits[count++] = '0';
            continue;
        }
        Wide_Multiply(below, 10);
        digits[count++] = (char)('0' + Wide_Take_From(below, point));
    }

    // What is left decides the rounding: above or below one half of the last
    // place, or exactly one half, which goes to the even digit.
    if (point > 0 && !Wide_Is_Zero(below)) {
        Wide_Multiply(below, 2);
        bool half_or_more = Wide_Take_From(below, point) != 0;
        bool above_half = half_or_more && !Wide_Is_Zero(below);
        bool odd = ((digits[count - 1] - '0') & 1) != 0;
        if (above_half || (half_or_more && odd)) {
            if (Increment(digits + 1, count - 1))
                digits[0] = '1';
        }
    }
    size_t first = digits[0] == '1' ? 0 : 1;

    char out[Float_Text_Max_Size + 1];
    size_t length = 0;
    if (negative)
        out[length++] = '-';
    for (size_t at = first; at < whole_end; ++at)
        out[length++] = digits[at];
    if (Decimals > 0) {
        out[length++] = '.';
        for (size_t at = whole_end; at < count; ++at)
            out[length++] = digits[at];
    }
    return Float_Copy_Cut(Text, Size, out, length);
}

size_t Format_Float_Fixed(char *Text, size_t Size, float Value, int Decimals) {
    return Format_Float_Bits_Fixed(Text, Size, Float_Bits(Value), Decimals);
}
