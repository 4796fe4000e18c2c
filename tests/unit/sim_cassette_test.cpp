// The simulator's cassette: recorded answers played back in order, through
// the control entry as dut-host hands them on; a call off the recording is
// kept as a divergence and answered with 0.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "wlm.h"
#include "wlm_sim.h"

namespace {

void Load(const std::vector<std::string> &answers) {
    ASSERT_EQ(wlmSimControl("answers clear"), 1);
    for (const std::string &answer : answers)
        ASSERT_EQ(wlmSimControl(("answer " + answer).c_str()), 1) << answer;
}

} // namespace

TEST(Sim_Cassette, AnswersAsTheStationsDeviceDid) {
    wlm_sim::Reset(); // nothing initialised: strict mode alone would fail these
    Load({"wlmMacAddrGet(macAddr, 20) -> \"00:11:22:33:44:55\" = 1", "wlmChannelSet(6) = -3",
          "wlmRxGetReceivedPackets(count) -> 4000000000 = 1",
          "wlmMacAddrGet(macAddr, 20) -> \"AAAAAAAAAAAAAAAAAAAA\" = 1",
          "wlmMacAddrGet(macAddr, 20) -> \"never\" = 2"});
    char mac[21];
    memset(mac, '#', sizeof mac);
    EXPECT_EQ(wlmMacAddrGet(mac, 20), 1);
    EXPECT_STREQ(mac, "00:11:22:33:44:55");
    EXPECT_EQ(wlmChannelSet(6), -3);
    unsigned int count = 0;
    EXPECT_EQ(wlmRxGetReceivedPackets(&count), 1);
    EXPECT_EQ(count, 4000000000u);
    // Twenty bytes and no terminator, as that device wrote them.
    memset(mac, '#', sizeof mac);
    EXPECT_EQ(wlmMacAddrGet(mac, 20), 1);
    EXPECT_EQ(std::string(mac, sizeof mac), std::string(20, 'A') + "#");
    // A failing status with outputs shown: that device wrote them.
    memset(mac, '#', sizeof mac);
    EXPECT_EQ(wlmMacAddrGet(mac, 20), 2);
    EXPECT_STREQ(mac, "never");
    EXPECT_TRUE(wlm_sim::Divergences().empty());
    EXPECT_EQ(wlm_sim::Answers_Left(), 0u);
    // The call log shows what was answered.
    ASSERT_EQ(wlm_sim::Log().size(), 5u);
    EXPECT_EQ(wlm_sim::Log()[1].status, -3);
    EXPECT_EQ(wlm_sim::Log()[2].out, "4000000000");
}

// What the station's device did not write is not written: an answer without
// outputs, or a count shown as NULL, leaves the caller's buffers as they were.
TEST(Sim_Cassette, WritesOnlyTheOutputsTheAnswerShows) {
    wlm_sim::Reset();
    Load({"wlmMacAddrGet(macAddr, 20) = 0", "wlmRxGetReceivedPackets(count) = 0",
          "wlmRxGetReceivedPackets(count) -> NULL = 1"});
    char mac[21];
    memset(mac, '#', sizeof mac);
    EXPECT_EQ(wlmMacAddrGet(mac, 20), 0);
    EXPECT_EQ(std::string(mac, sizeof mac), std::string(21, '#'));
    unsigned int count = 77;
    EXPECT_EQ(wlmRxGetReceivedPackets(&count), 0);
    EXPECT_EQ(count, 77u);
    EXPECT_EQ(wlmRxGetReceivedPackets(&count), 1);
    EXPECT_EQ(count, 77u);
    EXPECT_TRUE(wlm_sim::Divergences().empty());
    EXPECT_EQ(wlm_sim::Answers_Left(), 0u);
}

TEST(Sim_Cassette, CallsOffTheRecordingAreDivergencesAnsweredWithZero) {
    struct Case {
        const char *what;
        void (*calls)();
        std::string expected; // the answer not matched
        std::string made;
        size_t left;
    };
    const Case cases[] = {
        {"another argument", [] { EXPECT_EQ(wlmChannelSet(11), 0); }, "wlmChannelSet(6) = 1",
         "wlmChannelSet(11)", 2},
        {"another function", [] { EXPECT_EQ(wlmBandSet(2), 0); }, "wlmChannelSet(6) = 1",
         "wlmBandSet(2)", 2},
        {"the same arguments to another function", [] { EXPECT_EQ(wlmBandSet(6), 0); },
         "wlmChannelSet(6) = 1", "wlmBandSet(6)", 2},
        {"a call more than recorded",
         [] {
             EXPECT_EQ(wlmChannelSet(6), 1);
             EXPECT_EQ(wlmRateSet(108), 7);
             EXPECT_EQ(wlmTxPacketStop(), 0);
         },
         "", "wlmTxPacketStop()", 0},
        {"a call left out: the next one does not match", [] { EXPECT_EQ(wlmRateSet(108), 0); },
         "wlmChannelSet(6) = 1", "wlmRateSet(108)", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wlm_sim::Reset();
        Load({"wlmChannelSet(6) = 1", "wlmRateSet(108) = 7"});
        c.calls();
        ASSERT_EQ(wlm_sim::Divergences().size(), 1u);
        EXPECT_EQ(wlm_sim::Divergences()[0].expected, c.expected);
        EXPECT_EQ(wlm_sim::Divergences()[0].made, c.made);
        EXPECT_EQ(wlm_sim::Answers_Left(), c.left);
    }
}

TEST(Sim_Cassette, RefusesLinesItCannotAnswerExactlyAndCanBeTurnedOff) {
    wlm_sim::Reset();
    const char *const refused[] = {
        "answer wlmChannelSet(6)",
        "answer wlmChannelSet(6) = 1 [0.02 ms]",
        "answer wlmMacAddrSet(\""
        "0123456789012345678901234567890123456789012345678901234567890123"
        "\"...) = 1",
        "answer",
        "answers",
        "answers again",
    };
    for (const char *command : refused)
        EXPECT_EQ(wlmSimControl(command), 0) << command;
    EXPECT_EQ(wlm_sim::Answers_Left(), 0u);
    EXPECT_EQ(wlmChannelSet(6), 0) << "cassette still off: strict mode, nothing initialised";

    Load({});
    EXPECT_EQ(wlmApiInit(), 0) << "on and empty: nothing to answer with";
    EXPECT_EQ(wlm_sim::Divergences().size(), 1u);
    EXPECT_EQ(wlmSimControl("answers off"), 1);
    EXPECT_EQ(wlmApiInit(), 1) << "the simulated adapter answers again";
    EXPECT_TRUE(wlm_sim::Divergences().empty());
}
