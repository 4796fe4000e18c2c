// The device settings a run may make from the command line (--mac, --fail)
// and from a plan (sim mac, sim fail) go through one checker each: the same
// reasons and the same suggestions, whichever way they are given.
#include <gtest/gtest.h>

#include <string>

#include "plan_parse.h"
#include "plan_sim.h"

namespace dut_host {
namespace {

// The reason a plan line gives, after its column.
std::string Plan_Reason(const std::string &line) {
    Plan_Line parsed{};
    std::string error;
    EXPECT_FALSE(Parse_Plan_Line(line.data(), line.size(), &parsed, &error)) << line;
    return error;
}

TEST(Device_Settings, Mac_Reasons_And_Suggestions_Alike_For_Option_And_Plan) {
    const struct {
        const char *mac;
        const char *reason; // after "FORM takes one address: expected FORM XX:XX:XX:XX:XX:XX, "
    } Cases[] = {
        {"zz", "found 'zz'"},
        {"00:11:22:33:44", "found '00:11:22:33:44'"},
        {"001122334455", "found '001122334455' (did you mean 00:11:22:33:44:55?)"},
        {"00-90-4c-1a-2b-3c", "found '00-90-4c-1a-2b-3c' (did you mean 00:90:4c:1a:2b:3c?)"},
        {"00:11:22:33:44:5g", "found '00:11:22:33:44:5g'"},
        {"00:11:22:33:44:55:66", "found '00:11:22:33:44:55:66'"},
    };
    for (const auto &test : Cases) {
        std::string option;
        EXPECT_FALSE(Valid_Device_Mac(test.mac, "--mac", &option)) << test.mac;
        EXPECT_EQ(option, std::string("--mac takes one address: expected --mac "
                                      "XX:XX:XX:XX:XX:XX, ") +
                              test.reason);
        EXPECT_EQ(Plan_Reason(std::string("sim mac ") + test.mac),
                  std::string("sim mac takes one address: expected sim mac XX:XX:XX:XX:XX:XX, ") +
                      test.reason);
    }
    std::string unused;
    for (const char *good : {"00:11:22:33:44:55", "aa:BB:cc:DD:ee:FF"})
        EXPECT_TRUE(Valid_Device_Mac(good, "--mac", &unused)) << good;
}

TEST(Device_Settings, Fault_Reasons_And_Suggestions_Alike_For_Option_And_Plan) {
    const struct {
        const char *fault; // as --fail takes it, and after "sim fail"
        const char *reason;
    } Cases[] = {
        {"wlmTxStart", "wlmTxStart: unknown device function 'wlmTxStart' (did you mean "
                       "wlmTxPacketStart?)"},
        {"wlmTxPacketStrat", "wlmTxPacketStrat: unknown device function 'wlmTxPacketStrat' (did "
                             "you mean wlmTxPacketStart?)"},
        {"wlmchannelset", "wlmchannelset: unknown device function 'wlmchannelset' (did you mean "
                          "wlmChannelSet?)"},
        {"wlmRxStop", "wlmRxStop: unknown device function 'wlmRxStop' (did you mean "
                      "wlmRxPacketStop?)"},
        {"wlmStart", "wlmStart: unknown device function 'wlmStart'; expected one of wlmApiInit"},
        {"wlmTxPacketStart=x", "wlmTxPacketStart=x: expected NAME[=STATUS][:once] with an integer "
                               "STATUS"},
        // A status run into the name: the = is what is missing.
        {"wlmChannelSet-5", "wlmChannelSet-5: the status needs an = before it: expected "
                            "wlmChannelSet=-5"},
        {"wlmTxPacketStart0:once", "wlmTxPacketStart0:once: the status needs an = before it: "
                                   "expected wlmTxPacketStart=0"},
    };
    for (const auto &test : Cases) {
        std::string option;
        EXPECT_FALSE(Valid_Device_Fault(test.fault, &option)) << test.fault;
        EXPECT_EQ(option.compare(0, strlen(test.reason), test.reason), 0) << option;
        std::string plan = Plan_Reason(std::string("sim fail ") + test.fault);
        EXPECT_EQ(plan, "sim fail " + option) << "the same reason in a plan";
    }
}

// In a plan the status may stand apart from the name; without its = it is
// named as what is missing, at its column.
TEST(Device_Settings, A_Status_Without_Its_Equals_Sign_In_A_Plan) {
    const struct {
        const char *line;
        const char *reason; // "" when the line is good
    } Cases[] = {
        {"sim fail wlmChannelSet -5", "column 24: sim fail wlmChannelSet -5: the status needs an = "
                                      "before it: expected sim fail wlmChannelSet =-5"},
        {"sim fail wlmChannelSet 7 once", "column 24: sim fail wlmChannelSet 7: the status needs "
                                          "an = before it: expected sim fail wlmChannelSet =7"},
        {"sim fail wlmChannelSet =-5", ""},
        {"sim fail wlmChannelSet = -5 once", ""},
        {"sim fail wlmChannelSet once", ""},
    };
    for (const auto &test : Cases) {
        Plan_Line parsed{};
        std::string error;
        bool good = Parse_Plan_Line(test.line, strlen(test.line), &parsed, &error);
        EXPECT_EQ(good, *test.reason == 0) << test.line << ": " << error;
        EXPECT_EQ(error, test.reason) << test.line;
    }
}

} // namespace
} // namespace dut_host
