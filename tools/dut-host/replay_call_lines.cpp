#include "replay_call_lines.h"

#include <string>

namespace dut_host {
namespace {

using namespace tracelog;

// One argument of the call line, by its parameter's kind.
bool Take_Argument(const Trace_Value &value, const Function_Info &function, int param,
                   Log_Call *call, std::string *problem) {
    Plan_Value &slot = call->values[param];
    slot.given = true;
    Param_Kind kind = function.kinds[param];
    switch (kind) {
    case Param_Kind::Int:
        slot.integer = value.integer;
        *problem = "expected an integer";
        return value.kind == Value_Kind::Integer && value.integer <= 2147483647LL;
    case Param_Kind::Float:
        slot.real = value.real;
        *problem = "expected a float";
        return value.kind == Value_Kind::Float;
    case Param_Kind::Bool:
        slot.integer = value.flag ? 1 : 0;
        *problem = "expected true or false";
        return value.kind == Value_Kind::Boolean;
    case Param_Kind::Text:
        // A text the plug-in did not read (buf) or a null pointer: replayed
        // as an empty text, and what the function made of it not compared.
        if (value.kind == Value_Kind::Buf || value.kind == Value_Kind::Null) {
            slot.text.clear();
            call->unread[param] = true;
            return true;
        }
        *problem = "expected a quoted text";
        if (value.kind != Value_Kind::Text)
            return false;
        slot.text = value.text;
        call->unread[param] = value.cut; // only its start is known
        *problem = "a text longer than a host buffer";
        return value.text.size() < Text_Buffer_Size;
    case Param_Kind::Text_Inout:
        if (value.kind == Value_Kind::Buf) {
            slot.given = false;
            return true;
        }
        slot.text = value.text;
        *problem = value.kind == Value_Kind::Text ? "a text longer than a host buffer"
                                                  : "expected a text or buf";
        return value.kind == Value_Kind::Text && !value.cut && value.text.size() < Text_Buffer_Size;
    case Param_Kind::Int_Out:
    case Param_Kind::Float_Out:
        slot.given = false;
        *problem = std::string("expected &") + function.param_names[param];
        return value.kind == Value_Kind::Address && value.text == function.param_names[param];
    }
    return false;
}

bool Take_Output(const Trace_Output &read, const Function_Info &function, Log_Output *output,
                 std::string *problem) {
    output->param = -1;
    for (int p = 0; p < function.param_count; ++p)
        if (read.name == function.param_names[p] && !Kind_Is_Input(function.kinds[p]))
            output->param = p;
    if (output->param < 0) {
        *problem = "'" + read.name + "' is not an output of " + function.name;
        return false;
    }
    Param_Kind kind = function.kinds[output->param];
    if (kind == Param_Kind::Text_Inout) {
        *problem = "expected a quoted text for " + read.name;
        if (read.array || read.values.size() != 1 || read.values[0].kind != Value_Kind::Text ||
            read.values[0].cut)
            return false;
        output->text = read.values[0].text;
        return true;
    }
    int elements = function.out_elements[output->param];
    Value_Kind want = kind == Param_Kind::Int_Out ? Value_Kind::Integer : Value_Kind::Float;
    *problem = "expected " +
               std::string(elements > 1 ? "[ and " + std::to_string(elements) + " " : "") +
               (want == Value_Kind::Integer ? "integers" : "floats") + " for " + read.name;
    if (read.array != (elements > 1) || read.values.size() != static_cast<size_t>(elements))
        return false;
    for (const Trace_Value &value : read.values) {
        if (value.kind != want || (want == Value_Kind::Integer && value.integer > 2147483647LL))
            return false;
        if (want == Value_Kind::Integer)
            output->ints.push_back(value.integer);
        else
            output->reals.push_back(value.real);
    }
    return true;
}

} // namespace

bool Take_Call_Line(const Trace_Head &head, const Log_Place &place, Log_Call *call,
                    Log_Error *error) {
    Call_Line line;
    Trace_Problem problem;
    if (!Read_Call_Line(head.body, head.body_length, &line, &problem))
        return Fail_At(error, place, problem);
    call->function = Find_Function(line.name.data(), line.name.size());
    if (call->function == nullptr)
        return Fail(error, place, "unknown exported function '" + line.name + "'");
    const Function_Info &function = *call->function;
    if (line.arguments.size() != static_cast<size_t>(function.param_count))
        return Fail(error, place,
                    function.name + std::string(" takes ") + std::to_string(function.param_count) +
                        " arguments, the line has " + std::to_string(line.arguments.size()));
    call->shown.clear();
    for (int p = 0; p < function.param_count; ++p) {
        const Trace_Value &value = line.arguments[static_cast<size_t>(p)];
        std::string why;
        if (!Take_Argument(value, function, p, call, &why))
            return Fail(error, place,
                        "argument " + std::to_string(p + 1) + " (" + function.param_names[p] +
                            ") of " + function.name + ": " + why);
        call->shown.emplace_back(head.body + value.column, value.end - value.column);
    }
    call->result = line.result;
    call->outputs.clear();
    for (const Trace_Output &read : line.outputs) {
        call->outputs.emplace_back();
        std::string why;
        if (!Take_Output(read, function, &call->outputs.back(), &why))
            return Fail(error, place, why);
    }
    call->place = place;
    call->returned = true;
    return true;
}

bool Take_Step(const Trace_Head &head, const Log_Place &place, Log_Call *call, Log_Error *error) {
    Log_Step step{};
    step.place = place;
    Trace_Problem problem;
    switch (head.kind) {
    case Trace_Kind::Device: {
        step.kind = Step_Kind::Device;
        Device_Line device;
        if (!Read_Device_Line(head.body, head.body_length, &device, &problem))
            return Fail_At(error, place, problem);
        if (device.call.cut)
            return Fail(error, place,
                        "a device call with a cut text: it cannot be replayed exactly");
        step.device = device.call;
        step.rendered.assign(head.body, device.rendered_length);
        break;
    }
    case Trace_Kind::Box:
    case Trace_Kind::Unshown: {
        step.kind = head.kind == Trace_Kind::Box ? Step_Kind::Box : Step_Kind::Unshown;
        Box_Line box;
        if (!Read_Box_Line(head.body, head.body_length, &box, &problem))
            return Fail_At(error, place, problem);
        step.caption = box.caption;
        step.text = box.text;
        break;
    }
    case Trace_Kind::Wait:
        step.kind = Step_Kind::Wait;
        if (!Read_Wait_Line(head.body, head.body_length, &step.ms, &problem))
            return Fail_At(error, place, problem);
        break;
    case Trace_Kind::End:
        step.kind = Step_Kind::End;
        if (!Read_End_Line(head.body, head.body_length, &step.end, &problem))
            return Fail_At(error, place, problem);
        break;
    default:
        return false;
    }
    call->steps.push_back(step);
    return true;
}

} // namespace dut_host
