#include "conversions.h"

#include <limits.h>

namespace {

const uint32_t Sign_Bit = 0x80000000u;
const uint32_t Fraction_Mask = 0x007FFFFFu;
const uint32_t Hidden_Bit = 0x00800000u;
const uint32_t Quiet_Bit = 0x00400000u;
const uint32_t Infinity_Bits = 0x7F800000u;
const int Exponent_Bias = 127;
const int Fraction_Bits = 23;

int Biased_Exponent(uint32_t Bits) {
    return (int)((Bits >> Fraction_Bits) & 0xFFu);
}

// The magnitude truncated toward zero, for biased exponents of the bias (1.0)
// up to bias + 30 (below 2^31).
uint32_t Truncated_Magnitude(uint32_t Bits, int Biased) {
    uint32_t significand = (Bits & Fraction_Mask) | Hidden_Bit;
    int shift = Biased - Exponent_Bias - Fraction_Bits;
    return shift >= 0 ? significand << shift : significand >> -shift;
}

// The number of significant bits of `Value`, not 0 (bit scans, no loop).
int Bit_Length(uint64_t Value) {
    uint32_t high = (uint32_t)(Value >> 32);
    if (high != 0)
        return 64 - __builtin_clz(high);
    return 32 - __builtin_clz((uint32_t)Value);
}

// `Product` >> `Shift` (at least 1), rounded to nearest with ties to even.
uint64_t Shift_Rounded(uint64_t Product, int Shift) {
    uint64_t odd = (Product >> Shift) & 1u;
    return (Product + ((uint64_t)1 << (Shift - 1)) - 1u + odd) >> Shift;
}

// The float of `Kept` * 2^(`Biased` - 150) for `Kept` from 2^23 up to 2^24
// (a rounding that carried into the next power of two): the significand's
// leading bit carries into the exponent field. An infinity beyond the
// largest float.
uint32_t Normal_Magnitude(int Biased, uint64_t Kept) {
    uint32_t magnitude = ((uint32_t)(Biased - 1) << Fraction_Bits) + (uint32_t)Kept;
    return magnitude >= Infinity_Bits ? Infinity_Bits : magnitude;
}

// Thousandths of zero or a subnormal level, without the sign: the product may itself be
// subnormal (its last place is 2^-149).
uint32_t Thousandths_Of_Subnormal(uint32_t Fraction) {
    uint64_t product = (uint64_t)Fraction * 1000u; // times 2^-149
    if (product < Hidden_Bit)
        return (uint32_t)product;                          // subnormal, exact
    int shift = Bit_Length(product) - (Fraction_Bits + 1); // 0 to 9
    uint64_t kept = shift == 0 ? product : Shift_Rounded(product, shift);
    return Normal_Magnitude(1 + shift, kept);
}

// The power value of stored thousandths: truncated toward zero, NaN 0,
// beyond the signed 32-bit range its nearest end.
int Power_Value_Of(uint32_t Bits) {
    int biased = Biased_Exponent(Bits);
    bool negative = (Bits & Sign_Bit) != 0;
    if (biased == 0xFF && (Bits & Fraction_Mask) != 0)
        return 0;
    if (biased < Exponent_Bias)
        return 0;
    if (biased > Exponent_Bias + 30) // 2^31 and beyond, infinities too
        return negative ? INT_MIN : INT_MAX;
    uint32_t magnitude = Truncated_Magnitude(Bits, biased);
    return negative ? -(int)magnitude : (int)magnitude;
}

// Zero, subnormal, infinite and NaN levels.
POWER_CONVERSION Convert_Unusual_Power(uint32_t Bits) {
    uint32_t fraction = Bits & Fraction_Mask;
    uint32_t stored;
    if (Biased_Exponent(Bits) == 0xFF)
        stored = fraction != 0 ? Bits | Quiet_Bit : Bits;
    else
        stored = (Bits & Sign_Bit) | Thousandths_Of_Subnormal(fraction);
    return POWER_CONVERSION{stored, Power_Value_Of(stored)};
}

} // namespace

POWER_CONVERSION Convert_Power(uint32_t Pwr_Lvl_Bits) {
    int biased = Biased_Exponent(Pwr_Lvl_Bits);
    if (biased == 0 || biased == 0xFF)
        return Convert_Unusual_Power(Pwr_Lvl_Bits);
    // level = significand * 2^(biased - 150); the product significand * 1000
    // lies in [2^32.9, 2^33.9) and is exact: keep its top 24 bits, rounded.
    uint32_t sign = Pwr_Lvl_Bits & Sign_Bit;
    uint64_t product = (uint64_t)((Pwr_Lvl_Bits & Fraction_Mask) | Hidden_Bit) * 1000u;
    int shift = (product >> 33) != 0 ? 10 : 9;
    uint64_t kept = Shift_Rounded(product, shift); // up to 2^24
    POWER_CONVERSION result;
    result.Thousandths_Bits = sign | Normal_Magnitude(biased + shift, kept);

    // The stored value is kept * 2^last, whose truncation needs no second
    // decoding: up to 2^25 shifted by `last`.
    int last = biased + shift - (Exponent_Bias + Fraction_Bits);
    uint32_t magnitude;
    if (last >= 0) {
        if (last > 7 || (kept << last) > (uint64_t)INT_MAX) {
            result.Value = sign != 0 ? INT_MIN : INT_MAX;
            return result;
        }
        magnitude = (uint32_t)(kept << last);
    } else {
        magnitude = last > -32 ? (uint32_t)(kept >> -last) : 0u;
    }
    result.Value = sign != 0 ? -(int)magnitude : (int)magnitude;
    return result;
}
