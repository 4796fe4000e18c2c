// The plan parser: what each kind of line becomes, and the message for each
// kind of line it refuses.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>

#include "plan_parse.h"

namespace dut_host {
namespace {

Plan_Line Parse_Good(const std::string &text) {
    Plan_Line line;
    std::string error;
    EXPECT_TRUE(Parse_Plan_Line(text.data(), text.size(), &line, &error))
        << "line: " << text << "\nerror: " << error;
    return line;
}

std::string Parse_Bad(const std::string &text) {
    Plan_Line line;
    std::string error;
    EXPECT_FALSE(Parse_Plan_Line(text.data(), text.size(), &line, &error)) << "line: " << text;
    return error;
}

TEST(Plan_Parse, Blank_And_Comment_Lines_Call_Nothing) {
    for (const char *text : {"", "   \t", "# DUT_Open", "   # comment => true", "\r"})
        EXPECT_EQ(Parse_Good(text).kind, Line_Kind::Blank) << text;
}

TEST(Plan_Parse, Call_Without_Values_With_And_Without_Expectation) {
    Plan_Line line = Parse_Good("DUT_Open");
    ASSERT_EQ(line.kind, Line_Kind::Call);
    EXPECT_STREQ(line.function->name, "DUT_Open");
    EXPECT_EQ(line.expect, Expect::None);
    EXPECT_EQ(Parse_Good("  DUT_Open => true   # opens").expect, Expect::True);
    EXPECT_EQ(Parse_Good("DUT_Close =>   false\r").expect, Expect::False);
}

struct Int_Case {
    const char *text;
    long long value;
};
void PrintTo(const Int_Case &c, std::ostream *out) {
    *out << c.text;
}
class Plan_Parse_Int : public ::testing::TestWithParam<Int_Case> {};
TEST_P(Plan_Parse_Int, Integer_Forms) {
    Plan_Line line = Parse_Good(std::string("DUT_Set_Channel ") + GetParam().text);
    ASSERT_EQ(line.kind, Line_Kind::Call);
    EXPECT_TRUE(line.values[0].given);
    EXPECT_EQ(line.values[0].integer, GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(All, Plan_Parse_Int,
                         ::testing::Values(Int_Case{"6", 6}, Int_Case{"+36", 36},
                                           Int_Case{"-1", -1},
                                           Int_Case{"-2147483648", -2147483648LL},
                                           Int_Case{"2147483647", 2147483647LL},
                                           Int_Case{"0x10", 16}, Int_Case{"0xFFFFFFFF", -1}));

TEST(Plan_Parse, Float_Forms) {
    struct {
        const char *text;
        float value;
    } cases[] = {{"54.0", 54.0f}, {"54", 54.0f},    {"5.5", 5.5f},
                 {"-0.5", -0.5f}, {"1e3", 1000.0f}, {".25", 0.25f}};
    for (const auto &c : cases) {
        Plan_Line line = Parse_Good(std::string("DUT_Set_Data_Rate ") + c.text);
        EXPECT_EQ(line.values[0].real, c.value) << c.text;
    }
    EXPECT_TRUE(isnan(Parse_Good("DUT_Set_Data_Rate nan").values[0].real));
    EXPECT_EQ(Parse_Good("DUT_Set_Power_Level -inf").values[0].real, -INFINITY);
}

TEST(Plan_Parse, Mixed_Kinds_Fill_Values_By_Parameter) {
    Plan_Line line = Parse_Good("DUT_Pwr_Cal_Start 3 -12.5 0.25 => false");
    ASSERT_EQ(line.function->param_count, 3);
    EXPECT_EQ(line.values[0].integer, 3);
    EXPECT_EQ(line.values[1].real, -12.5f);
    EXPECT_EQ(line.values[2].real, 0.25f);
    EXPECT_EQ(line.expect, Expect::False);
}

TEST(Plan_Parse, Texts_Keep_Blanks_And_Hashes_And_Resolve_Escapes) {
    Plan_Line line = Parse_Good(R"(DUT_Set_Rx_MAC_Filter "a b#c\"\\\n\t\x41\0z" # c)");
    EXPECT_EQ(line.values[0].text, std::string("a b#c\"\\\n\tA\0z", 12));
    EXPECT_EQ(Parse_Good(R"(DUT_Set_Serial_Number "")").values[0].text, "");
    std::string longest(Text_Buffer_Size - 1, 'x');
    EXPECT_EQ(Parse_Good("DUT_Set_Serial_Number \"" + longest + "\"").values[0].text, longest);
}

TEST(Plan_Parse, In_Out_Buffer_May_Be_Given_Or_Left_Out) {
    Plan_Line set = Parse_Good(R"(DUT_Settings_File_Path "settings-fast.txt" true => true)");
    EXPECT_TRUE(set.values[0].given);
    EXPECT_EQ(set.values[0].text, "settings-fast.txt");
    EXPECT_EQ(set.values[1].integer, 1);

    Plan_Line get = Parse_Good("DUT_Settings_File_Path false");
    EXPECT_FALSE(get.values[0].given);
    EXPECT_EQ(get.values[1].integer, 0);

    Plan_Line info = Parse_Good("DLL_Info");
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(info.values[p].given);
    EXPECT_TRUE(Parse_Good(R"(DLL_Info "a" "b" "c")").values[2].given);
}

TEST(Plan_Parse, Outputs_Take_No_Values) {
    Plan_Line line = Parse_Good("DUT_Get_RSSI_Cal_Sig_Type => true");
    EXPECT_EQ(line.function->param_count, 5);
    for (int p = 0; p < 5; ++p)
        EXPECT_FALSE(line.values[p].given);
}

TEST(Plan_Parse, Wait) {
    Plan_Line line = Parse_Good("wait 250   # let packets arrive");
    ASSERT_EQ(line.kind, Line_Kind::Wait);
    EXPECT_EQ(line.wait_ms, 250u);
    EXPECT_EQ(Parse_Good("wait 0").wait_ms, 0u);
    EXPECT_EQ(Parse_Good("wait 3600000").wait_ms, Max_Wait_Ms);
}

struct Bad_Case {
    std::string text;
    const char *message; // the whole error, or a part of it
};
void PrintTo(const Bad_Case &c, std::ostream *out) {
    for (unsigned char ch : c.text)
        if (ch >= 0x20 && ch < 0x7F && ch != 0x5C)
            *out << ch;
        else
            *out << "\\x" << std::hex << (int)ch << std::dec;
}
class Plan_Parse_Bad : public ::testing::TestWithParam<Bad_Case> {};
TEST_P(Plan_Parse_Bad, Message_Says_What_Was_Expected) {
    std::string error = Parse_Bad(GetParam().text);
    EXPECT_NE(error.find(GetParam().message), std::string::npos)
        << "line: " << GetParam().text << "\nerror: " << error;
}
INSTANTIATE_TEST_SUITE_P(
    All, Plan_Parse_Bad,
    ::testing::Values(
        Bad_Case{"DUT_Foo 1", "column 1: unknown function 'DUT_Foo': expected an exported "
                              "function (dut-host list), wait, sim, repeat, for, finally, end, "
                              "box, no box or require"},
        Bad_Case{"dut_set_channel 6", "unknown function 'dut_set_channel' (did you mean "
                                      "DUT_Set_Channel?)"},
        Bad_Case{"\"DUT_Open\"", "column 1: expected a function name, wait, sim, repeat, for, "
                                 "finally, end, box, no box or require, found a text"},
        Bad_Case{"DUT_Set_Channel", "DUT_Set_Channel takes 1 value (Channel int), found 0"},
        Bad_Case{"DUT_Set_Channel 6 7 => true",
                 "DUT_Set_Channel takes 1 value (Channel int), found 2"},
        Bad_Case{"DUT_Open 1", "DUT_Open takes 0 values, found 1"},
        Bad_Case{"DUT_Settings_File_Path", "DUT_Settings_File_Path takes 1 value (Set_nGet bool) "
                                           "or 2 (FilePath text, Set_nGet bool), found 0"},
        Bad_Case{"DUT_Get_Packet_Count 5", "DUT_Get_Packet_Count takes 0 values, found 1"},
        Bad_Case{"DUT_Set_Channel 6.5",
                 "column 17: value 1 (Channel) of DUT_Set_Channel: expected an integer"},
        Bad_Case{"DUT_Set_Channel 2147483648", "expected an integer"},
        Bad_Case{"DUT_Set_Channel 0x100000000", "expected an integer"},
        Bad_Case{"DUT_Set_Channel \"6\"", "expected an integer (-2147483648 to 2147483647, or "
                                          "0x up to 0xFFFFFFFF), found a text"},
        Bad_Case{"DUT_Set_Data_Rate fast",
                 "value 1 (Data_Rate) of DUT_Set_Data_Rate: expected a number such as 54.0, "
                 "found 'fast'"},
        Bad_Case{"DUT_Set_Data_Rate 0x1p3", "expected a number such as 54.0"},
        Bad_Case{"DUT_Set_Data_Rate 1e39", "expected a number within the float range"},
        Bad_Case{"DLL_Test_Mode 1", "value 1 (Mode) of DLL_Test_Mode: expected true or false, "
                                    "found '1'"},
        Bad_Case{"DLL_Test_Mode TRUE", "expected true or false, found 'TRUE'"},
        Bad_Case{"DUT_Settings_File_Path \"x.txt\"",
                 "value 1 (Set_nGet) of DUT_Settings_File_Path: expected true or false, found a "
                 "text"},
        Bad_Case{"DUT_Set_Rx_MAC_Filter 00904c1a2b3c",
                 "expected a text in double quotes, found '00904c1a2b3c'"},
        Bad_Case{"DUT_Set_Rx_MAC_Filter \"0090", "column 23: text not closed"},
        Bad_Case{"DUT_Set_Rx_MAC_Filter \"00\\", "text not closed"},
        Bad_Case{"DUT_Set_Rx_MAC_Filter \"\\q\"", "unknown escape \\q in a text"},
        Bad_Case{"DUT_Set_Rx_MAC_Filter \"\\x4\"", "unknown escape \\x"},
        Bad_Case{"DUT_Set_Serial_Number \"" + std::string(Text_Buffer_Size, 'x') + "\"",
                 "text of 256 bytes: expected at most 255"},
        Bad_Case{"DUT_Open =>", "column 10: expected true or false after =>"},
        Bad_Case{"DUT_Open => yes", "expected true or false after =>"},
        Bad_Case{"DUT_Open => \"true\"", "expected true or false after =>"},
        Bad_Case{"DUT_Open => true false", "column 18: expected the end of the line after the "
                                           "expected result, found 'false' (DUT_Open has no "
                                           "outputs to check)"},
        Bad_Case{"wait", "wait takes one number of milliseconds, 0 to 3600000"},
        Bad_Case{"wait -1", "wait takes one number"}, Bad_Case{"wait 1.5", "wait takes one number"},
        Bad_Case{"wait 0x10", "wait takes one number"},
        Bad_Case{"wait 3600001", "wait takes one number"},
        Bad_Case{"wait 10 => true", "wait takes one number"},
        Bad_Case{"DUT_Open\x01", "column 9: control character in the line"},
        Bad_Case{std::string("DUT_Open\0", 9), "control character"}));

} // namespace
} // namespace dut_host
