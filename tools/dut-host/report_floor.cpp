#include "report_floor.h"

#include <ctype.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace dut_host {
namespace {

std::string Lower(const std::string &text) {
    std::string lower = text;
    for (char &c : lower)
        c = (char)tolower((unsigned char)c);
    return lower;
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

} // namespace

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
