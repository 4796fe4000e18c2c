#include "report_join.h"

#include "trace_read.h"

#include <algorithm>
#include <tuple>

namespace dut_host {
namespace {

// Parts of one session in the order they were written: a file's part
// begins after the older file's part (its first line no earlier, its calls
// numbered on).
bool Written_Before(const Session_Part *one, const Session_Part *other) {
    return std::make_tuple(Checked_Log_Time(one->first_time).utc_ms,
                           Checked_Log_Time(one->last_time).utc_ms, one->first_call_seq,
                           one->file) < std::make_tuple(Checked_Log_Time(other->first_time).utc_ms,
                                                        Checked_Log_Time(other->last_time).utc_ms,
                                                        other->first_call_seq, other->file);
}

Report_Session Join(const std::string &tag, std::vector<Session_Part *> &parts) {
    std::sort(parts.begin(), parts.end(), Written_Before);
    Report_Session session;
    session.tag = tag;
    session.start = Checked_Log_Time(parts.front()->first_time);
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
            Add_Failure_Tally(&failed.tallies, failure.function, failure.status, call, 1);
            for (Device_Failure &listed : failed.listed)
                if (listed.seq == failure.seq && listed.call.empty())
                    listed.call = call;
        }
        for (const Failure_Tally &tally : failed.tallies)
            Add_Failure_Tally(&session.tallies, tally.function, tally.status, tally.call,
                              tally.count);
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
        session.end = Checked_Log_Time(end_part->end_time);
    else if (close_part != nullptr)
        session.end = Checked_Log_Time(close_part->end_time);
    session.last_time = Checked_Log_Time(parts.back()->last_time);
    session.last_place = Log_Line_Place{parts.back()->file, parts.back()->last_line};
    return session;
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

} // namespace dut_host
