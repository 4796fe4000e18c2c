// The JUnit XML report of a run (dut-host --junit FILE), as CI systems read
// it: one testsuite per plan, one testcase per call line, named by plan,
// line and call; a failure element for each call whose expectations did
// not all hold, its message naming the failed device call and its status
// and any box not shown; times in seconds; the boxes and device calls in
// system-out, after the sim lines (and --fail faults) that took effect
// before the call. Each suite has the time it began and the computer's
// name, and its properties name the session: dut-host, the plug-in, the
// device library, the station and the unit, the process and when it began,
// the faults injected, and the plug-in's logs with this process's session
// tags in them. A run that stopped before any call (a plan
// error) has one suite with one failing case that carries the error.
#ifndef DUT_HOST_RESULTS_JUNIT_H
#define DUT_HOST_RESULTS_JUNIT_H

#include <string>
#include <vector>

#include "call_record.h"
#include "session.h"

namespace dut_host {

struct Junit_Case {
    std::string name; // "transmit.plan:8 DUT_Set_Channel(6)"
    double seconds;
    std::string failure;                // empty when every expectation held
    std::string output;                 // the call's line, its boxes and device calls
    std::string failure_type = "unmet"; // or "plan error"
};

struct Junit_Suite {
    std::string name; // the plan
    std::vector<Junit_Case> cases;
    std::string sim_lines;      // "sim ..." lines not yet followed by a call
    std::string timestamp = ""; // local time it began, "2026-12-31T23:10:00" ("": none)
};

void Add_Junit_Case(Junit_Suite *suite, const Call_Record &record);
// A sim line at `number`: shown in the output of the next call.
void Add_Junit_Sim(Junit_Suite *suite, int number, const std::string &command);
// The run's --fail faults, shown as sim lines in the suite's next call.
void Add_Junit_Faults(Junit_Suite *suite, const std::vector<std::string> &faults);
// The suite of a run that stopped before any call: one failing case.
Junit_Suite Junit_Error_Suite(const std::string &error);
// The whole report as XML text.
std::string Junit_Xml(const Session_Info &session, const std::vector<Junit_Suite> &suites);
// Opens `path` for writing and leaves it empty: no older report stays in
// place, and a path that cannot be written is known before any call.
bool Clear_Junit(const std::string &path, std::string *error);
bool Write_Junit(const std::string &path, const Session_Info &session,
                 const std::vector<Junit_Suite> &suites, std::string *error);

} // namespace dut_host

#endif
