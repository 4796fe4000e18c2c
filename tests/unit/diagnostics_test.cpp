// Records' defaults, test mode, the error box and bounded trace texts.
#include "fixture.h"

#include <string.h>

#include "core/diagnostics.h"

using Diagnostics = Plugin_Test;

TEST_F(Diagnostics, InitStructuresGivesEveryDefaultAndLeavesThePath) {
    memset(&Ctrl_Status, 0x5A, sizeof Ctrl_Status);
    memset(&Settings, 0x5A, sizeof Settings);
    memset(&Gbl_Store, 0x5A, sizeof Gbl_Store);
    Ctrl_Status.DUT_Opened = true;
    std::string path = Path("kept.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1));

    Init_Structures();

    EXPECT_FALSE(Ctrl_Status.DUT_Opened);
    EXPECT_FALSE(Settings.Debug_Mode);
    EXPECT_EQ(Settings.Tx_Delay, 0);
    EXPECT_EQ(Settings.Rx_Delay, 0);
    EXPECT_EQ(Settings.Channel_Settling_Delay, 400);
    EXPECT_EQ(Gbl_Store.Band, 0);
    EXPECT_EQ(Gbl_Store.Cur_Channel, 0);
    EXPECT_EQ(Gbl_Store.Rx_Packet_Count, 0u);
    EXPECT_TRUE(Gbl_Store.Encryption_On);
    EXPECT_EQ(Gbl_Store.Tx_Power, 0.0f);
    EXPECT_EQ(Gbl_Store.Tx_Packet_Length, 0);
    EXPECT_EQ(Gbl_Store.DUT_MAC_Address[0], '\0');
    EXPECT_EQ(Gbl_Store.Rx_Filter_MAC[0], '\0');
    EXPECT_EQ(Gbl_Store.Rate, 0);
    EXPECT_EQ(Gbl_Store.Cur_Preamble, 0);
    EXPECT_EQ(Gbl_Store.Rx_Base_Count, 0u);
    EXPECT_STREQ(Settings_FilePath, path.c_str());
}

TEST_F(Diagnostics, TestModeShowsItsBoxEitherWayAndReturnsTheMode) {
    struct Case {
        DUT_BOOL mode;
        DUT_BOOL result;
        const char *text;
    };
    const Case cases[] = {
        {1, 1, "Test Mode Enabled"}, {0, 0, "Test Mode Disabled"}, {2, 1, "Test Mode Enabled"}};
    for (const Case &c : cases) {
        recording::Clear();
        EXPECT_EQ(DLL_Test_Mode(c.mode), c.result);
        EXPECT_EQ(Settings.Debug_Mode, c.result == 1);
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{std::string("DUT Control DLL Test Message|") + c.text});
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Diagnostics, ErrorBoxNamesTheFunctionNotTheStatus) {
    Report_Error(-7, "wlmRxGetReceivedPackets");
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmRxGetReceivedPackets")});
}

TEST_F(Diagnostics, OnlyStatusOneSucceeds) {
    for (int status : {1, 0, 2, -1, 0x10001}) {
        recording::Clear();
        EXPECT_EQ(WLM_Succeeded(status, "wlmBandSet"), status == 1);
        EXPECT_EQ(recording::Boxes().size(), status == 1 ? 0u : 1u);
    }
}

TEST_F(Diagnostics, TraceTextIsCutToItsBuffer) {
    Settings.Debug_Mode = true;
    Show_Trace_Formatted("Cap", 8, "%s", "0123456789");
    Show_Trace_Formatted("Cap", 1000, "%s", std::string(400, 'x').c_str());
    ASSERT_EQ(recording::Boxes().size(), 2u);
    EXPECT_EQ(recording::Boxes()[0].text, "0123456");
    EXPECT_EQ(recording::Boxes()[1].text, std::string(255, 'x'));
}

TEST_F(Diagnostics, NoTraceFormattingWithDebugOff) {
    int evaluated = 0;
    auto count = [&evaluated]() { return ++evaluated; };
    TRACE_FORMAT("Cap", 128, "%d", count());
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(recording::Boxes().empty());
    Settings.Debug_Mode = true;
    TRACE_FORMAT("Cap", 128, "%d", count());
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Cap|1"});
}
