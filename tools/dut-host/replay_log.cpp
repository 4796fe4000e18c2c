#include "replay_log.h"

#include <string.h>

#include <algorithm>
#include <unordered_map>

namespace dut_host {
namespace {

using namespace tracelog;

Log_Place Place_Of(const std::string &file, const Trace_Line &line) {
    Log_Place place;
    place.file = file;
    place.number = line.number;
    place.text.assign(line.text, line.length);
    return place;
}

// The session a line names, even when the rest of it cannot be read (a line
// cut by the plug-in, a fragment a full disk left): its time and tag are in
// their form.
bool Tag_Of_Line(const Trace_Line &line, std::string *tag) {
    if (line.length < Time_Length + 2 || line.text[Time_Length] != ' ')
        return false;
    const char *start = line.text + Time_Length + 1;
    size_t rest = line.length - Time_Length - 1;
    const char *blank = static_cast<const char *>(memchr(start, ' ', rest));
    size_t length = blank == nullptr ? rest : static_cast<size_t>(blank - start);
    Trace_Tag parts;
    if (!Read_Trace_Tag(start, length, &parts))
        return false;
    tag->assign(start, length);
    return true;
}

// Why a line whose head reads cannot be used, or "" when it can.
std::string Unusable(const Trace_Line &line) {
    if (line.unended)
        return "the last line has no line end: it was cut off, and cannot be replayed exactly";
    if (line.too_long)
        return "a line far longer than the plug-in writes";
    return "";
}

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

std::string Place_Text(const Log_Place &place) {
    return place.file + ":" + std::to_string(place.number);
}

bool Read_Log_Float(const std::string &word, float *value) {
    return Read_Trace_Float(word.data(), word.size(), value);
}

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

namespace {

// ------------------------------------------------------------ one session

bool Fail(Log_Error *error, const Log_Place &place, const std::string &message) {
    *error = Log_Error{place, message};
    return false;
}

bool Fail_At(Log_Error *error, const Log_Place &place, const Trace_Problem &problem) {
    return Fail(error, place, problem.message);
}

// One argument of the call line, by its parameter's kind.
bool Take_Argument(const Trace_Value &value, const Function_Info &function, int param,
                   Log_Call *call, std::string *problem) {
    Plan_Value &slot = call->values[param];
    slot.given = true;
    Param_Kind kind = function.kinds[param];
    switch (kind) {
    case Param_Kind::Int:
        slot.integer = value.integer;
        *problem = "expected an integer";
        return value.kind == Value_Kind::Integer && value.integer <= 2147483647LL;
    case Param_Kind::Float:
        slot.real = value.real;
        *problem = "expected a float";
        return value.kind == Value_Kind::Float;
    case Param_Kind::Bool:
        slot.integer = value.flag ? 1 : 0;
        *problem = "expected true or false";
        return value.kind == Value_Kind::Boolean;
    case Param_Kind::Text:
        // A text the plug-in did not read (buf) or a null pointer: replayed
        // as an empty text, and what the function made of it not compared.
        if (value.kind == Value_Kind::Buf || value.kind == Value_Kind::Null) {
            slot.text.clear();
            call->unread[param] = true;
            return true;
        }
        *problem = "expected a quoted text";
        if (value.kind != Value_Kind::Text)
            return false;
        slot.text = value.text;
        call->unread[param] = value.cut; // only its start is known
        *problem = "a text longer than a host buffer";
        return value.text.size() < Text_Buffer_Size;
    case Param_Kind::Text_Inout:
        if (value.kind == Value_Kind::Buf) {
            slot.given = false;
            return true;
        }
        slot.text = value.text;
        *problem = value.kind == Value_Kind::Text ? "a text longer than a host buffer"
                                                  : "expected a text or buf";
        return value.kind == Value_Kind::Text && !value.cut && value.text.size() < Text_Buffer_Size;
    case Param_Kind::Int_Out:
    case Param_Kind::Float_Out:
        slot.given = false;
        *problem = std::string("expected &") + function.param_names[param];
        return value.kind == Value_Kind::Address && value.text == function.param_names[param];
    }
    return false;
}

bool Take_Output(const Trace_Output &read, const Function_Info &function, Log_Output *output,
                 std::string *problem) {
    output->param = -1;
    for (int p = 0; p < function.param_count; ++p)
        if (read.name == function.param_names[p] && !Kind_Is_Input(function.kinds[p]))
            output->param = p;
    if (output->param < 0) {
        *problem = "'" + read.name + "' is not an output of " + function.name;
        return false;
    }
    Param_Kind kind = function.kinds[output->param];
    if (kind == Param_Kind::Text_Inout) {
        *problem = "expected a quoted text for " + read.name;
        if (read.array || read.values.size() != 1 || read.values[0].kind != Value_Kind::Text ||
            read.values[0].cut)
            return false;
        output->text = read.values[0].text;
        return true;
    }
    int elements = function.out_elements[output->param];
    Value_Kind want = kind == Param_Kind::Int_Out ? Value_Kind::Integer : Value_Kind::Float;
    *problem = "expected " +
               std::string(elements > 1 ? "[ and " + std::to_string(elements) + " " : "") +
               (want == Value_Kind::Integer ? "integers" : "floats") + " for " + read.name;
    if (read.array != (elements > 1) || read.values.size() != static_cast<size_t>(elements))
        return false;
    for (const Trace_Value &value : read.values) {
        if (value.kind != want || (want == Value_Kind::Integer && value.integer > 2147483647LL))
            return false;
        if (want == Value_Kind::Integer)
            output->ints.push_back(value.integer);
        else
            output->reals.push_back(value.real);
    }
    return true;
}

// The call line's body into the call.
bool Take_Call_Line(const Trace_Head &head, const Log_Place &place, Log_Call *call,
                    Log_Error *error) {
    Call_Line line;
    Trace_Problem problem;
    if (!Read_Call_Line(head.body, head.body_length, &line, &problem))
        return Fail_At(error, place, problem);
    call->function = Find_Function(line.name.data(), line.name.size());
    if (call->function == nullptr)
        return Fail(error, place, "unknown exported function '" + line.name + "'");
    const Function_Info &function = *call->function;
    if (line.arguments.size() != static_cast<size_t>(function.param_count))
        return Fail(error, place,
                    function.name + std::string(" takes ") + std::to_string(function.param_count) +
                        " arguments, the line has " + std::to_string(line.arguments.size()));
    call->shown.clear();
    for (int p = 0; p < function.param_count; ++p) {
        const Trace_Value &value = line.arguments[static_cast<size_t>(p)];
        std::string why;
        if (!Take_Argument(value, function, p, call, &why))
            return Fail(error, place,
                        "argument " + std::to_string(p + 1) + " (" + function.param_names[p] +
                            ") of " + function.name + ": " + why);
        call->shown.emplace_back(head.body + value.column, value.end - value.column);
    }
    call->result = line.result;
    call->outputs.clear();
    for (const Trace_Output &read : line.outputs) {
        call->outputs.emplace_back();
        std::string why;
        if (!Take_Output(read, function, &call->outputs.back(), &why))
            return Fail(error, place, why);
    }
    call->place = place;
    call->returned = true;
    return true;
}

bool Take_Step(const Trace_Head &head, const Log_Place &place, Log_Call *call, Log_Error *error) {
    Log_Step step{};
    step.place = place;
    Trace_Problem problem;
    switch (head.kind) {
    case Trace_Kind::Device: {
        step.kind = Step_Kind::Device;
        Device_Line device;
        if (!Read_Device_Line(head.body, head.body_length, &device, &problem))
            return Fail_At(error, place, problem);
        if (device.call.cut)
            return Fail(error, place,
                        "a device call with a cut text: it cannot be replayed exactly");
        step.device = device.call;
        step.rendered.assign(head.body, device.rendered_length);
        break;
    }
    case Trace_Kind::Box:
    case Trace_Kind::Unshown: {
        step.kind = head.kind == Trace_Kind::Box ? Step_Kind::Box : Step_Kind::Unshown;
        Box_Line box;
        if (!Read_Box_Line(head.body, head.body_length, &box, &problem))
            return Fail_At(error, place, problem);
        step.caption = box.caption;
        step.text = box.text;
        break;
    }
    case Trace_Kind::Wait:
        step.kind = Step_Kind::Wait;
        if (!Read_Wait_Line(head.body, head.body_length, &step.ms, &problem))
            return Fail_At(error, place, problem);
        break;
    default:
        return false;
    }
    call->steps.push_back(step);
    return true;
}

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
    if (head.kind == Trace_Kind::End) {
        End_Line end;
        Trace_Problem problem;
        if (!Read_End_Line(head.body, head.body_length, &end, &problem))
            return Fail_At(error, place, problem);
        return true; // the session is closed once DUT_Close returns
    }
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
