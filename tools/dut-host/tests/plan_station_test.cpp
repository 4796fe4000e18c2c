// What a plan for an unattended station uses: loops over decimal values,
// --param values in words and texts, polled calls, the finally block, the
// loop labels of the steps, and the hints for lines typed the wrong way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan_file.h"
#include "plan_parse.h"
#include "shown_text.h"

namespace dut_host {
namespace {

const std::vector<Plan_Variable> Params = {{"SERIAL", "A17"}, {"MIN", "200"}, {"P", "-1.5"}};

bool Parse(const std::string &text, Plan_Line *line, std::string *error) {
    return Parse_Plan_Line(text.data(), text.size(), Params, line, error);
}

Plan_Line Good(const std::string &text) {
    Plan_Line line;
    std::string error;
    EXPECT_TRUE(Parse(text, &line, &error)) << "line: " << text << "\nerror: " << error;
    return line;
}

std::string Bad(const std::string &text) {
    Plan_Line line;
    std::string error;
    EXPECT_FALSE(Parse(text, &line, &error)) << "line: " << text;
    return error;
}

TEST(Decimal_Loops, Values_Are_Exact_Decimal_Texts) {
    struct {
        const char *text;
        std::vector<std::string> values;
    } cases[] = {
        {"for R in 1.0, 5.5, 11.0", {"1.0", "5.5", "11.0"}},
        {"for P in 0..1 step 0.25", {"0.00", "0.25", "0.50", "0.75", "1.00"}},
        // A float adding 0.1 ten times misses 1.0: this counts exactly.
        {"for P in 0..1 step 0.1",
         {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        {"for P in 0..1 step 0.3", {"0.0", "0.3", "0.6", "0.9"}}, // stops before passing 1
        {"for P in -1.5..1.5", {"-1.5", "-0.5", "0.5", "1.5"}},
        {"for P in 1.5..-1.5", {"1.5", "0.5", "-0.5", "-1.5"}},
        {"for P in 20..0 step 5", {"20", "15", "10", "5", "0"}},
        {"for C in 1..10 step 3, 13", {"1", "4", "7", "10", "13"}},
        {"for P in $P..0", {"-1.5", "-0.5"}},
        {"for C in 5..5 step 0.5", {"5.0"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Good(c.text).loop_values, c.values) << c.text;
}

TEST(Decimal_Loops, Half_Steps_To_Twenty_Are_Forty_One_Values) {
    std::vector<std::string> values = Good("for P in 0..20 step 0.5").loop_values;
    ASSERT_EQ(values.size(), 41u);
    EXPECT_EQ(values[1], "0.5");
    EXPECT_EQ(values[20], "10.0");
    EXPECT_EQ(values[40], "20.0");
}

TEST(Decimal_Loops, Bad_Items_Say_What_Was_Expected) {
    struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"for P in 0..1 step 0", "for P: step '0': expected a number above 0"},
        {"for P in 0..1 step -0.5", "step '-0.5': expected a number above 0"},
        {"for P in 0..1 step", "'0..1 step' is not a number or range"},
        {"for P in 0..1 step x", "step 'x'"},
        {"for P in 1.1234567", "'1.1234567' is not a number"}, // beyond a millionth
        {"for P in 1e3", "'1e3' is not a number"},
        {"for P in .5", "'.5' is not a number"},
        {"for P in 5.", "'5.' is not a number"},
        {"for P in 2147483648", "'2147483648' is not a number"},
        {"for P in 0..100000 step 0.5", "for P: more than 100000 values"},
        {"repeat 2.0", "repeat takes one number of passes"},
    };
    for (const auto &c : cases) {
        std::string error = Bad(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
}

TEST(Params, Stand_For_Values_In_Words_And_Texts) {
    EXPECT_EQ(Good("DUT_Get_Packet_Count => true Num_Pkts >= $MIN").checks[0].integer, 200);
    EXPECT_EQ(Good("DUT_Set_Power_Level ${P}5").values[0].real, -1.55f);
    struct {
        const char *text;
        const char *value;
    } texts[] = {
        {"DUT_Set_Serial_Number \"${SERIAL}\"", "A17"},
        {"DUT_Set_Serial_Number \"unit ${SERIAL}-${MIN}\"", "unit A17-200"},
        {"DUT_Set_Serial_Number \"$SERIAL\"", "$SERIAL"}, // only ${NAME} in a text
        {"DUT_Set_Serial_Number \"costs $5 $\"", "costs $5 $"},
        {"DUT_Set_Serial_Number \"\\x24{SERIAL}\"", "${SERIAL}"},
    };
    for (const auto &c : texts)
        EXPECT_EQ(Good(c.text).values[0].text, c.value) << c.text;
}

TEST(Params, Unknown_Or_Unclosed_Names_Are_Errors) {
    struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"DUT_Set_Serial_Number \"${SERIALS}\"",
         "column 24: unknown ${SERIALS}: expected $SERIAL $MIN $P"},
        {"DUT_Set_Channel ${C}", "column 17: unknown ${C}"},
        {"DUT_Set_Serial_Number \"${SERIAL\"", "column 24: ${ without NAME}"},
        {"DUT_Set_Serial_Number \"${}\"", "${ without NAME}"},
        {"DUT_Set_Channel $", "$ without a name"},
    };
    for (const auto &c : cases) {
        std::string error = Bad(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
    Plan_Line line;
    std::string error;
    std::string text = "DUT_Set_Serial_Number \"${SERIAL}\"";
    EXPECT_FALSE(Parse_Plan_Line(text.data(), text.size(), &line, &error));
    EXPECT_NE(error.find("unknown ${SERIAL}: no for loop around this line names it, nor does a "
                         "--param SERIAL=VALUE"),
              std::string::npos)
        << error;
}

TEST(Params, A_Text_Made_Too_Long_By_A_Value_Is_Refused) {
    std::vector<Plan_Variable> long_value = {{"X", std::string(253, 'x')}};
    Plan_Line line;
    std::string error;
    std::string text = "DUT_Set_Serial_Number \"SN-${X}\"";
    EXPECT_FALSE(Parse_Plan_Line(text.data(), text.size(), long_value, &line, &error));
    EXPECT_NE(error.find("text of 256 bytes: expected at most 255"), std::string::npos) << error;
}

TEST(Poll, Tries_And_Wait_Follow_The_Checks) {
    struct {
        const char *text;
        int tries;
        unsigned long every_ms;
        size_t checks;
    } cases[] = {
        {"DUT_Get_Packet_Count => true Num_Pkts >= 200 poll 10 every 100", 10, 100, 1},
        {"DUT_Get_Packet_Count => true Num_Pkts>=200 Num_Pkts<900 poll 1 every 0", 1, 0, 2},
        {"DUT_Start_Tx => true poll 3 every 3600000   # no checks: the result alone", 3, 3600000,
         0},
        {"DUT_Get_Packet_Count => true", 0, 0, 0},
    };
    for (const auto &c : cases) {
        Plan_Line line = Good(c.text);
        EXPECT_EQ(line.poll_tries, c.tries) << c.text;
        EXPECT_EQ(line.poll_every_ms, c.every_ms) << c.text;
        EXPECT_EQ(line.checks.size(), c.checks) << c.text;
        EXPECT_EQ(line.expect, Expect::True) << c.text;
    }
}

TEST(Poll, Bad_Forms_Say_What_Was_Expected) {
    const char Form[] = "expected poll N every MS at the end of the line";
    struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"DUT_Get_Packet_Count poll 3 every 10",
         "column 22: poll repeats the call until its expected result and checks hold"},
        {"DUT_Get_Packet_Count => true poll 0 every 10", Form},
        {"DUT_Get_Packet_Count => true poll 100001 every 10", Form},
        {"DUT_Get_Packet_Count => true poll 3", Form},
        {"DUT_Get_Packet_Count => true poll 3 every", Form},
        {"DUT_Get_Packet_Count => true poll 3 each 10", Form},
        {"DUT_Get_Packet_Count => true poll 3 every 3600001", Form},
        {"DUT_Get_Packet_Count => true poll 3 every 10 Num_Pkts >= 1", Form},
        {"DUT_Get_Packet_Count => true poll $MIN every -1", Form},
    };
    for (const auto &c : cases) {
        std::string error = Bad(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
}

TEST(Hints, Lines_Typed_As_The_Output_Shows_Them) {
    struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"DUT_Set_Channel 6 -> true",
         "column 19: found '->', the arrow of dut-host's output (did you mean =>?)"},
        {"DUT_Open ->true", "found '->true'"},
        {"DUT_Get_Packet_Count Num_Pkts >= 200",
         "DUT_Get_Packet_Count takes 0 values, found 3 (checks on outputs stand after the "
         "expected result: DUT_Get_Packet_Count => true Num_Pkts >= 200)"},
        {"DUT_Support_Info SupportFlags[6]==1",
         "(checks on outputs stand after the expected result: DUT_Support_Info => true "
         "SupportFlags[6]==1)"},
        {"DUT_Settings_File_Path \"a.txt\" true FilePath == \"a.txt\"",
         "DUT_Settings_File_Path \"a.txt\" true => true FilePath == \"a.txt\")"},
    };
    for (const auto &c : cases) {
        std::string error = Bad(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
    // No hint where nothing reads as a check.
    EXPECT_EQ(Bad("DUT_Get_Packet_Count 5").find("checks on outputs"), std::string::npos);
}

std::vector<Plan_Step> Expand_Good(const std::string &plan,
                                   const std::vector<Plan_Variable> &params = {}) {
    std::vector<Plan_Step> steps;
    std::vector<Plan_Error> errors;
    EXPECT_TRUE(Expand_Plan(plan, params, &steps, &errors))
        << (errors.empty() ? "" : std::to_string(errors[0].number) + ": " + errors[0].message);
    return steps;
}

// "line[label]" of each step, with * for the finally block's.
std::vector<std::string> Marks(const std::vector<Plan_Step> &steps) {
    std::vector<std::string> marks;
    for (const Plan_Step &step : steps)
        marks.push_back(std::to_string(step.number) + "[" + step.label + "]" +
                        (step.finally ? "*" : ""));
    return marks;
}

TEST(Expand_Station_Plan, Steps_Carry_Their_Loop_Passes_And_Finally_Block) {
    std::string plan = "finally\n"
                       "  DUT_Stop_Tx\n"
                       "  repeat 1\n"
                       "    DUT_Close\n"
                       "  end\n"
                       "end\n"
                       "for R in 1.0, 5.5\n"
                       "  repeat 2\n"
                       "    DUT_Set_Data_Rate $R\n"
                       "  end\n"
                       "end\n"
                       "DUT_Open\n";
    EXPECT_EQ(Marks(Expand_Good(plan)),
              (std::vector<std::string>{"2[]*", "4[pass 1]*", "9[R=1.0 pass 1]", "9[R=1.0 pass 2]",
                                        "9[R=5.5 pass 1]", "9[R=5.5 pass 2]", "12[]"}));
}

TEST(Expand_Station_Plan, Half_Step_Sweep_Sets_Each_Power_Exactly) {
    std::vector<Plan_Step> steps =
        Expand_Good("for P in 0..20 step 0.5\nDUT_Set_Power_Level $P\nend\n");
    ASSERT_EQ(steps.size(), 41u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].line.values[0].real, 0.5f * (float)i) << i;
    EXPECT_EQ(steps[40].label, "P=20.0");
}

// A pass's label shows a value as the call line shows the argument made of
// it: one number format for one value on a line.
TEST(Expand_Station_Plan, Labels_Show_Numbers_As_The_Call_Does) {
    const struct {
        const char *loop;
        std::vector<std::string> labels;
    } Cases[] = {
        {"for P in 0..1 step 0.25", {"P=0.0", "P=0.25", "P=0.5", "P=0.75", "P=1.0"}},
        {"for P in 0.50, 1, 2.25", {"P=0.5", "P=1.0", "P=2.25"}},
        {"for P in -1.50, -0.5", {"P=-1.5", "P=-0.5"}},
        {"for P in 1, 2", {"P=1", "P=2"}}, // whole numbers stay as written
    };
    for (const auto &test : Cases) {
        std::vector<Plan_Step> steps =
            Expand_Good(std::string(test.loop) + "\nDUT_Set_Power_Level $P\nend\n");
        std::vector<std::string> labels;
        for (const Plan_Step &step : steps) {
            labels.push_back(step.label);
            if (step.label.find('.') != std::string::npos) {
                EXPECT_EQ(step.label, "P=" + Float_Text(step.line.values[0].real)) << test.loop;
            }
        }
        EXPECT_EQ(labels, test.labels) << test.loop;
    }
}

TEST(Expand_Station_Plan, Params_Reach_Every_Line_And_Loop) {
    std::vector<Plan_Step> steps =
        Expand_Good("for C in 1..$LAST\nDUT_Set_Serial_Number \"${SN}-${C}\"\nend\n",
                    {{"SN", "A17"}, {"LAST", "2"}});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line.values[0].text, "A17-1");
    EXPECT_EQ(steps[1].line.values[0].text, "A17-2");
}

TEST(Expand_Station_Plan, Misplaced_Blocks_Name_Their_Lines) {
    struct {
        const char *plan;
        int line;
        const char *message;
    } cases[] = {
        {"repeat 2\nfinally\nDUT_Close\nend\nend\n", 2,
         "finally inside a loop or another finally: expected it outside every block"},
        {"repeat 0\nfinally\nend\nend\n", 2, "finally inside a loop"},
        {"finally\nfinally\nend\nend\n", 2, "finally inside a loop or another finally"},
        {"finally\nend\nDUT_Open\nfinally\nend\n", 4,
         "a second finally (the first is on line 1): expected one per plan"},
        {"DUT_Open\nfinally\nDUT_Close\n", 2, "finally without an end"},
        {"finally now\nDUT_Close\nend\n", 1, "expected nothing after finally, found 'now'"},
        {"for SN in 1..2\nend\n", 1, "for SN: a --param already names it"},
    };
    for (const auto &c : cases) {
        std::vector<Plan_Step> steps;
        std::vector<Plan_Error> errors;
        EXPECT_FALSE(Expand_Plan(c.plan, {{"SN", "A17"}}, &steps, &errors)) << c.plan;
        ASSERT_FALSE(errors.empty()) << c.plan;
        EXPECT_EQ(errors[0].number, c.line) << c.plan;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.plan << "\n"
                                                                        << errors[0].message;
    }
}

} // namespace
} // namespace dut_host
