// Runs parsed plan lines against the loaded plug-in and prints what
// happened: one line per call, then the boxes and device calls it caused.
#ifndef DUT_HOST_RUNNER_H
#define DUT_HOST_RUNNER_H

#include <string>

#include "events.h"
#include "function_table.h"
#include "plan_parse.h"

namespace dut_host {

struct Run_Totals {
    int calls;
    int returned_false;
    int unmet;
    int plan_errors;
};

struct Runner {
    Any_Proc procs[64]; // by index in Functions()
    Events_File events;
    bool device_log; // print device lines (else they are not recorded)
    bool auto_ok;    // Windows: boxes are closed by dut-host
    Run_Totals totals;
};

// Resolves every exported function; false (with the missing names) if any
// is missing.
bool Resolve_All(Runner *runner, std::string *missing);

// Runs one parsed line; `label` prefixes the output (e.g. the line number).
void Run_Line(Runner *runner, const Plan_Line &line, const std::string &label);

// "DUT_Set_Channel(Channel int)"
std::string Signature_Text(const Function_Info &function);

} // namespace dut_host

#endif
