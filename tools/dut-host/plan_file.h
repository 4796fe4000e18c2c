// A whole plan: its lines parsed and its loops unrolled into the steps that
// run, each with the number of the line it came from, and its finally
// block, which runs at the end of the plan wherever it stands.
//
//   for C in 1, 6, 11          repeat 3                   finally
//     DUT_Set_Channel $C         DUT_Get_Packet_Count       DUT_Stop_Tx
//   end                        end                        end
#ifndef DUT_HOST_PLAN_FILE_H
#define DUT_HOST_PLAN_FILE_H

#include <string>
#include <vector>

#include "plan_parse.h"

namespace dut_host {

// Most steps one plan may unroll to.
const size_t Max_Plan_Steps = 1000000;

struct Plan_Step {
    int number;        // line in the plan, from 1
    Plan_Line line;    // Call, Wait or Sim
    std::string label; // the passes of the loops around it: "C=6 pass 2", or ""
    bool finally;      // in the plan's finally block
};

struct Plan_Error {
    int number;
    std::string message;
};

// Parses every line of `content` (a UTF-8 mark at its start is skipped) and
// unrolls the loops, with `params` (--param NAME=VALUE) as variables around
// the whole plan. Steps are in plan order, the finally block's among them
// where it stands. False when any line is wrong; `errors` then holds one
// message per wrong line, in line order, and `steps` is incomplete.
bool Expand_Plan(const std::string &content, const std::vector<Plan_Variable> &params,
                 std::vector<Plan_Step> *steps, std::vector<Plan_Error> *errors);
// The same without params.
bool Expand_Plan(const std::string &content, std::vector<Plan_Step> *steps,
                 std::vector<Plan_Error> *errors);

// +1 when the line opens a block (a loop or finally), -1 when it closes one,
// else 0: for readers that gather a block's lines before expanding them.
int Loop_Depth_Change(const std::string &line);

} // namespace dut_host

#endif
