// The bodies of the log's lines, one reader per kind.
#include "trace_read.h"

#include "setting_keys.h"

#include <string.h>

namespace tracelog {
namespace {

// The bytes of one body being read, left to right.
struct Cursor {
    const char *text;
    size_t length;
    size_t at;
    bool Take(const char *word) {
        size_t count = strlen(word);
        if (length - at < count || memcmp(text + at, word, count) != 0)
            return false;
        at += count;
        return true;
    }
    bool At_End() const { return at >= length; }
    // The bytes up to the first of `stops` (or the end), taken.
    std::string Word(const char *stops) {
        size_t end = at;
        // A NUL byte in the line is text like any other, never a stop
        // (strchr would find the stops' own terminator).
        while (end < length && (text[end] == '\0' || strchr(stops, text[end]) == nullptr))
            ++end;
        std::string word(text + at, end - at);
        at = end;
        return word;
    }
};

// A name as the plug-in writes them (an export, a parameter): letters,
// digits and underscores, at least one.
bool Is_Name(const std::string &word) {
    bool named = !word.empty();
    for (char c : word)
        named = named && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_');
    return named;
}

bool Fail(Trace_Problem *problem, size_t column, const std::string &message) {
    problem->column = column;
    problem->message = message;
    return false;
}

bool Expect(Cursor *cursor, const char *word, Trace_Problem *problem) {
    return cursor->Take(word) ||
           Fail(problem, cursor->at, std::string("expected \"") + word + "\"");
}

// Room for any quoted text of a log line (they are cut at 1,021 characters).
enum { Text_Room = 2048 };

bool Quoted(Cursor *cursor, std::string *text, Trace_Problem *problem) {
    char bytes[Text_Room];
    size_t count = 0;
    const char *expected = "a quoted text";
    size_t error_at = 0;
    size_t used = WLM_Parse_Quoted(cursor->text + cursor->at, cursor->length - cursor->at, bytes,
                                   sizeof bytes, &count, &error_at, &expected);
    if (used == 0)
        return Fail(problem, cursor->at + error_at, std::string("expected ") + expected);
    cursor->at += used;
    text->assign(bytes, count);
    return true;
}

// A text of the call line: quoted, and shown cut when "..." follows it.
bool Call_Text(Cursor *cursor, Trace_Value *value, Trace_Problem *problem) {
    value->kind = Value_Kind::Text;
    if (!Quoted(cursor, &value->text, problem))
        return false;
    value->cut = cursor->Take("...");
    return true;
}

// One number, boolean or word-like value, up to one of `stops`.
bool Plain_Value(Cursor *cursor, const char *stops, Trace_Value *value, Trace_Problem *problem) {
    size_t start = cursor->at;
    std::string word = cursor->Word(stops);
    value->column = start;
    if (word == "true" || word == "false") {
        value->kind = Value_Kind::Boolean;
        value->flag = word == "true";
        return true;
    }
    if (word == "buf" || word == "NULL") {
        value->kind = word == "buf" ? Value_Kind::Buf : Value_Kind::Null;
        return true;
    }
    if (!word.empty() && word[0] == '&') {
        value->kind = Value_Kind::Address;
        value->text = word.substr(1);
        return Is_Name(value->text) || Fail(problem, start, "expected &Name");
    }
    if (Read_Trace_Integer(word.data(), word.size(), -2147483648LL, 4294967295LL,
                           &value->integer)) {
        value->kind = Value_Kind::Integer;
        return true;
    }
    if (Read_Trace_Float(word.data(), word.size(), &value->real)) {
        value->kind = Value_Kind::Float;
        return true;
    }
    return Fail(problem, start,
                "expected an integer, a float, true, false, a text, buf, &Name or NULL");
}

bool Argument(Cursor *cursor, Trace_Value *value, Trace_Problem *problem) {
    size_t start = cursor->at;
    bool ok = !cursor->At_End() && cursor->text[cursor->at] == '"'
                  ? Call_Text(cursor, value, problem)
                  : Plain_Value(cursor, ",)", value, problem);
    value->column = start;
    value->end = cursor->at;
    return ok;
}

bool Output(Cursor *cursor, Trace_Output *output, Trace_Problem *problem) {
    output->column = cursor->at;
    output->name = cursor->Word("= ");
    if (!Is_Name(output->name) || !cursor->Take("="))
        return Fail(problem, output->column, "expected an output Name=value");
    output->array = cursor->Take("[");
    do {
        output->values.emplace_back();
        Trace_Value &value = output->values.back();
        value.column = cursor->at;
        bool ok = !cursor->At_End() && cursor->text[cursor->at] == '"' && !output->array
                      ? Call_Text(cursor, &value, problem)
                      : Plain_Value(cursor, output->array ? ",]" : " ", &value, problem);
        if (!ok)
            return false;
        if (value.kind != Value_Kind::Integer && value.kind != Value_Kind::Float &&
            value.kind != Value_Kind::Text)
            return Fail(problem, value.column, "expected an output's integer, float or text");
    } while (output->array && cursor->Take(", "));
    return !output->array || Expect(cursor, "]", problem);
}

// The header's settings: the one list of keys (setting_keys.h: their names, order
// and kinds), and the values a header can hold.
static_assert(static_cast<int>(Setting_Key_Count) == static_cast<int>(Setting_Count),
              "one key a line, in the plug-in's order");
static_assert(static_cast<int>(Setting_Key::Log_Serial) == Setting_Log_Serial &&
                  static_cast<int>(Setting_Key::Log_Keep) == Setting_Log_Keep &&
                  static_cast<int>(Setting_Key::Log_File) == Setting_Log_File,
              "the reader's keys in the plug-in's order");

struct Setting_Info {
    const char *name;
    Setting_Key key;
    SETTING_VALUE form;
    long long low, high;
    int since_format;
};

Setting_Info Info_Of(int index) {
    const SETTING_KEY_STRUCT &known = Setting_Keys[index];
    Setting_Info info{known.Tag, static_cast<Setting_Key>(index), known.Value, 0, 4294967295LL, 2};
    if (index == Setting_Log_Keep) {
        info.low = Log_Keep_Default;
        info.high = Log_Keep_Most;
    }
    if (index == Setting_Log_Serial || index == Setting_Log_Keep)
        info.since_format = 3; // came with format 3
    return info;
}

bool Setting(Cursor *cursor, Session_Line *line, Trace_Problem *problem) {
    size_t start = cursor->at;
    std::string key = cursor->Word(" ");
    Setting_Info found{};
    const Setting_Info *info = nullptr;
    for (int index = 0; index < Setting_Count; ++index)
        if (key == Setting_Keys[index].Tag) {
            found = Info_Of(index);
            info = &found;
        }
    if (info == nullptr)
        return Fail(problem, start, "unknown setting '" + key + "'");
    line->key = info->key;
    if (!Expect(cursor, " ", problem))
        return false;
    size_t value_at = cursor->at;
    if (info->form == Setting_Text)
        return Quoted(cursor, &line->text, problem);
    std::string value = cursor->Word("");
    if (info->form == Setting_Switch) {
        line->flag = value == "true";
        if (value == "true" || value == "false")
            return true;
        return Fail(problem, value_at,
                    std::string("the setting ") + info->name + " has the value '" + value +
                        "': expected true or false");
    }
    return Read_Trace_Integer(value.data(), value.size(), info->low, info->high, &line->number) ||
           Fail(problem, value_at,
                std::string("the setting ") + info->name + " has the value '" + value +
                    "': expected a number from " + std::to_string(info->low) + " to " +
                    std::to_string(info->high));
}

} // namespace

const char *Setting_Name(Setting_Key key) {
    return Setting_Keys[static_cast<int>(key)].Tag;
}

bool Setting_In_Format(Setting_Key key, int format) {
    return format >= Info_Of(static_cast<int>(key)).since_format;
}

bool Read_Session_Line(const char *body, size_t length, Session_Line *line,
                       Trace_Problem *problem) {
    Cursor cursor{body, length, 0};
    std::string word = cursor.Word(" ");
    struct Field_Word {
        const char *word;
        Session_Field field;
    };
    const Field_Word Fields[] = {
        {"format", Session_Field::Format},     {"file", Session_Field::File},
        {"plugin", Session_Field::Plugin},     {"host", Session_Field::Host},
        {"station", Session_Field::Station},   {"device", Session_Field::Device},
        {"settings", Session_Field::Settings}, {"setting", Session_Field::Setting},
    };
    const Field_Word *found = nullptr;
    for (const Field_Word &known : Fields)
        if (word == known.word)
            found = &known;
    if (found == nullptr)
        return Fail(problem, 0, "unknown header line 'session " + word + "'");
    line->field = found->field;
    if (!Expect(&cursor, " ", problem))
        return false;
    bool ok = true;
    switch (line->field) {
    case Session_Field::Format: {
        long long version = 0;
        std::string number = cursor.Word("");
        if (!Read_Trace_Integer(number.data(), number.size(), 1, 999999, &version) ||
            version < Oldest_Read_Format || version > Newest_Read_Format)
            return Fail(problem, cursor.at - number.size(),
                        "log format version '" + number + "' is not known here (formats " +
                            std::to_string(Oldest_Read_Format) + " to " +
                            std::to_string(Newest_Read_Format) + " are)");
        line->format = static_cast<int>(version);
        return true;
    }
    case Session_Field::File:
        line->first = cursor.Take("first");
        if (!line->first && !cursor.Take("continued"))
            return Fail(problem, cursor.at, "expected first or continued");
        break;
    case Session_Field::Plugin:
        ok = Quoted(&cursor, &line->path, problem) && Expect(&cursor, " version ", problem) &&
             Quoted(&cursor, &line->version, problem) && Expect(&cursor, " info ", problem) &&
             Quoted(&cursor, &line->info[0], problem) && Expect(&cursor, " ", problem) &&
             Quoted(&cursor, &line->info[1], problem) && Expect(&cursor, " ", problem) &&
             Quoted(&cursor, &line->info[2], problem);
        break;
    case Session_Field::Host: {
        ok = Quoted(&cursor, &line->path, problem) && Expect(&cursor, " pid ", problem);
        if (!ok)
            break;
        size_t at = cursor.at;
        std::string number = cursor.Word("");
        if (!Read_Trace_Integer(number.data(), number.size(), 0, 4294967295LL, &line->pid))
            return Fail(problem, at, "expected the host's process id");
        break;
    }
    case Session_Field::Station:
        ok = Quoted(&cursor, &line->station, problem);
        break;
    case Session_Field::Device:
        ok = Quoted(&cursor, &line->path, problem) && Expect(&cursor, " ", problem);
        if (!ok)
            break;
        line->simulator = cursor.Take("simulator");
        if (!line->simulator && !cursor.Take("device"))
            return Fail(problem, cursor.at, "expected simulator or device");
        break;
    case Session_Field::Settings:
        ok = Quoted(&cursor, &line->path, problem) && Expect(&cursor, " ", problem);
        if (!ok)
            break;
        line->read_cut = false;
        if (cursor.Take("read")) {
            line->source = Settings_Source::Read;
            line->read_cut = cursor.Take(" cut");
        } else if (cursor.Take("created")) {
            line->source = Settings_Source::Created;
        } else if (cursor.Take("defaults")) {
            line->source = Settings_Source::Defaults;
        } else {
            return Fail(problem, cursor.at, "expected read, read cut, created or defaults");
        }
        break;
    case Session_Field::Setting:
        ok = Setting(&cursor, line, problem);
        break;
    }
    if (!ok && problem->column == word.size() + 1)
        problem->message = "expected session " + word + " and a quoted text";
    return ok && (cursor.At_End() || Fail(problem, cursor.at, "expected the end of the line"));
}

bool Read_Call_Line(const char *body, size_t length, Call_Line *line, Trace_Problem *problem) {
    size_t before = 0;
    if (!Read_Trace_Duration(body, length, &line->hundredths, &before))
        return Fail(problem, length, "expected the duration [M.HH ms] at the end");
    Cursor cursor{body, before, 0};
    line->name = cursor.Word("( ");
    if (!Is_Name(line->name) || !cursor.Take("("))
        return Fail(problem, 0, "expected the exported function's name and (");
    line->arguments.clear();
    line->outputs.clear();
    if (!cursor.Take(")")) {
        do {
            line->arguments.emplace_back();
            if (!Argument(&cursor, &line->arguments.back(), problem))
                return false;
        } while (cursor.Take(", "));
        if (!Expect(&cursor, ")", problem))
            return false;
    }
    if (!Expect(&cursor, " -> ", problem))
        return false;
    line->result = cursor.Take("true");
    if (!line->result && !cursor.Take("false"))
        return Fail(problem, cursor.at, "expected the result, true or false");
    while (!cursor.At_End()) {
        if (!line->result)
            return Fail(problem, cursor.at, "outputs after a false result");
        if (!Expect(&cursor, " ", problem))
            return false;
        line->outputs.emplace_back();
        if (!Output(&cursor, &line->outputs.back(), problem))
            return false;
    }
    return true;
}

bool Read_Device_Line(const char *body, size_t length, Device_Line *line, Trace_Problem *problem) {
    const char *expected = "a device call";
    size_t error_at = 0;
    size_t used = WLM_Parse_Call(body, length, &line->call, &error_at, &expected);
    if (used == 0)
        return Fail(problem, error_at, std::string("device call: expected ") + expected);
    size_t before = 0;
    if (!Read_Trace_Duration(body, length, &line->hundredths, &before) || before != used)
        return Fail(problem, used, "expected the duration [M.HH ms] after the device call");
    line->rendered_length = used;
    return true;
}

bool Read_Box_Line(const char *body, size_t length, Box_Line *line, Trace_Problem *problem) {
    Cursor cursor{body, length, 0};
    return Quoted(&cursor, &line->caption, problem) && Expect(&cursor, " ", problem) &&
           Quoted(&cursor, &line->text, problem) &&
           (cursor.At_End() || Fail(problem, cursor.at, "expected the end of the line"));
}

bool Read_Wait_Line(const char *body, size_t length, long long *ms, Trace_Problem *problem) {
    if (length < 4 || memcmp(body + length - 3, " ms", 3) != 0 ||
        !Read_Trace_Integer(body, length - 3, 0, 4294967295LL, ms))
        return Fail(problem, 0, "expected N ms");
    return true;
}

bool Read_End_Line(const char *body, size_t length, End_Line *line, Trace_Problem *problem) {
    size_t before = 0;
    if (!Read_Trace_Duration(body, length, &line->hundredths, &before))
        return Fail(problem, length, "expected the session's duration [M.HH ms] at the end");
    Cursor cursor{body, before, 0};
    struct Count_Word {
        const char *word;
        long long *count;
    };
    const Count_Word Counts[] = {{"calls ", &line->calls},
                                 {" false ", &line->false_results},
                                 {" failed ", &line->failed},
                                 {" unshown ", &line->unshown}};
    for (const Count_Word &count : Counts) {
        if (!Expect(&cursor, count.word, problem))
            return false;
        size_t at = cursor.at;
        std::string number = cursor.Word(" ");
        if (!Read_Trace_Integer(number.data(), number.size(), 0, 999999999999LL, count.count))
            return Fail(problem, at, std::string("expected a count after '") + count.word + "'");
    }
    return cursor.At_End() || Fail(problem, cursor.at, "expected the duration after the counts");
}

} // namespace tracelog
