// dut-host shell: calls read from standard input, one a line (a loop as a
// whole once its end is typed), run as they come; list shows the plug-in's
// functions.
#ifndef DUT_HOST_SHELL_H
#define DUT_HOST_SHELL_H

#include <string>
#include <vector>

#include "plan_tokens.h"
#include "runner.h"

namespace dut_host {

// The plug-in's functions and their parameters, on standard output.
int List_Functions();

// Reads and runs lines until the input ends or quit; with `record_path`,
// each accepted line is written there as a plan. The exit status: 2 for a
// bad line when not on a terminal, else 1 for an unmet expectation.
int Shell(Runner *runner, const std::string &record_path, const std::vector<Plan_Variable> &params);

} // namespace dut_host

#endif
