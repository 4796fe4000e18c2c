#include "runner.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <thread>

#include "host_platform.h"

namespace dut_host {
namespace {

std::string Quoted(const char *text, size_t length) {
    std::string shown = "\"";
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = (unsigned char)text[i];
        static const char Hex[] = "0123456789abcdef";
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += (char)c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c >= 0x20 && c < 0x7F) {
            shown += (char)c;
        } else {
            shown += "\\x";
            shown += Hex[c >> 4];
            shown += Hex[c & 15];
        }
    }
    return shown + "\"";
}

std::string Float_Text(float value) {
    char text[64];
    snprintf(text, sizeof text, "%g", (double)value);
    // Keep a float looking like one: 54 -> 54.0
    if (strpbrk(text, ".eEn") == nullptr)
        strcat(text, ".0");
    return text;
}

bool Is_Float_Marker(float value) {
    unsigned int bits;
    memcpy(&bits, &value, sizeof bits);
    return bits == Float_Marker_Bits;
}

std::string Int_Output(const int *values, int count) {
    std::string text = count > 1 ? "[" : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ", ";
        text += values[i] == Int_Marker ? "unwritten" : std::to_string(values[i]);
    }
    return text + (count > 1 ? "]" : "");
}

std::string Float_Output(const float *values, int count) {
    std::string text = count > 1 ? "[" : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ", ";
        text += Is_Float_Marker(values[i]) ? "unwritten" : Float_Text(values[i]);
    }
    return text + (count > 1 ? "]" : "");
}

// Prepares each parameter's slot: plan values, zeroed buffers, markers.
void Fill_Slots(const Plan_Line &line, Arg_Slot *slots) {
    const Function_Info &function = *line.function;
    for (int p = 0; p < function.param_count; ++p) {
        Arg_Slot &slot = slots[p];
        memset(&slot, 0, sizeof slot);
        const Plan_Value &value = line.values[p];
        slot.integer = value.integer;
        slot.real = value.real;
        memcpy(slot.text, value.text.data(), value.text.size()); // parser bounds it
        for (int i = 0; i < Out_Elements; ++i) {
            slot.ints[i] = Int_Marker;
            memcpy(&slot.reals[i], &Float_Marker_Bits, sizeof slot.reals[i]);
        }
    }
}

std::string Arguments_Text(const Plan_Line &line) {
    const Function_Info &function = *line.function;
    std::string text;
    for (int p = 0; p < function.param_count; ++p) {
        const Plan_Value &value = line.values[p];
        std::string shown;
        switch (function.kinds[p]) {
        case Param_Kind::Int:
            shown = std::to_string(value.integer);
            break;
        case Param_Kind::Float:
            shown = Float_Text(value.real);
            break;
        case Param_Kind::Bool:
            shown = value.integer != 0 ? "true" : "false";
            break;
        case Param_Kind::Text:
            shown = Quoted(value.text.data(), value.text.size());
            break;
        case Param_Kind::Text_Inout:
            shown = value.given ? Quoted(value.text.data(), value.text.size()) : "buf";
            break;
        case Param_Kind::Int_Out:
        case Param_Kind::Float_Out:
            shown = "&" + std::string(function.param_names[p]);
            break;
        }
        if (!text.empty())
            text += ", ";
        text += shown;
    }
    return text;
}

std::string Outputs_Text(const Function_Info &function, const Arg_Slot *slots) {
    std::string text;
    for (int p = 0; p < function.param_count; ++p) {
        const Arg_Slot &slot = slots[p];
        std::string shown;
        switch (function.kinds[p]) {
        case Param_Kind::Text_Inout:
            shown = Quoted(slot.text, strnlen(slot.text, sizeof slot.text));
            break;
        case Param_Kind::Int_Out:
            shown = Int_Output(slot.ints, function.out_elements[p]);
            break;
        case Param_Kind::Float_Out:
            shown = Float_Output(slot.reals, function.out_elements[p]);
            break;
        default:
            continue;
        }
        text += "  ";
        text += function.param_names[p];
        text += "=" + shown;
    }
    return text;
}

void Print_Events(Runner *runner, const std::string &indent) {
    for (const Event_Line &event : Read_New_Events(&runner->events)) {
        if (event.box)
            printf("%s   %s\n", indent.c_str(), event.text.c_str());
        else if (runner->device_log)
            printf("%s   device: %s\n", indent.c_str(), event.text.c_str());
    }
}

} // namespace

bool Resolve_All(Runner *runner, std::string *missing) {
    const Function_Info *functions = Functions();
    for (int i = 0; i < Function_Count(); ++i) {
        runner->procs[i] = Resolve(functions[i].name);
        if (runner->procs[i] == nullptr)
            *missing += std::string(missing->empty() ? "" : ", ") + functions[i].name;
    }
    return missing->empty();
}

void Run_Line(Runner *runner, const Plan_Line &line, const std::string &label) {
    // Under the call: the label with its number blanked ("     |").
    std::string indent = label;
    for (char &c : indent)
        if (c != '|')
            c = ' ';
    if (line.kind == Line_Kind::Blank)
        return;
    if (line.kind == Line_Kind::Wait) {
        printf("%s wait %lu ms\n", label.c_str(), line.wait_ms);
        fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(line.wait_ms));
        return;
    }
    const Function_Info &function = *line.function;
    Arg_Slot slots[Max_Params];
    Fill_Slots(line, slots);
    if (Boxes_Wait_For_Operator(runner->auto_ok)) {
        // The operator answers the boxes: say what is being called first.
        printf("%s calling %s ...\n", label.c_str(), function.name);
        fflush(stdout);
    }
    Any_Proc proc = runner->procs[&function - Functions()];
    auto start = std::chrono::steady_clock::now();
    unsigned char result = function.invoke(proc, slots);
    auto end = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(end - start).count();

    bool value = result != 0;
    ++runner->totals.calls;
    if (!value)
        ++runner->totals.returned_false;
    std::string verdict;
    if (line.expect != Expect::None) {
        bool wanted = line.expect == Expect::True;
        if (wanted == value) {
            verdict = "  (as expected)";
        } else {
            verdict = std::string("  UNMET: expected ") + (wanted ? "true" : "false");
            ++runner->totals.unmet;
        }
    }
    std::string raw;
    if (result > 1)
        raw = " (byte " + std::to_string(result) + ")";
    printf("%s %s(%s) -> %s%s%s%s  [%.2f ms]\n", label.c_str(), function.name,
           Arguments_Text(line).c_str(), value ? "true" : "false", raw.c_str(),
           Outputs_Text(function, slots).c_str(), verdict.c_str(), ms);
    Print_Events(runner, indent);
    fflush(stdout);
}

std::string Signature_Text(const Function_Info &function) {
    std::string text = std::string(function.name) + "(";
    for (int p = 0; p < function.param_count; ++p) {
        if (p > 0)
            text += ", ";
        text += std::string(function.param_names[p]) + " " + Kind_Name(function.kinds[p]);
    }
    return text + ")";
}

} // namespace dut_host
