#include "report_floor.h"

#include "report_time.h"
#include "trace_read.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_set>

namespace dut_host {
namespace {

// Failures whose call line has not come yet: one per call under way, so a
// few. Beyond this (a log that never writes its call lines) the oldest are
// counted without their call.
const size_t Pending_Limit = 64;

void Tally(std::vector<Failure_Tally> *tallies, const std::string &function, int status,
           const std::string &call, long long count) {
    for (Failure_Tally &tally : *tallies)
        if (tally.status == status && tally.function == function && tally.call == call) {
            tally.count += count;
            return;
        }
    tallies->push_back(Failure_Tally{function, status, call, count});
}

// The pending failures of call `seq` are now known to be in `call`.
void Settle_Pending(Session_Part *part, int seq, const std::string &call) {
    size_t kept = 0;
    Part_Failures &failed = *part->failed;
    for (size_t i = 0; i < failed.pending.size(); ++i) {
        Device_Failure &failure = failed.pending[i];
        if (failure.seq == seq)
            Tally(&failed.tallies, failure.function, failure.status, call, 1);
        else
            failed.pending[kept++] = failure;
    }
    failed.pending.resize(kept);
    for (Device_Failure &failure : failed.listed)
        if (failure.seq == seq && failure.call.empty())
            failure.call = call;
}

std::string Lower(const std::string &text) {
    std::string lower = text;
    for (char &c : lower)
        c = (char)tolower((unsigned char)c);
    return lower;
}

// Parts of one session in the order they were written: a file's part
// begins after the older file's part (its first line no earlier, its calls
// numbered on).
Log_Time Time_Of(const char *text) {
    Log_Time time;
    Log_Time_Of(text, Log_Time_Length, &time);
    return time;
}

bool Written_Before(const Session_Part *one, const Session_Part *other) {
    return std::make_tuple(Time_Of(one->first_time).utc_ms, Time_Of(one->last_time).utc_ms,
                           one->first_call_seq, one->file) <
           std::make_tuple(Time_Of(other->first_time).utc_ms, Time_Of(other->last_time).utc_ms,
                           other->first_call_seq, other->file);
}

Report_Session Join(const std::string &tag, std::vector<Session_Part *> &parts) {
    std::sort(parts.begin(), parts.end(), Written_Before);
    Report_Session session;
    session.tag = tag;
    session.start = Time_Of(parts.front()->first_time);
    const Session_Part *serial_part = nullptr;
    const Session_Part *end_part = nullptr;
    const Session_Part *close_part = nullptr;
    long long calls = 0, false_results = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        Session_Part *part = parts[i];
        if (session.format == 0)
            session.format = part->format;
        if (!session.has_station && part->has_station) {
            session.has_station = true;
            session.station = part->station;
        }
        if (part->has_serial &&
            (serial_part == nullptr || part->serial_utc_ms >= serial_part->serial_utc_ms))
            serial_part = part;
        if (part->has_end)
            end_part = part;
        if (part->closed_by_call)
            close_part = part;
        calls += part->calls;
        false_results += part->false_results;
        session.failure_count += part->failure_count;
        session.unread_lines += part->unread_lines;
        if (std::find(session.files.begin(), session.files.end(), part->file) ==
            session.files.end())
            session.files.push_back(part->file);
        // A call that went on in the next file: its call line is the first
        // there.
        const Session_Part *next = i + 1 < parts.size() ? parts[i + 1] : nullptr;
        if (part->failed == nullptr)
            continue;
        Part_Failures &failed = *part->failed;
        for (const Device_Failure &failure : failed.pending) {
            std::string call = next != nullptr && next->first_call_seq == failure.seq
                                   ? next->first_call
                                   : std::string();
            Tally(&failed.tallies, failure.function, failure.status, call, 1);
            for (Device_Failure &listed : failed.listed)
                if (listed.seq == failure.seq && listed.call.empty())
                    listed.call = call;
        }
        for (const Failure_Tally &tally : failed.tallies)
            Tally(&session.tallies, tally.function, tally.status, tally.call, tally.count);
        for (const Device_Failure &failure : failed.listed)
            if ((int)session.failures.size() < Listed_Failures)
                session.failures.push_back(failure);
    }
    if (serial_part != nullptr) {
        session.has_serial = true;
        session.serial = serial_part->serial;
    }
    // DUT_Close's own tally counts every call of the session, in files
    // given or not; without it, the lines read are all there is.
    session.calls = end_part != nullptr ? end_part->end_calls : calls;
    session.false_results = end_part != nullptr ? end_part->end_false : false_results;
    if (end_part != nullptr) {
        session.failure_count = std::max(session.failure_count, end_part->end_failed);
        session.unshown = end_part->end_unshown;
    }
    session.closed = end_part != nullptr || close_part != nullptr;
    if (end_part != nullptr)
        session.end = Time_Of(end_part->end_time);
    else if (close_part != nullptr)
        session.end = Time_Of(close_part->end_time);
    session.last_time = Time_Of(parts.back()->last_time);
    session.last_place = Log_Line_Place{parts.back()->file, parts.back()->last_line};
    return session;
}

struct Unit_Record {
    long long first_start;
    bool first_failed;
    bool failed;
};

struct Failure_Record {
    long long count = 0;
    std::unordered_set<std::string> units;
    std::map<std::string, long long> calls;
};

using Failure_Key = std::pair<std::string, int>;

std::vector<Floor_Failure> Failure_List(const std::map<Failure_Key, Failure_Record> &records) {
    std::vector<Floor_Failure> list;
    for (const auto &entry : records) {
        Floor_Failure failure;
        failure.function = entry.first.first;
        failure.status = entry.first.second;
        failure.count = entry.second.count;
        failure.units = (long long)entry.second.units.size();
        for (const auto &call : entry.second.calls)
            failure.calls.push_back(call);
        std::stable_sort(
            failure.calls.begin(), failure.calls.end(),
            [](const auto &one, const auto &other) { return one.second > other.second; });
        list.push_back(failure);
    }
    // Most frequent first; as frequent, by function and status (the map's order).
    std::stable_sort(list.begin(), list.end(),
                     [](const Floor_Failure &one, const Floor_Failure &other) {
                         return one.count > other.count;
                     });
    return list;
}

void Add_Failures(const Report_Session &session, const std::string &unit,
                  std::map<Failure_Key, Failure_Record> *records) {
    for (const Failure_Tally &tally : session.tallies) {
        Failure_Record &record = (*records)[Failure_Key(tally.function, tally.status)];
        record.count += tally.count;
        record.units.insert(unit);
        record.calls[tally.call] += tally.count;
    }
}

// The tally's parts destroyed, and its blocks handed back.
void Release_Tally(File_Tally *tally) {
    std::pmr::unordered_map<std::string, Session_Part>(tally->pool.get()).swap(tally->parts);
    tally->last = nullptr;
    tally->pool->release();
}

// Sessions begun in the same millisecond: by their tags' numbers (the
// process's first DUT_Open, the process, its DUT_Opens), not their spelling.
bool Began_Before(const Report_Session *one, const Report_Session *other) {
    if (one->start.utc_ms != other->start.utc_ms)
        return one->start.utc_ms < other->start.utc_ms;
    tracelog::Trace_Tag first, second;
    if (!tracelog::Read_Trace_Tag(one->tag.data(), one->tag.size(), &first) ||
        !tracelog::Read_Trace_Tag(other->tag.data(), other->tag.size(), &second))
        return one->tag < other->tag;
    return std::make_tuple(first.start, first.pid, first.opens) <
           std::make_tuple(second.start, second.pid, second.opens);
}

} // namespace

Session_Part *Part_Of(File_Tally *tally, const char *tag, size_t tag_length, int file,
                      long long line, const char *time) {
    Session_Part *part = tally->last;
    if (part == nullptr || tally->last_tag.size() != tag_length ||
        memcmp(tally->last_tag.data(), tag, tag_length) != 0) {
        tally->last_tag.assign(tag, tag_length);
        auto found = tally->parts.find(tally->last_tag);
        if (found == tally->parts.end()) {
            found = tally->parts.emplace(tally->last_tag, Session_Part{}).first;
            found->second.file = file;
            memcpy(found->second.first_time, time, Log_Time_Length);
            found->second.first_line = line;
        }
        part = tally->last = &found->second;
    }
    memcpy(part->last_time, time, Log_Time_Length);
    part->last_line = line;
    return part;
}

void Take_Format(Session_Part *part, int version) {
    part->format = version;
}

void Take_Station(Session_Part *part, const std::string &station) {
    part->has_station = true;
    part->station = station;
}

void Take_Call(Session_Part *part, int seq, const char *name, size_t name_length, bool result,
               const std::string *serial, const char *time) {
    ++part->calls;
    if (!result)
        ++part->false_results;
    if (part->first_call_seq == 0) {
        part->first_call_seq = seq;
        part->first_call.assign(name, name_length);
    }
    if (serial != nullptr) {
        part->has_serial = true;
        part->serial = *serial;
        part->serial_utc_ms = Time_Of(time).utc_ms;
    }
    if (name_length == 9 && memcmp(name, "DUT_Close", 9) == 0) {
        part->closed_by_call = true;
        if (!part->has_end)
            memcpy(part->end_time, time, Log_Time_Length);
    }
    if (part->failed != nullptr && !part->failed->pending.empty())
        Settle_Pending(part, seq, std::string(name, name_length));
}

void Take_Device(Session_Part *part, int seq, const std::string &function, int status,
                 const Log_Line_Place &where, const char *time) {
    if (status == 1)
        return;
    ++part->failure_count;
    Device_Failure failure{seq, std::string(), function, status, where, Time_Of(time)};
    if (part->failed == nullptr)
        part->failed.reset(new Part_Failures);
    Part_Failures &failed = *part->failed;
    if ((int)failed.listed.size() < Listed_Failures)
        failed.listed.push_back(failure);
    if (failed.pending.size() >= Pending_Limit) {
        Tally(&failed.tallies, failed.pending.front().function, failed.pending.front().status, "",
              1);
        failed.pending.erase(failed.pending.begin());
    }
    failed.pending.push_back(failure);
}

void Take_End(Session_Part *part, const char *time, long long calls, long long false_results,
              long long failed, long long unshown) {
    part->has_end = true;
    memcpy(part->end_time, time, Log_Time_Length);
    part->end_calls = calls;
    part->end_false = false_results;
    part->end_failed = failed;
    part->end_unshown = unshown;
}

void Take_Unread(Session_Part *part) {
    ++part->unread_lines;
}

Joined_Sessions Join_Sessions(std::vector<File_Tally> *files) {
    // Every part by its tag: a session's parts side by side.
    struct Tagged {
        const std::string *tag;
        size_t file;
        Session_Part *part;
    };
    std::vector<Tagged> tagged;
    for (size_t file = 0; file < files->size(); ++file) {
        (*files)[file].last = nullptr;
        for (auto &entry : (*files)[file].parts)
            tagged.push_back(Tagged{&entry.first, file, &entry.second});
    }
    std::sort(tagged.begin(), tagged.end(),
              [](const Tagged &one, const Tagged &other) { return *one.tag < *other.tag; });
    // Each session's parts, by the last file they are in: once the sessions
    // of a file are joined, its tally is released.
    struct Run {
        size_t begin, end;
        size_t last_file;
    };
    std::vector<Run> runs;
    for (size_t at = 0; at < tagged.size();) {
        Run run{at, at, 0};
        while (run.end < tagged.size() && *tagged[run.end].tag == *tagged[at].tag) {
            run.last_file = std::max(run.last_file, tagged[run.end].file);
            ++run.end;
        }
        runs.push_back(run);
        at = run.end;
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run &one, const Run &other) {
        return one.last_file < other.last_file;
    });
    // A file's tally goes once the last session with a part in it is joined.
    std::vector<size_t> needed_until(files->size(), 0);
    for (const Run &run : runs)
        for (size_t i = run.begin; i < run.end; ++i)
            needed_until[tagged[i].file] = std::max(needed_until[tagged[i].file], run.last_file);
    std::vector<bool> released(files->size(), false);
    auto release_before = [&](size_t last_file) {
        for (size_t file = 0; file < files->size(); ++file)
            if (!released[file] && needed_until[file] < last_file) {
                Release_Tally(&(*files)[file]);
                released[file] = true;
            }
    };
    Joined_Sessions joined;
    std::vector<Session_Part *> parts;
    size_t releasing_at = 0;
    for (const Run &run : runs) {
        if (run.last_file != releasing_at) {
            release_before(run.last_file);
            releasing_at = run.last_file;
        }
        // A session of a log format not known here: none of its lines was
        // read (each is counted as a line that could not be).
        parts.clear();
        for (size_t i = run.begin; i < run.end; ++i)
            if (tagged[i].part->format >= 0)
                parts.push_back(tagged[i].part);
        if (!parts.empty())
            joined.sessions.push_back(Join(*tagged[run.begin].tag, parts));
    }
    release_before(files->size());
    for (const Report_Session &session : joined.sessions)
        joined.in_order.push_back(&session);
    std::stable_sort(joined.in_order.begin(), joined.in_order.end(), Began_Before);
    return joined;
}

std::string Unit_Of(const Report_Session &session) {
    return session.has_serial ? "serial " + session.serial : "session " + session.tag;
}

bool Same_Station(const std::string &one, const std::string &other) {
    return Lower(one) == Lower(other);
}

Floor Count_Floor(const std::vector<const Report_Session *> &sessions) {
    Floor floor;
    std::unordered_map<std::string, Unit_Record> units;
    std::map<Failure_Key, Failure_Record> failures;
    struct Station_Record {
        Station_Floor floor;
        std::unordered_set<const Unit_Record *> units, units_failed;
        std::map<Failure_Key, Failure_Record> failures;
    };
    std::map<std::pair<int, std::string>, Station_Record> stations; // unnamed last
    // A station's record by its name as written: each spelling looked up once.
    std::unordered_map<std::string, Station_Record *> spelled;
    Station_Record *unnamed = nullptr;
    std::string unit;
    for (const Report_Session *session : sessions) {
        ++floor.sessions;
        bool failed = session->failure_count > 0;
        if (!session->closed)
            ++floor.unclosed;
        floor.unread_lines += session->unread_lines;
        unit = Unit_Of(*session);
        auto found = units.find(unit);
        if (found == units.end())
            found = units.emplace(unit, Unit_Record{session->start.utc_ms, failed, failed}).first;
        else {
            // Sessions come in the order they began: a later one is a retest.
            found->second.failed = found->second.failed || failed;
        }
        const Unit_Record *record = &found->second;
        if (!session->tallies.empty())
            Add_Failures(*session, unit, &failures);
        Station_Record *&station = session->has_station ? spelled[session->station] : unnamed;
        if (station == nullptr) {
            station =
                &stations[std::make_pair(session->has_station ? 0 : 1, Lower(session->station))];
            if (station->floor.sessions == 0) {
                station->floor.has_station = session->has_station;
                station->floor.station = session->station;
            }
        }
        ++station->floor.sessions;
        if (!session->closed)
            ++station->floor.unclosed;
        station->units.insert(record);
        if (failed)
            station->units_failed.insert(record);
        if (!session->tallies.empty())
            Add_Failures(*session, unit, &station->failures);
    }
    floor.units = (long long)units.size();
    for (const auto &entry : units) {
        if (entry.second.failed)
            ++floor.units_failed;
        if (!entry.second.first_failed)
            ++floor.first_pass_units;
    }
    floor.failures = Failure_List(failures);
    for (auto &entry : stations) {
        Station_Floor station = entry.second.floor;
        station.units = (long long)entry.second.units.size();
        station.units_failed = (long long)entry.second.units_failed.size();
        station.failures = Failure_List(entry.second.failures);
        floor.stations.push_back(station);
    }
    return floor;
}

} // namespace dut_host
