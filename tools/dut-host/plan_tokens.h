// The pieces the plan parser shares between its files: a line split into
// words and texts, and number reading.
#ifndef DUT_HOST_PLAN_TOKENS_H
#define DUT_HOST_PLAN_TOKENS_H

#include <stddef.h>

#include <string>
#include <vector>

#include "plan_parse.h"

namespace dut_host {

struct Token {
    bool quoted;      // a text in double quotes
    std::string text; // the bare word (variables replaced), or the text with its escapes resolved
    size_t column;    // 1-based
};

// Splits the line into bare words and quoted texts; a '#' outside a text
// ends it. $NAME in a bare word becomes the variable's value.
bool Tokenize(const char *text, size_t length, const std::vector<Plan_Variable> &variables,
              std::vector<Token> *tokens, std::string *error);

// Decimal int range, or 0x with up to 8 hex digits (the 32-bit pattern).
bool Parse_Integer(const std::string &word, long long *value);
// Decimal numbers with an optional fraction and exponent, and nan, inf, -inf.
bool Parse_Float(const std::string &word, float *value, bool *out_of_range);

std::string Column(const Token &token);
// "a text", or the word in quotes.
std::string Found(const Token &token);

// Checks after the expected result: tokens[first...] of a call.
bool Parse_Checks(const Function_Info &function, const std::vector<Token> &tokens, size_t first,
                  std::vector<Output_Check> *checks, std::string *error);
// sim ...: tokens[1...].
bool Parse_Sim(const std::vector<Token> &tokens, std::string *command, std::string *error);

} // namespace dut_host

#endif
