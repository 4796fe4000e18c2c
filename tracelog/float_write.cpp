// The shortest decimal text of a 32-bit float that reads back to the same
// bits, found with integer arithmetic only (the free-format digit generation
// of Steele and White, as Burger and Dybvig give it): the float's value and
// the halfway points to its two neighbours are held as exact integers over a
// common scale, and digits are produced until the number written so far lies
// strictly between those halfway points (or on one of them when the
// significand is even, since a reader rounds a tie to the even float).
#include "float_write.h"

#include <string.h>

namespace {

// A non-negative integer of up to 384 bits in twelve 32-bit limbs, lowest
// first: enough for the largest float times 2 and the smallest one's scale,
// 2^151 times 10^45.
enum { Big_Limbs = 12 };

struct BIG {
    uint32_t Limb[Big_Limbs];
};

void Big_Set(BIG &Big, uint32_t Value) {
    for (uint32_t &limb : Big.Limb)
        limb = 0;
    Big.Limb[0] = Value;
}

void Big_Shift_Left(BIG &Big, int Bits) {
    int words = Bits / 32;
    int bits = Bits % 32;
    for (int at = Big_Limbs - 1; at >= 0; --at) {
        uint32_t high = at - words >= 0 ? Big.Limb[at - words] : 0;
        uint32_t low = at - words - 1 >= 0 ? Big.Limb[at - words - 1] : 0;
        Big.Limb[at] = bits == 0 ? high : (high << bits) | (low >> (32 - bits));
    }
}

void Big_Multiply(BIG &Big, uint32_t Factor) {
    uint64_t carry = 0;
    for (uint32_t &limb : Big.Limb) {
        uint64_t part = (uint64_t)limb * Factor + carry;
        limb = (uint32_t)part;
        carry = part >> 32;
    }
}

void Big_Multiply_Power_10(BIG &Big, int Power) {
    for (; Power >= 9; Power -= 9)
        Big_Multiply(Big, 1000000000u);
    static const uint32_t Small_Powers[9] = {1,      10,      100,      1000,     10000,
                                             100000, 1000000, 10000000, 100000000};
    Big_Multiply(Big, Small_Powers[Power]);
}

void Big_Add(BIG &Sum, const BIG &A, const BIG &B) {
    uint64_t carry = 0;
    for (int at = 0; at < Big_Limbs; ++at) {
        uint64_t part = (uint64_t)A.Limb[at] + B.Limb[at] + carry;
        Sum.Limb[at] = (uint32_t)part;
        carry = part >> 32;
    }
}

void Big_Subtract(BIG &From, const BIG &Amount) {
    uint64_t borrow = 0;
    for (int at = 0; at < Big_Limbs; ++at) {
        uint64_t part = (uint64_t)From.Limb[at] - Amount.Limb[at] - borrow;
        From.Limb[at] = (uint32_t)part;
        borrow = (part >> 32) & 1u;
    }
}

// -1, 0 or 1 as A is below, equal to or above B.
int Big_Compare(const BIG &A, const BIG &B) {
    for (int at = Big_Limbs - 1; at >= 0; --at)
        if (A.Limb[at] != B.Limb[at])
            return A.Limb[at] < B.Limb[at] ? -1 : 1;
    return 0;
}

// Digits of `Big` / `Scale` when that is below 10: the quotient, and `Big`
// left as the remainder.
uint32_t Big_Divide_Small(BIG &Big, const BIG &Scale) {
    uint32_t quotient = 0;
    while (Big_Compare(Big, Scale) >= 0) {
        Big_Subtract(Big, Scale);
        ++quotient;
    }
    return quotient;
}

// The shortest digits of a finite, non-zero float of significand `Mantissa`
// and binary exponent `Exponent` (value = Mantissa * 2^Exponent), into
// `Digits` (at most 9); returns their count and sets *Point so that the
// value is 0.DIGITS times 10^Point.
size_t Shortest_Digits(uint32_t Mantissa, int Exponent, bool Lowest_Of_Binade, char *Digits,
                       int *Point) {
    // value = Value / Scale, the gap to the float above = High / Scale and to
    // the float below = Low / Scale, all doubled so that the halfway points
    // are integers too.
    BIG value, scale, high, low;
    int shift_value = Lowest_Of_Binade ? 2 : 1;
    Big_Set(value, Mantissa);
    Big_Set(high, 1);
    Big_Set(low, 1);
    Big_Set(scale, 1);
    if (Exponent >= 0) {
        Big_Shift_Left(value, Exponent + shift_value);
        Big_Shift_Left(high, Exponent + shift_value - 1);
        Big_Shift_Left(low, Exponent);
        Big_Shift_Left(scale, shift_value);
    } else {
        Big_Shift_Left(value, shift_value);
        Big_Shift_Left(high, shift_value - 1);
        Big_Shift_Left(scale, shift_value - Exponent);
    }
    const bool even = (Mantissa & 1u) == 0;

    // An estimate of the decimal exponent from the binary one (log10(2) is
    // 78913 / 2^18 to within what this needs), at most one too small.
    int bits = 0;
    for (uint32_t rest = Mantissa; rest != 0; rest >>= 1)
        ++bits;
    int binary = Exponent + bits; // 2^(binary-1) <= value < 2^binary
    int point = binary >= 0 ? (binary * 78913) >> 18 : -((-binary * 78913) >> 18);
    if (point >= 0) {
        Big_Multiply_Power_10(scale, point);
    } else {
        Big_Multiply_Power_10(value, -point);
        Big_Multiply_Power_10(high, -point);
        Big_Multiply_Power_10(low, -point);
    }
    // Fix the estimate: the top of the interval must be below one (or at
    // most one, when the top itself reads back), and at least a tenth.
    BIG top;
    for (;;) {
        Big_Add(top, value, high);
        int against = Big_Compare(top, scale);
        if (against > 0 || (even && against == 0)) {
            Big_Multiply(scale, 10);
            ++point;
            continue;
        }
        BIG tenfold = top;
        Big_Multiply(tenfold, 10);
        int tenth = Big_Compare(tenfold, scale);
        if (tenth < 0 || (!even && tenth == 0)) {
            Big_Multiply(value, 10);
            Big_Multiply(high, 10);
            Big_Multiply(low, 10);
            --point;
            continue;
        }
        break;
    }

    size_t count = 0;
    for (;;) {
        Big_Multiply(value, 10);
        Big_Multiply(high, 10);
        Big_Multiply(low, 10);
        uint32_t digit = Big_Divide_Small(value, scale);
        int below = Big_Compare(value, low);
        bool low_reached = below < 0 || (even && below == 0);
        Big_Add(top, value, high);
        int above = Big_Compare(top, scale);
        bool high_reached = above > 0 || (even && above == 0);
        if (!low_reached && !high_reached) {
            Digits[count++] = (char)('0' + digit);
            continue;
        }
        if (low_reached && high_reached) {
            // Both ends read back: the nearer one, a tie to the even digit.
            BIG twice = value;
            Big_Multiply(twice, 2);
            int half = Big_Compare(twice, scale);
            if (half > 0 || (half == 0 && (digit & 1u) != 0))
                ++digit;
        } else if (high_reached) {
            ++digit;
        }
        Digits[count++] = (char)('0' + digit);
        break;
    }
    *Point = point;
    return count;
}

size_t Put_Text(char *Out, size_t At, const char *Text) {
    while (*Text != '\0')
        Out[At++] = *Text++;
    return At;
}

} // namespace

size_t Float_Copy_Cut(char *Text, size_t Size, const char *From, size_t Length) {
    if (Size == 0)
        return 0;
    if (Length > Size - 1)
        Length = Size - 1;
    memcpy(Text, From, Length);
    Text[Length] = '\0';
    return Length;
}

size_t Format_Float_Bits_Shortest(char *Text, size_t Size, uint32_t Bits) {
    const bool negative = (Bits >> 31) != 0;
    const uint32_t biased = (Bits >> 23) & 0xFFu;
    const uint32_t fraction = Bits & 0x7FFFFFu;
    char out[Float_Shortest_Max_Size];
    size_t length = 0;
    if (biased == 0xFFu) {
        if (fraction != 0)
            return Float_Copy_Cut(Text, Size, "nan", 3);
        length = Put_Text(out, 0, negative ? "-inf" : "inf");
        return Float_Copy_Cut(Text, Size, out, length);
    }
    if (negative)
        out[length++] = '-';
    if (biased == 0 && fraction == 0) {
        length = Put_Text(out, length, "0.0");
        return Float_Copy_Cut(Text, Size, out, length);
    }

    const uint32_t mantissa = biased == 0 ? fraction : fraction | 0x800000u;
    const int exponent = biased == 0 ? -149 : (int)biased - 150;
    char digits[10];
    int point = 0;
    size_t count = Shortest_Digits(mantissa, exponent, biased > 1 && fraction == 0, digits, &point);

    // The value is d.ddd times 10^(point - 1).
    const int power = point - 1;
    if (power >= -6 && power < 21) {
        if (point <= 0) {
            length = Put_Text(out, length, "0.");
            for (int zero = point; zero < 0; ++zero)
                out[length++] = '0';
            for (size_t at = 0; at < count; ++at)
                out[length++] = digits[at];
        } else {
            for (int at = 0; at < point; ++at)
                out[length++] = (size_t)at < count ? digits[at] : '0';
            out[length++] = '.';
            if ((size_t)point >= count)
                out[length++] = '0';
            for (size_t at = (size_t)point; at < count; ++at)
                out[length++] = digits[at];
        }
        return Float_Copy_Cut(Text, Size, out, length);
    }
    out[length++] = digits[0];
    if (count > 1) {
        out[length++] = '.';
        for (size_t at = 1; at < count; ++at)
            out[length++] = digits[at];
    }
    out[length++] = 'e';
    out[length++] = power < 0 ? '-' : '+';
    unsigned magnitude = (unsigned)(power < 0 ? -power : power);
    out[length++] = (char)('0' + magnitude / 10u);
    out[length++] = (char)('0' + magnitude % 10u);
    return Float_Copy_Cut(Text, Size, out, length);
}
