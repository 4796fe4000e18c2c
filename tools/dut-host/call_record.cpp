#include "call_record.h"

#include <stdio.h>
#include <string.h>

namespace dut_host {
namespace {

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

template <typename T> bool Holds(Compare compare, T found, T wanted) {
    switch (compare) {
    case Compare::Equal:
        return found == wanted;
    case Compare::Not_Equal:
        return found != wanted;
    case Compare::Less_Equal:
        return found <= wanted;
    case Compare::Greater_Equal:
        return found >= wanted;
    case Compare::Less:
        return found < wanted;
    case Compare::Greater:
        return found > wanted;
    }
    return false;
}

Check_Outcome Evaluate(const Output_Check &check, const Param_Kind kind, const Arg_Slot &slot) {
    Check_Outcome outcome{check.shown, false, "unwritten"};
    if (kind == Param_Kind::Text_Inout) {
        std::string text(slot.text, strnlen(slot.text, sizeof slot.text));
        outcome.found = Quoted(text);
        outcome.held = Holds(check.compare, text, check.text);
    } else if (kind == Param_Kind::Int_Out) {
        int value = slot.ints[check.element];
        if (value != Int_Marker) {
            outcome.found = std::to_string(value);
            outcome.held = Holds(check.compare, (long long)value, check.integer);
        }
    } else {
        float value = slot.reals[check.element];
        if (!Is_Float_Marker(value)) {
            outcome.found = Float_Text(value);
            outcome.held = Holds(check.compare, (double)value, check.real);
        }
    }
    return outcome;
}

} // namespace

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

std::vector<Check_Outcome> Evaluate_Checks(const Plan_Line &line, const Arg_Slot *slots,
                                           bool result) {
    std::vector<Check_Outcome> outcomes;
    if (line.expect != Expect::None) {
        bool wanted = line.expect == Expect::True;
        outcomes.push_back(Check_Outcome{std::string("=> ") + (wanted ? "true" : "false"),
                                         wanted == result, result ? "true" : "false"});
    }
    for (const Output_Check &check : line.checks)
        outcomes.push_back(Evaluate(check, line.function->kinds[check.param], slots[check.param]));
    return outcomes;
}

bool All_Held(const Call_Record &record) {
    for (const Check_Outcome &outcome : record.checks)
        if (!outcome.held)
            return false;
    return true;
}

bool Is_Float_Marker(float value) {
    unsigned int bits;
    memcpy(&bits, &value, sizeof bits);
    return bits == Float_Marker_Bits;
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
            shown = Quoted(value.text);
            break;
        case Param_Kind::Text_Inout:
            shown = value.given ? Quoted(value.text) : "buf";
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

std::string Call_Text(const Call_Record &record) {
    return std::string(record.line.function->name) + "(" + Arguments_Text(record.line) + ")";
}

std::string Unmet_Text(const Call_Record &record) {
    std::string text;
    for (const Check_Outcome &outcome : record.checks) {
        if (outcome.held)
            continue;
        if (!text.empty())
            text += "; ";
        bool result = outcome.shown.compare(0, 3, "=> ") == 0;
        text += "expected " + (result ? outcome.shown.substr(3) : outcome.shown) + ", found " +
                outcome.found;
    }
    return text;
}

std::string Failure_Text(const Call_Record &record) {
    std::string text = Unmet_Text(record);
    if (!record.failure_note.empty())
        text += "; " + record.failure_note;
    return text;
}

} // namespace dut_host
