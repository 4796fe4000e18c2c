// Times of the report: a log line's time (already checked by the log's
// reader) as an instant, and the time --since names.
#ifndef DUT_HOST_REPORT_TIME_H
#define DUT_HOST_REPORT_TIME_H

#include <stddef.h>

#include <string>

namespace dut_host {

// A line's time: as written (local, with its UTC offset), and as an instant
// for ordering lines of stations in different time zones.
struct Log_Time {
    long long utc_ms = 0;   // milliseconds since 1970-01-01T00:00Z
    int offset_minutes = 0; // the station's clock ahead of UTC
};
// The time as the log wrote it: "2026-12-25T10:15:01.902+01:00".
std::string Time_Text(const Log_Time &time);

// "YYYY-MM-DDThh:mm:ss.mmm+hh:mm" as a Log_Time; false when it is not one.
bool Log_Time_Of(const char *text, size_t length, Log_Time *time);
// A line's time the log's reader has already checked (Log_Time_Length bytes).
const size_t Log_Time_Length = 29;
Log_Time Checked_Log_Time(const char *text);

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
