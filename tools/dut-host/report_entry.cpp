// dut-host report LOG...: the floor at a glance from the stations' trace
// logs, in one pass over them.
#include "report_entry.h"

#include <stdio.h>

#include "report_output.h"
#include "report_read.h"
#include "report_time.h"

namespace dut_host {

const char Report_Usage[] =
    "usage: dut-host report [options] LOG...\n"
    "  what the plug-in's trace logs say about the units tested: sessions, units,\n"
    "  first-pass yield, device failures by function and status (overall and per\n"
    "  station), the sessions with a failure and the command replaying each, and\n"
    "  the sessions that ended without DUT_Close. Logs of several stations, each\n"
    "  with its numbered files (.1), in any order.\n"
    "options:\n"
    "  --json              JSON lines instead of the text: one record per session,\n"
    "                      then the floor's\n"
    "  --html FILE         also write the report as one self-contained HTML page\n"
    "  --serial SN         only the sessions of the unit with serial number SN\n"
    "  --station NAME      only the sessions of the station NAME (as the log names\n"
    "                      it, in any case)\n"
    "  --since TIME        only the sessions begun at TIME or later: YYYY-MM-DD,\n"
    "                      [Thh:mm[:ss[.mmm]]], [Z|+hh:mm|-hh:mm]; without an\n"
    "                      offset, on each station's own clock\n"
    "exit status: 0 no device failure and every session closed, 1 a session had a\n"
    "device failure or ended without DUT_Close, 2 usage error or no file read\n";

namespace {

bool Wanted(const Report_Session &session, const Host_Options &options, bool has_since,
            const Since_Time &since) {
    if (!options.serial.empty() && (!session.has_serial || session.serial != options.serial))
        return false;
    if (!options.station.empty() &&
        (!session.has_station || !Same_Station(session.station, options.station)))
        return false;
    return !has_since || Began_Since(session.start, since);
}

} // namespace

int Report_Main(const Host_Options &options) {
    if (options.files.empty()) {
        fprintf(stderr, "dut-host: report needs at least one log\n%s", Report_Usage);
        return 2;
    }
    Since_Time since;
    bool has_since = !options.since.empty();
    if (has_since && !Read_Since(options.since, &since)) {
        fprintf(stderr,
                "dut-host: --since %s: expected YYYY-MM-DD[Thh:mm[:ss[.mmm]]][Z|+hh:mm|-hh:mm]\n",
                options.since.c_str());
        return 2;
    }
    Report_Reading reading;
    Read_Report_Files(options.files, &reading, stderr);
    bool any_read = false;
    for (bool opened : reading.opened)
        any_read = any_read || opened;
    if (!any_read) {
        fprintf(stderr, "dut-host: no log could be read\n");
        return 2;
    }
    Joined_Sessions sessions = Join_Sessions(&reading.tallies);
    reading.tallies.clear();
    Report_View view{&options.files, {}, {}};
    for (const Report_Session *session : sessions.in_order)
        if (Wanted(*session, options, has_since, since))
            view.sessions.push_back(session);
    view.floor = Count_Floor(view.sessions);
    view.floor.unread_lines = reading.unread_lines;
    if (options.json)
        Write_Report_Json(view, stdout);
    else
        Write_Report_Text(view, stdout);
    fflush(stdout);
    std::string error;
    if (!options.html.empty() && !Write_Report_Html(view, options.html, &error)) {
        fprintf(stderr, "dut-host: cannot write %s: %s\n", options.html.c_str(), error.c_str());
        return 2;
    }
    return view.floor.units_failed > 0 || view.floor.unclosed > 0 ? 1 : 0;
}

} // namespace dut_host
