// A plan line split into bare words and quoted texts, and the numbers and
// message pieces every part of the plan grammar shares.
#ifndef DUT_HOST_PLAN_TOKENS_H
#define DUT_HOST_PLAN_TOKENS_H

#include <stddef.h>

#include <string>
#include <vector>

namespace dut_host {

// A variable for $NAME and ${NAME}: a --param, the value of an enclosing
// loop's pass, or one dut-host sets from its own options (DUT_SERIAL,
// STATION), which an unknown name's message does not list.
struct Plan_Variable {
    std::string name;
    std::string value;
    bool from_option = false;
};

struct Token {
    bool quoted;      // a text in double quotes
    std::string text; // the bare word (variables replaced), or the text with its escapes resolved
    size_t column;    // 1-based
};

// Splits the line into bare words and quoted texts; a '#' outside a text
// ends it, and so does a final CR. $NAME in a bare word, and ${NAME} in a
// bare word or a text, become the variable's value (the innermost of that
// name); any other '$' in a text is a plain character.
bool Tokenize(const char *text, size_t length, const std::vector<Plan_Variable> &variables,
              std::vector<Token> *tokens, std::string *error);

// Letters, digits and _.
bool Is_Name_Char(char c);
// A name for $NAME: letters, digits and _, not starting with a digit.
bool Is_Variable_Name(const std::string &name);

// Decimal int range, or 0x with up to 8 hex digits (the 32-bit pattern).
bool Parse_Integer(const std::string &word, long long *value);
// Decimal numbers with an optional fraction and exponent, and nan, inf, -inf.
bool Parse_Float(const std::string &word, float *value, bool *out_of_range);

// "column 17: ", the start of every message about one place in a line.
std::string Column(size_t column);
// What stood there, for "found ...": "a text", or the word in quotes.
std::string Found(bool quoted, const std::string &text);
std::string Found(const Token &token);

} // namespace dut_host

#endif
