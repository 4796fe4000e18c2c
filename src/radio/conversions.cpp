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

int Biased_Exponent(uint32_t bits) {
    return (int)((bits >> Fraction_Bits) & 0xFFu);
}

// The magnitude truncated toward zero, for biased exponents of the bias (1.0)
// up to bias + 30 (below 2^31).
uint32_t Truncated_Magnitude(uint32_t bits, int biased) {
    uint32_t significand = (bits & Fraction_Mask) | Hidden_Bit;
    int shift = biased - Exponent_Bias - Fraction_Bits;
    return shift >= 0 ? significand << shift : significand >> -shift;
}

// The number of significant bits of `value`, not 0 (bit scans, no loop).
int Bit_Length(uint64_t value) {
    uint32_t high = (uint32_t)(value >> 32);
    if (high != 0)
        return 64 - __builtin_clz(high);
    return 32 - __builtin_clz((uint32_t)value);
}

} // namespace

int Translate(const CODE_TABLE &Table, int Key) {
    for (size_t index = 0; index < Table.Count; ++index)
        if (Table.Entries[index].Key == Key)
            return Table.Entries[index].Code;
    return Table.Default_Code;
}

bool Data_Rate_Key(uint32_t Data_Rate_Bits, int *Key) {
    int biased = Biased_Exponent(Data_Rate_Bits);
    bool negative = (Data_Rate_Bits & Sign_Bit) != 0;
    if (biased < Exponent_Bias) { // below 1 in magnitude, zero and subnormals too
        *Key = 0;
        return true;
    }
    if (biased > Exponent_Bias + 30) { // 2^31 and beyond, infinities and NaNs
        if (Data_Rate_Bits == (Sign_Bit | ((uint32_t)(Exponent_Bias + 31) << Fraction_Bits))) {
            *Key = INT_MIN; // -2^31 exactly
            return true;
        }
        return false;
    }
    uint32_t magnitude = Truncated_Magnitude(Data_Rate_Bits, biased);
    *Key = negative ? -(int)magnitude : (int)magnitude;
    return true;
}

uint32_t Power_Thousandths(uint32_t Pwr_Lvl_Bits) {
    uint32_t sign = Pwr_Lvl_Bits & Sign_Bit;
    int biased = Biased_Exponent(Pwr_Lvl_Bits);
    uint32_t fraction = Pwr_Lvl_Bits & Fraction_Mask;
    if (biased == 0xFF)
        return fraction != 0 ? Pwr_Lvl_Bits | Quiet_Bit : Pwr_Lvl_Bits;

    // level = significand * 2^exponent; the product significand * 1000 has
    // at most 34 bits and is exact.
    uint32_t significand = biased == 0 ? fraction : fraction | Hidden_Bit;
    int exponent = (biased == 0 ? 1 : biased) - Exponent_Bias - Fraction_Bits;
    uint64_t product = (uint64_t)significand * 1000u;
    if (product == 0)
        return sign;

    // Keep 24 significant bits, or fewer where the result is subnormal (its
    // last place is 2^-149).
    int shift = Bit_Length(product) - (Fraction_Bits + 1);
    const int Least_Exponent = 1 - Exponent_Bias - Fraction_Bits;
    if (exponent + shift < Least_Exponent)
        shift = Least_Exponent - exponent;
    uint64_t kept;
    if (shift <= 0) {
        kept = product << -shift;
    } else {
        kept = product >> shift;
        uint64_t rest = product & (((uint64_t)1 << shift) - 1u);
        uint64_t half = (uint64_t)1 << (shift - 1);
        if (rest > half || (rest == half && (kept & 1u) != 0))
            ++kept;
        if (kept == ((uint64_t)Hidden_Bit << 1)) { // rounded up to the next power of two
            kept >>= 1;
            ++shift;
        }
    }
    // kept * 2^(exponent + shift): below 2^23 only at the least exponent,
    // where the bit pattern is kept itself (a subnormal, or the least normal).
    int result_biased = exponent + shift - Least_Exponent + 1;
    if (kept < Hidden_Bit)
        return sign | (uint32_t)kept;
    if (result_biased >= 0xFF)
        return sign | Infinity_Bits;
    return sign | ((uint32_t)result_biased << Fraction_Bits) | ((uint32_t)kept & Fraction_Mask);
}

int Power_Value(uint32_t Tx_Power_Bits) {
    int biased = Biased_Exponent(Tx_Power_Bits);
    bool negative = (Tx_Power_Bits & Sign_Bit) != 0;
    if (biased == 0xFF && (Tx_Power_Bits & Fraction_Mask) != 0)
        return 0;
    if (biased < Exponent_Bias)
        return 0;
    if (biased > Exponent_Bias + 30) // 2^31 and beyond, infinities too
        return negative ? INT_MIN : INT_MAX;
    uint32_t magnitude = Truncated_Magnitude(Tx_Power_Bits, biased);
    return negative ? -(int)magnitude : (int)magnitude;
}
