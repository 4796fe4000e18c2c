// The float conversions work on bit patterns with integer arithmetic; here
// they meet the processor's own IEEE arithmetic (SSE on this build, round to
// nearest) over a spread of patterns covering every exponent, both signs,
// subnormals, infinities and NaNs.
#include <limits.h>
#include <string.h>

#include <gtest/gtest.h>

#include "radio/conversions.h"

namespace {

float From_Bits(uint32_t bits) {
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t To_Bits(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The patterns: for every sign and exponent, fractions from both ends and a
// stride through the middle. Stops at the first pattern `check` refuses.
template <typename Check> void For_Spread(Check check) {
    for (uint32_t sign = 0; sign < 2; ++sign)
        for (uint32_t exponent = 0; exponent < 256; ++exponent)
            for (uint32_t step = 0; step < 4096; ++step) {
                uint32_t fraction = step < 16   ? step
                                    : step < 32 ? 0x7FFFFFu - (step - 16)
                                                : (step * 2053u * 997u) & 0x7FFFFFu;
                if (!check((sign << 31) | (exponent << 23) | fraction))
                    return;
            }
}

TEST(Conversions, PowerIsTheRoundedDoubleProductTruncated) {
    For_Spread([](uint32_t bits) {
        float level = From_Bits(bits);
        float product = (float)((double)level * 1000.0);
        uint32_t want_stored = level != level ? bits | 0x00400000u // the NaN itself, made quiet
                                              : To_Bits(product);
        double wide = product;
        int want_value = wide != wide            ? 0
                         : wide >= 2147483648.0  ? INT_MAX
                         : wide <= -2147483649.0 ? INT_MIN
                                                 : (int)wide;
        POWER_CONVERSION got = Convert_Power(bits);
        EXPECT_EQ(got.Thousandths_Bits, want_stored) << std::hex << bits;
        EXPECT_EQ(got.Value, want_value) << std::hex << bits;
        return got.Thousandths_Bits == want_stored && got.Value == want_value;
    });
}

TEST(Conversions, RateKeyTruncatesTowardZero) {
    For_Spread([](uint32_t bits) {
        double wide = From_Bits(bits);
        int key = 12345;
        bool in_range = wide > -2147483649.0 && wide < 2147483648.0;
        bool got_in_range = Data_Rate_Key(bits, &key);
        EXPECT_EQ(got_in_range, in_range) << std::hex << bits;
        bool key_right = !in_range || key == (int)wide;
        EXPECT_TRUE(key_right) << std::hex << bits << ": key " << key;
        return got_in_range == in_range && key_right;
    });
}

} // namespace
