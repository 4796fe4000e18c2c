// dut-host report --json read back with a JSON parser, as a few plain lines
// a test script compares with what its plans injected:
//   floor sessions 10 units 8 units_failed 4 first_pass_yield 0.5 unclosed 2 unread_lines 1
//   failure wlmTxPacketStart 0 count 3 units 3 calls DUT_Start_Tx:3
//   station LINE-A sessions 3 units_failed 2
//   session SERIAL|- STATION|- closed|unclosed FAILURES FIRST-CALL:FUNCTION=STATUS|- FILE...
// Every record must be one JSON object with the fields of its kind; exit 1
// (with the reason on standard error) when one is not.
#include <stdio.h>

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

std::string Text_Or_Dash(const json &value) {
    return value.is_null() ? "-" : value.get<std::string>();
}

bool Has_All(const json &record, std::initializer_list<const char *> keys) {
    for (const char *key : keys)
        if (!record.contains(key)) {
            fprintf(stderr, "report_json_view: a %s record without %s\n",
                    record.value("kind", "?").c_str(), key);
            return false;
        }
    return true;
}

} // namespace

int main() {
    std::string text;
    int floors = 0;
    while (std::getline(std::cin, text)) {
        json record = json::parse(text, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            fprintf(stderr, "report_json_view: not a JSON object: %s\n", text.c_str());
            return 1;
        }
        if (record.value("format", 0) != 1) {
            fprintf(stderr, "report_json_view: a record not of format 1: %s\n", text.c_str());
            return 1;
        }
        std::string kind = record.value("kind", "");
        if (kind == "session") {
            if (!Has_All(record,
                         {"tag", "station", "serial", "start", "end", "closed", "calls",
                          "false_results", "device_failures", "device_failures_count", "files"}))
                return 1;
            if (record["closed"].get<bool>() == record["end"].is_null()) {
                fprintf(stderr, "report_json_view: closed and end disagree: %s\n", text.c_str());
                return 1;
            }
            std::string first = "-";
            if (!record["device_failures"].empty()) {
                const json &failure = record["device_failures"][0];
                first = Text_Or_Dash(failure["call"]) + ":" +
                        failure["function"].get<std::string>() + "=" +
                        std::to_string(failure["status"].get<int>());
            }
            printf("session %s %s %s %lld %s", Text_Or_Dash(record["serial"]).c_str(),
                   Text_Or_Dash(record["station"]).c_str(),
                   record["closed"].get<bool>() ? "closed" : "unclosed",
                   record["device_failures_count"].get<long long>(), first.c_str());
            for (const json &file : record["files"])
                printf(" %s", file.get<std::string>().c_str());
            printf("\n");
        } else if (kind == "floor") {
            ++floors;
            if (!Has_All(record, {"sessions", "units", "units_failed", "first_pass_yield",
                                  "unclosed", "failures", "stations", "unread_lines"}))
                return 1;
            printf("floor sessions %lld units %lld units_failed %lld first_pass_yield %s unclosed "
                   "%lld unread_lines %lld\n",
                   record["sessions"].get<long long>(), record["units"].get<long long>(),
                   record["units_failed"].get<long long>(),
                   record["first_pass_yield"].is_null()
                       ? "null"
                       : std::to_string(record["first_pass_yield"].get<double>()).c_str(),
                   record["unclosed"].get<long long>(), record["unread_lines"].get<long long>());
            for (const json &failure : record["failures"]) {
                printf("failure %s %d count %lld units %lld calls",
                       failure["function"].get<std::string>().c_str(), failure["status"].get<int>(),
                       failure["count"].get<long long>(), failure["units"].get<long long>());
                for (const json &call : failure.value("calls", json::array()))
                    printf(" %s:%lld", Text_Or_Dash(call["call"]).c_str(),
                           call["count"].get<long long>());
                printf("\n");
            }
            for (const json &station : record["stations"])
                printf("station %s sessions %lld units_failed %lld\n",
                       Text_Or_Dash(station["station"]).c_str(),
                       station["sessions"].get<long long>(),
                       station["units_failed"].get<long long>());
        } else {
            fprintf(stderr, "report_json_view: a record of kind '%s'\n", kind.c_str());
            return 1;
        }
    }
    if (floors != 1) {
        fprintf(stderr, "report_json_view: %d floor records, expected one, last\n", floors);
        return 1;
    }
    return 0;
}
