#include "plan_parse.h"

#include <ctype.h>
#include <string.h>

#include <iterator>
#include <vector>

#include "plan_nearest.h"
#include "plan_sim.h"
#include "shown_text.h"

namespace dut_host {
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
    std::string where = Column(token.column) + "value " + std::to_string(position) + " (" +
                        function.param_names[p] + ") of " + function.name + ": expected ";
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
    return Did_You_Mean(word, names);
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
            *error = Column(tokens[i].column) + "expected true or false after =>";
            return false;
        }
        if (i + 2 < tokens.size() && !Has_Outputs(function)) {
            *error = Column(tokens[i + 2].column) +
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
        *error = Column(tokens[1].column) + "loop name " + Shown_Word(name) +
                 ": expected letters, digits and _, not starting with a digit";
        return false;
    }
    std::string list;
    for (size_t i = 3; i < tokens.size(); ++i) {
        if (tokens[i].quoted) {
            *error = Column(tokens[i].column) + "expected whole numbers, found a text";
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
        *error = Column(first.column) +
                 "expected a function name, wait, sim, repeat, for or end, found "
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
            *error =
                Column(tokens[1].column) + "expected nothing after end, found " + Found(tokens[1]);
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
        *error = Column(first.column) + "unknown function " + Shown_Word(first.text) +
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
