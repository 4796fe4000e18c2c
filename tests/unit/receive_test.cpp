// Reception: the receive filter, start and stop, the packet count, what each
// failure leaves, and the trace boxes.
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "fixture.h"

namespace {

std::string Rx_Start_Call(const std::string &colon_mac) {
    return "wlmRxPacketStart(\"" + colon_mac + "\", 1, 0, 0, 0)";
}

const std::vector<std::string> Filter_Calls = {
    "wlmEnableAdapterUp(0)", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\")", "wlmEnableAdapterUp(1)"};

// The filter's trace boxes, each shown just before its device call.
const char Down_Box[] = "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: FALSE";
const char Address_Box[] = "DUT_Set_Rx_MAC_Filter|wlmMacAddrSet()\nmacAddr: 00:90:4C:1A:2B:3C";
const char Up_Box[] = "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: TRUE";

class Receive : public Plugin_Test {
  protected:
    void SetUp() override {
        Plugin_Test::SetUp();
        ASSERT_TRUE(Open_Quiet());
        wlm_sim::Set_Rx_Step(0);
    }
    // Starts reception with the device's counter at `baseline`.
    void Start_At(unsigned int baseline) {
        wlm_sim::Set_Rx_Counter(baseline);
        ASSERT_EQ(DUT_Start_Rx(), 1);
    }
};

// Host text placed right before an unreadable page: reading one byte past
// its terminator ends the test program.
class Guarded_Text {
  public:
    explicit Guarded_Text(const std::string &text) {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void *map =
            mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = static_cast<char *>(map);
        mprotect(base_ + page_, page_, PROT_NONE);
        text_ = base_ + page_ - (text.size() + 1);
        memcpy(text_, text.c_str(), text.size() + 1);
    }
    ~Guarded_Text() { munmap(base_, 2 * page_); }
    const char *Text() const { return text_; }

  private:
    size_t page_;
    char *base_;
    char *text_;
};

// ---- the filter ----

TEST_F(Receive, FilterGoesToTheDeviceInColonFormAndIsKeptAsGiven) {
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter("00904c1a2b3c"), 1);
    EXPECT_EQ(Calls(), Filter_Calls);
    EXPECT_STREQ(Gbl_Store.Rx_Filter_MAC, "00904c1a2b3c");
    EXPECT_TRUE(Boxes().empty());

    wlm_sim::Clear_Log();
    EXPECT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"wlmRxGetReceivedPackets(count)",
                                                 Rx_Start_Call("00:90:4C:1A:2B:3C")}));
}

TEST_F(Receive, LongerFilterConvertsItsFirstTwelveAndIsKeptWhole) {
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter("00904C1A2B3C99"), 1);
    EXPECT_EQ(Calls(), Filter_Calls);
    EXPECT_STREQ(Gbl_Store.Rx_Filter_MAC, "00904C1A2B3C99");
    wlm_sim::Clear_Log();
    EXPECT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(Calls().back(), Rx_Start_Call("00:90:4C:1A:2B:3C"));
}

TEST_F(Receive, FilterIsNeverReadPastItsTerminator) {
    Guarded_Text short_text("00904C"); // 7 readable bytes
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter(short_text.Text()), 1);
    EXPECT_EQ(Calls()[1], "wlmMacAddrSet(\"00:90:4C:\")");
    EXPECT_STREQ(Gbl_Store.Rx_Filter_MAC, "00904C");

    Guarded_Text longest("00904C1A2B3C0123456"); // 19 characters, the most kept
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter(longest.Text()), 1);
    EXPECT_STREQ(Gbl_Store.Rx_Filter_MAC, "00904C1A2B3C0123456");
}

TEST_F(Receive, FilterOfTwentyCharactersOrMoreIsKeptCutAndTerminated) {
    memset(Gbl_Store.Rx_Filter_MAC, 'x', sizeof Gbl_Store.Rx_Filter_MAC);
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter("00904c1a2b3cDDEEFF00112233"), 1);
    EXPECT_EQ(Calls()[1], "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\")");
    EXPECT_EQ(std::string(Gbl_Store.Rx_Filter_MAC, sizeof Gbl_Store.Rx_Filter_MAC),
              std::string("00904c1a2b3cDDEEFF0") + '\0');
}

TEST_F(Receive, FilterChangesNeitherTheDeviceAddressNorRunningReception) {
    wlm_sim::Set_Mac("00:11:22:33:44:55");
    ASSERT_TRUE(Open_Quiet());
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter("00904c1a2b3c"), 1);
    char mac[20];
    EXPECT_EQ(DUT_Get_MAC_Address(mac), 1);
    EXPECT_STREQ(mac, "001122334455");
    EXPECT_EQ(Calls(), Filter_Calls); // no receive stop or start
}

// Each failing call of the filter, made to fail just after its trace box.
struct Filter_Failure {
    const char *what;
    const char *box_before; // the trace box shown just before the failing call
    const char *function;
    size_t calls_made;
};

void PrintTo(const Filter_Failure &c, std::ostream *out) {
    *out << c.what;
}

class Rx_Filter_Failure : public Receive, public ::testing::WithParamInterface<Filter_Failure> {};

TEST_P(Rx_Filter_Failure, KeepsThePreviousFilter) {
    const Filter_Failure &c = GetParam();
    ASSERT_EQ(DUT_Set_Rx_MAC_Filter("aabbccddeeff"), 1);
    Settings.Debug_Mode = true;
    wlm_sim::Clear_Log();
    recording::Set_Box_Hook([&c](const Recorded_Box &box) {
        if (box.caption + "|" + box.text == c.box_before)
            wlm_sim::Inject_Fault(c.function, 0, true);
    });

    EXPECT_EQ(DUT_Set_Rx_MAC_Filter("00904c1a2b3c"), 0);
    EXPECT_EQ(Calls(),
              std::vector<std::string>(Filter_Calls.begin(), Filter_Calls.begin() + c.calls_made));
    EXPECT_EQ(Boxes().back(), Error_Box(c.function));
    EXPECT_STREQ(Gbl_Store.Rx_Filter_MAC, "aabbccddeeff");

    recording::Set_Box_Hook(nullptr);
    wlm_sim::Clear_Log();
    EXPECT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(Calls().back(), Rx_Start_Call("AA:BB:CC:DD:EE:FF"));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Rx_Filter_Failure,
    ::testing::Values(Filter_Failure{"adapter_down", Down_Box, "wlmEnableAdapterUp", 1},
                      Filter_Failure{"address", Address_Box, "wlmMacAddrSet", 2},
                      Filter_Failure{"adapter_up", Up_Box, "wlmEnableAdapterUp", 3}),
    [](const ::testing::TestParamInfo<Filter_Failure> &param_info) {
        return std::string(param_info.param.what);
    });

// ---- start and stop ----

TEST_F(Receive, StartReadsTheBaselineBeforeStartingThenWaits) {
    wlm_sim::Set_Rx_Step(250); // a running reception counts on every read
    wlm_sim::Set_Rx_Counter(1000);
    Settings.Rx_Delay = 55;
    EXPECT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(Gbl_Store.Rx_Base_Count, 1000u);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"wlmRxGetReceivedPackets(count)", Rx_Start_Call("")}));
    EXPECT_EQ(recording::Waits(), std::vector<unsigned int>{55});
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Receive, FailedCounterReadDoesNotStartReception) {
    Settings.Rx_Delay = 55;
    wlm_sim::Inject_Fault("wlmRxGetReceivedPackets", 0, true);
    EXPECT_EQ(DUT_Start_Rx(), 0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmRxGetReceivedPackets(count)"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmRxGetReceivedPackets")});
    EXPECT_TRUE(recording::Waits().empty());
}

TEST_F(Receive, FailedStartKeepsTheNewBaselineAndDoesNotWait) {
    Settings.Rx_Delay = 55;
    wlm_sim::Set_Rx_Counter(4321);
    wlm_sim::Inject_Fault("wlmRxPacketStart", -1, true);
    EXPECT_EQ(DUT_Start_Rx(), 0);
    EXPECT_EQ(Gbl_Store.Rx_Base_Count, 4321u);
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmRxPacketStart")});
    EXPECT_TRUE(recording::Waits().empty());
}

TEST_F(Receive, StopCallsTheDeviceWithoutAStart) {
    EXPECT_EQ(DUT_Stop_Rx(), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmRxPacketStop()"});
    wlm_sim::Inject_Fault("wlmRxPacketStop", 2, true);
    EXPECT_EQ(DUT_Stop_Rx(), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmRxPacketStop")});
}

// ---- the packet count ----

struct Count_Case {
    bool started;
    unsigned int baseline;
    unsigned int now;
    unsigned int stored;
    int handed_out;
};

void PrintTo(const Count_Case &c, std::ostream *out) {
    *out << (c.started ? "started" : "not started") << ", baseline " << c.baseline << ", now "
         << c.now;
}

class Packet_Count : public Receive, public ::testing::WithParamInterface<Count_Case> {};

TEST_P(Packet_Count, IsTheCounterLessTheBaselineModulo32Bits) {
    const Count_Case &c = GetParam();
    if (c.started)
        Start_At(c.baseline);
    wlm_sim::Set_Rx_Counter(c.now);
    Settings.Debug_Mode = true;
    recording::Clear();
    int packets = 12345;
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 1);
    EXPECT_EQ(packets, c.handed_out);
    EXPECT_EQ(Gbl_Store.Rx_Packet_Count, c.stored);
    EXPECT_EQ(Box_Texts(), (std::vector<std::string>{"*Num_Pkts", "wlmRxGetReceivedPackets()",
                                                     "wlmRxGetReceivedPackets()\ncount: " +
                                                         std::to_string(c.now),
                                                     "*Num_Pkts: " + std::to_string(c.stored)}));
}

INSTANTIATE_TEST_SUITE_P(Table, Packet_Count,
                         ::testing::Values(Count_Case{true, 1000, 1250, 250, 250},
                                           Count_Case{false, 0, 731, 731, 731},
                                           Count_Case{true, 4294967290u, 4, 10, 10},
                                           Count_Case{true, 10, 5, 4294967291u, -5}));

TEST_F(Receive, RepeatedCountsUseTheSameBaselineAcrossAStop) {
    wlm_sim::Set_Rx_Step(250);
    Start_At(1000);
    int packets = 0;
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 1);
    EXPECT_EQ(packets, 250);
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 1);
    EXPECT_EQ(packets, 500);
    ASSERT_EQ(DUT_Stop_Rx(), 1);
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 1);
    EXPECT_EQ(packets, 500);
    EXPECT_EQ(Gbl_Store.Rx_Base_Count, 1000u);
}

TEST_F(Receive, FailedCountHandsOutZeroBeforeTheErrorBox) {
    Start_At(1000);
    wlm_sim::Set_Rx_Counter(1100);
    int packets = 0;
    ASSERT_EQ(DUT_Get_Packet_Count(&packets), 1);
    ASSERT_EQ(packets, 100);

    packets = 777;
    int seen_with_error_box = -1;
    recording::Set_Box_Hook([&](const Recorded_Box &box) {
        if (box.caption == "Error")
            seen_with_error_box = packets;
    });
    wlm_sim::Inject_Fault("wlmRxGetReceivedPackets", 0, true);
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 0);
    EXPECT_EQ(seen_with_error_box, 0);
    EXPECT_EQ(packets, 0);
    EXPECT_EQ(Gbl_Store.Rx_Packet_Count, 100u);
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmRxGetReceivedPackets")});

    recording::Set_Box_Hook(nullptr);
    wlm_sim::Set_Rx_Counter(1300);
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 1);
    EXPECT_EQ(packets, 300); // still from the old baseline
}

// ---- trace boxes in debug mode ----

using Receive_Debug = Plugin_Test;

TEST_F(Receive_Debug, FilterStartAndStopShowTheirTextsInOrder) {
    ASSERT_TRUE(Open_Quiet(true));
    wlm_sim::Set_Rx_Step(0);
    wlm_sim::Set_Rx_Counter(1000);
    EXPECT_EQ(DUT_Set_Rx_MAC_Filter("00904c1a2b3c"), 1);
    EXPECT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(DUT_Stop_Rx(), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "DUT_Set_Rx_MAC_Filter|Rx Filter MAC Address: 00904c1a2b3c", Down_Box,
                           Address_Box, Up_Box, "DUT_Start_Rx|No Params",
                           "DUT_Start_Rx|wlmRxGetReceivedPackets()",
                           "DUT_Start_Rx|wlmRxGetReceivedPackets()\ncount: 1000",
                           "DUT_Start_Rx|wlmRxPacketStart()\nsrcMac: 00:90:4C:1A:2B:3C\nwithAck: "
                           "TRUE\nsyncMode: FALSE\nnumPackets: NULL\ntimeout: NULL\n",
                           "DUT_Stop_Rx|No Params", "DUT_Stop_Rx|wlmRxPacketStop()"}));
}

TEST_F(Receive_Debug, StartWithoutAFilterTracesAnEmptySourceAddress) {
    ASSERT_TRUE(Open_Quiet(true));
    EXPECT_EQ(DUT_Start_Rx(), 1);
    EXPECT_EQ(Box_Texts().back(), "wlmRxPacketStart()\nsrcMac: \nwithAck: TRUE\nsyncMode: "
                                  "FALSE\nnumPackets: NULL\ntimeout: NULL\n");
    EXPECT_EQ(Calls().back(), Rx_Start_Call(""));
}

TEST_F(Receive_Debug, FailedCounterReadEndsTheTraceAtItsCall) {
    ASSERT_TRUE(Open_Quiet(true));
    wlm_sim::Inject_Fault("wlmRxGetReceivedPackets", 0, true);
    int packets = 9;
    EXPECT_EQ(DUT_Get_Packet_Count(&packets), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"DUT_Get_Packet_Count|*Num_Pkts",
                                                 "DUT_Get_Packet_Count|wlmRxGetReceivedPackets()",
                                                 Error_Box("wlmRxGetReceivedPackets")}));
}

} // namespace
