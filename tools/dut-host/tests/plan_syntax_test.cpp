// The plan syntax beyond single calls: checks on outputs, sim lines, loop
// heads and $NAME, "did you mean", and plans unrolled into steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan_file.h"
#include "plan_parse.h"

namespace dut_host {
namespace {

Plan_Line Good(const std::string &text, const std::vector<Plan_Variable> &variables = {}) {
    Plan_Line line;
    std::string error;
    EXPECT_TRUE(Parse_Plan_Line(text.data(), text.size(), variables, &line, &error))
        << "line: " << text << "\nerror: " << error;
    return line;
}

struct Check_Case {
    const char *text;
    int param;
    int element;
    Compare compare;
    bool is_text;
    long long integer;
    double real;
    const char *expected_text;
    const char *shown;
};
void PrintTo(const Check_Case &c, std::ostream *out) {
    *out << c.text;
}
class Checks : public ::testing::TestWithParam<Check_Case> {};
TEST_P(Checks, Parse_Into_Output_Element_Comparison_And_Value) {
    const Check_Case &c = GetParam();
    Plan_Line line = Good(c.text);
    ASSERT_EQ(line.kind, Line_Kind::Call);
    ASSERT_EQ(line.checks.size(), 1u);
    const Output_Check &check = line.checks[0];
    EXPECT_EQ(check.param, c.param);
    EXPECT_EQ(check.element, c.element);
    EXPECT_EQ(check.compare, c.compare);
    EXPECT_EQ(check.is_text, c.is_text);
    if (c.is_text)
        EXPECT_EQ(check.text, c.expected_text);
    else
        EXPECT_EQ(check.integer, c.integer);
    EXPECT_EQ(check.real, c.real);
    EXPECT_EQ(check.shown, c.shown);
}
INSTANTIATE_TEST_SUITE_P(
    All, Checks,
    ::testing::Values(Check_Case{"DUT_Get_Packet_Count => true Num_Pkts >= 200", 0, 0,
                                 Compare::Greater_Equal, false, 200, 0, "", "Num_Pkts >= 200"},
                      Check_Case{"DUT_Get_Packet_Count => true Num_Pkts>=200", 0, 0,
                                 Compare::Greater_Equal, false, 200, 0, "", "Num_Pkts >= 200"},
                      Check_Case{"DUT_Get_Packet_Count => false Num_Pkts <-1", 0, 0, Compare::Less,
                                 false, -1, 0, "", "Num_Pkts < -1"},
                      Check_Case{"DUT_Get_Packet_Count => true Num_Pkts != 0x10", 0, 0,
                                 Compare::Not_Equal, false, 16, 0, "", "Num_Pkts != 0x10"},
                      Check_Case{"DUT_Get_MAC_Address => true MACAddress == \"025445535301\"", 0, 0,
                                 Compare::Equal, true, 0, 0, "025445535301",
                                 "MACAddress == \"025445535301\""},
                      Check_Case{"DUT_Get_MAC_Address => true MACAddress!=\"a\\\"b\"", 0, 0,
                                 Compare::Not_Equal, true, 0, 0, "a\"b",
                                 "MACAddress != \"a\\\"b\""},
                      Check_Case{"DUT_Support_Info => true SupportFlags[6] == 1", 0, 6,
                                 Compare::Equal, false, 1, 0, "", "SupportFlags[6] == 1"},
                      Check_Case{"DUT_Support_Info => true SupportFlags[8]>0", 0, 8,
                                 Compare::Greater, false, 0, 0, "", "SupportFlags[8] > 0"},
                      Check_Case{"DUT_Get_RSSI_Cal_Sig_Type => true Interval <= 100", 4, 0,
                                 Compare::Less_Equal, false, 100, 0, "", "Interval <= 100"}));

TEST(Checks, Several_Joined_By_Blanks_Keep_Their_Order) {
    Plan_Line line = Good("DUT_Support_Info => true SupportFlags[6] == 1 SupportFlags[0]==0 "
                          "SupportFlags[8] != 0");
    ASSERT_EQ(line.checks.size(), 3u);
    EXPECT_EQ(line.checks[0].element, 6);
    EXPECT_EQ(line.checks[1].element, 0);
    EXPECT_EQ(line.checks[2].compare, Compare::Not_Equal);
    EXPECT_EQ(line.expect, Expect::True);
}

TEST(Sim_Lines, Become_The_Simulators_Control_Text) {
    struct {
        const char *text;
        const char *command;
    } cases[] = {
        {"sim fail wlmTxPacketStart", "fail wlmTxPacketStart"},
        {"sim fail wlmTxPacketStart =-1 once", "fail wlmTxPacketStart=-1:once"},
        {"sim fail wlmTxPacketStart = 2", "fail wlmTxPacketStart=2"},
        {"sim fail wlmApiInit once", "fail wlmApiInit:once"},
        {"sim fail wlmApiInit=0:once", "fail wlmApiInit=0:once"},
        {"sim clear", "clear"},
        {"sim mac 00:11:22:33:44:aa", "mac 00:11:22:33:44:aa"},
        {"sim strict", "strict"},
        {"sim permissive  # every call works", "permissive"},
        {"sim rx-counter 4294967295", "rx-counter 4294967295"},
        {"sim rx-step 0", "rx-step 0"},
    };
    for (const auto &c : cases) {
        Plan_Line line = Good(c.text);
        EXPECT_EQ(line.kind, Line_Kind::Sim) << c.text;
        EXPECT_EQ(line.sim_command, c.command) << c.text;
    }
}

TEST(Loop_Lines, Heads_Hold_Their_Values) {
    Plan_Line repeat = Good("repeat 3");
    EXPECT_EQ(repeat.kind, Line_Kind::Repeat);
    EXPECT_EQ(repeat.loop_values, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(Good("repeat 0").loop_values.empty());
    Plan_Line range = Good("for C in 1..4");
    EXPECT_EQ(range.kind, Line_Kind::For);
    EXPECT_EQ(range.loop_name, "C");
    EXPECT_EQ(range.loop_values, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Good("for ch in 1, 6, 11").loop_values, (std::vector<std::string>{"1", "6", "11"}));
    EXPECT_EQ(Good("for x in 3..1,-2").loop_values,
              (std::vector<std::string>{"3", "2", "1", "-2"}));
    EXPECT_EQ(Good("for x in 1..$N", {{"N", "2"}}).loop_values,
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Good("end   # of the sweep").kind, Line_Kind::End);
}

TEST(Variables, Stand_For_Values_In_Bare_Words) {
    std::vector<Plan_Variable> variables = {{"C", "11"}, {"P", "-3"}};
    EXPECT_EQ(Good("DUT_Set_Channel $C => true", variables).values[0].integer, 11);
    EXPECT_EQ(Good("DUT_Set_Power_Level $P.5", variables).values[0].real, -3.5f);
    EXPECT_EQ(Good("wait $C", variables).wait_ms, 11u);
    EXPECT_EQ(Good("DUT_Get_Packet_Count => true Num_Pkts >= $C", variables).checks[0].integer, 11);
    // Texts are kept as written.
    EXPECT_EQ(Good("DUT_Set_Serial_Number \"SN$C\"", variables).values[0].text, "SN$C");
}

struct Bad_Syntax {
    const char *text;
    const char *message;
};
void PrintTo(const Bad_Syntax &c, std::ostream *out) {
    *out << c.text;
}
class Bad_Syntax_Lines : public ::testing::TestWithParam<Bad_Syntax> {};
TEST_P(Bad_Syntax_Lines, Say_What_Was_Expected) {
    std::vector<Plan_Variable> variables = {{"C", "1"}};
    Plan_Line line;
    std::string error;
    std::string text = GetParam().text;
    EXPECT_FALSE(Parse_Plan_Line(text.data(), text.size(), variables, &line, &error)) << text;
    EXPECT_NE(error.find(GetParam().message), std::string::npos)
        << "line: " << text << "\nerror: " << error;
}
INSTANTIATE_TEST_SUITE_P(
    All, Bad_Syntax_Lines,
    ::testing::Values(
        Bad_Syntax{"DUT_Set_Chanel 6", "unknown function 'DUT_Set_Chanel' (did you mean "
                                       "DUT_Set_Channel?)"},
        Bad_Syntax{"DUT_Get_Packet_Cuont", "(did you mean DUT_Get_Packet_Count?)"},
        Bad_Syntax{"wiat 5", "(did you mean wait?)"},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkt >= 1",
                   "column 30: 'Num_Pkt' is not an output of DUT_Get_Packet_Count (did you mean "
                   "Num_Pkts?)"},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkts >=", "check of Num_Pkts not complete"},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkts 200", "expected == != < <= > or >="},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkts =< 2", "column 39: '=<': expected =="},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkts >= 2.5",
                   "expected an integer to compare with, found '2.5'"},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkts >= \"2\"",
                   "expected an integer to compare with, found a text"},
        Bad_Syntax{"DUT_Get_Packet_Count => true Num_Pkts[0] == 1",
                   "Num_Pkts is one value: expected no [INDEX]"},
        Bad_Syntax{"DUT_Get_MAC_Address => true MACAddress < \"a\"",
                   "expected == or != for a text"},
        Bad_Syntax{"DUT_Get_MAC_Address => true MACAddress == 25445535301",
                   "expected a text in double quotes"},
        Bad_Syntax{"DUT_Support_Info => true SupportFlags == 1",
                   "SupportFlags holds 9 values: expected SupportFlags[0] to SupportFlags[8]"},
        Bad_Syntax{"DUT_Support_Info => true SupportFlags[9] == 1", "SupportFlags[0] to"},
        Bad_Syntax{"DUT_Get_Packet_Count Num_Pkts >= 1", "takes 0 values, found 3"},
        Bad_Syntax{"sim", "expected sim fail NAME"},
        Bad_Syntax{"sim fail", "sim fail needs a device function"},
        Bad_Syntax{"sim fail wlmTxPacketStrat", "unknown device function 'wlmTxPacketStrat' (did "
                                                "you mean wlmTxPacketStart?)"},
        Bad_Syntax{"sim fail wlmTxPacketStart =x", "with an integer STATUS"},
        Bad_Syntax{"sim fail wlmTxPacketStart once twice", "unknown device function"},
        Bad_Syntax{"sim mac 00:11:22:33:44", "expected sim mac XX:XX:XX:XX:XX:XX"},
        Bad_Syntax{"sim clear now", "expected nothing after sim clear, found 'now'"},
        Bad_Syntax{"sim rx-step -1", "sim rx-step takes one number, 0 to 4294967295"},
        Bad_Syntax{"sim rx-counter 4294967296", "takes one number"},
        Bad_Syntax{"sim reboot", "column 5: unknown sim setting 'reboot'"},
        Bad_Syntax{"repeat", "repeat takes one number of passes, 0 to 100000"},
        Bad_Syntax{"repeat 100001", "repeat takes one number"},
        Bad_Syntax{"repeat 2.5", "repeat takes one number"},
        Bad_Syntax{"for C 1..3",
                   "expected for NAME in FIRST..LAST [step STEP] or for NAME in A, B, C"},
        Bad_Syntax{"for 1x in 1..3", "loop name '1x': expected letters"},
        Bad_Syntax{"for x in 1..", "for x: '1..' is not a number or range"},
        Bad_Syntax{"for x in 1,,2", "for x: '' is not a number"},
        Bad_Syntax{"for x in \"1\"", "expected numbers, found a text"},
        Bad_Syntax{"for x in 1..100001", "for x: more than 100000 values"},
        Bad_Syntax{"end 3", "expected nothing after end, found '3'"},
        Bad_Syntax{"DUT_Set_Channel $D", "column 17: unknown $D: expected $C"},
        Bad_Syntax{"DUT_Set_Channel $", "$ without a name"}));

TEST(Variables, Unknown_Outside_Any_Loop) {
    Plan_Line line;
    std::string error;
    std::string text = "DUT_Set_Channel $C";
    EXPECT_FALSE(Parse_Plan_Line(text.data(), text.size(), &line, &error));
    EXPECT_NE(error.find("unknown $C: no for loop around this line names it"), std::string::npos)
        << error;
}

// The unrolled steps as "line:text" words, for comparing whole plans.
std::vector<std::string> Steps_Of(const std::string &plan) {
    std::vector<Plan_Step> steps;
    std::vector<Plan_Error> errors;
    EXPECT_TRUE(Expand_Plan(plan, &steps, &errors))
        << (errors.empty() ? "" : std::to_string(errors[0].number) + ": " + errors[0].message);
    std::vector<std::string> words;
    for (const Plan_Step &step : steps) {
        std::string word = std::to_string(step.number) + ":";
        if (step.line.kind == Line_Kind::Call)
            word += std::string(step.line.function->name) + "(" +
                    std::to_string(step.line.values[0].integer) + ")";
        else if (step.line.kind == Line_Kind::Wait)
            word += "wait " + std::to_string(step.line.wait_ms);
        else
            word += "sim " + step.line.sim_command;
        words.push_back(word);
    }
    return words;
}

TEST(Expand_Plan, Loops_Unroll_Nested_With_Their_Values_And_Line_Numbers) {
    std::string plan = "\xEF\xBB\xBF# sweep\n"
                       "for C in 1, 6\r\n"
                       "  DUT_Set_Channel $C\n"
                       "  repeat 2\n"
                       "    wait $C\n"
                       "  end\n"
                       "end\n"
                       "sim clear\n"
                       "repeat 0\n"
                       "  DUT_Set_Channel 99\n"
                       "end\n"
                       "DUT_Set_Channel 3";
    EXPECT_EQ(Steps_Of(plan),
              (std::vector<std::string>{"3:DUT_Set_Channel(1)", "5:wait 1", "5:wait 1",
                                        "3:DUT_Set_Channel(6)", "5:wait 6", "5:wait 6",
                                        "8:sim clear", "12:DUT_Set_Channel(3)"}));
}

TEST(Expand_Plan, Inner_Loops_Use_Outer_Variables) {
    std::string plan = "for A in 1..2\nfor B in $A..2\nDUT_Set_Channel $B\nend\nend\n";
    EXPECT_EQ(Steps_Of(plan),
              (std::vector<std::string>{"3:DUT_Set_Channel(1)", "3:DUT_Set_Channel(2)",
                                        "3:DUT_Set_Channel(2)"}));
}

TEST(Expand_Plan, Errors_Name_Their_Lines_Once_Each) {
    struct {
        const char *plan;
        std::vector<int> lines;
        const char *first_message;
    } cases[] = {
        {"for C in 1..3\nDUT_Set_Channel $C\n", {1}, "for without an end"},
        {"DUT_Open\nend\n", {2}, "end without a repeat, for or finally before it"},
        {"for C in 1..3\nDUT_Set_Channel $X\nDUT_Set_Channel six\nend\n",
         {2, 3},
         "unknown $X: expected $C"},
        {"repeat 0\nDUT_Set_Channel $X\nend\n", {2}, "unknown $X"},
        {"for C in 1..2\nfor C in 3..4\nend\nend\n", {2}, "an enclosing for already names it"},
        {"for C in 1..\nDUT_Set_Channel $C\nend\nrepeat 2\n", {1, 4}, "is not a number"},
        {"repeat 100000\nrepeat 100000\nwait 0\nend\nend\n", {3}, "more than 1000000 steps"},
    };
    for (const auto &c : cases) {
        std::vector<Plan_Step> steps;
        std::vector<Plan_Error> errors;
        EXPECT_FALSE(Expand_Plan(c.plan, &steps, &errors)) << c.plan;
        std::vector<int> lines;
        for (const Plan_Error &error : errors)
            lines.push_back(error.number);
        EXPECT_EQ(lines, c.lines) << c.plan;
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].message.find(c.first_message), std::string::npos) << c.plan << "\n"
                                                                              << errors[0].message;
    }
}

// Box lines: each states one box of the call before it, in order, in every
// pass of a loop; no box states that it shows none; an unstated call is
// left unchecked. Misplaced box lines and require lines are refused.
TEST(Expand_Plan, Box_Lines_Belong_To_The_Call_Before_Them) {
    std::string plan = "DUT_Open\n"
                       "box \"DUT_Open\" \"No Params\"\n"
                       "  # between them\n"
                       "box \"DUT_Open\" \"wlmSelectInterface()\\nifType: WLM_DUT_LOCAL\"\n"
                       "require simulator\n"
                       "for C in 1, 6\n"
                       "  DUT_Set_Channel $C\n"
                       "  no box\n"
                       "end\n"
                       "DUT_Close\n";
    std::vector<Plan_Step> steps;
    std::vector<Plan_Error> errors;
    ASSERT_TRUE(Expand_Plan(plan, &steps, &errors)) << errors[0].message;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_TRUE(steps[0].line.boxes_stated);
    ASSERT_EQ(steps[0].line.boxes.size(), 2u);
    EXPECT_EQ(steps[0].line.boxes[0].caption, "DUT_Open");
    EXPECT_EQ(steps[0].line.boxes[0].text, "No Params");
    EXPECT_EQ(steps[0].line.boxes[1].text, "wlmSelectInterface()\nifType: WLM_DUT_LOCAL");
    EXPECT_EQ(steps[1].line.kind, Line_Kind::Require);
    EXPECT_EQ(steps[1].line.requirement, Requirement::Simulator);
    for (int pass : {2, 3}) {
        EXPECT_TRUE(steps[pass].line.boxes_stated) << pass;
        EXPECT_TRUE(steps[pass].line.boxes.empty()) << pass;
    }
    EXPECT_FALSE(steps[4].line.boxes_stated);
}

TEST(Expand_Plan, Misplaced_Box_And_Require_Lines_Are_Refused) {
    struct {
        const char *plan;
        int line;
        const char *message;
    } cases[] = {
        {"box \"Error\" \"x\"\n", 1, "box stands right after the call whose boxes it states"},
        {"wait 1\nno box\n", 2, "no box stands right after the call"},
        {"repeat 2\nDUT_Open\nend\nbox \"a\" \"b\"\n", 4, "expected a call before it"},
        {"DUT_Open\nno box\nbox \"a\" \"b\"\n", 3, "expected either no box or its boxes"},
        {"DUT_Open\nbox \"a\" \"b\"\nno box\n", 3, "expected either no box or its boxes"},
        {"DUT_Open\nbox \"a\"\n", 2, "expected box \"CAPTION\" \"TEXT\""},
        {"DUT_Open\nbox a \"b\"\n", 2, "column 5: expected box \"CAPTION\" \"TEXT\""},
        {"DUT_Open\nbox \"a\" \"b\" \"c\"\n", 2, "column 13: expected box"},
        {"DUT_Open\nno boxes\n", 2, "expected no box"},
        {"require device\n", 1, "expected require hardware or require simulator"},
        {"repeat 2\nrequire hardware\nend\n", 2, "require inside a block"},
    };
    for (const auto &c : cases) {
        std::vector<Plan_Step> steps;
        std::vector<Plan_Error> errors;
        EXPECT_FALSE(Expand_Plan(c.plan, &steps, &errors)) << c.plan;
        ASSERT_EQ(errors.size(), 1u) << c.plan;
        EXPECT_EQ(errors[0].number, c.line) << c.plan;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.plan << "\n"
                                                                        << errors[0].message;
    }
}

} // namespace
} // namespace dut_host
