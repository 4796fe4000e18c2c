// The simulator's control entry, in-process: each setting takes effect on
// the next device call, and a text it does not understand changes nothing
// and returns 0.
#include <gtest/gtest.h>

#include <chrono>

#include "wlm.h"
#include "wlm_sim.h"

namespace {

void Open_Adapter() {
    ASSERT_EQ(wlmApiInit(), 1);
    ASSERT_EQ(wlmSelectInterface(WLM_DUT_LOCAL, nullptr, 0, WLM_DUT_OS_WIN32), 1);
}

TEST(Sim_Control, Failures_Once_And_Always_Then_Cleared) {
    wlm_sim::Reset();
    Open_Adapter();
    EXPECT_EQ(wlmSimControl("fail wlmTxPacketStop=-7:once,wlmRxPacketStop"), 1);
    EXPECT_EQ(wlmTxPacketStop(), -7);
    EXPECT_EQ(wlmTxPacketStop(), 1);
    EXPECT_EQ(wlmRxPacketStop(), 0);
    EXPECT_EQ(wlmRxPacketStop(), 0);
    EXPECT_EQ(wlmSimControl("clear"), 1);
    EXPECT_EQ(wlmRxPacketStop(), 1);
}

TEST(Sim_Control, Mac_Mode_And_Counter) {
    wlm_sim::Reset();
    EXPECT_EQ(wlmChannelSet(6), 0) << "strict: nothing initialised";
    EXPECT_EQ(wlmSimControl("permissive"), 1);
    EXPECT_EQ(wlmChannelSet(6), 1);
    EXPECT_EQ(wlmSimControl("strict"), 1);
    EXPECT_EQ(wlmChannelSet(6), 0);

    Open_Adapter();
    EXPECT_EQ(wlmSimControl("mac 00:11:22:33:44:55"), 1);
    char mac[20] = "";
    EXPECT_EQ(wlmMacAddrGet(mac, sizeof mac), 1);
    EXPECT_STREQ(mac, "00:11:22:33:44:55");

    EXPECT_EQ(wlmSimControl("rx-counter 4294967290"), 1);
    EXPECT_EQ(wlmSimControl("rx-step 10"), 1);
    ASSERT_EQ(wlmRxPacketStart("00:90:4C:1A:2B:3C", 1, 0, 0, 0), 1);
    unsigned int count = 0;
    EXPECT_EQ(wlmRxGetReceivedPackets(&count), 1);
    EXPECT_EQ(count, 4u) << "the counter wraps like the device's";
}

// Milliseconds one successful call of `function` takes.
template <typename Function> double Milliseconds_Of(Function function) {
    auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(function(), 1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
        .count();
}
double Channel_Set_Milliseconds() {
    return Milliseconds_Of([] { return wlmChannelSet(6); });
}

// A delay holds the named function that long, and only that one; 0 lifts it,
// and a text with one bad item sets none of its delays.
TEST(Sim_Control, Delay_Holds_The_Named_Call) {
    wlm_sim::Reset();
    Open_Adapter();
    EXPECT_EQ(wlmSimControl("delay wlmChannelSet=50"), 1);
    EXPECT_GE(Channel_Set_Milliseconds(), 50.0);
    EXPECT_LT(Milliseconds_Of([] { return wlmBandSet(WLM_BAND_2G4); }), 45.0)
        << "another function is not held";
    EXPECT_EQ(wlmSimControl("delay wlmChannelSet=0"), 1);
    EXPECT_LT(Channel_Set_Milliseconds(), 45.0);
    for (const char *text : {"delay", "delay wlmChannelSet", "delay wlmChannelSet=", "delay =50",
                             "delay wlmChannelSet=x", "delay wlmChannelSet=-1",
                             "delay wlmChannelSet=60001", "delay wlmChannelSet=50,wlmChanelSet=5"})
        EXPECT_EQ(wlmSimControl(text), 0) << text;
    EXPECT_LT(Channel_Set_Milliseconds(), 45.0) << "no delay set by a text not understood";
}

TEST(Sim_Control, Texts_Not_Understood_Change_Nothing) {
    wlm_sim::Reset();
    Open_Adapter();
    for (const char *text :
         {"", "fail", "fail txStop", "fail wlmTxPacketStop=x", "fail wlmTxPacketStrat",
          "fail wlmTxPacketStop=+5", "fail wlmTxPacketStop=2147483648", "mac", "rx-step",
          "rx-step -1", "rx-step 4294967296", "rx-counter 1 2", "strict now", "reboot",
          "FAIL wlmTxPacketStop"})
        EXPECT_EQ(wlmSimControl(text), 0) << text;
    EXPECT_EQ(wlmSimControl(nullptr), 0);
    EXPECT_EQ(wlmTxPacketStop(), 1) << "no failure injected";
    EXPECT_EQ(wlm_sim::State().mac, wlm_sim::Default_Mac);
}

} // namespace
