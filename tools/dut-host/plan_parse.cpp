#include "plan_parse.h"

#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace dut_host {
namespace {

struct Token {
    bool quoted;      // a text in double quotes
    std::string text; // the bare word, or the text with its escapes resolved
    size_t column;    // 1-based
};

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string Shown(const std::string &word) {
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

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits the line into bare words and quoted texts; a '#' outside a text
// ends it.
bool Tokenize(const char *text, size_t length, std::vector<Token> *tokens, std::string *error) {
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
                    *error = "column " + std::to_string(at - 1) + ": unknown escape \\" +
                             Shown(std::string(1, e)).substr(1, std::string::npos) +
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

// "Float" accepts decimal numbers with an optional fraction and exponent,
// and nan, inf, -inf.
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
    std::string found = token.quoted ? "a text" : Shown(token.text);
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

std::string Suggestion(const std::string &word) {
    const Function_Info *functions = Functions();
    for (int i = 0; i < Function_Count(); ++i) {
        const char *name = functions[i].name;
        if (strlen(name) != word.size())
            continue;
        size_t same = 0;
        while (same < word.size() &&
               tolower((unsigned char)name[same]) == tolower((unsigned char)word[same]))
            ++same;
        if (same == word.size())
            return std::string(" (did you mean ") + name + "?)";
    }
    return "";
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
        if (i + 2 < tokens.size()) {
            *error = "column " + std::to_string(tokens[i + 2].column) +
                     ": expected the end of the line after the expected result, found " +
                     (tokens[i + 2].quoted ? std::string("a text") : Shown(tokens[i + 2].text));
            return false;
        }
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

} // namespace

bool Parse_Plan_Line(const char *text, size_t length, Plan_Line *out, std::string *error) {
    *out = Plan_Line{};
    out->kind = Line_Kind::Blank;
    out->expect = Expect::None;
    std::vector<Token> tokens;
    if (!Tokenize(text, length, &tokens, error))
        return false;
    if (tokens.empty())
        return true;

    const Token &first = tokens[0];
    if (first.quoted) {
        *error = "column " + std::to_string(first.column) +
                 ": expected a function name or wait, found a text";
        return false;
    }
    if (first.text == "wait") {
        long long ms = -1;
        bool digits = tokens.size() == 2 && !tokens[1].quoted &&
                      strspn(tokens[1].text.c_str(), "0123456789") == tokens[1].text.size();
        if (!digits || !Parse_Integer(tokens[1].text, &ms) ||
            (unsigned long long)ms > Max_Wait_Ms) {
            *error = "wait takes one number of milliseconds, 0 to " + std::to_string(Max_Wait_Ms);
            return false;
        }
        out->kind = Line_Kind::Wait;
        out->wait_ms = (unsigned long)ms;
        return true;
    }
    const Function_Info *function = Find_Function(first.text.data(), first.text.size());
    if (function == nullptr) {
        *error = "column " + std::to_string(first.column) + ": unknown function " +
                 Shown(first.text) + Suggestion(first.text) +
                 ": expected an exported function (dut-host list) or wait";
        return false;
    }
    return Parse_Call(*function, tokens, out, error);
}

} // namespace dut_host
