#include "shell_completion.h"

#include "function_table.h"
#include "plan_sim.h"

namespace dut_host {
namespace {

const char *const Line_Keywords[] = {"wait",    "sim",  "repeat", "for", "end",
                                     "finally", "list", "help",   "quit"};
const char *const Sim_Settings[] = {"fail",       "clear",      "mac",    "strict",
                                    "permissive", "rx-counter", "rx-step"};

// Blank-separated words; a quoted text (blanks and all) is one.
std::vector<std::string> Words(const std::string &text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, in_word = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
            continue;
        }
        in_word = true;
        word += c;
        if (c == '\\' && quoted && i + 1 < text.size())
            word += text[++i];
        else if (c == '"')
            quoted = !quoted;
    }
    if (in_word)
        words.push_back(word);
    return words;
}

// After the function's name and `typed` words of its call.
std::vector<std::string> Call_Words(const Function_Info &function,
                                    const std::vector<std::string> &typed) {
    size_t arrow = 0;
    while (arrow < typed.size() && typed[arrow] != "=>")
        ++arrow;
    if (arrow == typed.size()) {
        // Values still to give: the next input's form, or the arrow.
        size_t given = 0;
        for (int p = 0; p < function.param_count; ++p) {
            Param_Kind kind = function.kinds[p];
            if (!Kind_Is_Input(kind) && kind != Param_Kind::Text_Inout)
                continue;
            if (given++ < typed.size())
                continue;
            if (kind == Param_Kind::Bool)
                return {"true", "false", "=>"};
            if (kind == Param_Kind::Text || kind == Param_Kind::Text_Inout)
                return {"\"", "=>"};
            return {"=>"};
        }
        return {"=>"};
    }
    if (arrow + 1 == typed.size())
        return {"true", "false"};
    std::vector<std::string> words;
    const std::string &last = typed.back();
    if (last == "poll")
        return {};
    if (typed.size() >= 2 && typed[typed.size() - 2] == "poll")
        return {"every"};
    for (int p = 0; p < function.param_count; ++p) {
        Param_Kind kind = function.kinds[p];
        if (Kind_Is_Input(kind))
            continue;
        std::string name = function.param_names[p];
        words.push_back(function.out_elements[p] > 1 ? name + "[" : name);
    }
    words.push_back("poll");
    return words;
}

} // namespace

std::vector<std::string> Completions(const std::string &before, const std::string &word) {
    std::vector<std::string> typed = Words(before);
    std::vector<std::string> candidates;
    if (typed.empty()) {
        candidates.assign(std::begin(Line_Keywords), std::end(Line_Keywords));
        for (int i = 0; i < Function_Count(); ++i)
            candidates.push_back(Functions()[i].name);
    } else if (typed[0] == "sim") {
        if (typed.size() == 1)
            candidates.assign(std::begin(Sim_Settings), std::end(Sim_Settings));
        else if (typed[1] == "fail" && typed.size() == 2)
            candidates = Device_Function_Names();
        else if (typed[1] == "fail" && typed.size() >= 3)
            candidates = {"once"};
    } else if (const Function_Info *function = Find_Function(typed[0].data(), typed[0].size())) {
        candidates =
            Call_Words(*function, std::vector<std::string>(typed.begin() + 1, typed.end()));
    }
    std::vector<std::string> matching;
    for (const std::string &candidate : candidates)
        if (candidate.compare(0, word.size(), word) == 0)
            matching.push_back(candidate);
    return matching;
}

} // namespace dut_host
