// The plans of a run, read whole and checked before anything is called:
// each file read, its loops unrolled and its variables put in.
#ifndef DUT_HOST_PLAN_READ_H
#define DUT_HOST_PLAN_READ_H

#include <string>
#include <vector>

#include "plan_file.h"
#include "plan_tokens.h"

namespace dut_host {

struct Parsed_Plan {
    std::string path;
    std::vector<Plan_Step> steps;
};

// Reads and parses a whole plan, loops unrolled; adds a line to `report`
// for every bad line. False on any error.
bool Read_Plan(const std::string &path, const std::vector<Plan_Variable> &params, Parsed_Plan *plan,
               std::string *report);

// Why sim lines cannot run here.
std::string Not_Simulator_Text();
// The first sim line of `plans` as "PATH:LINE", "" when they have none.
std::string First_Sim_Line(const std::vector<Parsed_Plan> &plans);

} // namespace dut_host

#endif
