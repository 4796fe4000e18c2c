// The JUnit XML report of a run (dut-host --junit FILE), as CI systems read
// it: one testsuite per plan, one testcase per call line, named by plan,
// line and call; a failure element for each call whose expectations did
// not all hold; times in seconds; the boxes and device calls in system-out.
#ifndef DUT_HOST_RESULTS_JUNIT_H
#define DUT_HOST_RESULTS_JUNIT_H

#include <string>
#include <vector>

#include "call_record.h"

namespace dut_host {

struct Junit_Case {
    std::string name; // "transmit.plan:8 DUT_Set_Channel(6)"
    double seconds;
    std::string failure; // empty when every expectation held
    std::string output;  // the call's line, its boxes and device calls
};

struct Junit_Suite {
    std::string name; // the plan
    std::vector<Junit_Case> cases;
};

void Add_Junit_Case(Junit_Suite *suite, const Call_Record &record);
// The whole report as XML text.
std::string Junit_Xml(const std::vector<Junit_Suite> &suites);
bool Write_Junit(const std::string &path, const std::vector<Junit_Suite> &suites,
                 std::string *error);

} // namespace dut_host

#endif
