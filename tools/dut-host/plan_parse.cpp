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

const char *const Keywords[] = {"wait", "sim", "repeat", "for",    "finally",
                                "end",  "box", "no",     "require"};

std::string Suggestion(const std::string &word) {
    std::vector<std::string> names(std::begin(Keywords), std::end(Keywords));
    for (int i = 0; i < Function_Count(); ++i)
        names.push_back(Functions()[i].name);
    return Did_You_Mean(word, names);
}

// A whole number from `low` to `high` in a bare word.
bool Bounded_Number(const Token &token, long long low, long long high, long long *value) {
    return !token.quoted && !token.text.empty() &&
           strspn(token.text.c_str(), "0123456789") == token.text.size() &&
           Parse_Integer(token.text, value) && *value >= low && *value <= high;
}

// poll N every MS: tokens[at...], to the end of the line.
bool Parse_Poll(const std::vector<Token> &tokens, size_t at, Plan_Line *out, std::string *error) {
    long long tries = 0, ms = 0;
    if (at + 4 != tokens.size() || !Bounded_Number(tokens[at + 1], 1, Max_Poll_Tries, &tries) ||
        tokens[at + 2].quoted || tokens[at + 2].text != "every" ||
        !Bounded_Number(tokens[at + 3], 0, (long long)Max_Wait_Ms, &ms)) {
        *error = Column(tokens[at].column) +
                 "expected poll N every MS at the end of the line (N "
                 "tries, 1 to " +
                 std::to_string(Max_Poll_Tries) + ", MS between them, 0 to " +
                 std::to_string(Max_Wait_Ms) + ")";
        return false;
    }
    out->poll_tries = (int)tries;
    out->poll_every_ms = (unsigned long)ms;
    return true;
}

// The index of the first word that reads as a check on one of the
// function's outputs (Num_Pkts, Num_Pkts>=200, SupportFlags[6]), or 0.
size_t First_Check_Word(const Function_Info &function, const std::vector<Token> &tokens,
                        size_t end) {
    for (size_t i = 1; i < end; ++i) {
        const std::string &word = tokens[i].text;
        for (int p = 0; p < function.param_count && !tokens[i].quoted; ++p) {
            size_t length = strlen(function.param_names[p]);
            if (Kind_Is_Input(function.kinds[p]) ||
                word.compare(0, length, function.param_names[p]) != 0)
                continue;
            if (length == word.size() || strchr("[<>=!", word[length]) != nullptr)
                return i;
        }
    }
    return 0;
}

// "DUT_Get_Packet_Count => true Num_Pkts >= 200": the line with its checks
// after an expected result.
std::string With_Expected_Result(const Function_Info &function, const std::vector<Token> &tokens,
                                 size_t checks) {
    std::string line = function.name;
    for (size_t i = 1; i < tokens.size(); ++i) {
        if (i == checks)
            line += " => true";
        line += " " + (tokens[i].quoted ? Quoted(tokens[i].text) : tokens[i].text);
    }
    return line;
}

bool Parse_Call(const Function_Info &function, const std::vector<Token> &all_tokens, Plan_Line *out,
                std::string *error) {
    // The words before poll, if there is one; an arrow of the output is
    // refused wherever it stands.
    std::vector<Token> tokens;
    for (const Token &token : all_tokens) {
        if (!token.quoted && token.text.compare(0, 2, "->") == 0) {
            *error = Column(token.column) + "found " + Found(token) +
                     ", the arrow of dut-host's output (did you mean =>?): expected => true or "
                     "=> false for the expected result";
            return false;
        }
        if (!token.quoted && token.text == "poll" && !tokens.empty()) {
            if (!Parse_Poll(all_tokens, tokens.size(), out, error))
                return false;
            break;
        }
        tokens.push_back(token);
    }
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
    if (out->poll_tries > 0 && out->expect == Expect::None) {
        *error = Column(all_tokens[tokens.size()].column) +
                 "poll repeats the call until its expected result and checks hold: expected => "
                 "true or => false before poll";
        return false;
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
        size_t checks = out->expect == Expect::None ? First_Check_Word(function, tokens, end) : 0;
        if (checks > 0)
            *error += " (checks on outputs stand after the expected result: " +
                      With_Expected_Result(function, tokens, checks) + ")";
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

// box "CAPTION" "TEXT"
bool Parse_Box(const std::vector<Token> &tokens, Plan_Line *out, std::string *error) {
    if (tokens.size() != 3 || !tokens[1].quoted || !tokens[2].quoted) {
        size_t at = tokens.size() > 1 ? tokens[1].column : tokens[0].column;
        for (size_t i = 1; i < tokens.size() && i < 3; ++i)
            if (!tokens[i].quoted) {
                at = tokens[i].column;
                break;
            }
        if (tokens.size() > 3)
            at = tokens[3].column;
        *error = Column(at) +
                 "expected box \"CAPTION\" \"TEXT\": the caption and the text of one box, each "
                 "in double quotes (\\n between the text's lines)";
        return false;
    }
    out->kind = Line_Kind::Box;
    out->boxes.push_back(Plan_Box{tokens[1].text, tokens[2].text});
    return true;
}

// require hardware | require simulator
bool Parse_Require(const std::vector<Token> &tokens, Plan_Line *out, std::string *error) {
    if (tokens.size() == 2 && !tokens[1].quoted &&
        (tokens[1].text == "hardware" || tokens[1].text == "simulator")) {
        out->kind = Line_Kind::Require;
        out->requirement =
            tokens[1].text == "hardware" ? Requirement::Hardware : Requirement::Simulator;
        return true;
    }
    *error = Column(tokens.size() > 1 ? tokens[1].column : tokens[0].column) +
             "expected require hardware or require simulator";
    return false;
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
                 "expected a function name, wait, sim, repeat, for, finally, end, box, no box "
                 "or require, found a text";
        return false;
    }
    if (first.text == "wait")
        return Parse_Wait(tokens, out, error);
    if (first.text == "repeat") {
        out->kind = Line_Kind::Repeat;
        return Parse_Repeat(tokens, &out->loop_values, error);
    }
    if (first.text == "for") {
        out->kind = Line_Kind::For;
        return Parse_For(tokens, &out->loop_name, &out->loop_values, error);
    }
    if (first.text == "end" || first.text == "finally") {
        if (tokens.size() > 1) {
            *error = Column(tokens[1].column) + "expected nothing after " + first.text +
                     ", found " + Found(tokens[1]);
            return false;
        }
        out->kind = first.text == "end" ? Line_Kind::End : Line_Kind::Finally;
        return true;
    }
    if (first.text == "box")
        return Parse_Box(tokens, out, error);
    if (first.text == "no" && tokens.size() == 2 && !tokens[1].quoted && tokens[1].text == "box") {
        out->kind = Line_Kind::No_Box;
        return true;
    }
    if (first.text == "no") {
        *error = Column(first.column) + "expected no box (the call before shows no box)";
        return false;
    }
    if (first.text == "require")
        return Parse_Require(tokens, out, error);
    if (first.text == "sim") {
        if (!Parse_Sim(tokens, &out->sim_command, error))
            return false;
        out->kind = Line_Kind::Sim;
        return true;
    }
    const Function_Info *function = Find_Function(first.text.data(), first.text.size());
    if (function == nullptr) {
        *error =
            Column(first.column) + "unknown function " + Shown_Word(first.text) +
            Suggestion(first.text) +
            ": expected an exported function (dut-host list), wait, sim, repeat, for, finally, "
            "end, box, no box or require";
        return false;
    }
    return Parse_Call(*function, tokens, out, error);
}

bool Parse_Plan_Line(const char *text, size_t length, Plan_Line *out, std::string *error) {
    static const std::vector<Plan_Variable> None;
    return Parse_Plan_Line(text, length, None, out, error);
}

} // namespace dut_host
