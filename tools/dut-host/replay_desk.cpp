#include "replay_desk.h"

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <system_error>

#include "core/settings.h"
#include "desk.h"
#include "dut_export_names.h"
#include "events.h"
#include "host_files.h"
#include "host_platform.h"
#include "replay_plan.h"
#include "shown_text.h"

namespace dut_host {
namespace {

bool Same_File(const std::string &one, const std::string &other) {
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// The call as a plan line: its logged values, its logged result expected. A
// settings path the session set is the desk's (the station's file is not
// here).
Plan_Line Call_Line(const Desk &desk, const Log_Call &call) {
    Plan_Line line{};
    line.kind = Line_Kind::Call;
    line.function = call.function;
    for (int p = 0; p < call.function->param_count; ++p)
        line.values[p] = call.values[p];
    if (strcmp(call.function->name, Export_DUT_Settings_File_Path.Name) == 0 &&
        line.values[0].given)
        line.values[0].text = desk.settings_path;
    line.expect = call.result ? Expect::True : Expect::False;
    return line;
}

bool Load_Answers(Desk *desk, const Log_Call &call) {
    bool ok = desk->runner.sim_control("answers clear") == 1;
    for (const Log_Step &step : call.steps)
        if (step.kind == Step_Kind::Device)
            ok = desk->runner.sim_control(("answer " + step.rendered).c_str()) == 1 && ok;
    return ok;
}

void Print_Unshown(const std::vector<Desk_Line> &made) {
    for (const Desk_Line &line : made) {
        if (line.kind != tracelog::Trace_Kind::Unshown)
            continue;
        tracelog::Box_Line box;
        tracelog::Trace_Problem problem;
        if (tracelog::Read_Box_Line(line.body.data(), line.body.size(), &box, &problem))
            printf("       box not shown (unattended) %s: %s\n", Quoted(box.caption).c_str(),
                   Quoted(box.text).c_str());
    }
}

// The desk's settings: the session's (its waits 0 with --no-waits), and the
// desk's own log.
std::string Desk_Settings(const Log_Header &header, const Host_Options &options,
                          const std::string &log_file) {
    return Session_Settings(header, options.no_waits, options.debug, log_file);
}

// Loads the plug-in with the simulator as its device library; 0 or the exit
// status.
int Prepare_Desk(Desk *desk, const Host_Options &options) {
    Runner &runner = desk->runner;
    runner.device_log = options.device_log;
    runner.auto_ok = true;
    runner.format = Output_Format::Text;
    runner.plan = "replay";
    // The simulator in the sim/ folder beside dut-host, loaded before the
    // plug-in so that the plug-in binds to it.
    Desk_Request request{Program_Folder() + DUT_HOST_SIM_FOLDER DUT_HOST_DEVICE_LIBRARY,
                         options.plugin.empty() ? Default_Plugin_Path() : options.plugin};
    Device_Library library;
    Desk_Failure failure;
    if (!Set_Up_Desk(request, &runner, &library, &failure)) {
        const char *plugin = request.plugin.c_str();
        const char *wlm = request.wlm.c_str();
        const char *error = failure.error.c_str();
        switch (failure.stage) {
        case Desk_Stage::Temp_File:
            fprintf(stderr, "dut-host: cannot create a temporary file\n");
            break;
        case Desk_Stage::No_Library:
        case Desk_Stage::Device_Library:
            fprintf(stderr, "dut-host: cannot load the simulator %s: %s\n", wlm, error);
            break;
        case Desk_Stage::Plugin:
        case Desk_Stage::Not_Bound:
            fprintf(stderr, "dut-host: cannot load the plug-in %s bound to %s%s%s\n", plugin, wlm,
                    failure.error.empty() ? "" : ": ", error);
            break;
        case Desk_Stage::Missing_Exports:
            fprintf(stderr, "dut-host: %s does not export: %s\n", plugin, error);
            break;
        case Desk_Stage::Ready:
            break;
        }
        return 2;
    }
    if (runner.sim_control == nullptr) {
        fprintf(stderr,
                "dut-host: replay answers the device calls from the log through the "
                "simulator, but the loaded device library is not the simulator: run it with "
                "the simulator's " DUT_HOST_DEVICE_LIBRARY "\n");
        return 2;
    }
    return 0;
}

// Header facts that change a run, told before it.
void Warn_Header(const Log_Header &header) {
    if (!header.plugin_version.empty() && header.plugin_version != DUT_HOST_VERSION)
        fprintf(stderr,
                "dut-host: warning: the station's plug-in was version %s, this dut-host's is %s: "
                "the replay may differ for that alone\n",
                header.plugin_version.c_str(), DUT_HOST_VERSION);
    if (!header.simulator)
        fprintf(stderr,
                "dut-host: warning: the station ran on the device library %s; the desk answers "
                "its device calls from the log through the simulator\n",
                Quoted(header.device_path).c_str());
}

} // namespace

bool Check_Desk_Log(const Host_Options &options) {
    if (options.log.empty())
        return true;
    if (options.log.find(',') != std::string::npos) {
        fprintf(stderr, "dut-host: --log %s: a settings file cannot name a path with a comma\n",
                options.log.c_str());
        return false;
    }
    for (const std::string &file : options.files)
        if (Same_File(options.log, file) || Same_File(options.log + ".1", file)) {
            fprintf(stderr, "dut-host: --log %s would write into %s, which is being replayed\n",
                    options.log.c_str(), file.c_str());
            return false;
        }
    return true;
}

bool Begin_Desk(void *context, const Log_Header &header) {
    Desk &desk = *static_cast<Desk *>(context);
    const Host_Options &options = *desk.options;
    Warn_Header(header);
    desk.rules.boxes = !options.debug || header.settings.at(Debug_Tag) == "true";
    desk.rules.no_waits = options.no_waits;
    desk.rules.end_lines = header.format >= 3;
    desk.rules.station_settings = header.settings;
    desk.status = Prepare_Desk(&desk, options);
    if (desk.status != 0)
        return false;
    // The desk's own files go with the desk; a temporary log with its .1.
    if (options.log.empty()) {
        desk.log_path = Make_Desk_File(&desk.runner);
        if (!desk.log_path.empty())
            desk.runner.desk_files.push_back(desk.log_path + ".1");
    } else {
        desk.log_path = options.log;
    }
    desk.settings_path = Make_Desk_File(&desk.runner);
    std::string error;
    if (desk.settings_path.empty() || desk.log_path.empty() ||
        !Write_File(desk.settings_path, Desk_Settings(header, options, desk.log_path), &error)) {
        fprintf(stderr, "dut-host: cannot write the desk's settings file\n");
        desk.status = 2;
        return false;
    }
    desk.prepared = true;
    printf("== replay of session %s from %s%s%s\n", header.tag.c_str(),
           header.files.front().c_str(), header.station.empty() ? "" : ", station ",
           header.station.empty() ? "" : Quoted(header.station).c_str());
    // The session's settings, from the desk's own file.
    Plan_Line line{};
    line.kind = Line_Kind::Call;
    line.function =
        Find_Function(Export_DUT_Settings_File_Path.Name, Export_DUT_Settings_File_Path.Length);
    line.values[0].given = true;
    line.values[0].text = desk.settings_path;
    line.values[1].integer = 1;
    line.expect = Expect::True;
    Call_Record record{};
    Run_Call(&desk.runner, line, 0, &record);
    return true;
}

bool Replay_Call(void *context, const Log_Call &call) {
    Desk *desk = static_cast<Desk *>(context);
    if (!Load_Answers(desk, call)) {
        desk->divergence = Divergence{call.place, "the simulator refused this call's device calls"};
        desk->diverged = true;
        return false;
    }
    // The status of each device call that failed at the station, on the
    // call's line.
    desk->runner.call_note.clear();
    for (const Log_Step &step : call.steps)
        if (step.kind == Step_Kind::Device && step.device.status != 1)
            desk->runner.call_note += "  " + std::string(step.device.function->name) + " = " +
                                      std::to_string(step.device.status);
    Call_Record record{};
    Run_Call(&desk->runner, Call_Line(*desk, call), static_cast<int>(call.place.number), &record);
    desk->runner.call_note.clear();
    ++desk->replayed;
    std::vector<Desk_Line> made;
    if (!Desk_Lines_Of_Call(desk->runner.log.watch.texts, desk->log_path, &made, &desk->failure)) {
        desk->failed = true;
        return false;
    }
    Print_Unshown(made);
    desk->diverged = !Compare_Steps(desk->rules, call, made, &desk->divergence) ||
                     !Compare_Result(call, made.back(), &desk->divergence);
    return !desk->diverged;
}

} // namespace dut_host
