// JSON through nlohmann/json (Debian's nlohmann-json3-dev, header-only, MIT):
// its escaping and number output instead of our own.
#include "results_json.h"

#include <string.h>

#include <nlohmann/json.hpp>

namespace dut_host {
namespace {

using json = nlohmann::ordered_json; // keys in the order written

json Text_Value(const char *text, size_t length) {
    return json(std::string(text, length));
}

json Argument(const Param_Kind kind, const Plan_Value &value) {
    switch (kind) {
    case Param_Kind::Int:
        return json(value.integer);
    case Param_Kind::Float:
        return json(value.real); // nan and inf become null
    case Param_Kind::Bool:
        return json(value.integer != 0);
    default:
        return value.given ? json(value.text) : json(nullptr);
    }
}

json Output(const Param_Kind kind, int elements, const Arg_Slot &slot) {
    if (kind == Param_Kind::Text_Inout)
        return Text_Value(slot.text, strnlen(slot.text, sizeof slot.text));
    json values = json::array();
    for (int i = 0; i < elements; ++i) {
        if (kind == Param_Kind::Int_Out)
            values.push_back(slot.ints[i] == Int_Marker ? json(nullptr) : json(slot.ints[i]));
        else
            values.push_back(Is_Float_Marker(slot.reals[i]) ? json(nullptr) : json(slot.reals[i]));
    }
    return elements == 1 ? values[0] : values;
}

} // namespace

std::string Json_Line(const Call_Record &record) {
    const Function_Info &function = *record.line.function;
    json arguments = json::object();
    json outputs = json::object();
    for (int p = 0; p < function.param_count; ++p) {
        Param_Kind kind = function.kinds[p];
        if (Kind_Is_Input(kind) || (kind == Param_Kind::Text_Inout && record.line.values[p].given))
            arguments[function.param_names[p]] = Argument(kind, record.line.values[p]);
        if (!Kind_Is_Input(kind))
            outputs[function.param_names[p]] =
                Output(kind, function.out_elements[p], record.slots[p]);
    }
    json checks = json::array();
    for (const Check_Outcome &outcome : record.checks)
        checks.push_back(
            {{"check", outcome.shown}, {"held", outcome.held}, {"found", outcome.found}});
    json boxes = json::array();
    for (const Box &box : Boxes_Of(record.events))
        boxes.push_back({{"caption", box.caption}, {"text", box.text}});
    json line = {
        {"plan", record.plan},
        {"line", record.number},
        {"call", function.name},
        {"arguments", arguments},
        {"result", record.result != 0},
        {"outputs", outputs},
        {"checks", checks},
        {"held", All_Held(record)},
        {"duration_ms", record.ms},
        {"boxes", boxes},
        {"device_calls", Device_Calls_Of(record.events)},
    };
    if (record.result > 1)
        line["result_byte"] = record.result;
    // Bytes that are not UTF-8 (a device's raw text) become U+FFFD.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace dut_host
