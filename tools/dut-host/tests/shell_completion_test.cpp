// What Tab offers in the shell, by what stands before the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell_completion.h"

namespace dut_host {
namespace {

bool Has(const std::vector<std::string> &words, const std::string &word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(Shell_Completion, Offers_What_May_Come_Next) {
    const struct {
        const char *before;
        const char *word;
        std::vector<std::string> offered; // exactly, in order
    } Cases[] = {
        {"", "DUT_Set_Ch", {"DUT_Set_Channel"}},
        {"", "rep", {"repeat"}},
        {"  ", "fin", {"finally"}},
        {"sim ", "", {"fail", "clear", "mac", "strict", "permissive", "rx-counter", "rx-step"}},
        {"sim ", "rx", {"rx-counter", "rx-step"}},
        {"sim fail ", "wlmTxP", {"wlmTxPowerSet", "wlmTxPacketStart", "wlmTxPacketStop"}},
        {"sim fail wlmTxPacketStart ", "", {"once"}},
        {"sim mac ", "", {}},
        {"DUT_Set_Channel ", "", {"=>"}},
        {"DUT_Set_Channel 6 ", "", {"=>"}},
        {"DUT_Set_Channel 6 => ", "", {"true", "false"}},
        {"DUT_Set_Channel 6 => ", "t", {"true"}},
        {"DUT_Set_Channel 6 => true ", "", {"poll"}},
        {"DUT_Settings_File_Path ", "", {"\"", "=>"}},
        {"DUT_Settings_File_Path \"a b.txt\" ", "", {"true", "false", "=>"}},
        {"DUT_Get_Packet_Count => true ", "", {"Num_Pkts", "poll"}},
        {"DUT_Get_Packet_Count => true Num_Pkts >= 200 ", "p", {"poll"}},
        {"DUT_Get_Packet_Count => true Num_Pkts >= 200 poll ", "", {}},
        {"DUT_Get_Packet_Count => true Num_Pkts >= 200 poll 5 ", "", {"every"}},
        {"DUT_Support_Info => true ", "Supp", {"SupportFlags["}},
        {"DUT_Get_MAC_Address => true ", "", {"MACAddress", "poll"}},
        {"dut_set_channel ", "", {}}, // not a function: nothing to offer
        {"wait ", "", {}},
    };
    for (const auto &test : Cases)
        EXPECT_EQ(Completions(test.before, test.word), test.offered)
            << "'" << test.before << "' + '" << test.word << "'";
}

TEST(Shell_Completion, Device_Functions_Only_After_Sim_Fail) {
    for (const char *before : {"", "DUT_Start_Tx ", "DUT_Start_Tx => true ", "sim "})
        EXPECT_FALSE(Has(Completions(before, "wlm"), "wlmTxPacketStart")) << before;
    EXPECT_TRUE(Has(Completions("sim fail ", "wlm"), "wlmTxPacketStart"));
    EXPECT_FALSE(Has(Completions("DUT_Start_Tx ", ""), "DUT_Stop_Tx")) << "no names after a call";
}

} // namespace
} // namespace dut_host
