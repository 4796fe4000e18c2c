// Hostile inputs from the host and from the device library: MAC buffers the
// library leaves unterminated or empty, filter texts of every awkward length,
// floats that are not ordinary numbers, oversized delays reaching the waits,
// and one-byte booleans holding 2.
#include "fixture.h"

#include <limits.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A host text in an allocation of exactly its characters and terminator, so
// that the sanitizer build reports any read past it.
class Host_Text {
  public:
    explicit Host_Text(const std::string &text) : bytes_(new char[text.size() + 1]) {
        memcpy(bytes_, text.c_str(), text.size() + 1);
    }
    ~Host_Text() { delete[] bytes_; }
    Host_Text(const Host_Text &) = delete;
    Host_Text &operator=(const Host_Text &) = delete;
    char *Text() { return bytes_; }

  private:
    char *bytes_;
};

} // namespace

// ---- what the device library writes into the MAC buffer ----

struct Mac_Case {
    const char *what;
    std::vector<char> written; // by wlmMacAddrGet, without a terminator; none when empty
    std::string field;         // Gbl_Store.DUT_MAC_Address afterwards
    std::string compact;       // the 13 bytes DUT_Get_MAC_Address hands out
};

void PrintTo(const Mac_Case &mac_case, std::ostream *out) {
    *out << mac_case.what;
}

std::vector<char> Bytes(const std::string &text) {
    return {text.begin(), text.end()};
}

class Hostile_Device_Mac : public Plugin_Test, public ::testing::WithParamInterface<Mac_Case> {};

TEST_P(Hostile_Device_Mac, FieldStaysTextWithinItsTwentyBytes) {
    const Mac_Case &c = GetParam();
    ASSERT_TRUE(Open_Quiet()); // the simulator's own address in the field first
    ASSERT_STRNE(Gbl_Store.DUT_MAC_Address, "");

    if (c.written.empty())
        wlm_sim::Inject_Fault("wlmMacAddrGet", 1, true); // success, and nothing written
    else
        wlm_sim::Set_Mac_Raw(c.written);
    Use_Settings(Fast_Settings(true));
    ASSERT_EQ(DUT_Open(), 1);
    ASSERT_EQ(Gbl_Store.DUT_MAC_Address[MAC_Text_Size - 1], '\0');
    EXPECT_EQ(std::string(Gbl_Store.DUT_MAC_Address), c.field);
    EXPECT_EQ(Boxes().back(), "DUT_Open|wlmMacAddrGet()\nEthernet MAC Address: " + c.field);

    char host[14];
    memset(host, '#', sizeof host);
    ASSERT_EQ(DUT_Get_MAC_Address(host), 1);
    EXPECT_EQ(std::string(host, 13), c.compact);
    EXPECT_EQ(host[13], '#') << "written past the 13 bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Hostile_Device_Mac,
    ::testing::Values(Mac_Case{"twenty_letters", Bytes("0123456789ABCDEFGHIJ"),
                               "0123456789ABCDEFGHI", std::string("0134679ACDFG\0", 13)},
                      Mac_Case{"colon_form_run_on", Bytes("00:90:4c:1a:2b:3c:99"),
                               "00:90:4c:1a:2b:3c:9", std::string("00904C1A2B3C\0", 13)},
                      Mac_Case{"all_ones", std::vector<char>(20, '\xff'), std::string(19, '\xff'),
                               std::string(12, '\xff') + '\0'},
                      // Nothing written: the field stays as DUT_Open emptied it.
                      Mac_Case{"nothing", {}, "", std::string(13, '\0')}),
    [](const ::testing::TestParamInfo<Mac_Case> &param_info) { return param_info.param.what; });

// ---- the host's receive filter text ----

struct Filter_Case {
    size_t length;
    std::string colon; // what wlmMacAddrSet and, at the next start, wlmRxPacketStart get
};

void PrintTo(const Filter_Case &filter_case, std::ostream *out) {
    *out << filter_case.length << " characters";
}

class Hostile_Filter : public Plugin_Test, public ::testing::WithParamInterface<Filter_Case> {};

// Read up to its terminator only, converted from its first 12, kept cut to
// 19 and terminated; the debug trace shows the 19 kept.
TEST_P(Hostile_Filter, IsReadUpToItsTerminatorAndKeptCutTo19) {
    const Filter_Case &c = GetParam();
    std::string pattern = "00904c1a2b3c";
    while (pattern.size() < c.length)
        pattern += "0123456789";
    const std::string text = pattern.substr(0, c.length);
    Host_Text host(text);

    ASSERT_TRUE(Open_Quiet(true));
    ASSERT_EQ(DUT_Set_Rx_MAC_Filter(host.Text()), 1);
    EXPECT_EQ(wlm_sim::State().mac_set, c.colon);
    EXPECT_EQ(std::string(Gbl_Store.Rx_Filter_MAC), text.substr(0, 19));
    EXPECT_EQ(Gbl_Store.Rx_Filter_MAC[MAC_Text_Size - 1], '\0');
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().front(),
              "DUT_Set_Rx_MAC_Filter|Rx Filter MAC Address: " + text.substr(0, 19));

    ASSERT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(wlm_sim::State().rx_source, c.colon);
}

INSTANTIATE_TEST_SUITE_P(Table, Hostile_Filter,
                         ::testing::Values(Filter_Case{0, ""}, Filter_Case{11, "00:90:4C:1A:2B:3"},
                                           Filter_Case{12, "00:90:4C:1A:2B:3C"},
                                           Filter_Case{19, "00:90:4C:1A:2B:3C"},
                                           Filter_Case{20, "00:90:4C:1A:2B:3C"},
                                           Filter_Case{300, "00:90:4C:1A:2B:3C"}),
                         [](const ::testing::TestParamInfo<Filter_Case> &param_info) {
                             return std::to_string(param_info.param.length) + "_characters";
                         });

// ---- floats that are not ordinary numbers ----

struct Float_Case {
    const char *what;
    float value;
    int rate_code;   // to wlmRateSet
    int power_value; // to wlmTxPowerSet
};

void PrintTo(const Float_Case &float_case, std::ostream *out) {
    *out << float_case.what;
}

class Hostile_Float : public Plugin_Test, public ::testing::WithParamInterface<Float_Case> {};

// In debug mode, so that each value is also formatted into its trace text.
TEST_P(Hostile_Float, GivesADefinedCodeAndPower) {
    const Float_Case &c = GetParam();
    ASSERT_TRUE(Open_Quiet(true));
    ASSERT_EQ(DUT_Set_Data_Rate(c.value), 1);
    ASSERT_EQ(DUT_Set_Power_Level(c.value), 1);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"wlmRateSet(" + std::to_string(c.rate_code) + ")",
                                        "wlmTxPowerSet(" + std::to_string(c.power_value) + ")"}));
    std::vector<std::string> texts = Box_Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].rfind("Data rate: ", 0), 0u);
    EXPECT_EQ(texts[1], "wlmRateSet()\nrate: " + std::to_string(c.rate_code));
    EXPECT_EQ(texts[2].rfind("Power Level: ", 0), 0u);
    EXPECT_EQ(texts[3], "wlmTxPowerSet()\npowerValue: " + std::to_string(c.power_value));
}

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();
const float Tiny = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(Table, Hostile_Float,
                         ::testing::Values(Float_Case{"nan", Nan, 22, 0},
                                           Float_Case{"minus_nan", -Nan, 22, 0},
                                           Float_Case{"plus_infinity", Inf, 22, INT_MAX},
                                           Float_Case{"minus_infinity", -Inf, 22, INT_MIN},
                                           Float_Case{"plus_1e30", 1e30f, 22, INT_MAX},
                                           Float_Case{"minus_1e30", -1e30f, 22, INT_MIN},
                                           Float_Case{"smallest_subnormal", Tiny, 22, 0},
                                           Float_Case{"minus_smallest_subnormal", -Tiny, 22, 0}),
                         [](const ::testing::TestParamInfo<Float_Case> &param_info) {
                             return param_info.param.what;
                         });

// ---- oversized and signed delays reach the waits bounded ----

using Hostile_Waits = Plugin_Test;

TEST_F(Hostile_Waits, NoDelayFromTheFileBecomesEndless) {
    Use_Settings("TX_DELAY,-1\nRX_DELAY,4294967295\nCHANNEL_SETTLING_DELAY,99999999999999999999\n");
    ASSERT_EQ(DUT_Open(), 1);
    ASSERT_EQ(DUT_Set_Channel(6), 1);
    ASSERT_EQ(DUT_Start_Tx(), 1);
    ASSERT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(recording::Waits(), (std::vector<unsigned int>{2147483647u, 0u, 2147483647u}));
}

// ---- one-byte booleans holding 2 ----

using Hostile_Bool = Plugin_Test;

TEST_F(Hostile_Bool, AnyNonZeroByteIsTrueAndTrueIsAnsweredAsOne) {
    for (DUT_BOOL mode : {DUT_BOOL{2}, DUT_BOOL{255}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        recording::Clear();
        EXPECT_EQ(DLL_Test_Mode(mode), 1);
        unsigned char stored;
        memcpy(&stored, &Settings.Debug_Mode, 1);
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(DUT_Close(), 1); // debug mode in force: its trace box shows
        EXPECT_EQ(Boxes(),
                  (std::vector<std::string>{"DUT Control DLL Test Message|Test Mode Enabled",
                                            "DUT_Close|No Params"}));

        // A set: the host's buffer is left alone and the next DUT_Open reads
        // that file.
        Use_Settings(Fast_Settings(false), "quiet.txt");
        const std::string path = Use_Settings("TX_DELAY,37\n", "chosen.txt");
        Use_Settings(Fast_Settings(false), "quiet.txt");
        char given[256] = {};
        ASSERT_LT(path.size(), sizeof given);
        memcpy(given, path.c_str(), path.size());
        EXPECT_EQ(DUT_Settings_File_Path(given, mode), 1);
        EXPECT_EQ(std::string(given), path) << "the host's buffer is unchanged";
        EXPECT_STREQ(Settings_FilePath, path.c_str()) << "taken as a set";
        EXPECT_EQ(DUT_Open(), 1);
        EXPECT_EQ(Settings.Tx_Delay, 37) << "the chosen file is read";
        EXPECT_EQ(DUT_Close(), 1);
        DUT_Settings_File_Path(const_cast<char *>(""), 1);
    }
}
