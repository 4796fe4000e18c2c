// JSON through nlohmann/json (Debian's nlohmann-json3-dev, header-only, MIT):
// its escaping and number output instead of our own.
#include "results_json.h"

#include <string.h>

#include <nlohmann/json.hpp>

#include "device_call_line.h"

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

// The value a check found, as the output's own type: a number, a text, or
// null when the call left the output unwritten.
json Found(const Output_Check &check, Param_Kind kind, const Arg_Slot &slot) {
    if (kind == Param_Kind::Text_Inout)
        return Text_Value(slot.text, strnlen(slot.text, sizeof slot.text));
    if (kind == Param_Kind::Int_Out)
        return slot.ints[check.element] == Int_Marker ? json(nullptr)
                                                      : json(slot.ints[check.element]);
    float value = slot.reals[check.element];
    return Is_Float_Marker(value) ? json(nullptr) : json(value);
}

json Checks(const Call_Record &record) {
    json checks = json::array();
    const Plan_Line &line = record.line;
    size_t first = line.expect != Expect::None ? 1 : 0;
    for (size_t i = 0; i < record.checks.size(); ++i) {
        const Check_Outcome &outcome = record.checks[i];
        json found = json(record.result != 0);
        if (i >= first && i - first < line.checks.size()) {
            const Output_Check &check = line.checks[i - first];
            found = Found(check, line.function->kinds[check.param], record.slots[check.param]);
        } else if (i >= first) {
            found = outcome.found; // a box, as the text shows it
        }
        checks.push_back({{"check", outcome.shown}, {"held", outcome.held}, {"found", found}});
    }
    return checks;
}

json Device_Values(const std::vector<Device_Value> &values) {
    json object = json::object();
    for (const Device_Value &value : values)
        object[value.name] = value.is_null   ? json(nullptr)
                             : value.is_text ? json(value.text)
                                             : json(value.integer);
    return object;
}

json Device_Calls(const std::vector<Event_Line> &events) {
    json calls = json::array();
    for (const std::string &text : Device_Calls_Of(events)) {
        Device_Call call{};
        if (Parse_Device_Call(text, &call))
            calls.push_back({{"name", call.name},
                             {"arguments", Device_Values(call.arguments)},
                             {"outputs", Device_Values(call.outputs)},
                             {"status", call.status}});
        else // not a call line: kept as it came
            calls.push_back({{"text", text}});
    }
    return calls;
}

std::string Dump(const json &line) {
    // Bytes that are not UTF-8 (a device's raw text) become U+FFFD.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Text_Or_Null(const std::string &text) {
    return text.empty() ? json(nullptr) : json(text);
}

} // namespace

std::string Json_Session_Line(const Session_Info &session) {
    return Dump({
        {"kind", "session"},
        {"format_version", Json_Format_Version},
        {"dut_host", session.host_version},
        {"plugin", session.plugin},
        {"device_library",
         {{"path", session.device.path},
          {"file_version", Text_Or_Null(session.device.file_version)},
          {"simulator", session.device.simulator}}},
        {"station", Text_Or_Null(session.station)},
        {"dut_serial", Text_Or_Null(session.dut_serial)},
    });
}

std::string Json_Sim_Line(const std::string &plan, int number, const std::string &command,
                          bool accepted) {
    return Dump({{"kind", "sim"},
                 {"plan", plan},
                 {"line", number},
                 {"sim", command},
                 {"accepted", accepted}});
}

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
    json boxes = json::array();
    for (const Box &box : Boxes_Of(record.events))
        boxes.push_back({{"caption", box.caption}, {"text", box.text}});
    json line = {
        {"kind", "call"},           {"plan", record.plan},
        {"line", record.number},    {"call", function.name},
        {"arguments", arguments},   {"result", record.result != 0},
        {"outputs", outputs},       {"checks", Checks(record)},
        {"held", All_Held(record)}, {"duration_ms", record.ms},
        {"boxes", boxes},           {"device_calls", Device_Calls(record.events)},
    };
    if (record.result > 1)
        line["result_byte"] = record.result;
    return Dump(line);
}

} // namespace dut_host
