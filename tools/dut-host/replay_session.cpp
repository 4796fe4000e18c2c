#include "replay_session.h"

#include <string.h>

#include <algorithm>
#include <map>

#include "replay_call_lines.h"

namespace dut_host {
namespace {

using namespace tracelog;

std::string Setting_Value(const Session_Line &line) {
    switch (line.key) {
    case Setting_Key::Debug:
    case Setting_Key::Unattended:
    case Setting_Key::Log_Serial:
        return line.flag ? "true" : "false";
    case Setting_Key::Log_File:
        return line.text;
    default:
        return std::to_string(line.number);
    }
}

struct Session_Reader {
    std::string tag;
    const Session_Handler *handler;
    Log_Header header;
    bool header_told = false;
    bool header_begun_in_file = false; // this file's header of the session began
    std::map<long, Log_Call> pending;  // calls not handed on yet, by number
    long next = 1;                     // the number handed on next
    Session_End *end;
    bool stopped = false;
    long suspect_seq = 0; // the first call that began before a lower number did
    Log_Place suspect;    // its first line
};

bool Out_Of_Order(Log_Error *error, const Log_Place &place, const std::string &message) {
    Fail(error, place, message + ": the calls did not run in this order");
    error->out_of_order = true;
    return false;
}

bool Take_Header_Line(Session_Reader *reader, const Trace_Head &head, const Log_Place &place,
                      Log_Error *error) {
    Session_Line line;
    Trace_Problem problem;
    if (!Read_Session_Line(head.body, head.body_length, &line, &problem))
        return Fail_At(error, place, problem);
    if (line.field == Session_Field::Format) {
        reader->header_begun_in_file = true;
        if (reader->header.format != 0 && reader->header.format != line.format)
            return Fail(error, place, "the session's files have headers of different formats");
        reader->header.format = line.format;
        return true;
    }
    if (!reader->header_begun_in_file)
        return Fail(error, place, "a header line before the header's format line");
    if (reader->header_told)
        return true; // a later file's header: the session's own is read
    Log_Header &header = reader->header;
    std::string body(head.body, head.body_length);
    switch (line.field) {
    case Session_Field::File:
        header.opened = header.opened || line.first;
        return true;
    case Session_Field::Plugin:
        header.plugin_version = line.version;
        break;
    case Session_Field::Device:
        header.device_path = line.path;
        header.simulator = line.simulator;
        break;
    case Session_Field::Station:
        header.station = line.station;
        break;
    case Session_Field::Setting:
        header.settings[Setting_Name(line.key)] = Setting_Value(line);
        return true;
    default:
        break;
    }
    if (std::find(header.lines.begin(), header.lines.end(), body) == header.lines.end())
        header.lines.push_back(body);
    return true;
}

// The header is complete before the session's first call line.
bool Tell_Header(Session_Reader *reader, const Log_Place &place, long seq, Log_Error *error) {
    if (reader->header_told)
        return true;
    Log_Header &header = reader->header;
    if (header.format == 0)
        return Fail(error, place,
                    "session " + reader->tag +
                        " has no header in the files given (no \"session format\" line): its "
                        "DUT_Open and settings are not there");
    if (!header.opened || seq > 1)
        return Fail(error, place,
                    "session " + reader->tag + ": its DUT_Open (call 1)" +
                        (seq > 2 ? " to call " + std::to_string(seq - 1) : "") +
                        " is not in the files given; it rolled out into an older file (give the "
                        "log's .1 file too)");
    for (int k = 0; k < Setting_Key_Count; ++k) {
        Setting_Key key = static_cast<Setting_Key>(k);
        if (Setting_In_Format(key, header.format) && header.settings.count(Setting_Name(key)) == 0)
            return Fail(error, place,
                        "session " + reader->tag + ": its header has no " + Setting_Name(key) +
                            " setting");
    }
    reader->header_told = true;
    if (reader->handler->header != nullptr &&
        !reader->handler->header(reader->handler->context, header))
        reader->stopped = true;
    return true;
}

// Hands on every call that returned whose number is next.
bool Hand_On(Session_Reader *reader, Log_Error *error) {
    for (;;) {
        auto found = reader->pending.find(reader->next);
        if (found == reader->pending.end() || !found->second.returned)
            return true;
        Log_Call &call = found->second;
        if (call.seq == 1 && strcmp(call.function->name, "DUT_Open") != 0)
            return Fail(error, call.place, "session " + reader->tag + ": call 1 is not DUT_Open");
        ++reader->end->returned;
        if (strcmp(call.function->name, "DUT_Close") == 0)
            reader->end->closed = true;
        if (reader->handler->call != nullptr &&
            !reader->handler->call(reader->handler->context, call))
            reader->stopped = true;
        reader->pending.erase(found);
        ++reader->next;
        if (reader->stopped)
            return true;
    }
}

bool Take_Line(Session_Reader *reader, const Trace_Head &head, const Log_Place &place,
               Log_Error *error) {
    reader->end->last = place;
    if (head.kind == Trace_Kind::Session)
        return Take_Header_Line(reader, head, place, error);
    reader->header_begun_in_file = false;
    if (!Tell_Header(reader, place, head.seq, error))
        return false;
    if (reader->stopped)
        return true;
    long seq = head.seq;
    auto found = reader->pending.find(seq);
    if (seq < reader->next || (found != reader->pending.end() && found->second.returned))
        return Fail(error, place, "a line of call " + std::to_string(seq) + " after its call line");
    // A call begins while another is under way only from inside one of its
    // boxes (a host's window procedure runs while the box is up), and never
    // before a call with a lower number began.
    if (found == reader->pending.end() && reader->suspect_seq > seq)
        return Out_Of_Order(error, reader->suspect,
                            "call " + std::to_string(reader->suspect_seq) +
                                " began here, before call " + std::to_string(seq) +
                                ", which has the lower number");
    if (reader->suspect_seq == 0) {
        long begun = 0;
        for (const auto &entry : reader->pending) {
            if (entry.first >= seq)
                break;
            ++begun;
            bool box_up = false;
            for (const Log_Step &step : entry.second.steps)
                box_up = box_up || step.kind == Step_Kind::Box;
            if (!entry.second.returned && !box_up)
                return Out_Of_Order(error, place,
                                    "a line of call " + std::to_string(seq) + " while call " +
                                        std::to_string(entry.first) +
                                        " was under way with no box up");
        }
        if (begun < seq - reader->next) {
            reader->suspect_seq = seq; // a lower number has not begun yet
            reader->suspect = place;
        }
    }
    if (found == reader->pending.end()) {
        found = reader->pending.emplace(seq, Log_Call{}).first;
        found->second.seq = seq;
    }
    Log_Call &call = found->second;
    if (head.kind != Trace_Kind::Call)
        return Take_Step(head, place, &call, error);
    return Take_Call_Line(head, place, &call, error) && Hand_On(reader, error);
}

} // namespace

bool Read_Session(const std::vector<std::string> &files, const std::string &tag,
                  const Session_Handler &handler, Session_End *end, bool *stopped,
                  Log_Error *error) {
    Session_Reader reader;
    reader.tag = tag;
    reader.handler = &handler;
    reader.header.tag = tag;
    reader.end = end;
    *end = Session_End{};
    *stopped = false;
    Trace_Lines lines;
    Open_Trace_Lines(&lines, files);
    Trace_Line line;
    std::string problem;
    std::string line_tag;
    size_t last_file = files.size();
    bool ok = true;
    while (ok && !reader.stopped) {
        Lines_Status status = Next_Trace_Line(&lines, &line, &problem);
        if (status == Lines_Status::Done)
            break;
        if (status == Lines_Status::Unreadable_File)
            continue;
        if (line.file != last_file) {
            last_file = line.file;
            reader.header_begun_in_file = false;
        }
        Trace_Head head;
        Trace_Problem head_problem;
        bool read = Read_Trace_Head(line.text, line.length, &head, &head_problem);
        if (read)
            line_tag.assign(head.tag, head.tag_length);
        else if (!Tag_Of_Line(line, &line_tag))
            continue; // names no session (Index_Sessions counts it)
        if (line_tag != tag)
            continue;
        const std::string &file = files[line.file];
        if (reader.header.files.empty() || reader.header.files.back() != file)
            reader.header.files.push_back(file);
        Log_Place place = Place_Of(file, line);
        std::string unusable = read ? Unusable(line) : head_problem.message;
        if (!unusable.empty())
            ok = Fail(error, place, unusable);
        else
            ok = Take_Line(&reader, head, place, error);
    }
    Close_Trace_Lines(&lines);
    *stopped = reader.stopped;
    if (!ok || reader.stopped)
        return ok;
    if (!reader.header_told && reader.header.format != 0 && !reader.header.opened)
        return Fail(error, end->last,
                    "session " + tag +
                        ": its DUT_Open (call 1) is not in the files given; it "
                        "rolled out into an older file (give the log's .1 file too)");
    if (!reader.header_told && !Tell_Header(&reader, end->last, 1, error))
        return false;
    if (reader.pending.empty())
        return true;
    auto first = reader.pending.begin();
    if (first->first != reader.next)
        return Fail(
            error, first->second.returned ? first->second.place : first->second.steps.front().place,
            "session " + tag + ": call " + std::to_string(reader.next) +
                " is not in the files given, though call " + std::to_string(first->first) + " is");
    end->unreturned = true;
    end->pending = first->second;
    return true;
}

} // namespace dut_host
