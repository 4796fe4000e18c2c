#include "replay_index.h"

#include <string.h>

#include <algorithm>
#include <unordered_map>

#include "shown_text.h"

namespace dut_host {
namespace {

using namespace tracelog;

// The status of a device line's body: the number after its last " = ".
bool Device_Status(const char *body, size_t length, long long *status) {
    size_t before = 0;
    long long hundredths = 0;
    if (!Read_Trace_Duration(body, length, &hundredths, &before))
        return false;
    for (size_t at = before; at >= 3; --at)
        if (memcmp(body + at - 3, " = ", 3) == 0)
            return Read_Trace_Integer(body + at, before - at, -2147483648LL, 2147483647LL, status);
    return false;
}

bool Starts_With(const char *text, size_t length, const char *word) {
    size_t count = strlen(word);
    return length >= count && memcmp(text, word, count) == 0;
}

const char *const Close_Name = "DUT_Close(";

} // namespace

void Index_Sessions(const std::vector<std::string> &paths, Log_Index *index) {
    index->files = Oldest_First(paths);
    std::unordered_map<std::string, size_t> by_tag;
    std::vector<std::vector<Log_Error>> nameless; // per file, in line order
    Trace_Lines lines;
    Open_Trace_Lines(&lines, index->files);
    Trace_Line line;
    std::string problem;
    std::string tag;
    for (;;) {
        Lines_Status status = Next_Trace_Line(&lines, &line, &problem);
        if (status == Lines_Status::Done)
            break;
        const std::string &file = index->files[line.file];
        if (status == Lines_Status::Unreadable_File) {
            index->unreadable_files.push_back(Log_Error{Log_Place{file, 0, ""}, problem});
            continue;
        }
        Trace_Head head;
        Trace_Problem head_problem;
        bool read = Read_Trace_Head(line.text, line.length, &head, &head_problem);
        std::string unusable = read ? Unusable(line) : head_problem.message;
        if (read)
            tag.assign(head.tag, head.tag_length);
        else if (!Tag_Of_Line(line, &tag)) {
            if (index->unattributed++ == 0)
                index->first_unattributed = Log_Error{Place_Of(file, line), unusable};
            if (nameless.size() < index->files.size())
                nameless.resize(index->files.size());
            nameless[line.file].push_back(Log_Error{Place_Of(file, line), unusable});
            continue;
        }
        auto found = by_tag.find(tag);
        if (found == by_tag.end()) {
            found = by_tag.emplace(tag, index->sessions.size()).first;
            Session_Summary summary;
            summary.tag = tag;
            summary.start.assign(line.text, Time_Length);
            summary.start_ms = Time_Utc_Ms(line.text);
            index->sessions.push_back(summary);
        }
        Session_Summary &session = index->sessions[found->second];
        if (session.spans.empty() || session.spans.back().file != line.file)
            session.spans.push_back(Session_Summary::Span{line.file, line.number, line.number});
        session.spans.back().last = line.number;
        if (!unusable.empty()) {
            if (!session.spoiled)
                session.spoiled_at = Log_Error{Place_Of(file, line), unusable};
            session.spoiled = true;
            continue;
        }
        switch (head.kind) {
        case Trace_Kind::Session:
            if (Starts_With(head.body, head.body_length, "format "))
                session.header = true;
            if (Starts_With(head.body, head.body_length, "station ")) {
                Session_Line header;
                Trace_Problem ignored;
                if (Read_Session_Line(head.body, head.body_length, &header, &ignored))
                    session.station = header.station;
            }
            break;
        case Trace_Kind::Call:
            ++session.calls;
            if (Starts_With(head.body, head.body_length, Close_Name))
                session.closed = true;
            if (Starts_With(head.body, head.body_length, "DUT_Set_Serial_Number(\"")) {
                Call_Line call;
                Trace_Problem ignored;
                if (Read_Call_Line(head.body, head.body_length, &call, &ignored) &&
                    call.arguments.size() == 1 && call.arguments[0].kind == Value_Kind::Text)
                    session.serial = call.arguments[0].text;
            }
            break;
        case Trace_Kind::Device: {
            long long device_status = 1;
            if (Device_Status(head.body, head.body_length, &device_status) && device_status != 1)
                ++session.device_failures;
            if (head.seq == 1 && session.calls == 0)
                ++session.open_steps;
            break;
        }
        default:
            if (head.seq == 1 && session.calls == 0)
                ++session.open_steps;
            break;
        }
    }
    Close_Trace_Lines(&lines);
    for (Session_Summary &session : index->sessions)
        for (const Session_Summary::Span &span : session.spans) {
            if (session.spoiled || span.file >= nameless.size())
                break;
            const std::vector<Log_Error> &in_file = nameless[span.file];
            auto after = std::upper_bound(
                in_file.begin(), in_file.end(), span.first,
                [](long number, const Log_Error &error) { return number < error.place.number; });
            if (after != in_file.end() && after->place.number < span.last) {
                session.spoiled = true;
                session.spoiled_at = *after;
            }
        }
    std::stable_sort(index->sessions.begin(), index->sessions.end(),
                     [](const Session_Summary &one, const Session_Summary &other) {
                         return one.start_ms < other.start_ms;
                     });
}

std::string Ending_Text(const Session_Summary &session) {
    if (session.spoiled)
        return "unreadable at " + Place_Text(session.spoiled_at.place);
    if (session.closed)
        return "closed";
    if (session.calls == 0)
        return "ended inside DUT_Open";
    return "no DUT_Close";
}

void List_Sessions(const Log_Index &index, const std::string &station, FILE *out) {
    size_t count = index.sessions.size();
    fprintf(out, "the files hold %zu session%s%s%s; choose one with --session TAG:\n", count,
            count == 1 ? "" : "s", station.empty() ? "" : " of station ",
            station.empty() ? "" : Quoted(station).c_str());
    for (const Session_Summary &session : index.sessions)
        fprintf(out, "  %s  from %s  station %s  serial %s  %ld call%s  %ld device failure%s  %s\n",
                session.tag.c_str(), session.start.c_str(),
                session.station.empty() ? "-" : Quoted(session.station).c_str(),
                session.serial.empty() ? "-" : Quoted(session.serial).c_str(), session.calls,
                session.calls == 1 ? "" : "s", session.device_failures,
                session.device_failures == 1 ? "" : "s", Ending_Text(session).c_str());
}

} // namespace dut_host
