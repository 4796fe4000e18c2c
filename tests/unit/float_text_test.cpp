// The fixed-point float text of the trace boxes: exact rounding with ties to
// even, the sign of small negatives, the largest floats, NaN and the
// infinities, and the cut at the buffer's size.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "core/float_text.h"

namespace {

struct Text_Case {
    uint32_t bits;
    int decimals;
    const char *text;
};

void PrintTo(const Text_Case &c, std::ostream *out) {
    *out << "0x" << std::hex << c.bits << std::dec << " with " << c.decimals << " decimals";
}

std::string Format(uint32_t bits, int decimals, size_t size = 100) {
    char text[100];
    memset(text, 'X', sizeof text);
    size_t length = Format_Float_Bits_Fixed(text, size, bits, decimals);
    EXPECT_EQ(length, strlen(text));
    return std::string(text);
}

uint32_t Bits(float value) {
    return Float_Bits(value);
}

class Float_Text : public ::testing::TestWithParam<Text_Case> {};

TEST_P(Float_Text, WritesTheExactValueRounded) {
    const Text_Case &c = GetParam();
    EXPECT_EQ(Format(c.bits, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Float_Text,
    ::testing::Values(
        // exact ties go to the even digit; just off a tie does not
        Text_Case{Bits(0.125f), 2, "0.12"}, Text_Case{Bits(0.375f), 2, "0.38"},
        Text_Case{Bits(2.5f), 0, "2"}, Text_Case{Bits(3.5f), 0, "4"},
        Text_Case{Bits(-0.625f), 2, "-0.62"}, Text_Case{Bits(1.005f), 2, "1.00"},
        Text_Case{Bits(0.115f), 2, "0.12"}, Text_Case{0x3E000001u, 2, "0.13"},
        // the trace rows: the float's value, not its decimal spelling
        Text_Case{Bits(5.5f), 2, "5.50"}, Text_Case{Bits(0.29f), 2, "0.29"},
        Text_Case{Bits(1.0005f), 6, "1.000500"}, Text_Case{Bits(-3.0004f), 2, "-3.00"},
        Text_Case{Bits(-65.5f), 6, "-65.500000"}, Text_Case{Bits(9.995f), 2, "9.99"},
        Text_Case{Bits(9.996f), 2, "10.00"}, Text_Case{Bits(99.5f), 0, "100"},
        Text_Case{Bits(0.29f), 9, "0.289999992"},
        Text_Case{Bits(1e30f), 2, "1000000015047466219876688855040.00"},
        // the sign bit always shows
        Text_Case{0x80000000u, 2, "-0.00"}, Text_Case{Bits(-0.001f), 2, "-0.00"},
        Text_Case{Bits(-0.004999f), 2, "-0.00"}, Text_Case{0x00000000u, 2, "0.00"},
        Text_Case{0x80000001u, 0, "-0"},
        // the largest and smallest magnitudes, every digit exact
        Text_Case{0x7F7FFFFFu, 2, "340282346638528859811704183484516925440.00"},
        Text_Case{0xFF7FFFFFu, 0, "-340282346638528859811704183484516925440"},
        Text_Case{0x00000001u, 9, "0.000000000"}, Text_Case{0x00800000u, 2, "0.00"},
        Text_Case{Bits(16777216.0f), 1, "16777216.0"},
        // one spelling of NaN and the infinities
        Text_Case{0x7FC00000u, 2, "nan"}, Text_Case{0xFFC00000u, 2, "nan"},
        Text_Case{0x7F800001u, 2, "nan"}, Text_Case{0x7F800000u, 2, "inf"},
        Text_Case{0xFF800000u, 2, "-inf"},
        // decimals below 0 count as 0
        Text_Case{Bits(1.75f), -3, "2"}));

TEST(Float_Text_Cut, EndsAtTheBufferAlwaysTerminated) {
    EXPECT_EQ(Format(Bits(123.456f), 2, 5), "123.");
    EXPECT_EQ(Format(Bits(-123.456f), 2, 2), "-");
    EXPECT_EQ(Format(0x7F7FFFFFu, 2, 10), "340282346");
    EXPECT_EQ(Format(0xFF800000u, 2, 3), "-i");
    EXPECT_EQ(Format(Bits(9.996f), 2, 3), "10"); // the carry is applied before the cut
    EXPECT_EQ(Format(Bits(5.5f), 2, 1), "");

    char untouched = 'X';
    EXPECT_EQ(Format_Float_Fixed(&untouched, 0, 5.5f, 2), 0u);
    EXPECT_EQ(untouched, 'X');
}

// A spread of bit patterns over every exponent, against glibc's formatter,
// which rounds the exact value with ties to even.
TEST(Float_Text_Sweep, MatchesTheCRuntimeEverywhere) {
    for (uint32_t exponent = 0; exponent < 255; ++exponent) {
        for (uint32_t step = 0; step < 64; ++step) {
            uint32_t fraction = (step * 0x1FFFFFu + exponent * 7919u) & 0x7FFFFFu;
            uint32_t bits = (exponent << 23) | fraction | ((step & 1u) << 31);
            float value;
            memcpy(&value, &bits, sizeof value);
            for (int decimals : {0, 2, 6, 9}) {
                char expected[128];
                snprintf(expected, sizeof expected, "%.*f", decimals, (double)value);
                ASSERT_EQ(Format(bits, decimals), expected)
                    << std::hex << bits << " with " << decimals << " decimals";
            }
        }
    }
}

} // namespace

// The trace log's floats: the fewest digits that read back to the same bits,
// plain from 1e-6 to below 1e21 as written, otherwise with an exponent.
TEST(Float_Shortest, WritesTheFewestDigitsThatReadBack) {
    struct Case {
        uint32_t bits;
        const char *text;
    };
    const Case cases[] = {
        {0x00000000u, "0.0"},
        {0x80000000u, "-0.0"},
        {0x3F800000u, "1.0"},
        {0x42580000u, "54.0"},
        {0x40B00000u, "5.5"},
        {0x3DCCCCCDu, "0.1"},         // 0.100000001490116...
        {0x3E947AE1u, "0.29"},        // 0.28999999165534973
        {0xC0490FDBu, "-3.1415927"},  // nine digits needed
        {0x4CBEBC20u, "100000000.0"}, // 1e8 exactly
        {0x4CBEBC21u, "100000010.0"}, // its upper neighbour, 100000008
        {0x4B189680u, "10000000.0"},
        {0x358637BDu, "0.000001"},     // the float nearest 1e-6, just below it
        {0x358637BCu, "9.999999e-07"}, // its lower neighbour
        {0x33D6BF95u, "1e-07"},
        {0x3400D6C0u, "1.1999055e-07"},
        {0x60AD78EBu, "99999990000000000000.0"}, // below 1e20: plain
        {0x60AD78ECu, "100000000000000000000.0"},
        {0x6258D727u, "1e+21"}, // 1.00000002e21
        {0x7149F2CAu, "1e+30"},
        {0x7F7FFFFFu, "3.4028235e+38"}, // the largest
        {0x00800000u, "1.1754944e-38"}, // the smallest normal
        {0x00000001u, "1e-45"},         // the smallest subnormal
        {0x007FFFFFu, "1.1754942e-38"}, // the largest subnormal
        {0x4B800000u, "16777216.0"},    // 2^24: its lower gap is half the upper
        {0x4B7FFFFFu, "16777215.0"},
        {0x7F800000u, "inf"},
        {0xFF800000u, "-inf"},
        {0x7FC00000u, "nan"},
        {0xFFC00001u, "nan"}, // any NaN, whatever its sign and payload
        {0x7F800001u, "nan"}, // a signalling one too
    };
    for (const Case &c : cases) {
        char text[Float_Shortest_Max_Size];
        memset(text, 'X', sizeof text);
        size_t length = Format_Float_Bits_Shortest(text, sizeof text, c.bits);
        EXPECT_EQ(std::string(text), c.text) << std::hex << c.bits;
        EXPECT_EQ(length, strlen(text));
    }
}

// The hardest cases of the exhaustive check, kept as rows. A power of two has
// a lower gap half its upper one: its shortest text is looked for in the
// narrower interval below it (a symmetric interval would take a digit fewer,
// which reads back to a neighbour). A value exactly halfway between two texts
// of the fewest digits takes the one with an even last digit.
TEST(Float_Shortest, PowersOfTwoAndTiesReadBackToTheSameBits) {
    struct Case {
        uint32_t bits;
        const char *text;
    };
    const Case cases[] = {
        {0x0C000000u, "9.8607613e-32"},       // 2^-103; 9.860761e-32 is its neighbour
        {0x0F000000u, "6.3108872e-30"},       // 2^-97
        {0x28000000u, "7.1054274e-15"},       // 2^-47
        {0x56000000u, "35184372000000.0"},    // 2^45
        {0x5B800000u, "72057594000000000.0"}, // 2^56
        {0x65000000u, "3.7778932e+22"},       // 2^75
        {0x00400000u, "5.877472e-39"},        // 2^-127, subnormal: even gaps
        {0x43ECBA00u, "473.45312"},           // 473.453125: down to the even 2
        {0x41BD7000u, "23.679688"},           // 23.6796875: up to the even 8
        {0x468D7420u, "18106.062"},           // 18106.0625: down to the even 2
        {0x4683B6E0u, "16859.438"},           // 16859.4375: up to the even 8
    };
    for (const Case &c : cases) {
        char text[Float_Shortest_Max_Size];
        Format_Float_Bits_Shortest(text, sizeof text, c.bits);
        EXPECT_EQ(std::string(text), c.text) << std::hex << c.bits;
        uint32_t back = Bits(strtof(text, nullptr));
        EXPECT_EQ(back, c.bits) << text << " reads back to another float";
    }
}

TEST(Float_Shortest, IsCutToTheBuffer) {
    char text[5];
    EXPECT_EQ(Format_Float_Bits_Shortest(text, sizeof text, 0xC0490FDBu), 4u);
    EXPECT_EQ(std::string(text), "-3.1");
    EXPECT_EQ(Format_Float_Bits_Shortest(text, 0, 0xC0490FDBu), 0u);
}
