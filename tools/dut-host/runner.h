// Runs parsed plan lines against the loaded plug-in and reports what
// happened: as text (one line per call, then the boxes and device calls it
// caused), as JSON lines, and into a JUnit report.
#ifndef DUT_HOST_RUNNER_H
#define DUT_HOST_RUNNER_H

#include <string>
#include <vector>

#include "box_log.h"
#include "call_record.h"
#include "events.h"
#include "function_table.h"
#include "plan_file.h"
#include "plan_parse.h"
#include "plan_settings.h"
#include "results_junit.h"

namespace dut_host {

struct Run_Totals {
    int calls;
    int returned_false;
    int unmet;
    int plan_errors;
};

enum class Output_Format { Text, Json };

// The simulator's control entry: a setting as text, 1 when understood.
using Sim_Control = int (*)(const char *command);

struct Runner {
    std::vector<Any_Proc> procs; // by index in Functions()
    Events_File events;
    bool device_log; // print device lines (else they are not recorded)
    bool auto_ok;    // Windows: boxes are closed by dut-host
    Output_Format format;
    bool junit;                      // collect the calls into `suites`
    std::vector<Junit_Suite> suites; // one per plan
    Sim_Control sim_control;         // null when the device library is not the simulator
    std::string plan;                // the plan running, or "<stdin>"
    Run_Totals totals;
    bool stop_on_failure; // end the run at the first unmet expectation
    bool stopped;         // it did
    bool interrupted;     // Ctrl-C ended the run
    bool in_finally;      // running a finally block: no stop, no interrupt
    Box_Route box_route;  // where the calls' boxes go: the screen, or the log (unattended)
    Box_Log box_log;      // the log's unshown boxes, read after each unattended call
    unsigned long pid;    // this process, whose lines of the log are read
    int boxes_not_shown;  // boxes the plug-in asked for that never came up
};

// Resolves every exported function; false (with the missing names) if any
// is missing.
bool Resolve_All(Runner *runner, std::string *missing);

// A plan begins: its heading, and its suite in the JUnit report.
void Begin_Plan(Runner *runner, const std::string &path);
// Runs one parsed line of the current plan, from line `number`, in the
// loop passes `label` names ("R=5.5 pass 2"); a polled call until its checks
// hold or its tries are spent. False when it stops the run: an unmet
// expectation with stop_on_failure (outside a finally block), or Ctrl-C.
bool Run_Line(Runner *runner, const Plan_Line &line, int number, const std::string &label = "");
// Runs a plan's steps in order, then its finally block, which runs even
// after a stop or Ctrl-C. False when the run is to end after this plan.
bool Run_Plan_Steps(Runner *runner, const std::vector<Plan_Step> &steps);
// Runs one call line as Run_Line does, and hands back what it did.
void Run_Call(Runner *runner, const Plan_Line &line, int number, Call_Record *record);

// "   8 |"
std::string Line_Label(int number);
// "DUT_Set_Channel(Channel int)"
std::string Signature_Text(const Function_Info &function);

} // namespace dut_host

#endif
