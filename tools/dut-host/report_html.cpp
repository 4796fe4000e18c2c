// The report as one HTML page that needs nothing else: its style, its
// charts (SVG) and its one small script are all in the file, and it fetches
// nothing. A click on a bar of the failures chart shows only the sessions
// that had that failure.
#include "report_output.h"
#include "report_time.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <map>

namespace dut_host {
namespace {

std::string Escaped(const std::string &text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // Control bytes have no place in a page; bytes above ASCII are
            // shown as the replacement character (the log's texts are bytes).
            if (c < 0x20)
                out += ' ';
            else if (c >= 0x80)
                out += "&#xFFFD;";
            else
                out += (char)c;
        }
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Failure_Name(const std::string &function, int status) {
    return function + "=" + std::to_string(status);
}

const char Style[] = R"(
body { font: 14px/1.4 system-ui, sans-serif; margin: 24px; color: #1d1d1f; background: #fff; }
h1 { font-size: 20px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 28px 0 8px; }
.floor { display: flex; gap: 12px; flex-wrap: wrap; margin: 12px 0; }
.floor div { border: 1px solid #d0d0d7; border-radius: 6px; padding: 8px 14px; min-width: 110px; }
.floor b { display: block; font-size: 22px; }
.floor .bad b { color: #c0362c; }
table { border-collapse: collapse; }
th, td { text-align: left; padding: 4px 10px; border-bottom: 1px solid #e4e4ea; vertical-align: top; }
th { background: #f4f4f7; }
td.n { text-align: right; }
td.t { white-space: nowrap; }
code { font: 12px ui-monospace, monospace; }
svg text { font: 12px system-ui, sans-serif; fill: #1d1d1f; }
.bar rect { fill: #c0362c; cursor: pointer; }
.bar.chosen rect { fill: #7a1f18; }
.session.ok { fill: #3c8d4f; }
.session.failed { fill: #c0362c; }
.session.unclosed { fill: #e0a100; }
.axis { stroke: #b0b0b8; }
.legend span { display: inline-block; width: 10px; height: 10px; margin: 0 4px 0 12px; }
tr.hidden { display: none; }
)";

const char Script[] = R"(
(function () {
  var chosen = null;
  function show(name) {
    chosen = chosen === name ? null : name;
    document.querySelectorAll('.bar').forEach(function (bar) {
      bar.classList.toggle('chosen', bar.dataset.failure === chosen);
    });
    document.querySelectorAll('#failing tbody tr').forEach(function (row) {
      var names = row.dataset.failures.split(' ');
      row.classList.toggle('hidden', chosen !== null && names.indexOf(chosen) < 0);
    });
    document.getElementById('chosen').textContent =
      chosen === null ? '' : '(only those with ' + chosen.replace('=', ' = ') + '; click the bar again for all)';
  }
  document.querySelectorAll('.bar').forEach(function (bar) {
    bar.addEventListener('click', function () { show(bar.dataset.failure); });
  });
  document.documentElement.dataset.ready = 'yes';
})();
)";

void Summary(const Floor &floor, std::string *page) {
    auto box = [&](const char *label, const std::string &value, bool bad) {
        *page += std::string("<div") + (bad ? " class=\"bad\"" : "") + "><b>" + value + "</b>" +
                 label + "</div>\n";
    };
    *page += "<section class=\"floor\" id=\"floor\">\n";
    box("sessions", std::to_string(floor.sessions), false);
    box("units", std::to_string(floor.units), false);
    box("units with a device failure", std::to_string(floor.units_failed), floor.units_failed > 0);
    box("first-pass yield",
        floor.units == 0
            ? "&ndash;"
            : Number(100.0 * (double)floor.first_pass_units / (double)floor.units) + "%",
        false);
    box("ended without DUT_Close", std::to_string(floor.unclosed), floor.unclosed > 0);
    box("lines not read", std::to_string(floor.unread_lines), floor.unread_lines > 0);
    *page += "</section>\n";
}

// One horizontal bar per device function and status, longest first.
void Failure_Chart(const Floor &floor, std::string *page) {
    *page += "<h2>Device failures by function and status <span id=\"chosen\"></span></h2>\n";
    if (floor.failures.empty()) {
        *page += "<p id=\"no-failures\">No device call failed.</p>\n";
        return;
    }
    const int label = 260, width = 420, row = 26;
    long long most = floor.failures.front().count;
    int height = row * (int)floor.failures.size() + 4;
    *page += "<svg id=\"failures\" width=\"" + std::to_string(label + width + 150) +
             "\" height=\"" + std::to_string(height) + "\" role=\"img\">\n";
    int y = 0;
    for (const Floor_Failure &failure : floor.failures) {
        double length = std::max(2.0, (double)width * (double)failure.count / (double)most);
        std::string name = Failure_Name(failure.function, failure.status);
        std::string calls;
        for (const auto &call : failure.calls)
            calls += (calls.empty() ? "" : ", ") + (call.first.empty() ? "?" : call.first);
        *page += "<g class=\"bar\" data-failure=\"" + Escaped(name) + "\" data-function=\"" +
                 Escaped(failure.function) + "\" data-status=\"" + std::to_string(failure.status) +
                 "\" data-count=\"" + std::to_string(failure.count) + "\">";
        *page += "<title>" + Escaped(failure.function) + " = " + std::to_string(failure.status) +
                 ": " + std::to_string(failure.count) + " failures, " +
                 std::to_string(failure.units) + " units, in " + Escaped(calls) + "</title>";
        *page += "<text x=\"" + std::to_string(label - 8) + "\" y=\"" + std::to_string(y + 17) +
                 "\" text-anchor=\"end\">" + Escaped(failure.function) + " = " +
                 std::to_string(failure.status) + "</text>";
        *page += "<rect x=\"" + std::to_string(label) + "\" y=\"" + std::to_string(y + 4) +
                 "\" width=\"" + Number(length) + "\" height=\"" + std::to_string(row - 8) +
                 "\"></rect>";
        *page += "<text class=\"count\" x=\"" + Number(label + length + 6) + "\" y=\"" +
                 std::to_string(y + 17) + "\">" + std::to_string(failure.count) + " (" +
                 std::to_string(failure.units) + (failure.units == 1 ? " unit" : " units") +
                 ")</text></g>\n";
        y += row;
    }
    *page += "</svg>\n";
}

// A row per station; each session a mark from its start to its end (or its
// last line), coloured by how it went.
void Timeline(const Report_View &view, std::string *page) {
    *page += "<h2>Sessions per station</h2>\n<p class=\"legend\"><span class=\"ok\" "
             "style=\"background:#3c8d4f\"></span>no device failure<span "
             "style=\"background:#c0362c\"></span>a device failure<span "
             "style=\"background:#e0a100\"></span>ended without DUT_Close</p>\n";
    if (view.sessions.empty()) {
        *page += "<p>No sessions.</p>\n";
        return;
    }
    long long first = view.sessions.front()->start.utc_ms, last = first;
    std::map<std::pair<int, std::string>, std::vector<const Report_Session *>> rows;
    for (const Report_Session *session : view.sessions) {
        first = std::min(first, session->start.utc_ms);
        last = std::max(last, (session->closed ? session->end : session->last_time).utc_ms);
        std::string key;
        for (char c : session->station)
            key += (char)tolower((unsigned char)c);
        rows[std::make_pair(session->has_station ? 0 : 1, key)].push_back(session);
    }
    const int label = 160, width = 760, row = 28;
    double span = (double)std::max(1LL, last - first);
    *page += "<svg id=\"timeline\" width=\"" + std::to_string(label + width + 20) + "\" height=\"" +
             std::to_string(row * (int)rows.size() + 24) + "\" role=\"img\">\n";
    int y = 0;
    for (const auto &entry : rows) {
        const Report_Session &named = *entry.second.front();
        *page += "<g class=\"station\" data-station=\"" +
                 Escaped(named.has_station ? named.station : "") + "\"><text x=\"0\" y=\"" +
                 std::to_string(y + 18) + "\">" +
                 Escaped(named.has_station ? named.station : "(no header)") + "</text>";
        *page += "<line class=\"axis\" x1=\"" + std::to_string(label) + "\" x2=\"" +
                 std::to_string(label + width) + "\" y1=\"" + std::to_string(y + 14) + "\" y2=\"" +
                 std::to_string(y + 14) + "\"></line>";
        for (const Report_Session *session : entry.second) {
            long long end = (session->closed ? session->end : session->last_time).utc_ms;
            double x = label + width * (double)(session->start.utc_ms - first) / span;
            double length = std::max(3.0, width * (double)(end - session->start.utc_ms) / span);
            const char *how = session->failure_count > 0 ? "failed"
                              : !session->closed         ? "unclosed"
                                                         : "ok";
            *page += "<rect class=\"session " + std::string(how) + "\" x=\"" + Number(x) +
                     "\" y=\"" + std::to_string(y + 5) + "\" width=\"" + Number(length) +
                     "\" height=\"18\"><title>" + Escaped(Time_Text(session->start)) + " " +
                     Escaped(session->has_serial ? session->serial : session->tag) +
                     (session->closed ? "" : " (ended without DUT_Close)") + "</title></rect>";
        }
        *page += "</g>\n";
        y += row;
    }
    *page += "<text x=\"" + std::to_string(label) + "\" y=\"" + std::to_string(y + 14) + "\">" +
             Escaped(Time_Text(view.sessions.front()->start)) + "</text>";
    *page += "<text x=\"" + std::to_string(label + width) + "\" y=\"" + std::to_string(y + 14) +
             "\" text-anchor=\"end\">" + Escaped(Time_Text(view.sessions.back()->last_time)) +
             "</text>";
    *page += "</svg>\n";
}

void Failing_Table(const Report_View &view, std::string *page) {
    *page +=
        "<h2>Sessions with a device failure</h2>\n<table id=\"failing\"><thead><tr><th>time</th>"
        "<th>station</th><th>unit</th><th>first failure</th><th>where</th><th>failures</th>"
        "<th>replay</th></tr></thead><tbody>\n";
    for (const Report_Session *session : view.sessions) {
        if (session->failure_count == 0)
            continue;
        std::string names;
        for (const Failure_Tally &tally : session->tallies)
            names += (names.empty() ? "" : " ") + Failure_Name(tally.function, tally.status);
        *page += "<tr data-failures=\"" + Escaped(names) + "\"><td class=\"t\">" +
                 Escaped(Time_Text(session->start)) + "</td><td>" +
                 Escaped(Station_Text(*session)) + "</td><td>" +
                 Escaped(session->has_serial ? session->serial : session->tag) + "</td>";
        if (session->failures.empty())
            *page += "<td></td><td></td>";
        else {
            const Device_Failure &failure = session->failures.front();
            *page += "<td>" + Escaped(failure.call.empty() ? "(no call line)" : failure.call) +
                     ": <code>" + Escaped(failure.function) + " = " +
                     std::to_string(failure.status) + "</code></td><td><code>" +
                     Escaped(Where_Text(view, failure.where)) + "</code></td>";
        }
        *page += "<td class=\"n\">" + std::to_string(session->failure_count) + "</td><td><code>" +
                 Escaped(Replay_Command(view, *session)) + "</code></td></tr>\n";
    }
    *page += "</tbody></table>\n";
}

void Station_Table(const Floor &floor, std::string *page) {
    *page +=
        "<h2>Stations</h2>\n<table id=\"stations\"><thead><tr><th>station</th><th>sessions</th>"
        "<th>units</th><th>units with a device failure</th><th>ended without DUT_Close</th>"
        "<th>most frequent failure</th></tr></thead><tbody>\n";
    for (const Station_Floor &station : floor.stations) {
        *page += "<tr><td>" +
                 Escaped(station.has_station ? station.station : "(not in the files given)") +
                 "</td><td class=\"n\">" + std::to_string(station.sessions) +
                 "</td><td class=\"n\">" + std::to_string(station.units) + "</td><td class=\"n\">" +
                 std::to_string(station.units_failed) + "</td><td class=\"n\">" +
                 std::to_string(station.unclosed) + "</td><td>";
        if (!station.failures.empty())
            *page += "<code>" + Escaped(station.failures.front().function) + " = " +
                     std::to_string(station.failures.front().status) + "</code> (" +
                     std::to_string(station.failures.front().count) + ")";
        *page += "</td></tr>\n";
    }
    *page += "</tbody></table>\n";
}

} // namespace

bool Write_Report_Html(const Report_View &view, const std::string &path, std::string *error) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
                       "<title>dut-host report</title>\n<style>";
    page += Style;
    page += "</style>\n</head>\n<body>\n<h1>The floor</h1>\n<p>From " +
            std::to_string(view.files->size()) +
            (view.files->size() == 1 ? " log file" : " log files") + ".</p>\n";
    Summary(view.floor, &page);
    Failure_Chart(view.floor, &page);
    Timeline(view, &page);
    Failing_Table(view, &page);
    Station_Table(view.floor, &page);
    page += "<script>";
    page += Script;
    page += "</script>\n</body>\n</html>\n";
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *error = strerror(errno);
        return false;
    }
    bool written = fwrite(page.data(), 1, page.size(), file) == page.size();
    if (fclose(file) != 0 || !written) {
        *error = strerror(errno);
        return false;
    }
    return true;
}

} // namespace dut_host
