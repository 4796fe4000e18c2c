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

bool Compared_Kind(tracelog::Trace_Kind kind, const Compare_Rules &rules) {
    using tracelog::Trace_Kind;
    return kind == Trace_Kind::Device || kind == Trace_Kind::Wait ||
           (rules.boxes && (kind == Trace_Kind::Box || kind == Trace_Kind::Unshown)) ||
           (rules.end_lines && kind == Trace_Kind::End);
}

tracelog::Trace_Kind Kind_Of(Step_Kind kind) {
    switch (kind) {
    case Step_Kind::Device:
        return tracelog::Trace_Kind::Device;
    case Step_Kind::Box:
        return tracelog::Trace_Kind::Box;
    case Step_Kind::Unshown:
        return tracelog::Trace_Kind::Unshown;
    case Step_Kind::End:
        return tracelog::Trace_Kind::End;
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
    case Trace_Kind::End: {
        // The tally, not the session's length; the unshown boxes only where
        // the boxes are compared at all.
        tracelog::End_Line end;
        return tracelog::Read_End_Line(made.body.data(), made.body.size(), &end, &problem) &&
               end.calls == logged.end.calls && end.false_results == logged.end.false_results &&
               end.failed == logged.end.failed &&
               (!rules.boxes || end.unshown == logged.end.unshown);
    }
    default:
        return false;
    }
}

// The plug-in's box for a device call `function` that failed.
std::string Error_Box_Text(const char *function) {
    return std::string("Tessaron WLM API Error (") + function + ")";
}

bool Is_Error_Box(const Log_Step &step, const char *function) {
    return (step.kind == Step_Kind::Box || step.kind == Step_Kind::Unshown) &&
           step.caption == "Error" && step.text == Error_Box_Text(function);
}

bool Is_Error_Box(const Desk_Line &line, const char *function) {
    tracelog::Box_Line box;
    tracelog::Trace_Problem problem;
    return (line.kind == tracelog::Trace_Kind::Box || line.kind == tracelog::Trace_Kind::Unshown) &&
           tracelog::Read_Box_Line(line.body.data(), line.body.size(), &box, &problem) &&
           box.caption == "Error" && box.text == Error_Box_Text(function);
}

// A device call's status decides what the plug-in does next: a status
// other than 1 shows that call's error box at once and the call returns
// false; 1 goes on. The desk is answered with the log's status, so where
// the two part right after a device line with that call's error box on one
// side only, the station's plug-in did not go on from the logged status:
// the device line is the one that differs. Not where the log has a box of
// another text there (that box's text was edited), nor where the log's
// call simply ends in false without the box (the box's line was removed).
bool Parted_At_Status(const std::vector<const Log_Step *> &logged,
                      const std::vector<const Desk_Line *> &desk_steps, size_t i,
                      bool logged_result, const Desk_Line &desk_call) {
    if (i == 0 || logged[i - 1]->kind != Step_Kind::Device)
        return false;
    const char *function = logged[i - 1]->device.function->name;
    bool log_box = i < logged.size() && Is_Error_Box(*logged[i], function);
    bool desk_box = i < desk_steps.size() && Is_Error_Box(*desk_steps[i], function);
    if (log_box == desk_box)
        return false;
    if (log_box)
        return true;
    // The desk showed the box: the log went on past the failure, unless
    // what stands there is a box of its own (its text edited).
    if (i < logged.size())
        return logged[i]->kind != Step_Kind::Box && logged[i]->kind != Step_Kind::Unshown;
    tracelog::Call_Line line;
    tracelog::Trace_Problem problem;
    return logged_result &&
           tracelog::Read_Call_Line(desk_call.body.data(), desk_call.body.size(), &line,
                                    &problem) &&
           !line.result;
}

// What the desk's plug-in did at step `i`, for the line beside the log's.
std::string Desk_Step_Text(const std::vector<const Desk_Line *> &desk_steps, size_t i,
                           const Desk_Line &desk_call) {
    return i < desk_steps.size() ? desk_steps[i]->text : desk_call.text;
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
// and arguments, a box by its caption and text, a wait by its length, the
// end line by its tally.
bool Compare_Steps(const Compare_Rules &rules, const Log_Call &call,
                   const std::vector<Desk_Line> &made, Divergence *divergence) {
    std::vector<const Log_Step *> logged;
    for (const Log_Step &step : call.steps)
        if (Compared_Kind(Kind_Of(step.kind), rules))
            logged.push_back(&step);
    std::vector<const Desk_Line *> desk_steps;
    for (const Desk_Line &line : made)
        if (line.kind != tracelog::Trace_Kind::Call && Compared_Kind(line.kind, rules))
            desk_steps.push_back(&line);
    const Desk_Line &desk_call = made.back();
    const Log_Step *device_before = nullptr; // the last device line before step i
    for (size_t i = 0; i < logged.size() || i < desk_steps.size(); ++i) {
        bool same = i < logged.size() && i < desk_steps.size() &&
                    Same_Step(rules, *logged[i], device_before, *desk_steps[i]);
        if (same) {
            if (logged[i]->kind == Step_Kind::Device)
                device_before = logged[i];
            continue;
        }
        if (rules.boxes && Parted_At_Status(logged, desk_steps, i, call.result, desk_call)) {
            std::string went_on =
                i < logged.size() ? Place_Text(logged[i]->place) : Place_Text(call.place);
            *divergence = Divergence{logged[i - 1]->place,
                                     desk_steps[i - 1]->text +
                                         "  (given this status, the plug-in went on to: " +
                                         Desk_Step_Text(desk_steps, i, desk_call) +
                                         "; the station's went on to " + went_on + ")"};
            return false;
        }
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
        *divergence =
            Divergence{logged[i]->place, desk_steps[i]->text + "  (not what the log has here)"};
        return false;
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
