#include "plan_file.h"

#include <algorithm>

#include "text_lines.h"

namespace dut_host {
namespace {

struct Expansion {
    std::vector<std::string> lines;
    std::vector<size_t> matching_end; // of each loop head: the index of its end
    std::vector<Plan_Step> *steps;
    std::vector<Plan_Error> *errors;
    bool too_long;
    size_t params;                   // variables[0, params) are --param values
    std::vector<std::string> passes; // of the loops around the line: "C=6", "pass 2"
    int finally_line;                // the finally block's line, or 0
    bool in_finally;
};

std::string Label(const std::vector<std::string> &passes) {
    std::string label;
    for (const std::string &pass : passes)
        label += (label.empty() ? "" : " ") + pass;
    return label;
}

void Add_Error(Expansion *expansion, size_t index, const std::string &message) {
    int number = (int)index + 1;
    for (const Plan_Error &error : *expansion->errors)
        if (error.number == number)
            return; // once per line, whatever the passes
    expansion->errors->push_back(Plan_Error{number, message});
}

std::string First_Word(const std::string &line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    size_t end = line.find_first_of(" \t#\r\"", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void Expand(Expansion *expansion, size_t begin, size_t end, std::vector<Plan_Variable> *variables,
            bool record);

// The finally block whose head is line `head`: once per plan, outside any
// loop.
void Expand_Finally(Expansion *expansion, size_t head, std::vector<Plan_Variable> *variables,
                    bool record) {
    if (!expansion->passes.empty() || expansion->in_finally) {
        Add_Error(expansion, head,
                  "finally inside a loop or another finally: expected it outside every block");
        return;
    }
    if (expansion->finally_line != 0) {
        Add_Error(expansion, head,
                  "a second finally (the first is on line " +
                      std::to_string(expansion->finally_line) + "): expected one per plan");
        return;
    }
    expansion->finally_line = (int)head + 1;
    expansion->in_finally = true;
    Expand(expansion, head + 1, expansion->matching_end[head], variables, record);
    expansion->in_finally = false;
}

// Lines [begin, end) with the given variables; `record` is false for a loop
// that makes no pass, whose lines are still checked.
// A box or no box line: it belongs to the call just before it (with only
// other box lines between), whose step `call_step` is when one was recorded.
void Attach_Box(Expansion *expansion, size_t i, const Plan_Line &line, bool after_call,
                size_t call_step) {
    if (!after_call) {
        Add_Error(expansion, i,
                  std::string(line.kind == Line_Kind::Box ? "box" : "no box") +
                      " stands right after the call whose boxes it states: expected a call "
                      "before it");
        return;
    }
    if (call_step == (size_t)-1)
        return; // a loop that makes no pass
    Plan_Line &call = (*expansion->steps)[call_step].line;
    bool none_stated = call.boxes_stated && call.boxes.empty();
    if (none_stated || (line.kind == Line_Kind::No_Box && call.boxes_stated)) {
        Add_Error(expansion, i,
                  "no box with other box lines for the same call: expected either no box or "
                  "its boxes");
        return;
    }
    call.boxes_stated = true;
    if (line.kind == Line_Kind::Box)
        call.boxes.push_back(line.boxes[0]);
}

void Expand(Expansion *expansion, size_t begin, size_t end, std::vector<Plan_Variable> *variables,
            bool record) {
    bool after_call = false;       // the last line that was not blank is a call or its box
    size_t call_step = (size_t)-1; // that call's step
    for (size_t i = begin; i < end; ++i) {
        Plan_Line line;
        std::string message;
        const std::string &text = expansion->lines[i];
        if (!Parse_Plan_Line(text.data(), text.size(), *variables, &line, &message)) {
            Add_Error(expansion, i, message);
            if (expansion->matching_end[i] != 0)
                i = expansion->matching_end[i];
            continue;
        }
        if (line.kind == Line_Kind::Blank)
            continue;
        if (line.kind == Line_Kind::Box || line.kind == Line_Kind::No_Box) {
            Attach_Box(expansion, i, line, after_call, call_step);
            continue;
        }
        after_call = line.kind == Line_Kind::Call;
        call_step = (size_t)-1;
        if (line.kind == Line_Kind::End)
            continue;
        if (line.kind == Line_Kind::Require &&
            (!expansion->passes.empty() || expansion->in_finally)) {
            Add_Error(expansion, i,
                      "require inside a block: expected it outside every loop and finally");
            continue;
        }
        if (line.kind == Line_Kind::Finally) {
            Expand_Finally(expansion, i, variables, record);
            i = expansion->matching_end[i];
            continue;
        }
        if (line.kind != Line_Kind::Repeat && line.kind != Line_Kind::For) {
            if (!record)
                continue;
            if (expansion->steps->size() >= Max_Plan_Steps) {
                if (!expansion->too_long)
                    Add_Error(expansion, i,
                              "the plan unrolls to more than " + std::to_string(Max_Plan_Steps) +
                                  " steps");
                expansion->too_long = true;
                return;
            }
            expansion->steps->push_back(
                Plan_Step{(int)i + 1, line, Label(expansion->passes), expansion->in_finally});
            if (after_call)
                call_step = expansion->steps->size() - 1;
            continue;
        }
        size_t body_end = expansion->matching_end[i];
        bool named = line.kind == Line_Kind::For;
        if (named) {
            for (size_t v = 0; v < variables->size() && named; ++v)
                if ((*variables)[v].name == line.loop_name) {
                    Add_Error(expansion, i,
                              "for " + line.loop_name + ": " +
                                  (v < expansion->params ? "a --param" : "an enclosing for") +
                                  " already names it: expected another name");
                    named = false;
                }
            if (!named) {
                i = body_end;
                continue;
            }
            variables->push_back(Plan_Variable{line.loop_name, ""});
        }
        expansion->passes.emplace_back();
        if (line.loop_values.empty()) {
            Expand(expansion, i + 1, body_end, variables, false);
        } else {
            for (const std::string &value : line.loop_values) {
                if (named)
                    variables->back().value = value;
                expansion->passes.back() = named ? line.loop_name + "=" + value : "pass " + value;
                Expand(expansion, i + 1, body_end, variables, record);
                if (expansion->too_long)
                    return;
                if (!expansion->errors->empty())
                    break; // one pass shows the errors
            }
        }
        expansion->passes.pop_back();
        if (named)
            variables->pop_back();
        i = body_end;
    }
}

} // namespace

int Loop_Depth_Change(const std::string &line) {
    std::string word = First_Word(line);
    if (word == "repeat" || word == "for" || word == "finally")
        return 1;
    return word == "end" ? -1 : 0;
}

bool Expand_Plan(const std::string &content, const std::vector<Plan_Variable> &params,
                 std::vector<Plan_Step> *steps, std::vector<Plan_Error> *errors) {
    Expansion expansion{};
    expansion.params = params.size();
    expansion.steps = steps;
    expansion.errors = errors;
    size_t start = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    expansion.lines = text_lines::Lines(content.substr(start), false);
    // Pair each loop head with its end by the first words alone.
    expansion.matching_end.assign(expansion.lines.size(), 0);
    std::vector<size_t> open;
    for (size_t i = 0; i < expansion.lines.size(); ++i) {
        int change = Loop_Depth_Change(expansion.lines[i]);
        if (change > 0) {
            open.push_back(i);
        } else if (change < 0 && open.empty()) {
            Add_Error(&expansion, i, "end without a repeat, for or finally before it");
        } else if (change < 0) {
            expansion.matching_end[open.back()] = i;
            open.pop_back();
        }
    }
    for (size_t head : open) {
        expansion.matching_end[head] = expansion.lines.size();
        Add_Error(&expansion, head,
                  First_Word(expansion.lines[head]) + " without an end: expected end after its "
                                                      "lines");
    }
    std::vector<Plan_Variable> variables = params;
    Expand(&expansion, 0, expansion.lines.size(), &variables, true);
    std::sort(errors->begin(), errors->end(),
              [](const Plan_Error &a, const Plan_Error &b) { return a.number < b.number; });
    return errors->empty();
}

bool Expand_Plan(const std::string &content, std::vector<Plan_Step> *steps,
                 std::vector<Plan_Error> *errors) {
    return Expand_Plan(content, {}, steps, errors);
}

} // namespace dut_host
