// Transmit control: the arguments reaching the device, the wait after a
// successful start, failures and trace boxes.
#include <limits.h>

#include "fixture.h"

namespace {

using Transmit_Unopened = Plugin_Test;

const char Tx_Trace_Head[] = "wlmTxPacketStart()\ninterPacketDelay: 100\nnumPackets: 0\n";
const char Tx_Trace_Tail[] = "\ndestMAC: 20:22:22:22:22:02\nwithAck: FALSE\nsyncMode: FALSE";

std::string Tx_Call(const std::string &length) {
    return "wlmTxPacketStart(100, 0, " + length + ", \"20:22:22:22:22:02\", 0, 0)";
}

class Transmit : public Plugin_Test {
  protected:
    void SetUp() override {
        Plugin_Test::SetUp();
        ASSERT_TRUE(Open_Quiet());
    }
};

TEST_F(Transmit, StartAfterOpenSendsLengthZeroToTheFixedDestinationThenWaits) {
    Settings.Tx_Delay = 200;
    EXPECT_EQ(DUT_Start_Tx(), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{Tx_Call("0")});
    EXPECT_EQ(recording::Waits(), std::vector<unsigned int>{200});
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Transmit, PacketLengthSetBeforeOpenIsLost) {
    EXPECT_EQ(DUT_Set_Packet_Length(1500), 1);
    ASSERT_TRUE(Open_Quiet());
    EXPECT_EQ(DUT_Start_Tx(), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{Tx_Call("0")});
}

struct Length_Case {
    int length;
    const char *passed; // unsigned decimal, in the device call and the trace
};

void PrintTo(const Length_Case &c, std::ostream *out) {
    *out << "length " << c.length;
}

class Tx_Length : public Plugin_Test, public ::testing::WithParamInterface<Length_Case> {};

TEST_P(Tx_Length, ReachesTheDeviceAndTheTraceAsUnsigned) {
    ASSERT_TRUE(Open_Quiet(true));
    const Length_Case &c = GetParam();
    EXPECT_EQ(DUT_Set_Packet_Length(c.length), 1);
    recording::Clear();
    EXPECT_EQ(DUT_Start_Tx(), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{Tx_Call(c.passed)});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"DUT_Start_Tx|No Params",
                                                 std::string("DUT_Start_Tx|") + Tx_Trace_Head +
                                                     "packetLength: " + c.passed + Tx_Trace_Tail}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, Tx_Length,
                         ::testing::Values(Length_Case{1024, "1024"}, Length_Case{-1, "4294967295"},
                                           Length_Case{INT_MIN, "2147483648"},
                                           Length_Case{INT_MAX, "2147483647"}));

TEST_F(Transmit, LengthSetWhileRunningTakesEffectAtTheNextStart) {
    EXPECT_EQ(DUT_Set_Packet_Length(100), 1);
    EXPECT_EQ(DUT_Start_Tx(), 1);
    EXPECT_EQ(DUT_Set_Packet_Length(200), 1);
    EXPECT_EQ(DUT_Start_Tx(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{Tx_Call("100"), Tx_Call("200")}));
}

TEST_F(Transmit, FailedStartShowsTheErrorBoxAndDoesNotWait) {
    Settings.Tx_Delay = 200;
    wlm_sim::Inject_Fault("wlmTxPacketStart", 0, true);
    EXPECT_EQ(DUT_Start_Tx(), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmTxPacketStart")});
    EXPECT_TRUE(recording::Waits().empty());
}

TEST_F(Transmit, StopCallsTheDeviceWithoutAStart) {
    EXPECT_EQ(DUT_Stop_Tx(), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"wlmTxPacketStop()"});
    EXPECT_TRUE(Boxes().empty());

    wlm_sim::Inject_Fault("wlmTxPacketStop", -1, true);
    EXPECT_EQ(DUT_Stop_Tx(), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmTxPacketStop")});
}

TEST_F(Transmit_Unopened, StopTraceBoxesInDebugMode) {
    ASSERT_TRUE(Open_Quiet(true));
    EXPECT_EQ(DUT_Stop_Tx(), 1);
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"DUT_Stop_Tx|No Params", "DUT_Stop_Tx|wlmTxPacketStop()"}));
}

TEST_F(Transmit_Unopened, StartBeforeAnyOpenStillCallsTheDevice) {
    wlm_sim::Set_Strict(true); // a device that is not open refuses
    EXPECT_EQ(DUT_Start_Tx(), 0);
    EXPECT_EQ(Calls(), std::vector<std::string>{Tx_Call("0")});
    EXPECT_EQ(Boxes(), std::vector<std::string>{Error_Box("wlmTxPacketStart")});
}

} // namespace
