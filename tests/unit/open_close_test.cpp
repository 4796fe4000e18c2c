// DUT_Open and DUT_Close: boxes and device calls in order, every failure
// path, and the open mark.
#include "fixture.h"

#include <string.h>

namespace {

const std::vector<std::string> Open_Calls = {"wlmApiInit()", "wlmSelectInterface(0, NULL, 0, 2)",
                                             "wlmMinPowerConsumption(0)",
                                             "wlmMacAddrGet(macAddr, 20)"};

const std::vector<std::string> Open_Traces = expected::Open_Traces("00:90:4c:1a:2b:3c");

std::vector<std::string> First(const std::vector<std::string> &all, size_t count) {
    return std::vector<std::string>(all.begin(), all.begin() + (long)count);
}

} // namespace

using Open_Close = Plugin_Test;

TEST_F(Open_Close, OpenInDebugModeShowsSixTracesAndReadsTheMac) {
    wlm_sim::Set_Mac("00:90:4c:1a:2b:3c");
    Use_Settings(Fast_Settings(true));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Boxes(), Open_Traces);
    EXPECT_EQ(Calls(), Open_Calls);
    EXPECT_TRUE(Ctrl_Status.DUT_Opened);
    EXPECT_STREQ(Gbl_Store.DUT_MAC_Address, "00:90:4c:1a:2b:3c");
}

TEST_F(Open_Close, QuietOpenAndCloseShowNoBox) {
    Use_Settings(Fast_Settings(false));
    ASSERT_TRUE(DUT_Open());
    ASSERT_TRUE(DUT_Close());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Ctrl_Status.DUT_Opened);
}

TEST_F(Open_Close, OpenAndCloseAgainstTheStrictSimulator) {
    wlm_sim::Set_Strict(true);
    ASSERT_TRUE(Open_Quiet());
    EXPECT_TRUE(wlm_sim::State().initialised);
    ASSERT_TRUE(DUT_Close());
    EXPECT_FALSE(wlm_sim::State().initialised);
    EXPECT_TRUE(Boxes().empty());
}

struct Open_Failure {
    const char *function;
    size_t calls_made;  // device calls up to and including the failing one
    size_t traces_seen; // trace boxes before the error box
};

void PrintTo(const Open_Failure &c, std::ostream *out) {
    *out << c.function << " fails";
}

class Open_Fails : public Plugin_Test, public ::testing::WithParamInterface<Open_Failure> {};

TEST_P(Open_Fails, ErrorBoxFalseAndNothingAfter) {
    for (int status : {0, 2, -1}) {
        for (bool debug : {false, true}) {
            SCOPED_TRACE(std::string(GetParam().function) + " status " + std::to_string(status) +
                         (debug ? " debug" : " quiet"));
            recording::Clear();
            wlm_sim::Clear_Log();
            wlm_sim::Set_Mac("00:90:4c:1a:2b:3c");
            wlm_sim::Inject_Fault(GetParam().function, status, true);
            Use_Settings(Fast_Settings(debug));

            EXPECT_FALSE(DUT_Open());
            EXPECT_EQ(Calls(), First(Open_Calls, GetParam().calls_made));
            std::vector<std::string> expected =
                debug ? First(Open_Traces, GetParam().traces_seen) : std::vector<std::string>{};
            expected.push_back(Error_Box(GetParam().function));
            EXPECT_EQ(Boxes(), expected);
            EXPECT_FALSE(Ctrl_Status.DUT_Opened);

            // Closed: a following close talks to nobody.
            wlm_sim::Clear_Log();
            recording::Clear();
            EXPECT_TRUE(DUT_Close());
            EXPECT_TRUE(Calls().empty());
            EXPECT_EQ(Boxes(), debug ? std::vector<std::string>{"DUT_Close|No Params"}
                                     : std::vector<std::string>{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachCall, Open_Fails,
                         ::testing::Values(Open_Failure{"wlmApiInit", 1, 2},
                                           Open_Failure{"wlmSelectInterface", 2, 3},
                                           Open_Failure{"wlmMinPowerConsumption", 3, 4},
                                           Open_Failure{"wlmMacAddrGet", 4, 5}),
                         [](const ::testing::TestParamInfo<Open_Failure> &param_info) {
                             return std::string(param_info.param.function);
                         });

TEST_F(Open_Close, CloseBeforeAnyOpenOnlyTraces) {
    DLL_Test_Mode(1);
    recording::Clear();
    EXPECT_TRUE(DUT_Close());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"DUT_Close|No Params"});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Open_Close, CloseInDebugModeTracesEachCall) {
    ASSERT_TRUE(Open_Quiet(true));
    EXPECT_TRUE(DUT_Close());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"DUT_Close|No Params",
                                                 "DUT_Close|wlmEnableAdapterUp()\nEnable: FALSE",
                                                 "DUT_Close|wlmApiCleanup()"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"wlmEnableAdapterUp(0)", "wlmApiCleanup()"}));
}

TEST_F(Open_Close, AdapterDownFailingSkipsCleanupAndStillCloses) {
    ASSERT_TRUE(Open_Quiet());
    wlm_sim::Inject_Fault("wlmEnableAdapterUp", 0, true);
    EXPECT_FALSE(DUT_Close());
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmEnableAdapterUp(0)"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmEnableAdapterUp")});
    EXPECT_FALSE(Ctrl_Status.DUT_Opened);

    wlm_sim::Clear_Log();
    EXPECT_TRUE(DUT_Close());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Open_Close, CleanupFailingStillCloses) {
    ASSERT_TRUE(Open_Quiet());
    wlm_sim::Inject_Fault("wlmApiCleanup", -1, true);
    EXPECT_FALSE(DUT_Close());
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmApiCleanup")});
    EXPECT_FALSE(Ctrl_Status.DUT_Opened);
}

TEST_F(Open_Close, OpenWhileOpenRunsEveryStepAgain) {
    ASSERT_TRUE(Open_Quiet());
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Calls(), Open_Calls) << "no cleanup before the second init";
    EXPECT_TRUE(Ctrl_Status.DUT_Opened);
}

TEST_F(Open_Close, OpenResetsWhatWasStored) {
    ASSERT_TRUE(Open_Quiet());
    Gbl_Store.Cur_Channel = 6;
    Gbl_Store.Rate = 108;
    Gbl_Store.Tx_Packet_Length = 1024;
    Gbl_Store.Rx_Base_Count = 99;
    strcpy(Gbl_Store.Rx_Filter_MAC, "00904c1a2b3c");
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Gbl_Store.Cur_Channel, 0);
    EXPECT_EQ(Gbl_Store.Rate, 0);
    EXPECT_EQ(Gbl_Store.Tx_Packet_Length, 0);
    EXPECT_EQ(Gbl_Store.Rx_Base_Count, 0u);
    EXPECT_STREQ(Gbl_Store.Rx_Filter_MAC, "");
    EXPECT_TRUE(Gbl_Store.Encryption_On);
}

TEST_F(Open_Close, SettingsFileDecidesDebugModeOverTestMode) {
    DLL_Test_Mode(1);
    Use_Settings(Fast_Settings(false));
    recording::Clear();
    ASSERT_TRUE(DUT_Open());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Settings.Debug_Mode);

    // No settings file at all: defaults, so no trace either.
    DLL_Test_Mode(1);
    std::string missing = Path("missing.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(missing.c_str()), 1));
    recording::Clear();
    ASSERT_TRUE(DUT_Open());
    EXPECT_TRUE(Boxes().empty());
}

// The library may write 20 bytes without a terminator: the field stays text
// within its 20 bytes, and the trace shows its 19 characters.
TEST_F(Open_Close, UnterminatedMacAnswerIsCutToNineteenCharacters) {
    wlm_sim::Set_Mac_Raw(std::vector<char>(20, 'A'));
    Use_Settings(Fast_Settings(true));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(std::string(Gbl_Store.DUT_MAC_Address), std::string(19, 'A'));
    EXPECT_EQ(Boxes().back(),
              "DUT_Open|wlmMacAddrGet()\nEthernet MAC Address: " + std::string(19, 'A'));
}

TEST_F(Open_Close, MacAnswerWithNothingWrittenLeavesTheEmptyText) {
    wlm_sim::Set_Mac_Raw({});
    ASSERT_TRUE(Open_Quiet());
    EXPECT_STREQ(Gbl_Store.DUT_MAC_Address, "");
}
