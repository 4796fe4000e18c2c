// The simulator under a long run and under two threads: its in-memory log is
// kept only from a Reset on and never grows past its limit; calls from two
// threads at once are served one at a time.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "wlm.h"
#include "wlm_sim.h"

namespace {

TEST(Simulator_Log, KeepsTheLatestCallsUpToItsLimit) {
    wlm_sim::Reset();
    wlm_sim::Set_Strict(false);
    const int extra = 10;
    for (int channel = 0; channel < (int)wlm_sim::Log_Limit + extra; ++channel)
        wlmChannelSet(channel);
    std::vector<std::string> texts = wlm_sim::Log_Texts();
    ASSERT_EQ(texts.size(), wlm_sim::Log_Limit);
    EXPECT_EQ(texts.front(), "wlmChannelSet(" + std::to_string(extra) + ")");
    EXPECT_EQ(texts.back(),
              "wlmChannelSet(" + std::to_string((int)wlm_sim::Log_Limit + extra - 1) + ")");
}

TEST(Simulator_Log, IsNotKeptWhenNobodyReadsIt) {
    wlm_sim::Reset();
    wlm_sim::Set_Strict(false);
    wlmApiInit();
    wlm_sim::Keep_Log(false);
    EXPECT_TRUE(wlm_sim::Log_Texts().empty());
    wlmChannelSet(6);
    EXPECT_TRUE(wlm_sim::Log_Texts().empty());
    EXPECT_EQ(wlm_sim::State().channel, 6);
    wlm_sim::Keep_Log(true);
    wlmChannelSet(7);
    EXPECT_EQ(wlm_sim::Log_Texts(), std::vector<std::string>{"wlmChannelSet(7)"});
}

// Two threads each run whole open/transmit/close sequences; every call is
// logged whole and the packet counter adds up, which interleaved calls
// without the lock break (or crash on the log).
TEST(Simulator_Threads, TwoCallersAtOnceAreServedOneAtATime) {
    wlm_sim::Reset();
    wlm_sim::Set_Strict(false);
    wlm_sim::Set_Rx_Step(1);
    wlmApiInit();
    wlmRxPacketStart("00:11:22:33:44:55", 0, 0, 0, 0);
    const int polls = 20000;
    auto caller = [] {
        unsigned int count = 0;
        for (int i = 0; i < polls; ++i) {
            wlmTxPacketStart(100, 0, 1024, "20:22:22:22:22:02", 0, 0);
            wlmRxGetReceivedPackets(&count);
            wlmTxPacketStop();
        }
    };
    std::thread first(caller);
    std::thread second(caller);
    first.join();
    second.join();
    EXPECT_EQ(wlm_sim::State().rx_counter, 2u * polls);
    std::vector<std::string> texts = wlm_sim::Log_Texts();
    ASSERT_EQ(texts.size(), wlm_sim::Log_Limit);
    for (const std::string &text : texts)
        EXPECT_TRUE(text == "wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0)" ||
                    text == "wlmRxGetReceivedPackets(count)" || text == "wlmTxPacketStop()")
            << text;
}

} // namespace
