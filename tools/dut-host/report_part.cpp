#include "report_part.h"

#include <string.h>

namespace dut_host {
namespace {

// Failures whose call line has not come yet: one per call under way, so a
// few. Beyond this (a log that never writes its call lines) the oldest are
// counted without their call.
const size_t Pending_Limit = 64;

// The pending failures of call `seq` are now known to be in `call`.
void Settle_Pending(Session_Part *part, int seq, const std::string &call) {
    size_t kept = 0;
    Part_Failures &failed = *part->failed;
    for (size_t i = 0; i < failed.pending.size(); ++i) {
        Device_Failure &failure = failed.pending[i];
        if (failure.seq == seq)
            Add_Failure_Tally(&failed.tallies, failure.function, failure.status, call, 1);
        else
            failed.pending[kept++] = failure;
    }
    failed.pending.resize(kept);
    for (Device_Failure &failure : failed.listed)
        if (failure.seq == seq && failure.call.empty())
            failure.call = call;
}

} // namespace

void Add_Failure_Tally(std::vector<Failure_Tally> *tallies, const std::string &function, int status,
                       const std::string &call, long long count) {
    for (Failure_Tally &tally : *tallies)
        if (tally.status == status && tally.function == function && tally.call == call) {
            tally.count += count;
            return;
        }
    tallies->push_back(Failure_Tally{function, status, call, count});
}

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
        part->serial_utc_ms = Checked_Log_Time(time).utc_ms;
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
    Device_Failure failure{seq, std::string(), function, status, where, Checked_Log_Time(time)};
    if (part->failed == nullptr)
        part->failed.reset(new Part_Failures);
    Part_Failures &failed = *part->failed;
    if ((int)failed.listed.size() < Listed_Failures)
        failed.listed.push_back(failure);
    if (failed.pending.size() >= Pending_Limit) {
        Add_Failure_Tally(&failed.tallies, failed.pending.front().function,
                          failed.pending.front().status, "", 1);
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

void Release_Tally(File_Tally *tally) {
    std::pmr::unordered_map<std::string, Session_Part>(tally->pool.get()).swap(tally->parts);
    tally->last = nullptr;
    tally->pool->release();
}

} // namespace dut_host
