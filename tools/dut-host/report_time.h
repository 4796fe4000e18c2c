// Times of the report: a log line's time (already checked by the log's
// reader) as an instant, and the time --since names.
#ifndef DUT_HOST_REPORT_TIME_H
#define DUT_HOST_REPORT_TIME_H

#include <stddef.h>

#include <string>

#include "report_floor.h"

namespace dut_host {

// "YYYY-MM-DDThh:mm:ss.mmm+hh:mm" as a Log_Time; false when it is not one.
bool Log_Time_Of(const char *text, size_t length, Log_Time *time);

// What --since takes: YYYY-MM-DD, optionally Thh:mm, :ss and .mmm after it,
// and optionally Z or +hh:mm / -hh:mm. Without an offset the time is read on
// each station's own clock.
struct Since_Time {
    long long ms = 0;
    bool has_offset = false; // ms is an instant (else the station's local time)
};
bool Read_Since(const std::string &text, Since_Time *since);
bool Began_Since(const Log_Time &start, const Since_Time &since);

} // namespace dut_host

#endif
