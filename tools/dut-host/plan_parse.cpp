#include "plan_parse.h"

#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "plan_tokens.h"

namespace dut_host {
namespace {

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

bool Is_Name_Char(char c) {
    return isalnum((unsigned char)c) || c == '_';
}

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// $NAME at text[at] (the '$'): its value appended to `word`, `*at` past it.
bool Substitute(const char *text, size_t length, size_t *at,
                const std::vector<Plan_Variable> &variables, std::string *word,
                std::string *error) {
    size_t start = *at;
    size_t end = start + 1;
    while (end < length && Is_Name_Char(text[end]))
        ++end;
    std::string name(text + start + 1, end - start - 1);
    *at = end;
    std::string where = "column " + std::to_string(start + 1) + ": ";
    if (name.empty()) {
        *error = where + "$ without a name: expected $NAME of an enclosing for";
        return false;
    }
    for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable)
        if (variable->name == name) {
            *word += std::to_string(variable->value);
            return true;
        }
    *error = where + "unknown $" + name + ": ";
    if (variables.empty()) {
        *error += "no for loop around this line names it";
    } else {
        *error += "expected";
        for (const Plan_Variable &variable : variables)
            *error += " $" + variable.name;
    }
    return false;
}

} // namespace

std::string Shown_Word(const std::string &word) {
    std::string shown;
    for (unsigned char c : word) {
        if (c >= 0x20 && c < 0x7F) {
            shown += (char)c;
        } else {
            static const char Hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += Hex[c >> 4];
            shown += Hex[c & 15];
        }
    }
    return "'" + shown + "'";
}

std::string Column(const Token &token) {
    return "column " + std::to_string(token.column) + ": ";
}

std::string Found(const Token &token) {
    return token.quoted ? std::string("a text") : Shown_Word(token.text);
}

bool Tokenize(const char *text, size_t length, const std::vector<Plan_Variable> &variables,
              std::vector<Token> *tokens, std::string *error) {
    if (length > 0 && text[length - 1] == '\r')
        --length;
    size_t at = 0;
    while (at < length) {
        char c = text[at];
        if (Is_Blank(c)) {
            ++at;
            continue;
        }
        if (c == '#')
            break;
        Token token{false, std::string(), at + 1};
        if (c == '"') {
            token.quoted = true;
            ++at;
            bool closed = false;
            while (at < length) {
                char t = text[at++];
                if (t == '"') {
                    closed = true;
                    break;
                }
                if (t != '\\') {
                    token.text += t;
                    continue;
                }
                if (at >= length)
                    break;
                char e = text[at++];
                static const char Simple_In[] = "\"\\ntr0";
                static const char Simple_Out[] = "\"\\\n\t\r";
                const char *simple = e != '\0' ? strchr(Simple_In, e) : nullptr;
                if (simple != nullptr) {
                    size_t index = (size_t)(simple - Simple_In);
                    token.text += index < 5 ? Simple_Out[index] : '\0';
                } else if (e == 'x' && at + 1 < length && Hex_Digit(text[at]) >= 0 &&
                           Hex_Digit(text[at + 1]) >= 0) {
                    token.text += (char)(Hex_Digit(text[at]) * 16 + Hex_Digit(text[at + 1]));
                    at += 2;
                } else {
                    std::string shown = Shown_Word(std::string(1, e));
                    *error = "column " + std::to_string(at - 1) + ": unknown escape \\" +
                             shown.substr(1, shown.size() - 2) +
                             " in a text: expected \\\" \\\\ \\n \\t \\r \\0 or \\xHH";
                    return false;
                }
            }
            if (!closed) {
                *error = "column " + std::to_string(token.column) +
                         ": text not closed: expected a closing double quote";
                return false;
            }
            if (token.text.size() >= Text_Buffer_Size) {
                *error = "column " + std::to_string(token.column) + ": text of " +
                         std::to_string(token.text.size()) + " bytes: expected at most " +
                         std::to_string(Text_Buffer_Size - 1);
                return false;
            }
        } else {
            while (at < length && !Is_Blank(text[at]) && text[at] != '#' && text[at] != '"') {
                unsigned char b = (unsigned char)text[at];
                if (b < 0x20 || b == 0x7F) {
                    *error = "column " + std::to_string(at + 1) +
                             ": control character in the line: expected printable text";
                    return false;
                }
                if (b == '$') {
                    if (!Substitute(text, length, &at, variables, &token.text, error))
                        return false;
                    continue;
                }
                token.text += text[at++];
            }
        }
        tokens->push_back(token);
    }
    return true;
}

bool Parse_Integer(const std::string &word, long long *value) {
    if (word.empty() || word.size() > 24)
        return false;
    const char *start = word.c_str();
    char *end = nullptr;
    errno = 0;
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    if (hex) {
        unsigned long long bits = strtoull(start + 2, &end, 16);
        if (errno != 0 || *end != '\0' || end == start + 2 || !isxdigit((unsigned char)start[2]) ||
            bits > 0xFFFFFFFFull)
            return false;
        *value = (long long)(int)(unsigned int)bits; // the 32-bit pattern
        return true;
    }
    size_t digits = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (digits >= word.size() || !isdigit((unsigned char)word[digits]))
        return false;
    long long number = strtoll(start, &end, 10);
    if (errno != 0 || *end != '\0' || number < -2147483648LL || number > 2147483647LL)
        return false;
    *value = number;
    return true;
}

bool Parse_Float(const std::string &word, float *value, bool *out_of_range) {
    *out_of_range = false;
    static const struct {
        const char *word;
        float value;
    } Specials[] = {{"nan", NAN}, {"inf", INFINITY}, {"+inf", INFINITY}, {"-inf", -INFINITY}};
    for (const auto &special : Specials)
        if (word == special.word) {
            *value = special.value;
            return true;
        }
    if (word.empty() || word.size() > 64)
        return false;
    // Digits, one point, exponent: nothing strtod would read differently.
    for (char c : word)
        if (!isdigit((unsigned char)c) && strchr("+-.eE", c) == nullptr)
            return false;
    char *end = nullptr;
    errno = 0;
    double number = strtod(word.c_str(), &end);
    if (*end != '\0' || end == word.c_str())
        return false;
    if (!isfinite(number) || fabs(number) > FLT_MAX) {
        *out_of_range = true;
        return false;
    }
    *value = (float)number;
    return true;
}

namespace {

std::string Param_List(const Function_Info &function, bool with_inout) {
    std::string list;
    for (int p = 0; p < function.param_count; ++p) {
        Param_Kind kind = function.kinds[p];
        if (!Kind_Is_Input(kind) && !(with_inout && kind == Param_Kind::Text_Inout))
            continue;
        if (!list.empty())
            list += ", ";
        list += function.param_names[p];
        list += ' ';
        list += kind == Param_Kind::Text_Inout ? "text" : Kind_Name(kind);
    }
    return list;
}

std::string Count_Text(int count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

bool Parse_Value(const Function_Info &function, int p, int position, const Token &token,
                 Plan_Value *value, std::string *error) {
    Param_Kind kind = function.kinds[p];
    std::string where = "column " + std::to_string(token.column) + ": value " +
                        std::to_string(position) + " (" + function.param_names[p] + ") of " +
                        function.name + ": expected ";
    std::string found = Found(token);
    value->given = true;
    switch (kind) {
    case Param_Kind::Int:
        if (token.quoted || !Parse_Integer(token.text, &value->integer)) {
            *error = where +
                     "an integer (-2147483648 to 2147483647, or 0x up to 0xFFFFFFFF), "
                     "found " +
                     found;
            return false;
        }
        return true;
    case Param_Kind::Float: {
        bool out_of_range = false;
        if (token.quoted || !Parse_Float(token.text, &value->real, &out_of_range)) {
            *error = where +
                     (out_of_range ? "a number within the float range, found "
                                   : "a number such as 54.0, found ") +
                     found;
            return false;
        }
        return true;
    }
    case Param_Kind::Bool:
        if (!token.quoted && (token.text == "true" || token.text == "false")) {
            value->integer = token.text == "true" ? 1 : 0;
            return true;
        }
        *error = where + "true or false, found " + found;
        return false;
    case Param_Kind::Text:
    case Param_Kind::Text_Inout:
        if (token.quoted) {
            value->text = token.text;
            return true;
        }
        *error = where + "a text in double quotes, found " + found;
        return false;
    case Param_Kind::Int_Out:
    case Param_Kind::Float_Out:
        break;
    }
    *error = where + "no value (an output)";
    return false;
}

const char *const Keywords[] = {"wait", "sim", "repeat", "for", "end"};

std::string Suggestion(const std::string &word) {
    std::vector<std::string> names(std::begin(Keywords), std::end(Keywords));
    for (int i = 0; i < Function_Count(); ++i)
        names.push_back(Functions()[i].name);
    std::string closest = Closest_Word(word, names);
    return closest.empty() ? "" : " (did you mean " + closest + "?)";
}

bool Has_Outputs(const Function_Info &function) {
    for (int p = 0; p < function.param_count; ++p)
        if (!Kind_Is_Input(function.kinds[p]))
            return true;
    return false;
}

bool Parse_Call(const Function_Info &function, const std::vector<Token> &tokens, Plan_Line *out,
                std::string *error) {
    size_t end = tokens.size();
    out->expect = Expect::None;
    for (size_t i = 1; i < tokens.size(); ++i) {
        if (tokens[i].quoted || tokens[i].text != "=>")
            continue;
        if (i + 1 >= tokens.size() || tokens[i + 1].quoted ||
            (tokens[i + 1].text != "true" && tokens[i + 1].text != "false")) {
            *error =
                "column " + std::to_string(tokens[i].column) + ": expected true or false after =>";
            return false;
        }
        if (i + 2 < tokens.size() && !Has_Outputs(function)) {
            *error = Column(tokens[i + 2]) +
                     "expected the end of the line after the expected result, found " +
                     Found(tokens[i + 2]) + " (" + function.name + " has no outputs to check)";
            return false;
        }
        if (i + 2 < tokens.size() && !Parse_Checks(function, tokens, i + 2, &out->checks, error))
            return false;
        out->expect = tokens[i + 1].text == "true" ? Expect::True : Expect::False;
        end = i;
        break;
    }

    int inputs = 0, inouts = 0;
    for (int p = 0; p < function.param_count; ++p) {
        if (Kind_Is_Input(function.kinds[p]))
            ++inputs;
        else if (function.kinds[p] == Param_Kind::Text_Inout)
            ++inouts;
    }
    int given = (int)end - 1;
    bool with_inout = inouts > 0 && given == inputs + inouts;
    if (given != inputs && !with_inout) {
        std::string expected = Count_Text(inputs);
        if (inputs > 0)
            expected += " (" + Param_List(function, false) + ")";
        if (inouts > 0)
            expected +=
                " or " + std::to_string(inputs + inouts) + " (" + Param_List(function, true) + ")";
        *error =
            std::string(function.name) + " takes " + expected + ", found " + std::to_string(given);
        return false;
    }
    int position = 0;
    for (int p = 0; p < function.param_count; ++p) {
        Param_Kind kind = function.kinds[p];
        if (!Kind_Is_Input(kind) && !(with_inout && kind == Param_Kind::Text_Inout))
            continue;
        ++position;
        if (!Parse_Value(function, p, position, tokens[(size_t)position], &out->values[p], error))
            return false;
    }
    out->kind = Line_Kind::Call;
    out->function = &function;
    return true;
}

bool Parse_Wait(const std::vector<Token> &tokens, Plan_Line *out, std::string *error) {
    long long ms = -1;
    bool digits = tokens.size() == 2 && !tokens[1].quoted &&
                  strspn(tokens[1].text.c_str(), "0123456789") == tokens[1].text.size();
    if (!digits || !Parse_Integer(tokens[1].text, &ms) || (unsigned long long)ms > Max_Wait_Ms) {
        *error = "wait takes one number of milliseconds, 0 to " + std::to_string(Max_Wait_Ms);
        return false;
    }
    out->kind = Line_Kind::Wait;
    out->wait_ms = (unsigned long)ms;
    return true;
}

// A whole number for a loop: decimal digits with an optional sign.
bool Loop_Number(const std::string &word, long long *value) {
    size_t sign = !word.empty() && word[0] == '-' ? 1 : 0;
    return word.size() > sign && strspn(word.c_str() + sign, "0123456789") == word.size() - sign &&
           Parse_Integer(word, value);
}

bool Parse_Repeat(const std::vector<Token> &tokens, Plan_Line *out, std::string *error) {
    long long count = -1;
    if (tokens.size() != 2 || tokens[1].quoted || !Loop_Number(tokens[1].text, &count) ||
        count < 0 || count > Max_Loop_Passes) {
        *error = "repeat takes one number of passes, 0 to " + std::to_string(Max_Loop_Passes);
        return false;
    }
    out->kind = Line_Kind::Repeat;
    for (long long pass = 1; pass <= count; ++pass)
        out->loop_values.push_back(pass);
    return true;
}

// for NAME in 1..13 | for NAME in 1, 6, 11 (items and ranges may be mixed).
bool Parse_For(const std::vector<Token> &tokens, Plan_Line *out, std::string *error) {
    const char Form[] = "for NAME in FIRST..LAST or for NAME in A, B, C";
    if (tokens.size() < 4 || tokens[1].quoted || tokens[2].quoted || tokens[2].text != "in") {
        *error = "expected " + std::string(Form);
        return false;
    }
    const std::string &name = tokens[1].text;
    bool identifier = !isdigit((unsigned char)name[0]);
    for (char c : name)
        identifier = identifier && Is_Name_Char(c);
    if (!identifier) {
        *error = Column(tokens[1]) + "loop name " + Shown_Word(name) +
                 ": expected letters, digits and _, not starting with a digit";
        return false;
    }
    std::string list;
    for (size_t i = 3; i < tokens.size(); ++i) {
        if (tokens[i].quoted) {
            *error = Column(tokens[i]) + "expected whole numbers, found a text";
            return false;
        }
        list += (i > 3 ? " " : "") + tokens[i].text;
    }
    size_t at = 0;
    for (;;) {
        size_t comma = list.find(',', at);
        std::string item =
            list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        size_t first = item.find_first_not_of(' ');
        size_t last = item.find_last_not_of(' ');
        item = first == std::string::npos ? "" : item.substr(first, last - first + 1);
        size_t dots = item.find("..");
        long long from = 0, to = 0;
        bool ok = dots == std::string::npos ? Loop_Number(item, &from)
                                            : Loop_Number(item.substr(0, dots), &from) &&
                                                  Loop_Number(item.substr(dots + 2), &to);
        if (!ok) {
            *error = "for " + name + ": " + Shown_Word(item) +
                     " is not a whole number or range: expected " + Form;
            return false;
        }
        if (dots == std::string::npos)
            to = from;
        long long step = to >= from ? 1 : -1;
        for (long long value = from;; value += step) {
            if ((long long)out->loop_values.size() >= Max_Loop_Passes) {
                *error =
                    "for " + name + ": more than " + std::to_string(Max_Loop_Passes) + " values";
                return false;
            }
            out->loop_values.push_back(value);
            if (value == to)
                break;
        }
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    out->kind = Line_Kind::For;
    out->loop_name = name;
    return true;
}

} // namespace

const char *Compare_Word(Compare compare) {
    static const char *const Words[] = {"==", "!=", "<=", ">=", "<", ">"};
    return Words[(int)compare];
}

std::string Closest_Word(const std::string &word, const std::vector<std::string> &candidates) {
    if (word.empty() || word.size() > 64)
        return "";
    // Up to one slip in four letters, at most three.
    size_t allowed = std::min<size_t>(3, std::max<size_t>(1, word.size() / 4));
    auto same = [](char a, char b) {
        return tolower((unsigned char)a) == tolower((unsigned char)b);
    };
    // Restricted Damerau-Levenshtein distance, three rows: one slip is a
    // letter added, dropped, changed, or two neighbours swapped.
    std::vector<size_t> before(word.size() + 1), last(word.size() + 1), row(word.size() + 1);
    std::string best;
    size_t best_distance = allowed + 1;
    for (const std::string &candidate : candidates) {
        size_t longer = std::max(word.size(), candidate.size());
        if (longer - std::min(word.size(), candidate.size()) >= best_distance)
            continue; // the length alone is too far
        for (size_t i = 0; i <= word.size(); ++i)
            last[i] = i;
        for (size_t j = 1; j <= candidate.size(); ++j) {
            row[0] = j;
            for (size_t i = 1; i <= word.size(); ++i) {
                size_t d = std::min(last[i] + 1, row[i - 1] + 1);
                d = std::min(d, last[i - 1] + (same(word[i - 1], candidate[j - 1]) ? 0 : 1));
                if (i > 1 && j > 1 && same(word[i - 1], candidate[j - 2]) &&
                    same(word[i - 2], candidate[j - 1]))
                    d = std::min(d, before[i - 2] + 1);
                row[i] = d;
            }
            before.swap(last);
            last.swap(row);
        }
        if (last[word.size()] < best_distance) {
            best_distance = last[word.size()];
            best = candidate;
        }
    }
    return best;
}

bool Parse_Plan_Line(const char *text, size_t length, const std::vector<Plan_Variable> &variables,
                     Plan_Line *out, std::string *error) {
    *out = Plan_Line{};
    out->kind = Line_Kind::Blank;
    out->expect = Expect::None;
    std::vector<Token> tokens;
    if (!Tokenize(text, length, variables, &tokens, error))
        return false;
    if (tokens.empty())
        return true;

    const Token &first = tokens[0];
    if (first.quoted) {
        *error = Column(first) + "expected a function name, wait, sim, repeat, for or end, found "
                                 "a text";
        return false;
    }
    if (first.text == "wait")
        return Parse_Wait(tokens, out, error);
    if (first.text == "repeat")
        return Parse_Repeat(tokens, out, error);
    if (first.text == "for")
        return Parse_For(tokens, out, error);
    if (first.text == "end") {
        if (tokens.size() > 1) {
            *error = Column(tokens[1]) + "expected nothing after end, found " + Found(tokens[1]);
            return false;
        }
        out->kind = Line_Kind::End;
        return true;
    }
    if (first.text == "sim") {
        if (!Parse_Sim(tokens, &out->sim_command, error))
            return false;
        out->kind = Line_Kind::Sim;
        return true;
    }
    const Function_Info *function = Find_Function(first.text.data(), first.text.size());
    if (function == nullptr) {
        *error = Column(first) + "unknown function " + Shown_Word(first.text) +
                 Suggestion(first.text) +
                 ": expected an exported function (dut-host list), wait, sim, repeat, for or end";
        return false;
    }
    return Parse_Call(*function, tokens, out, error);
}

bool Parse_Plan_Line(const char *text, size_t length, Plan_Line *out, std::string *error) {
    static const std::vector<Plan_Variable> None;
    return Parse_Plan_Line(text, length, None, out, error);
}

} // namespace dut_host
