#include "replay_compare.h"

#include <string.h>

#include <vector>

#include "dut_export_names.h"

namespace dut_host {
namespace {

// The setting each of the plug-in's waits stands for, by the device call it
// follows: with --no-waits the desk waits 0, and the log's wait must be as
// long as the station's setting says.
struct Wait_Setting {
    const char *after;
    const char *key;
};
const Wait_Setting Wait_Settings[] = {{"wlmTxPacketStart", "TX_DELAY"},
                                      {"wlmRxPacketStart", "RX_DELAY"},
                                      {"wlmChannelSet", "CHANNEL_SETTLING_DELAY"}};

bool Compared_Kind(tracelog::Trace_Kind kind, bool boxes) {
    using tracelog::Trace_Kind;
    return kind == Trace_Kind::Device || kind == Trace_Kind::Wait ||
           (boxes && (kind == Trace_Kind::Box || kind == Trace_Kind::Unshown));
}

tracelog::Trace_Kind Kind_Of(Step_Kind kind) {
    switch (kind) {
    case Step_Kind::Device:
        return tracelog::Trace_Kind::Device;
    case Step_Kind::Box:
        return tracelog::Trace_Kind::Box;
    case Step_Kind::Unshown:
        return tracelog::Trace_Kind::Unshown;
    case Step_Kind::Wait:
        break;
    }
    return tracelog::Trace_Kind::Wait;
}

bool Same_Step(const Compare_Rules &rules, const Log_Step &logged, const Log_Step *device_before,
               const Desk_Line &made) {
    using tracelog::Trace_Kind;
    tracelog::Trace_Problem problem;
    if (made.kind != Kind_Of(logged.kind))
        return false;
    switch (made.kind) {
    case Trace_Kind::Device: {
        tracelog::Device_Line device;
        return tracelog::Read_Device_Line(made.body.data(), made.body.size(), &device, &problem) &&
               WLM_Same_Arguments(&device.call, &logged.device);
    }
    case Trace_Kind::Box:
    case Trace_Kind::Unshown: {
        tracelog::Box_Line box;
        return tracelog::Read_Box_Line(made.body.data(), made.body.size(), &box, &problem) &&
               box.caption == logged.caption && box.text == logged.text;
    }
    case Trace_Kind::Wait: {
        long long ms = 0;
        if (!tracelog::Read_Wait_Line(made.body.data(), made.body.size(), &ms, &problem))
            return false;
        if (rules.no_waits && device_before != nullptr)
            for (const Wait_Setting &wait : Wait_Settings)
                if (strcmp(device_before->device.function->name, wait.after) == 0)
                    return ms == 0 &&
                           std::to_string(logged.ms) == rules.station_settings.at(wait.key);
        return ms == logged.ms;
    }
    default:
        return false;
    }
}

// What follows a call line's arguments: its result and outputs, without
// the duration.
std::string Result_Part(const std::string &body) {
    tracelog::Call_Line line;
    tracelog::Trace_Problem problem;
    long long hundredths = 0;
    size_t before = body.size();
    tracelog::Read_Trace_Duration(body.data(), body.size(), &hundredths, &before);
    std::string text = body.substr(0, before);
    size_t arrow = text.find(") -> ");
    // The arrow after the arguments: texts may hold ") -> " themselves.
    if (tracelog::Read_Call_Line(body.data(), body.size(), &line, &problem) &&
        !line.arguments.empty())
        arrow = text.find(") -> ", line.arguments.back().end);
    return arrow == std::string::npos ? text : text.substr(arrow + 5);
}

} // namespace

// None missing, none added, each the same: a device call by its function
// and arguments, a box by its caption and text, a wait by its length.
bool Compare_Steps(const Compare_Rules &rules, const Log_Call &call,
                   const std::vector<Desk_Line> &made, Divergence *divergence) {
    std::vector<const Log_Step *> logged;
    for (const Log_Step &step : call.steps)
        if (Compared_Kind(Kind_Of(step.kind), rules.boxes))
            logged.push_back(&step);
    std::vector<const Desk_Line *> desk_steps;
    for (const Desk_Line &line : made)
        if (line.kind != tracelog::Trace_Kind::Call && Compared_Kind(line.kind, rules.boxes))
            desk_steps.push_back(&line);
    for (size_t i = 0; i < logged.size() || i < desk_steps.size(); ++i) {
        if (i >= logged.size()) {
            *divergence = Divergence{call.place, desk_steps[i]->text + "  (the log has no " +
                                                     tracelog::Kind_Name(desk_steps[i]->kind) +
                                                     " line here)"};
            return false;
        }
        if (i >= desk_steps.size()) {
            *divergence =
                Divergence{logged[i]->place, "nothing here: the plug-in's call ended after " +
                                                 std::to_string(desk_steps.size()) + " such lines"};
            return false;
        }
        const Log_Step *device_before = nullptr;
        for (size_t j = 0; j < i; ++j)
            if (logged[j]->kind == Step_Kind::Device)
                device_before = logged[j];
        if (!Same_Step(rules, *logged[i], device_before, *desk_steps[i])) {
            *divergence =
                Divergence{logged[i]->place, desk_steps[i]->text + "  (not what the log has here)"};
            return false;
        }
    }
    return true;
}

bool Compare_Result(const Log_Call &call, const Desk_Line &made, Divergence *divergence) {
    std::string logged = Result_Part(call.place.text.substr(call.place.text.find(" call ") + 6));
    std::string desk_result = Result_Part(made.body);
    // The settings path's outputs are the desk's own file.
    bool same = strcmp(call.function->name, Export_DUT_Settings_File_Path.Name) == 0
                    ? logged.compare(0, 4, "true") == desk_result.compare(0, 4, "true")
                    : logged == desk_result;
    if (!same)
        *divergence = Divergence{call.place, made.text};
    return same;
}

} // namespace dut_host
