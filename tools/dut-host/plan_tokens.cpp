#include "plan_tokens.h"

#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "function_table.h"
#include "shown_text.h"

namespace dut_host {
namespace {

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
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

// The value of the innermost variable `name`, appended to `word`; false with
// the names there are.
bool Append_Value(const std::string &name, const std::vector<Plan_Variable> &variables,
                  std::string *word, std::string *error) {
    for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable)
        if (variable->name == name) {
            *word += variable->value;
            return true;
        }
    std::string listed;
    for (const Plan_Variable &variable : variables)
        if (!variable.from_option)
            listed += " $" + variable.name;
    if (listed.empty())
        *error += "no for loop around this line names it, nor does a --param " + name + "=VALUE";
    else
        *error += "expected" + listed;
    return false;
}

// $NAME at text[*at] (the '$') in a bare word: its value appended to
// `word`, `*at` past it.
bool Substitute(const char *text, size_t length, size_t *at,
                const std::vector<Plan_Variable> &variables, std::string *word,
                std::string *error) {
    size_t start = *at;
    size_t end = start + 1;
    while (end < length && Is_Name_Char(text[end]))
        ++end;
    std::string name(text + start + 1, end - start - 1);
    *at = end;
    if (name.empty()) {
        *error = Column(start + 1) + "$ without a name: expected $NAME of an enclosing for or a "
                                     "--param";
        return false;
    }
    *error = Column(start + 1) + "unknown $" + name + ": ";
    return Append_Value(name, variables, word, error);
}

// ${NAME} at text[*at] (the '$'), in a text or a bare word, the same way.
bool Substitute_Braced(const char *text, size_t length, size_t *at,
                       const std::vector<Plan_Variable> &variables, std::string *word,
                       std::string *error) {
    size_t start = *at;
    size_t end = start + 2;
    while (end < length && Is_Name_Char(text[end]))
        ++end;
    if (end >= length || text[end] != '}' || end == start + 2) {
        *error = Column(start + 1) +
                 "${ without NAME}: expected ${NAME} in a text (\\x24 for a plain $ before {)";
        return false;
    }
    std::string name(text + start + 2, end - start - 2);
    *at = end + 1;
    *error = Column(start + 1) + "unknown ${" + name + "}: ";
    return Append_Value(name, variables, word, error);
}

// A quoted text from text[*at] (just past its opening quote) to its closing
// quote, escapes and ${NAME} resolved.
bool Read_Text(const char *text, size_t length, size_t *at,
               const std::vector<Plan_Variable> &variables, Token *token, std::string *error) {
    while (*at < length) {
        if (text[*at] == '$' && *at + 1 < length && text[*at + 1] == '{') {
            if (!Substitute_Braced(text, length, at, variables, &token->text, error))
                return false;
            continue;
        }
        char t = text[(*at)++];
        if (t == '"') {
            if (token->text.size() < Text_Buffer_Size)
                return true;
            *error = Column(token->column) + "text of " + std::to_string(token->text.size()) +
                     " bytes: expected at most " + std::to_string(Text_Buffer_Size - 1);
            return false;
        }
        if (t != '\\') {
            token->text += t;
            continue;
        }
        if (*at >= length)
            break;
        char e = text[(*at)++];
        static const char Simple_In[] = "\"\\ntr0";
        static const char Simple_Out[] = "\"\\\n\t\r";
        const char *simple = e != '\0' ? strchr(Simple_In, e) : nullptr;
        if (simple != nullptr) {
            size_t index = (size_t)(simple - Simple_In);
            token->text += index < 5 ? Simple_Out[index] : '\0';
        } else if (e == 'x' && *at + 1 < length && Hex_Digit(text[*at]) >= 0 &&
                   Hex_Digit(text[*at + 1]) >= 0) {
            token->text += (char)(Hex_Digit(text[*at]) * 16 + Hex_Digit(text[*at + 1]));
            *at += 2;
        } else {
            std::string shown = Shown_Word(std::string(1, e));
            *error = Column(*at - 1) + "unknown escape \\" + shown.substr(1, shown.size() - 2) +
                     " in a text: expected \\\" \\\\ \\n \\t \\r \\0 or \\xHH";
            return false;
        }
    }
    *error = Column(token->column) + "text not closed: expected a closing double quote";
    return false;
}

// A bare word from text[*at] to a blank, '#' or '"', variables replaced.
bool Read_Word(const char *text, size_t length, size_t *at,
               const std::vector<Plan_Variable> &variables, Token *token, std::string *error) {
    while (*at < length && !Is_Blank(text[*at]) && text[*at] != '#' && text[*at] != '"') {
        unsigned char b = (unsigned char)text[*at];
        if (b < 0x20 || b == 0x7F) {
            *error = Column(*at + 1) + "control character in the line: expected printable text";
            return false;
        }
        if (b == '$' && *at + 1 < length && text[*at + 1] == '{') {
            if (!Substitute_Braced(text, length, at, variables, &token->text, error))
                return false;
            continue;
        }
        if (b == '$') {
            if (!Substitute(text, length, at, variables, &token->text, error))
                return false;
            continue;
        }
        token->text += text[(*at)++];
    }
    return true;
}

} // namespace

bool Is_Name_Char(char c) {
    return isalnum((unsigned char)c) || c == '_';
}

bool Is_Variable_Name(const std::string &name) {
    bool named = !name.empty() && !isdigit((unsigned char)name[0]);
    for (char c : name)
        named = named && Is_Name_Char(c);
    return named;
}

std::string Column(size_t column) {
    return "column " + std::to_string(column) + ": ";
}

std::string Found(bool quoted, const std::string &text) {
    return quoted ? std::string("a text") : Shown_Word(text);
}

std::string Found(const Token &token) {
    return Found(token.quoted, token.text);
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
        Token token{c == '"', std::string(), at + 1};
        if (token.quoted)
            ++at; // past the opening quote
        bool read = token.quoted ? Read_Text(text, length, &at, variables, &token, error)
                                 : Read_Word(text, length, &at, variables, &token, error);
        if (!read)
            return false;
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

} // namespace dut_host
