// The report as text: the floor, its failures, each station's, then the
// sessions a person would look into, each with the command that replays it.
#include "report_output.h"
#include "report_time.h"

namespace dut_host {
namespace {

std::string Plural(long long count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A word as a POSIX shell takes it back.
std::string Shell_Word(const std::string &word) {
    if (!word.empty() &&
        word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789_-./:=+,@%") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Calls_Text(const Floor_Failure &failure) {
    std::string text;
    for (const auto &call : failure.calls) {
        text += text.empty() ? "in " : ", ";
        text += call.first.empty() ? "(a call with no call line)" : call.first;
        if (failure.calls.size() > 1)
            text += " (" + std::to_string(call.second) + ")";
    }
    return text;
}

void Write_Failures(const std::vector<Floor_Failure> &failures, const char *indent, FILE *out) {
    size_t width = 0;
    for (const Floor_Failure &failure : failures)
        width =
            std::max(width, failure.function.size() + 3 + std::to_string(failure.status).size());
    for (const Floor_Failure &failure : failures) {
        std::string name = failure.function + " = " + std::to_string(failure.status);
        fprintf(out, "%s%-*s  %s, %s, %s\n", indent, (int)width, name.c_str(),
                Plural(failure.count, "time", "times").c_str(),
                Plural(failure.units, "unit", "units").c_str(), Calls_Text(failure).c_str());
    }
}

// A listed session's line begins with when it began, its station and its
// unit.
void Write_Session_Head(const Report_Session &session, FILE *out) {
    fprintf(out, "  %s  %s  %s", Time_Text(session.start).c_str(), Station_Text(session).c_str(),
            session.has_serial ? session.serial.c_str() : session.tag.c_str());
}

std::string Percent(long long part, long long whole) {
    char text[32];
    snprintf(text, sizeof text, "%.1f%%", 100.0 * (double)part / (double)whole);
    return text;
}

} // namespace

std::string Where_Text(const Report_View &view, const Log_Line_Place &place) {
    if (place.file < 0)
        return "?";
    return (*view.files)[(size_t)place.file] + ":" + std::to_string(place.line);
}

std::string Replay_Command(const Report_View &view, const Report_Session &session) {
    std::string command = "dut-host replay --session " + session.tag;
    for (int file : session.files)
        command += " " + Shell_Word((*view.files)[(size_t)file]);
    return command;
}

std::string Station_Text(const Report_Session &session) {
    return session.has_station ? session.station : "(station not in the files given)";
}

void Write_Report_Text(const Report_View &view, FILE *out) {
    const Floor &floor = view.floor;
    fprintf(out, "floor: %s, %s, %lld with a device failure",
            Plural(floor.sessions, "session", "sessions").c_str(),
            Plural(floor.units, "unit", "units").c_str(), floor.units_failed);
    if (floor.units > 0)
        fprintf(out, ", first-pass yield %s (%lld of %lld)",
                Percent(floor.first_pass_units, floor.units).c_str(), floor.first_pass_units,
                floor.units);
    fprintf(out, ", %lld ended without DUT_Close\n", floor.unclosed);
    if (floor.failures.empty())
        fprintf(out, "no device failures\n");
    else {
        fprintf(out, "device failures by function and status:\n");
        Write_Failures(floor.failures, "  ", out);
    }
    for (const Station_Floor &station : floor.stations) {
        fprintf(
            out, "station %s: %s, %s, %lld with a device failure, %lld ended without DUT_Close\n",
            station.has_station ? station.station.c_str() : "(not in the files given)",
            Plural(station.sessions, "session", "sessions").c_str(),
            Plural(station.units, "unit", "units").c_str(), station.units_failed, station.unclosed);
        Write_Failures(station.failures, "  ", out);
    }
    bool any = false;
    for (const Report_Session *session : view.sessions) {
        if (session->failure_count == 0)
            continue;
        if (!any)
            fprintf(out, "sessions with a device failure, in time order:\n");
        any = true;
        Write_Session_Head(*session, out);
        if (!session->failures.empty()) {
            const Device_Failure &first = session->failures.front();
            fprintf(out, "  %s: %s = %d  %s",
                    first.call.empty() ? "(no call line)" : first.call.c_str(),
                    first.function.c_str(), first.status, Where_Text(view, first.where).c_str());
        }
        if (session->failure_count > 1)
            fprintf(out, "  (%lld failures)", session->failure_count);
        fprintf(out, "\n    %s\n", Replay_Command(view, *session).c_str());
    }
    any = false;
    for (const Report_Session *session : view.sessions) {
        if (session->closed)
            continue;
        if (!any)
            fprintf(out, "sessions that ended without DUT_Close:\n");
        any = true;
        Write_Session_Head(*session, out);
        fprintf(out, "  last line %s\n", Where_Text(view, session->last_place).c_str());
    }
    if (floor.unread_lines > 0)
        fprintf(out, "%s could not be read (named on standard error)\n",
                Plural(floor.unread_lines, "line", "lines").c_str());
}

} // namespace dut_host
