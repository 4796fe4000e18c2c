// MAC address text: the position-by-position conversion in both directions,
// and the host's device-address functions.
#include <string.h>

#include "fixture.h"
#include "radio/mac_text.h"

namespace {

const char Marker = '\x5a';

struct Conversion_Case {
    const char *what;
    std::string input;  // the first bytes of a 20-byte input buffer, the rest zero
    bool formatted;     // true: compact to colon form
    std::string output; // every byte written: 18 (colon form) or 13 (compact form)
    std::string text;   // the output read as text
};

void PrintTo(const Conversion_Case &c, std::ostream *out) {
    *out << c.what << (c.formatted ? " to colon form" : " to compact form");
}

class Mac_Conversion : public ::testing::TestWithParam<Conversion_Case> {};

TEST_P(Mac_Conversion, WritesTheFixedPositionsOnly) {
    const Conversion_Case &c = GetParam();
    ASSERT_EQ(c.output.size(), c.formatted ? 18u : 13u);
    char input[MAC_Text_Size] = {};
    memcpy(input, c.input.data(), c.input.size());
    char output[MAC_Text_Size + 4];
    memset(output, Marker, sizeof output);

    Convert_MAC_Address(input, output, c.formatted);

    EXPECT_EQ(std::string(output, c.output.size()), c.output);
    for (size_t at = c.output.size(); at < sizeof output; ++at)
        EXPECT_EQ(output[at], Marker) << "byte " << at << " written";
    EXPECT_STREQ(output, c.text.c_str());
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, Mac_Conversion,
    ::testing::Values(
        // compact to colon form
        Conversion_Case{"fixed_destination", "202222222202", true, "20:22:22:22:22:02\0"s,
                        "20:22:22:22:22:02"},
        Conversion_Case{"lower_case", "00904c1a2b3c", true, "00:90:4C:1A:2B:3C\0"s,
                        "00:90:4C:1A:2B:3C"},
        Conversion_Case{"long_compact", "00904C1A2B3C99", true, "00:90:4C:1A:2B:3C\0"s,
                        "00:90:4C:1A:2B:3C"},
        Conversion_Case{"colon_given", "00:90:4c:12:34:56", true, "00::9:0::4C::1:2:\0"s,
                        "00::9:0::4C::1:2:"},
        Conversion_Case{"short_compact", "00904C", true, "00:90:4C:\0\0:\0\0:\0\0\0"s, "00:90:4C:"},
        Conversion_Case{"empty_compact", "", true, "\0\0:\0\0:\0\0:\0\0:\0\0:\0\0\0"s, ""},
        Conversion_Case{"bytes_after_terminator", "0090\0abcdefg"s, true, "00:90:\0A:BC:DE:FG\0"s,
                        "00:90:"},
        // only a to z are upper-cased; neighbours and 8-bit bytes stay
        Conversion_Case{"not_hex", "`az{@[AZ09\x7f\xe1", true, "`A:Z{:@[:AZ:09:\x7f\xe1\0"s,
                        "`A:Z{:@[:AZ:09:\x7f\xe1"},
        // colon to compact form
        Conversion_Case{"colon_lower", "00:90:4c:1a:2b:3c", false, "00904C1A2B3C\0"s,
                        "00904C1A2B3C"},
        Conversion_Case{"hyphens", "00-90-4C-1A-2B-3C", false, "00904C1A2B3C\0"s, "00904C1A2B3C"},
        Conversion_Case{"any_separator",
                        "02\x01"
                        "54\xff"
                        "45\0"
                        "53-zz.01"s,
                        false, "02544553ZZ01\0"s, "02544553ZZ01"},
        Conversion_Case{"long_colon", "00:90:4C:1A:2B:3C:FF", false, "00904C1A2B3C\0"s,
                        "00904C1A2B3C"},
        Conversion_Case{"short_colon", "00:90:4C", false, "00904C\0\0\0\0\0\0\0"s, "00904C"},
        Conversion_Case{"empty_colon", "", false, std::string(13, '\0'), ""},
        // a terminator on a separator position is skipped, not copied
        Conversion_Case{"terminator_on_separator", "00:90\0ab:cd:ef:01"s, false, "0090ABCDEF01\0"s,
                        "0090ABCDEF01"}),
    [](const ::testing::TestParamInfo<Conversion_Case> &param_info) {
        return std::string(param_info.param.what);
    });

// ---- DUT_Get_MAC_Address and DUT_Set_MAC_Address ----

using Device_Mac = Plugin_Test;

TEST_F(Device_Mac, BeforeAnyOpenGivesThirteenZeroBytes) {
    char mac[20];
    memset(mac, Marker, sizeof mac);
    EXPECT_EQ(DUT_Get_MAC_Address(mac), 1);
    EXPECT_EQ(std::string(mac, 13), std::string(13, '\0'));
    EXPECT_EQ(mac[13], Marker);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Device_Mac, GivesTheAddressReadAtOpenInCompactFormEvenAfterClose) {
    wlm_sim::Set_Mac("00:90:4c:1a:2b:3c");
    ASSERT_TRUE(Open_Quiet());
    char mac[20];
    memset(mac, Marker, sizeof mac);
    EXPECT_EQ(DUT_Get_MAC_Address(mac), 1);
    EXPECT_STREQ(mac, "00904C1A2B3C");
    EXPECT_EQ(mac[13], Marker);
    EXPECT_TRUE(Calls().empty()); // the device is not asked again

    wlm_sim::Set_Mac("02:00:00:00:00:01");
    ASSERT_EQ(DUT_Close(), 1);
    EXPECT_EQ(DUT_Get_MAC_Address(mac), 1);
    EXPECT_STREQ(mac, "00904C1A2B3C");
}

TEST_F(Device_Mac, DebugModeTracesTheRequestAndTheAddress) {
    wlm_sim::Set_Mac("00:90:4c:1a:2b:3c");
    ASSERT_TRUE(Open_Quiet(true));
    char mac[20];
    EXPECT_EQ(DUT_Get_MAC_Address(mac), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"DUT_Get_MAC_Address|*MACAddress",
                                                 "DUT_Get_MAC_Address|MAC Address: 00904C1A2B3C"}));
}

TEST_F(Device_Mac, SetAcceptsAnythingAndChangesNothing) {
    wlm_sim::Set_Mac("00:90:4c:1a:2b:3c");
    ASSERT_TRUE(Open_Quiet(true));
    EXPECT_EQ(DUT_Set_MAC_Address(nullptr), 1);
    EXPECT_EQ(DUT_Set_MAC_Address("AABBCCDDEEFF"), 1);
    EXPECT_EQ(Box_Texts(), (std::vector<std::string>{"No Params", "No Params"}));
    EXPECT_TRUE(Calls().empty());
    char mac[20];
    EXPECT_EQ(DUT_Get_MAC_Address(mac), 1);
    EXPECT_STREQ(mac, "00904C1A2B3C");
}

} // namespace
