// Radio configuration: translation tables, float conversions, stores before
// the device call, the channel settling wait, and the trace boxes.
#include <limits.h>
#include <math.h>
#include <string.h>

#include <limits>

#include "fixture.h"

namespace {

using Config_Unopened = Plugin_Test;

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

class Radio_Config : public Plugin_Test {
  protected:
    void SetUp() override {
        Plugin_Test::SetUp();
        ASSERT_TRUE(Open_Quiet());
    }
};

// ---- translation tables, through the device call they reach ----

struct Code_Case {
    const char *what;
    DUT_BOOL (*set)(int);
    int value;
    const char *call;
    int GBL_STORE_STRUCT::*field;
    int stored;
};

void PrintTo(const Code_Case &c, std::ostream *out) {
    *out << c.what << " " << c.value;
}

class Int_Code : public Radio_Config, public ::testing::WithParamInterface<Code_Case> {};

TEST_P(Int_Code, StoresTheCodeAndPassesIt) {
    const Code_Case &c = GetParam();
    EXPECT_EQ(c.set(c.value), 1);
    EXPECT_EQ(Gbl_Store.*c.field, c.stored);
    EXPECT_EQ(Calls(), std::vector<std::string>{c.call});
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Int_Code,
    ::testing::Values(
        Code_Case{"std_b", DUT_Set_WLAN_Std, 1, "wlmBandSet(2)", &GBL_STORE_STRUCT::Band, 2},
        Code_Case{"std_g", DUT_Set_WLAN_Std, 2, "wlmBandSet(2)", &GBL_STORE_STRUCT::Band, 2},
        Code_Case{"std_a", DUT_Set_WLAN_Std, 3, "wlmBandSet(1)", &GBL_STORE_STRUCT::Band, 1},
        Code_Case{"std_0", DUT_Set_WLAN_Std, 0, "wlmBandSet(2)", &GBL_STORE_STRUCT::Band, 2},
        Code_Case{"std_4", DUT_Set_WLAN_Std, 4, "wlmBandSet(2)", &GBL_STORE_STRUCT::Band, 2},
        Code_Case{"std_neg", DUT_Set_WLAN_Std, -1, "wlmBandSet(2)", &GBL_STORE_STRUCT::Band, 2},
        Code_Case{"pre_long", DUT_Set_DSSS_Preamble, 1, "wlmPreambleSet(1)",
                  &GBL_STORE_STRUCT::Cur_Preamble, 1},
        Code_Case{"pre_2", DUT_Set_DSSS_Preamble, 2, "wlmPreambleSet(0)",
                  &GBL_STORE_STRUCT::Cur_Preamble, 0},
        Code_Case{"pre_0", DUT_Set_DSSS_Preamble, 0, "wlmPreambleSet(0)",
                  &GBL_STORE_STRUCT::Cur_Preamble, 0},
        Code_Case{"pre_neg", DUT_Set_DSSS_Preamble, -1, "wlmPreambleSet(0)",
                  &GBL_STORE_STRUCT::Cur_Preamble, 0},
        Code_Case{"chan_6", DUT_Set_Channel, 6, "wlmChannelSet(6)", &GBL_STORE_STRUCT::Cur_Channel,
                  6},
        Code_Case{"chan_any", DUT_Set_Channel, -7, "wlmChannelSet(-7)",
                  &GBL_STORE_STRUCT::Cur_Channel, -7}),
    [](const ::testing::TestParamInfo<Code_Case> &param_info) {
        return std::string(param_info.param.what);
    });

struct Rate_Case {
    float rate;
    int code;
};

void PrintTo(const Rate_Case &c, std::ostream *out) {
    *out << "rate " << c.rate;
}

class Data_Rate : public Radio_Config, public ::testing::WithParamInterface<Rate_Case> {};

TEST_P(Data_Rate, TruncatedKeySelectsTheCode) {
    const Rate_Case &c = GetParam();
    EXPECT_EQ(DUT_Set_Data_Rate(c.rate), 1);
    EXPECT_EQ(Gbl_Store.Rate, c.code);
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmRateSet(" + std::to_string(c.code) + ")"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Data_Rate,
    ::testing::Values(
        // every key of the table
        Rate_Case{1.0f, 2}, Rate_Case{2.0f, 4}, Rate_Case{5.5f, 11}, Rate_Case{6.0f, 12},
        Rate_Case{9.0f, 18}, Rate_Case{11.0f, 22}, Rate_Case{12.0f, 24}, Rate_Case{18.0f, 36},
        Rate_Case{24.0f, 48}, Rate_Case{36.0f, 72}, Rate_Case{48.0f, 96}, Rate_Case{54.0f, 108},
        // truncation toward zero, never rounding
        Rate_Case{5.0f, 11}, Rate_Case{5.9f, 11}, Rate_Case{5.99f, 11}, Rate_Case{1.99f, 2},
        Rate_Case{2.5f, 4}, Rate_Case{54.9f, 108}, Rate_Case{53.99f, 22}, Rate_Case{10.99f, 22},
        // keys outside the table
        Rate_Case{0.9f, 22}, Rate_Case{0.5f, 22}, Rate_Case{0.0f, 22}, Rate_Case{-0.5f, 22},
        Rate_Case{-1.0f, 22}, Rate_Case{-54.0f, 22}, Rate_Case{3.0f, 22}, Rate_Case{4.0f, 22},
        Rate_Case{7.0f, 22}, Rate_Case{55.0f, 22}, Rate_Case{108.0f, 22},
        Rate_Case{2147483520.0f, 22}, Rate_Case{-2147483648.0f, 22},
        // not a 32-bit integer at all
        Rate_Case{Nan, 22}, Rate_Case{-Nan, 22}, Rate_Case{Inf, 22}, Rate_Case{-Inf, 22},
        Rate_Case{2147483648.0f, 22}, Rate_Case{-2147483904.0f, 22}, Rate_Case{3e38f, 22}));

struct Power_Case {
    float level;
    int passed;
    float stored; // checked when not a NaN
};

void PrintTo(const Power_Case &c, std::ostream *out) {
    *out << "level " << c.level;
}

class Power_Level : public Radio_Config, public ::testing::WithParamInterface<Power_Case> {};

TEST_P(Power_Level, ThousandthsRoundedToFloatThenTruncated) {
    const Power_Case &c = GetParam();
    EXPECT_EQ(DUT_Set_Power_Level(c.level), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmTxPowerSet(" + std::to_string(c.passed) + ")"});
    if (isnan(c.stored)) {
        EXPECT_TRUE(isnan(Gbl_Store.Tx_Power));
    } else {
        EXPECT_EQ(Gbl_Store.Tx_Power, c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conversion, Power_Level,
    ::testing::Values(
        Power_Case{0.5f, 500, 500.0f}, Power_Case{-0.5f, -500, -500.0f}, Power_Case{0.0f, 0, 0.0f},
        // 0.29f * 1000 is 289.99999...; rounded to float it is 290.0
        Power_Case{0.29f, 290, 290.0f}, Power_Case{1.0005f, 1000, 1000.4999389648438f},
        Power_Case{-3.0004f, -3000, -3000.400146484375f},
        Power_Case{-0.0004f, 0, -0.39999997615814209f},
        // thousandths with a fraction of one half or more: still truncated,
        // toward zero for negative levels
        Power_Case{1.0007f, 1000, 1000.70001220703125f},
        Power_Case{-1.0007f, -1000, -1000.70001220703125f}, Power_Case{7.0015f, 7001, 7001.5f},
        Power_Case{54.9999f, 54999, 54999.90234375f},
        Power_Case{-0.0009f, 0, -0.89999997615814209f},
        // the ends of the signed 32-bit range
        Power_Case{2147483.5f, 2147483520, 2147483520.0f},
        Power_Case{-2147483.75f, INT_MIN, -2147483648.0f},
        Power_Case{2147483.75f, INT_MAX, 2147483648.0f}, Power_Case{3e6f, INT_MAX, 3e9f},
        Power_Case{-3e6f, INT_MIN, -3e9f}, Power_Case{3e38f, INT_MAX, Inf},
        Power_Case{Inf, INT_MAX, Inf}, Power_Case{-Inf, INT_MIN, -Inf}, Power_Case{Nan, 0, Nan}));

// ---- the functions without a device call ----

TEST_F(Radio_Config, EncryptionModeOneClearsTheFlagAnyOtherSetsIt) {
    const struct {
        int mode;
        bool on;
    } cases[] = {{1, false}, {2, true}, {1, false}, {0, true}, {1, false}, {-1, true}};
    for (const auto &c : cases) {
        EXPECT_EQ(DUT_Set_Encryption_Mode(c.mode), 1);
        EXPECT_EQ(Gbl_Store.Encryption_On, c.on) << "mode " << c.mode;
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Radio_Config, PacketLengthIsStoredOnly) {
    EXPECT_EQ(DUT_Set_Packet_Length(-1), 1);
    EXPECT_EQ(Gbl_Store.Tx_Packet_Length, -1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Radio_Config, PayloadAndTxModeChangeNothing) {
    GBL_STORE_STRUCT before = Gbl_Store;
    EXPECT_EQ(DUT_Set_Payload(7), 1);
    EXPECT_EQ(DUT_Set_Tx_Mode(2), 1);
    EXPECT_EQ(memcmp(&before, &Gbl_Store, sizeof before), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Boxes().empty());
}

// ---- the channel settling wait ----

TEST_F(Radio_Config, ChannelWaitsTheSettlingDelayAfterSuccess) {
    Settings.Channel_Settling_Delay = 37;
    EXPECT_EQ(DUT_Set_Channel(11), 1);
    EXPECT_EQ(recording::Waits(), std::vector<unsigned int>{37});
}

TEST_F(Radio_Config, ChannelSettlingDelayComesFromTheSettingsFile) {
    Use_Settings("DEBUG,FALSE\nCHANNEL_SETTLING_DELAY,250\n");
    ASSERT_EQ(DUT_Open(), 1);
    recording::Clear();
    EXPECT_EQ(DUT_Set_Channel(1), 1);
    EXPECT_EQ(recording::Waits(), std::vector<unsigned int>{250});
}

// ---- failures: error box, false, the value stored before the call kept ----

struct Failure_Case {
    const char *function;
    DUT_BOOL (*call)();
    int GBL_STORE_STRUCT::*field;
    int stored;
};

void PrintTo(const Failure_Case &c, std::ostream *out) {
    *out << c.function << " fails";
}

class Setter_Failure : public Radio_Config, public ::testing::WithParamInterface<Failure_Case> {};

TEST_P(Setter_Failure, KeepsTheStoredValueAndShowsTheErrorBox) {
    const Failure_Case &c = GetParam();
    Settings.Channel_Settling_Delay = 37;
    wlm_sim::Inject_Fault(c.function, 0, true);
    EXPECT_EQ(c.call(), 0);
    if (c.field != nullptr) {
        EXPECT_EQ(Gbl_Store.*c.field, c.stored);
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box(c.function)});
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(recording::Waits().empty()); // the channel wait is skipped
}

INSTANTIATE_TEST_SUITE_P(
    Device, Setter_Failure,
    ::testing::Values(
        Failure_Case{"wlmBandSet", [] { return DUT_Set_WLAN_Std(3); }, &GBL_STORE_STRUCT::Band, 1},
        Failure_Case{"wlmChannelSet", [] { return DUT_Set_Channel(149); },
                     &GBL_STORE_STRUCT::Cur_Channel, 149},
        Failure_Case{"wlmRateSet", [] { return DUT_Set_Data_Rate(54.0f); }, &GBL_STORE_STRUCT::Rate,
                     108},
        Failure_Case{"wlmPreambleSet", [] { return DUT_Set_DSSS_Preamble(1); },
                     &GBL_STORE_STRUCT::Cur_Preamble, 1},
        Failure_Case{"wlmTxPowerSet", [] { return DUT_Set_Power_Level(0.29f); }, nullptr, 0}),
    [](const ::testing::TestParamInfo<Failure_Case> &param_info) {
        return std::string(param_info.param.function);
    });

TEST_F(Radio_Config, FailedPowerSetKeepsTheStoredThousandths) {
    wlm_sim::Inject_Fault("wlmTxPowerSet", -1, true);
    EXPECT_EQ(DUT_Set_Power_Level(0.29f), 0);
    EXPECT_EQ(Gbl_Store.Tx_Power, 290.0f);
}

TEST_F(Config_Unopened, SettersCallTheDeviceBeforeAnyOpen) {
    wlm_sim::Set_Strict(true); // a device that is not open refuses
    EXPECT_EQ(DUT_Set_Channel(6), 0);
    EXPECT_EQ(Gbl_Store.Cur_Channel, 6);
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmChannelSet(6)"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmChannelSet")});
    EXPECT_TRUE(recording::Waits().empty());
}

// ---- trace boxes in debug mode ----

struct Trace_Case {
    const char *what;
    DUT_BOOL (*call)();
    std::vector<std::string> boxes;
};

void PrintTo(const Trace_Case &c, std::ostream *out) {
    *out << c.what;
}

class Config_Trace : public Plugin_Test, public ::testing::WithParamInterface<Trace_Case> {};

TEST_P(Config_Trace, ShowsTheTextsInOrder) {
    ASSERT_TRUE(Open_Quiet(true));
    const Trace_Case &c = GetParam();
    EXPECT_EQ(c.call(), 1);
    EXPECT_EQ(Boxes(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Debug, Config_Trace,
    ::testing::Values(
        Trace_Case{"std",
                   [] { return DUT_Set_WLAN_Std(3); },
                   {"DUT_Set_WLAN_Std|3 (1 = 802.11b, 2 = 802.11g, 3 = 802.11a)",
                    "DUT_Set_WLAN_Std|wlmBandSet()\nband: 1"}},
        Trace_Case{"channel",
                   [] { return DUT_Set_Channel(6); },
                   {"DUT_Set_Channel|6", "DUT_Set_Channel|wlmChannelSet()\nchannel: 6"}},
        Trace_Case{
            "rate",
            [] { return DUT_Set_Data_Rate(5.5f); },
            {"DUT_Set_Data_Rate|Data rate: 5.50", "DUT_Set_Data_Rate|wlmRateSet()\nrate: 11"}},
        Trace_Case{"preamble",
                   [] { return DUT_Set_DSSS_Preamble(2); },
                   {"DUT_Set_DSSS_Preamble|Preamble: 2 (1 = Long, 2 = Short)",
                    "DUT_Set_DSSS_Preamble|wlmPreambleSet()\npreamble: 0"}},
        Trace_Case{"power",
                   [] { return DUT_Set_Power_Level(-0.5f); },
                   {"DUT_Set_Power_Level|Power Level: -0.50",
                    "DUT_Set_Power_Level|wlmTxPowerSet()\npowerValue: -500"}},
        Trace_Case{"power_wide",
                   [] { return DUT_Set_Power_Level(0.29f); },
                   {"DUT_Set_Power_Level|Power Level: 0.29",
                    "DUT_Set_Power_Level|wlmTxPowerSet()\npowerValue: 290"}},
        Trace_Case{"length",
                   [] { return DUT_Set_Packet_Length(1024); },
                   {"DUT_Set_Packet_Length|Packet Length: 1024"}},
        Trace_Case{"encryption",
                   [] { return DUT_Set_Encryption_Mode(1); },
                   {"DUT_Set_Encryption_Mode|Encryption: 1 (1 = Disabled, 2 = Enabled)"}},
        Trace_Case{"payload", [] { return DUT_Set_Payload(5); }, {"DUT_Set_Payload|5 (Not Used)"}},
        Trace_Case{"tx_mode",
                   [] { return DUT_Set_Tx_Mode(1); },
                   {"DUT_Set_Tx_Mode|Mode: 1 (1 = Continuous, 2 = Framed)"}}),
    [](const ::testing::TestParamInfo<Trace_Case> &param_info) {
        return std::string(param_info.param.what);
    });

TEST_F(Config_Unopened, FailedSetterInDebugShowsBothTracesThenTheErrorBox) {
    ASSERT_TRUE(Open_Quiet(true));
    wlm_sim::Inject_Fault("wlmChannelSet", 2, true);
    EXPECT_EQ(DUT_Set_Channel(200), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"DUT_Set_Channel|200",
                                                 "DUT_Set_Channel|wlmChannelSet()\nchannel: 200",
                                                 Error_Box("wlmChannelSet")}));
}

} // namespace
