// A whole plan: its lines parsed and its loops unrolled into the steps that
// run, each with the number of the line it came from.
//
//   for C in 1, 6, 11          repeat 3
//     DUT_Set_Channel $C         DUT_Get_Packet_Count => true
//   end                        end
#ifndef DUT_HOST_PLAN_FILE_H
#define DUT_HOST_PLAN_FILE_H

#include <string>
#include <vector>

#include "plan_parse.h"

namespace dut_host {

// Most steps one plan may unroll to.
const size_t Max_Plan_Steps = 1000000;

struct Plan_Step {
    int number;     // line in the plan, from 1
    Plan_Line line; // Call, Wait or Sim
};

struct Plan_Error {
    int number;
    std::string message;
};

// Parses every line of `content` (a UTF-8 mark at its start is skipped) and
// unrolls the loops. False when any line is wrong; `errors` then holds one
// message per wrong line, in line order, and `steps` is incomplete.
bool Expand_Plan(const std::string &content, std::vector<Plan_Step> *steps,
                 std::vector<Plan_Error> *errors);

// True when `first_word` opens (+1) or closes (-1) a loop, for readers that
// gather a loop's lines before expanding them.
int Loop_Depth_Change(const std::string &line);

} // namespace dut_host

#endif
