// dut-host report: the parts of each session, read from several files (a
// session's lines may stand in a log and its numbered older files), joined
// by tag into sessions, in the order they were written.
#ifndef DUT_HOST_REPORT_JOIN_H
#define DUT_HOST_REPORT_JOIN_H

#include <deque>
#include <string>
#include <vector>

#include "report_part.h"
#include "report_time.h"

namespace dut_host {

// A session, its parts joined in the order they were written.
struct Report_Session {
    std::string tag;
    int format = 0;
    bool has_station = false;
    std::string station;
    bool has_serial = false;
    std::string serial;
    Log_Time start;
    bool closed = false;
    Log_Time end; // when closed
    Log_Time last_time;
    long long calls = 0;
    long long false_results = 0;
    long long failure_count = 0;
    long long unshown = 0; // from its end line
    long long unread_lines = 0;
    std::vector<Device_Failure> failures; // the first Listed_Failures
    std::vector<Failure_Tally> tallies;
    std::vector<int> files; // where its lines are, in the order written
    Log_Line_Place last_place;
};

// The sessions of all files, and the same in the order they began. The
// files' tallies are released as their parts are joined.
struct Joined_Sessions {
    std::deque<Report_Session> sessions;
    std::vector<const Report_Session *> in_order;
};
Joined_Sessions Join_Sessions(std::vector<File_Tally> *files);

} // namespace dut_host

#endif
