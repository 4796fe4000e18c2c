#include "replay_log.h"

#include "core/settings.h"
#include "events.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <charconv>

namespace dut_host {
namespace {

// Format 3 adds the station, the session's end and two settings to format 2.
const int Oldest_Format = 2;
const int Known_Format = 3;

// A format 2 header names every key of the plug-in's but the two that came
// with format 3.
bool In_Format_2_Header(size_t Setting) {
    return Setting != Setting_Log_Serial && Setting != Setting_Log_Keep;
}

// A line split into its five fields.
struct Line_Head {
    Log_Place place;
    std::string tag;
    int seq; // 0 for "-"
    std::string kind;
    std::string body;
};

// The bytes of one field being read, left to right.
struct Cursor {
    const std::string &text;
    size_t at;
    bool Take(const char *word) {
        size_t count = strlen(word);
        if (text.compare(at, count, word) != 0)
            return false;
        at += count;
        return true;
    }
    bool At_End() const { return at >= text.size(); }
};

bool Digits(const std::string &text, size_t at, size_t count) {
    if (at + count > text.size())
        return false;
    for (size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// YYYY-MM-DDThh:mm:ss.mmm+hh:mm
bool Valid_Time(const std::string &time) {
    static const char Form[] = "dddd-dd-ddTdd:dd:dd.ddd+dd:dd";
    if (time.size() != sizeof Form - 1)
        return false;
    for (size_t i = 0; i < time.size(); ++i) {
        char form = Form[i];
        if (form == 'd' ? !Digits(time, i, 1)
                        : (form == '+' ? time[i] != '+' && time[i] != '-' : time[i] != form))
            return false;
    }
    return true;
}

// A decimal number from 1 on, no leading zero, at most nine digits.
bool Positive_Number(const std::string &text, int *value) {
    if (text.empty() || text.size() > 9 || text[0] == '0' || !Digits(text, 0, text.size()))
        return false;
    *value = atoi(text.c_str());
    return true;
}

// PID.START.OPENS
bool Valid_Tag(const std::string &tag) {
    size_t first = tag.find('.');
    size_t second = first == std::string::npos ? first : tag.find('.', first + 1);
    if (second == std::string::npos || second - first != 9)
        return false;
    int number = 0;
    for (size_t i = first + 1; i < second; ++i)
        if (!strchr("0123456789abcdef", tag[i]) || tag[i] == '\0')
            return false;
    return Positive_Number(tag.substr(0, first), &number) &&
           Positive_Number(tag.substr(second + 1), &number);
}

bool Read_Head(const Log_Place &place, Line_Head *head, std::string *problem) {
    const std::string &text = place.text;
    head->place = place;
    size_t cut = text.size() >= 3 ? text.size() - 3 : 0;
    if (text.size() >= 3 && text.compare(cut, 3, "...") == 0) {
        *problem = "a cut line (it ends in \"...\"): it cannot be replayed exactly";
        return false;
    }
    std::string fields[4];
    size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        size_t blank = text.find(' ', at);
        fields[field] =
            text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        if (blank == std::string::npos && field < 3) {
            *problem = "not a trace-log line: expected time, tag, number and kind";
            return false;
        }
    }
    if (!Valid_Time(fields[0])) {
        *problem = "the time '" + fields[0] + "' is not YYYY-MM-DDThh:mm:ss.mmm+hh:mm";
        return false;
    }
    if (!Valid_Tag(fields[1])) {
        *problem = "the session tag '" + fields[1] + "' is not PID.START.OPENS";
        return false;
    }
    head->tag = fields[1];
    head->kind = fields[3];
    head->body = at < text.size() ? text.substr(at) : "";
    bool session = head->kind == "session";
    head->seq = 0;
    if (session ? fields[2] != "-" : !Positive_Number(fields[2], &head->seq)) {
        *problem = session ? "a session line's number must be '-'"
                           : "the call number '" + fields[2] + "' is not a number from 1";
        return false;
    }
    static const char *const Kinds[] = {"session", "call", "device", "box",
                                        "unshown", "wait", "end"};
    for (const char *kind : Kinds)
        if (head->kind == kind)
            return true;
    *problem = "unknown kind of line '" + head->kind + "'";
    return false;
}

// " [12.34 ms]" at the end of `body`; false when it is not there.
bool Strip_Duration(std::string *body) {
    size_t open = body->rfind(" [");
    if (open == std::string::npos || body->size() < open + 9 ||
        body->compare(body->size() - 4, 4, " ms]") != 0)
        return false;
    std::string number = body->substr(open + 2, body->size() - 4 - open - 2);
    size_t point = number.find('.');
    if (point == std::string::npos || point == 0 || number.size() - point != 3 ||
        !Digits(number, 0, point) || !Digits(number, point + 1, 2) ||
        (point > 1 && number[0] == '0'))
        return false;
    body->resize(open);
    return true;
}

bool Read_Quoted_Text(Cursor *cursor, std::string *text, std::string *problem) {
    char bytes[2048];
    size_t count = 0;
    const char *expected = "a quoted text";
    size_t error_at = 0;
    size_t used =
        WLM_Parse_Quoted(cursor->text.data() + cursor->at, cursor->text.size() - cursor->at, bytes,
                         sizeof bytes, &count, &error_at, &expected);
    if (used == 0) {
        *problem = std::string("expected ") + expected;
        cursor->at += error_at;
        return false;
    }
    cursor->at += used;
    text->assign(bytes, count);
    return true;
}

// The word up to `stops` (or the end).
std::string Word(Cursor *cursor, const char *stops) {
    size_t end = cursor->text.find_first_of(stops, cursor->at);
    if (end == std::string::npos)
        end = cursor->text.size();
    std::string word = cursor->text.substr(cursor->at, end - cursor->at);
    cursor->at = end;
    return word;
}

bool Read_Integer(const std::string &word, long long low, long long high, long long *value) {
    size_t sign = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() <= sign || word.size() > sign + 10 || !Digits(word, sign, word.size() - sign) ||
        (word.size() > sign + 1 && word[sign] == '0') || word == "-0")
        return false;
    long long number = 0;
    std::from_chars(word.data(), word.data() + word.size(), number);
    if (number < low || number > high)
        return false;
    *value = number;
    return true;
}

// One argument of an exported call, by its parameter's kind.
bool Read_Argument(Cursor *cursor, const Function_Info &function, int param, Plan_Value *value,
                   std::string *shown, std::string *problem) {
    size_t start = cursor->at;
    Param_Kind kind = function.kinds[param];
    value->given = true;
    bool ok = true;
    if (kind == Param_Kind::Text ||
        (kind == Param_Kind::Text_Inout && cursor->text.compare(cursor->at, 3, "buf") != 0)) {
        ok = Read_Quoted_Text(cursor, &value->text, problem);
        if (ok && value->text.size() >= Text_Buffer_Size) {
            *problem = "a text longer than a host buffer";
            ok = false;
        }
    } else {
        std::string word = Word(cursor, ",)");
        if (kind == Param_Kind::Int) {
            ok = Read_Integer(word, -2147483648LL, 2147483647LL, &value->integer);
            *problem = "expected an integer";
        } else if (kind == Param_Kind::Bool) {
            ok = word == "true" || word == "false";
            value->integer = word == "true" ? 1 : 0;
            *problem = "expected true or false";
        } else if (kind == Param_Kind::Float) {
            ok = Read_Log_Float(word, &value->real);
            *problem = "expected a float";
        } else if (kind == Param_Kind::Text_Inout) {
            ok = word == "buf";
            value->given = false;
            *problem = "expected a text or buf";
        } else {
            ok = word == std::string("&") + function.param_names[param];
            value->given = false;
            *problem = std::string("expected &") + function.param_names[param];
        }
        if (!ok)
            cursor->at = start;
    }
    if (ok)
        *shown = cursor->text.substr(start, cursor->at - start);
    else
        *problem = "argument " + std::to_string(param + 1) + " (" + function.param_names[param] +
                   ") of " + function.name + ": " + *problem;
    return ok;
}

// One output after the result: Name=value.
bool Read_Output(Cursor *cursor, const Function_Info &function, Log_Output *output,
                 std::string *problem) {
    std::string name = Word(cursor, "=");
    output->param = -1;
    for (int p = 0; p < function.param_count; ++p)
        if (name == function.param_names[p] && !Kind_Is_Input(function.kinds[p]))
            output->param = p;
    if (output->param < 0 || !cursor->Take("=")) {
        *problem = "'" + name + "' is not an output of " + function.name;
        return false;
    }
    Param_Kind kind = function.kinds[output->param];
    if (kind == Param_Kind::Text_Inout) {
        if (!Read_Quoted_Text(cursor, &output->text, problem))
            return false;
    } else {
        int elements = function.out_elements[output->param];
        bool array = elements > 1;
        if (array && !cursor->Take("[")) {
            *problem = "expected [ and " + std::to_string(elements) + " values";
            return false;
        }
        for (int element = 0; element < elements; ++element) {
            if (element > 0 && !cursor->Take(", ")) {
                *problem = "expected " + std::to_string(elements) + " values";
                return false;
            }
            std::string word = Word(cursor, array ? ",]" : " ");
            long long integer = 0;
            float real = 0;
            if (kind == Param_Kind::Int_Out &&
                Read_Integer(word, -2147483648LL, 2147483647LL, &integer)) {
                output->ints.push_back(integer);
            } else if (kind == Param_Kind::Float_Out && Read_Log_Float(word, &real)) {
                output->reals.push_back(real);
            } else {
                cursor->at -= word.size();
                *problem = "expected " +
                           std::string(kind == Param_Kind::Int_Out ? "an integer" : "a float");
                return false;
            }
        }
        if (array && !cursor->Take("]")) {
            *problem = "expected ] after " + std::to_string(elements) + " values";
            return false;
        }
    }
    return true;
}

bool Read_Call(const std::string &body, Log_Call *call, std::string *problem, size_t *column) {
    std::string text = body;
    if (!Strip_Duration(&text)) {
        *problem = "expected the duration [M.HH ms] at the end";
        *column = body.size();
        return false;
    }
    Cursor cursor{text, 0};
    std::string name = Word(&cursor, "(");
    call->function = Find_Function(name.data(), name.size());
    if (call->function == nullptr || !cursor.Take("(")) {
        *problem = "unknown exported function '" + name + "'";
        *column = 0;
        return false;
    }
    const Function_Info &function = *call->function;
    bool ok = true;
    for (int p = 0; ok && p < function.param_count; ++p) {
        call->shown.emplace_back();
        if (p > 0 && !cursor.Take(", ")) {
            *problem = "expected \", \" and argument " + std::to_string(p + 1);
            ok = false;
        } else {
            ok =
                Read_Argument(&cursor, function, p, &call->values[p], &call->shown.back(), problem);
        }
    }
    if (ok && !cursor.Take(") -> ")) {
        *problem = "expected \") -> \" after the arguments of " + name;
        ok = false;
    }
    if (ok) {
        call->result = cursor.Take("true");
        if (!call->result && !cursor.Take("false")) {
            *problem = "expected the result, true or false";
            ok = false;
        }
    }
    while (ok && !cursor.At_End()) {
        call->outputs.emplace_back();
        if (!call->result) {
            *problem = "outputs after a false result";
            ok = false;
        } else if (!cursor.Take(" ")) {
            *problem = "expected a blank and the next output";
            ok = false;
        } else {
            ok = Read_Output(&cursor, function, &call->outputs.back(), problem);
        }
    }
    *column = cursor.at;
    return ok;
}

bool Read_Device(const std::string &body, Log_Step *step, std::string *problem, size_t *column) {
    const char *expected = "a device call";
    size_t error_at = 0;
    size_t used = WLM_Parse_Call(body.data(), body.size(), &step->device, &error_at, &expected);
    if (used == 0) {
        *problem = std::string("device call: expected ") + expected;
        *column = error_at;
        return false;
    }
    std::string rest = body.substr(used);
    if (!Strip_Duration(&rest) || !rest.empty()) {
        *problem = "expected the duration [M.HH ms] after the device call";
        *column = used;
        return false;
    }
    if (step->device.cut) {
        *problem = "a device call with a cut text: it cannot be replayed exactly";
        *column = 0;
        return false;
    }
    step->rendered = body.substr(0, used);
    return true;
}

bool Read_Box(const std::string &body, Log_Step *step, std::string *problem, size_t *column) {
    Cursor cursor{body, 0};
    bool ok = Read_Quoted_Text(&cursor, &step->caption, problem) &&
              (cursor.Take(" ") || (*problem = "expected a blank and the box's text", false)) &&
              Read_Quoted_Text(&cursor, &step->text, problem) &&
              (cursor.At_End() || (*problem = "expected the end of the line", false));
    *column = cursor.at;
    return ok;
}

bool Read_Wait(const std::string &body, std::string *problem) {
    long long ms = 0;
    size_t blank = body.find(' ');
    if (blank == std::string::npos || body.compare(blank, std::string::npos, " ms") != 0 ||
        !Read_Integer(body.substr(0, blank), 0, 4294967295LL, &ms)) {
        *problem = "expected wait N ms";
        return false;
    }
    return true;
}

bool Read_Session_Line(const std::string &body, Log_Session *session, std::string *problem) {
    Cursor cursor{body, 0};
    std::string word = Word(&cursor, " ");
    if (word == "format") {
        int version = 0;
        std::string number = body.substr(cursor.at + (cursor.At_End() ? 0 : 1));
        if (!Positive_Number(number, &version) || version < Oldest_Format ||
            version > Known_Format) {
            *problem = "log format version '" + number +
                       "' is not known here (this dut-host "
                       "reads formats " +
                       std::to_string(Oldest_Format) + " to " + std::to_string(Known_Format) + ")";
            return false;
        }
        session->has_header = true;
        return true;
    }
    if (!session->has_header) {
        *problem = "a header line before the header's format line";
        return false;
    }
    if (word == "file") {
        std::string which = body.substr(cursor.at + (cursor.At_End() ? 0 : 1));
        if (which != "first" && which != "continued") {
            *problem = "expected session file first or session file continued";
            return false;
        }
        session->opened = session->opened || which == "first";
        return true;
    }
    if (word == "setting") {
        cursor.Take(" ");
        std::string key = Word(&cursor, " ");
        std::string value = cursor.Take(" ") ? body.substr(cursor.at) : "";
        for (const SETTING_KEY_STRUCT &known : Setting_Keys)
            if (key == known.Tag) {
                long long number = 0;
                bool ok = known.Value == Setting_Text ? value.size() >= 2 && value[0] == '"'
                          : known.Value == Setting_Switch
                              ? value == "true" || value == "false"
                              : Read_Integer(value, 0, 4294967295LL, &number);
                if (!ok) {
                    *problem = "the setting " + key + " has the value '" + value +
                               "', not one this header can hold";
                    return false;
                }
                session->settings[key] = value;
                return true;
            }
        *problem = "unknown setting '" + key + "'";
        return false;
    }
    if (word == "station") {
        std::string name;
        if (!cursor.Take(" ") || !Read_Quoted_Text(&cursor, &name, problem) || !cursor.At_End()) {
            *problem = "expected session station and a quoted text";
            return false;
        }
        return true;
    }
    static const char *const Described[] = {"plugin", "host", "device", "settings"};
    for (const char *known : Described)
        if (word == known) {
            std::string path;
            if (!cursor.Take(" ") || !Read_Quoted_Text(&cursor, &path, problem) ||
                !cursor.Take(" ")) {
                *problem = "expected session " + word + " and a quoted text";
                return false;
            }
            if (std::find(session->header.begin(), session->header.end(), body) ==
                session->header.end())
                session->header.push_back(body);
            return true;
        }
    *problem = "unknown header line 'session " + word + "'";
    return false;
}

// The session's line, read into it; false with the problem and its column.
bool Read_Body(const Line_Head &head, Log_Session *session, std::string *problem, size_t *column) {
    *column = 0;
    if (head.kind == "session")
        return Read_Session_Line(head.body, session, problem);
    if (!session->has_header) {
        *problem = "a line of session " + session->tag + " before its header";
        return false;
    }
    // The session's tally at DUT_Close: nothing to replay.
    if (head.kind == "end")
        return true;
    Log_Call &call = session->calls[head.seq];
    call.seq = head.seq;
    if (call.returned) {
        *problem = "a line of call " + std::to_string(head.seq) + " after its call line";
        return false;
    }
    if (head.kind == "call") {
        call.place = head.place;
        call.returned = true;
        return Read_Call(head.body, &call, problem, column);
    }
    Log_Step step{};
    step.place = head.place;
    bool ok = false;
    if (head.kind == "device") {
        step.kind = Step_Kind::Device;
        ok = Read_Device(head.body, &step, problem, column);
    } else if (head.kind == "wait") {
        step.kind = Step_Kind::Wait;
        ok = Read_Wait(head.body, problem);
    } else {
        step.kind = head.kind == "box" ? Step_Kind::Box : Step_Kind::Unshown;
        ok = Read_Box(head.body, &step, problem, column);
    }
    call.steps.push_back(step);
    return ok;
}

struct Log_File {
    std::string path;
    std::vector<Line_Head> heads;
};

bool Split_File(const std::string &path, Log_File *file, Log_Error *error) {
    file->path = path;
    FILE *stream = fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        *error = Log_Error{Log_Place{path, 0, ""}, std::string("cannot open: ") + strerror(errno)};
        return false;
    }
    std::string content = Read_Rest(stream);
    fclose(stream);
    size_t at = 0;
    int number = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        ++number;
        Log_Place place{path, number, ""};
        if (end == std::string::npos) {
            place.text = content.substr(at);
            *error = Log_Error{place, "the last line has no line end: it was cut off, and "
                                      "cannot be replayed exactly"};
            return false;
        }
        size_t stop = end > at && content[end - 1] == '\r' ? end - 1 : end;
        place.text = content.substr(at, stop - at);
        at = end + 1;
        Line_Head head;
        std::string problem;
        if (!Read_Head(place, &head, &problem)) {
            *error = Log_Error{place, problem};
            return false;
        }
        file->heads.push_back(head);
    }
    return true;
}

// The session's files oldest first: the one whose calls begin earlier, and of
// two that begin with the same call the one its DUT_Open began.
std::vector<const Log_File *> Files_In_Order(const std::vector<Log_File> &files,
                                             const std::string &tag) {
    struct Ranked {
        const Log_File *file;
        int first_seq;
        int continued;
    };
    std::vector<Ranked> ranked;
    for (const Log_File &file : files) {
        Ranked rank{&file, 0x7FFFFFFF, 1};
        bool holds = false;
        for (const Line_Head &head : file.heads) {
            if (head.tag != tag)
                continue;
            holds = true;
            if (head.seq > 0)
                rank.first_seq = std::min(rank.first_seq, head.seq);
            if (head.kind == "session" && head.body == "file first")
                rank.continued = 0;
        }
        if (holds)
            ranked.push_back(rank);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &one, const Ranked &other) {
        return one.first_seq != other.first_seq ? one.first_seq < other.first_seq
                                                : one.continued < other.continued;
    });
    std::vector<const Log_File *> order;
    for (const Ranked &rank : ranked)
        order.push_back(rank.file);
    return order;
}

} // namespace

std::string Place_Text(const Log_Place &place) {
    return place.file + ":" + std::to_string(place.number);
}

bool Read_Log_Float(const std::string &word, float *value) {
    if (word == "nan" || word == "inf" || word == "-inf") {
        std::from_chars(word.data(), word.data() + word.size(), *value);
        return true;
    }
    // -?D+.D+ or -?D[.D+]e[+-]DD+
    size_t at = !word.empty() && word[0] == '-' ? 1 : 0;
    size_t digits = word.find_first_not_of("0123456789", at);
    if (digits == std::string::npos || digits == at)
        return false;
    if (word[digits] == '.') {
        size_t fraction = word.find_first_not_of("0123456789", digits + 1);
        if (fraction == digits + 1)
            return false;
        digits = fraction;
    }
    if (digits != std::string::npos) {
        if (word[digits] != 'e' || digits + 4 > word.size() ||
            (word[digits + 1] != '+' && word[digits + 1] != '-') ||
            word.find_first_not_of("0123456789", digits + 2) != std::string::npos)
            return false;
    }
    auto read = std::from_chars(word.data(), word.data() + word.size(), *value);
    return read.ec == std::errc() && read.ptr == word.data() + word.size();
}

bool Read_Log_Files(const std::vector<std::string> &paths, const std::string &wanted,
                    std::map<std::string, Log_Session> *sessions, Log_Error *error) {
    std::vector<Log_File> files(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        if (!Split_File(paths[i], &files[i], error))
            return false;
    for (const Log_File &file : files)
        for (const Line_Head &head : file.heads) {
            Log_Session &session = (*sessions)[head.tag];
            session.tag = head.tag;
            if (session.first_time.empty())
                session.first_time = head.place.text.substr(0, 29);
        }
    // A session asked for but not there: all are read, to be listed.
    bool all = wanted.empty() || sessions->count(wanted) == 0;
    for (auto &entry : *sessions) {
        Log_Session &session = entry.second;
        if (!all && session.tag != wanted)
            continue;
        for (const Log_File *file : Files_In_Order(files, session.tag)) {
            session.files.push_back(file->path);
            for (const Line_Head &head : file->heads) {
                if (head.tag != session.tag)
                    continue;
                std::string problem;
                size_t column = 0;
                if (!Read_Body(head, &session, &problem, &column)) {
                    *error = Log_Error{head.place, problem};
                    return false;
                }
            }
        }
    }
    return true;
}

bool Check_Complete(const Log_Session &session, std::string *missing) {
    if (!session.has_header) {
        *missing = "session " + session.tag +
                   " has no header in the files given (no \"session format\" line): its "
                   "DUT_Open and settings are not there";
        return false;
    }
    for (size_t setting = 0; setting < Setting_Count; ++setting)
        if (In_Format_2_Header(setting) && session.settings.count(Setting_Keys[setting].Tag) == 0) {
            *missing = "session " + session.tag + ": its header has no " +
                       Setting_Keys[setting].Tag + " setting";
            return false;
        }
    int first_present = 0;
    for (const auto &entry : session.calls)
        if (entry.second.returned) {
            first_present = entry.first;
            break;
        }
    if (!session.opened || session.calls.count(1) == 0 || !session.calls.at(1).returned) {
        *missing = "session " + session.tag + ": its DUT_Open (call 1)" +
                   (first_present > 1 ? " to call " + std::to_string(first_present - 1) : "") +
                   " is not in the files given; it rolled out into an older file (give the log's "
                   ".1 file too)";
        return false;
    }
    if (session.calls.at(1).function == nullptr ||
        strcmp(session.calls.at(1).function->name, "DUT_Open") != 0) {
        *missing = "session " + session.tag + ": call 1 is not DUT_Open";
        return false;
    }
    int expected = 1;
    for (const auto &entry : session.calls) {
        if (entry.first != expected) {
            *missing = "session " + session.tag + ": call " + std::to_string(expected) +
                       " is not in the files given";
            return false;
        }
        if (!entry.second.returned) {
            *missing = "session " + session.tag + ": call " + std::to_string(entry.first) +
                       " never returned (its steps begin at " +
                       Place_Text(entry.second.steps.front().place) +
                       ", its call line is missing), so its arguments are not known";
            return false;
        }
        ++expected;
    }
    return true;
}

} // namespace dut_host
