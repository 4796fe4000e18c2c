// dut-host report: what the trace logs of a floor's stations say about its
// units. Each file is read into its own tally of session parts (one part per
// session and file, report_part.h); the parts are then joined by session tag
// into sessions (report_join.h), and the sessions counted here into the
// floor's figures. Every record grows with the number of sessions, never
// with the lines read.
#ifndef DUT_HOST_REPORT_FLOOR_H
#define DUT_HOST_REPORT_FLOOR_H

#include <string>
#include <utility>
#include <vector>

#include "report_join.h"

namespace dut_host {

// The unit a session tested: its serial where logged, else the session.
std::string Unit_Of(const Report_Session &session);

struct Floor_Failure {
    std::string function;
    int status = 0;
    long long count = 0;
    long long units = 0;
    std::vector<std::pair<std::string, long long>> calls; // exported call, count; most first
};

struct Station_Floor {
    bool has_station = false;
    std::string station;
    long long sessions = 0;
    long long units = 0;
    long long units_failed = 0;
    long long unclosed = 0;
    std::vector<Floor_Failure> failures;
};

struct Floor {
    long long sessions = 0;
    long long units = 0;
    long long units_failed = 0;
    long long first_pass_units = 0; // units whose first session had no device failure
    long long unclosed = 0;
    long long unread_lines = 0;
    std::vector<Floor_Failure> failures; // most frequent first
    std::vector<Station_Floor> stations; // by name, the unnamed last
};

// The floor's counts over `sessions` (already narrowed to those asked for).
Floor Count_Floor(const std::vector<const Report_Session *> &sessions);

// Station names compare without regard to case.
bool Same_Station(const std::string &one, const std::string &other);

} // namespace dut_host

#endif
