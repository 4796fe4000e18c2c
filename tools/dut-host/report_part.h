// dut-host report, one file read: each session's lines in the file make one
// part of the session, tallied as they are read. Nothing here keeps a line:
// a part grows with its device failures, never with the lines read.
#ifndef DUT_HOST_REPORT_PART_H
#define DUT_HOST_REPORT_PART_H

#include <stddef.h>

#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "report_time.h"

namespace dut_host {

// Where a line stands: its file (an index into the report's list of files)
// and its number from 1.
struct Log_Line_Place {
    int file = -1;
    long long line = 0;
};

// One device call that returned a status other than 1.
struct Device_Failure {
    int seq = 0;
    std::string call; // the exported call it was made in; empty before its call line
    std::string function;
    int status = 0;
    Log_Line_Place where;
    Log_Time time;
};

// Failures of one device function with one status in one exported call.
struct Failure_Tally {
    std::string function;
    int status = 0;
    std::string call;
    long long count = 0;
};
// `count` more failures of `function` with `status` in `call`.
void Add_Failure_Tally(std::vector<Failure_Tally> *tallies, const std::string &function, int status,
                       const std::string &call, long long count);

// A part's device failures: most sessions have none, and no room for them.
struct Part_Failures {
    std::vector<Device_Failure> listed; // the first Listed_Failures of the part
    std::vector<Failure_Tally> tallies;
    std::vector<Device_Failure> pending; // failures whose call line is still to come
};

// A session's lines in one file.
struct Session_Part {
    int file = -1;
    char first_time[Log_Time_Length]; // the times of its first and last lines, as written
    long long first_line = 0;
    char last_time[Log_Time_Length];
    long long last_line = 0;
    int format = 0; // from its header; 0 when the header is not in this file,
                    // negative for a format not known here
    bool has_station = false;
    std::string station;
    // The last serial logged (DUT_Set_Serial_Number), and its line.
    bool has_serial = false;
    std::string serial;
    long long serial_utc_ms = 0;
    long long calls = 0;         // call lines read
    long long false_results = 0; // of them with a false result
    long long unread_lines = 0;  // its lines that could not be read
    // The last end line read (DUT_Close's tally), or DUT_Close's call line
    // in a log written before the end line existed.
    bool has_end = false;
    bool closed_by_call = false;
    char end_time[Log_Time_Length]; // the end line's, else DUT_Close's call line's
    long long end_calls = 0, end_false = 0, end_failed = 0, end_unshown = 0;
    long long failure_count = 0;
    std::unique_ptr<Part_Failures> failed; // from its first failure on
    int first_call_seq = 0;                // this part's first call line
    std::string first_call;
};

const int Listed_Failures = 16;

// One file read: its session parts by tag. The parts are kept in big
// blocks of the tally's own, handed back whole when the tally is released,
// so that the sessions joined from them take their place.
struct File_Tally {
    std::unique_ptr<std::pmr::monotonic_buffer_resource> pool{
        new std::pmr::monotonic_buffer_resource(1 << 20)};
    std::pmr::unordered_map<std::string, Session_Part> parts{pool.get()}; // after its pool
    Session_Part *last = nullptr; // the part of the line before (most lines follow their own)
    std::string last_tag;
    long long unread_lines = 0;
};

// The part of the session `tag` in this file, begun at the line when new;
// `time` is the line's (Log_Time_Length bytes, already checked).
Session_Part *Part_Of(File_Tally *tally, const char *tag, size_t tag_length, int file,
                      long long line, const char *time);

// What the report takes from a line of a session (the part being `part`).
void Take_Format(Session_Part *part, int version);
void Take_Station(Session_Part *part, const std::string &station);
// A call line; `serial` is the text DUT_Set_Serial_Number was given, when
// the log shows it (null otherwise).
void Take_Call(Session_Part *part, int seq, const char *name, size_t name_length, bool result,
               const std::string *serial, const char *time);
void Take_Device(Session_Part *part, int seq, const std::string &function, int status,
                 const Log_Line_Place &where, const char *time);
void Take_End(Session_Part *part, const char *time, long long calls, long long false_results,
              long long failed, long long unshown);
// A line of the session that could not be read.
void Take_Unread(Session_Part *part);

// The tally's parts destroyed, and its blocks handed back.
void Release_Tally(File_Tally *tally);

} // namespace dut_host

#endif
