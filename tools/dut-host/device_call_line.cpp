#include "device_call_line.h"

#include <stdlib.h>
#include <string.h>

#include "wlm_render.h"

namespace dut_host {
namespace {

bool Is_Output(WLM_PARAM_KIND kind) {
    return kind == WLM_PARAM_TEXT_OUT || kind == WLM_PARAM_UINT_OUT;
}

int Hex_Digit(char c) {
    const char *digits = "0123456789abcdef";
    const char *at = c != '\0' ? strchr(digits, c) : nullptr;
    return at != nullptr ? (int)(at - digits) : -1;
}

// One value at `*at`: a quoted text (perhaps cut, "..." after it), NULL, an
// integer, or a parameter's name (an output, shown by name among the inputs).
bool Read_Value(const std::string &line, size_t *at, Device_Value *value, bool *by_name) {
    *by_name = false;
    if (*at < line.size() && line[*at] == '"') {
        value->is_text = true;
        for (size_t i = *at + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c == '"') {
                *at = line.compare(i + 1, 3, "...") == 0 ? i + 4 : i + 1;
                return true;
            }
            if (c != '\\') {
                value->text += c;
                continue;
            }
            char next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (next == 'x' && i + 3 < line.size() && Hex_Digit(line[i + 2]) >= 0 &&
                Hex_Digit(line[i + 3]) >= 0) {
                value->text += (char)(Hex_Digit(line[i + 2]) * 16 + Hex_Digit(line[i + 3]));
                i += 3;
            } else if (next == 'n' || next == '"' || next == '\\') {
                value->text += next == 'n' ? '\n' : next;
                ++i;
            } else {
                return false;
            }
        }
        return false;
    }
    size_t end = line.find_first_of(",) ", *at);
    if (end == std::string::npos || end == *at)
        return false;
    std::string word = line.substr(*at, end - *at);
    *at = end;
    if (word == "NULL") {
        value->is_null = true;
        return true;
    }
    char *stop = nullptr;
    value->integer = strtoll(word.c_str(), &stop, 10);
    if (*stop == '\0')
        return true;
    *by_name = true;
    return true;
}

bool Expect_Text(const std::string &line, size_t *at, const char *text) {
    size_t length = strlen(text);
    if (line.compare(*at, length, text) != 0)
        return false;
    *at += length;
    return true;
}

} // namespace

bool Parse_Device_Call(const std::string &line, Device_Call *call) {
    size_t open = line.find('(');
    if (open == std::string::npos)
        return false;
    call->name = line.substr(0, open);
    const WLM_FUNCTION_INFO *function = WLM_Function_Info(call->name.c_str());
    if (function == nullptr)
        return false;
    size_t at = open + 1;
    for (int p = 0; p < function->param_count; ++p) {
        if (p > 0 && !Expect_Text(line, &at, ", "))
            return false;
        Device_Value value{function->param_names[p], false, false, 0, ""};
        bool by_name = false;
        if (!Read_Value(line, &at, &value, &by_name))
            return false;
        if (!Is_Output(function->kinds[p]))
            call->arguments.push_back(value);
    }
    if (!Expect_Text(line, &at, ")"))
        return false;
    if (Expect_Text(line, &at, " -> ")) {
        for (int p = 0; p < function->param_count; ++p) {
            if (!Is_Output(function->kinds[p]))
                continue;
            if (!call->outputs.empty() && !Expect_Text(line, &at, ", "))
                return false;
            Device_Value value{function->param_names[p], false, false, 0, ""};
            bool by_name = false;
            if (!Read_Value(line, &at, &value, &by_name) || by_name)
                return false;
            call->outputs.push_back(value);
        }
    }
    if (!Expect_Text(line, &at, " = "))
        return false;
    char *stop = nullptr;
    long status = strtol(line.c_str() + at, &stop, 10);
    if (stop == line.c_str() + at || *stop != '\0')
        return false;
    call->status = (int)status;
    return true;
}

} // namespace dut_host
