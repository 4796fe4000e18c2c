// The report as JSON lines, through nlohmann/json. The field names are the
// interface a factory's pipeline reads: fields may be added, never renamed.
#include "report_output.h"
#include "report_time.h"
#include "report_workers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace dut_host {
namespace {

using json = nlohmann::ordered_json; // keys in the order written

const int Record_Format = 1;

json Station_Value(bool has_station, const std::string &station) {
    return has_station ? json(station) : json(nullptr);
}

json Failures_Value(const std::vector<Floor_Failure> &failures) {
    json list = json::array();
    for (const Floor_Failure &failure : failures) {
        json calls = json::array();
        for (const auto &call : failure.calls)
            calls.push_back({{"call", call.first.empty() ? json(nullptr) : json(call.first)},
                             {"count", call.second}});
        list.push_back({{"function", failure.function},
                        {"status", failure.status},
                        {"count", failure.count},
                        {"units", failure.units},
                        {"calls", calls}});
    }
    return list;
}

json Session_Record(const Report_View &view, const Report_Session &session) {
    json failures = json::array();
    for (const Device_Failure &failure : session.failures)
        failures.push_back({{"call", failure.call.empty() ? json(nullptr) : json(failure.call)},
                            {"function", failure.function},
                            {"status", failure.status},
                            {"where", Where_Text(view, failure.where)}});
    json files = json::array();
    for (int file : session.files)
        files.push_back((*view.files)[(size_t)file]);
    return {{"kind", "session"},
            {"format", Record_Format},
            {"tag", session.tag},
            {"station", Station_Value(session.has_station, session.station)},
            {"serial", session.has_serial ? json(session.serial) : json(nullptr)},
            {"start", Time_Text(session.start)},
            {"end", session.closed ? json(Time_Text(session.end)) : json(nullptr)},
            {"closed", session.closed},
            {"calls", session.calls},
            {"false_results", session.false_results},
            {"device_failures", failures},
            {"device_failures_count", session.failure_count},
            {"files", files},
            {"log_format", session.format == 0 ? json(nullptr) : json(session.format)},
            {"unread_lines", session.unread_lines}};
}

json Floor_Record(const Floor &floor) {
    json stations = json::array();
    for (const Station_Floor &station : floor.stations)
        stations.push_back({{"station", Station_Value(station.has_station, station.station)},
                            {"sessions", station.sessions},
                            {"units_failed", station.units_failed},
                            {"units", station.units},
                            {"unclosed", station.unclosed},
                            {"failures", Failures_Value(station.failures)}});
    return {{"kind", "floor"},
            {"format", Record_Format},
            {"sessions", floor.sessions},
            {"units", floor.units},
            {"units_failed", floor.units_failed},
            {"first_pass_yield", floor.units == 0
                                     ? json(nullptr)
                                     : json((double)floor.first_pass_units / (double)floor.units)},
            {"unclosed", floor.unclosed},
            {"failures", Failures_Value(floor.failures)},
            {"stations", stations},
            {"unread_lines", floor.unread_lines}};
}

} // namespace

void Write_Report_Json(const Report_View &view, FILE *out) {
    // The session records are made side by side, a batch at a time, and
    // written in their order.
    const size_t Batch = 8192;
    unsigned workers = std::min(8u, Report_Cores());
    std::vector<std::string> texts(workers);
    for (size_t begin = 0; begin < view.sessions.size(); begin += Batch) {
        size_t end = std::min(view.sessions.size(), begin + Batch);
        size_t share = (end - begin + workers - 1) / workers;
        auto make = [&](unsigned worker) {
            std::string &text = texts[worker];
            text.clear();
            size_t first = begin + worker * share, last = std::min(end, first + share);
            for (size_t i = first; i < last; ++i) {
                // Texts from a log may hold any byte: replaced, never refused.
                text += Session_Record(view, *view.sessions[i])
                            .dump(-1, ' ', false, json::error_handler_t::replace);
                text += '\n';
            }
        };
        Side_By_Side(workers, make);
        for (const std::string &text : texts)
            fwrite(text.data(), 1, text.size(), out);
    }
    std::string line =
        Floor_Record(view.floor).dump(-1, ' ', false, json::error_handler_t::replace);
    fprintf(out, "%s\n", line.c_str());
}

} // namespace dut_host
