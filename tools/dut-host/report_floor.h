// dut-host report: what the trace logs of a floor's stations say about its
// units. Each file is read into its own tally of session parts (one part per
// session and file); the parts are then joined by session tag into sessions,
// and the sessions into the floor's counts. Nothing here keeps a line: every
// record grows with the number of sessions, never with the lines read.
#ifndef DUT_HOST_REPORT_FLOOR_H
#define DUT_HOST_REPORT_FLOOR_H

#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

namespace dut_host {

// A line's time: as written (local, with its UTC offset), and as an instant
// for ordering lines of stations in different time zones.
struct Log_Time {
    long long utc_ms = 0;   // milliseconds since 1970-01-01T00:00Z
    int offset_minutes = 0; // the station's clock ahead of UTC
};
// The time as the log wrote it: "2026-12-25T10:15:01.902+01:00".
std::string Time_Text(const Log_Time &time);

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

// A part's device failures: most sessions have none, and no room for them.
struct Part_Failures {
    std::vector<Device_Failure> listed; // the first Listed_Failures of the part
    std::vector<Failure_Tally> tallies;
    std::vector<Device_Failure> pending; // failures whose call line is still to come
};

// A session's lines in one file.
struct Session_Part {
    int file = -1;
    char first_time[29]; // the times of its first and last lines, as written
    long long first_line = 0;
    char last_time[29];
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
    char end_time[29]; // the end line's, else DUT_Close's call line's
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
const size_t Log_Time_Length = 29;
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
