#include "desk_modes.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "desk.h"
#include "host_platform.h"
#include "path_pattern.h"
#include "plan_read.h"
#include "results_json.h"
#include "runner.h"
#include "session.h"
#include "shell.h"

namespace dut_host {
namespace {

void Print_Summary(const Run_Totals &totals, double ms, FILE *out) {
    fprintf(out, "== %d call%s, %d returned false, %d unmet expectation%s", totals.calls,
            totals.calls == 1 ? "" : "s", totals.returned_false, totals.unmet,
            totals.unmet == 1 ? "" : "s");
    if (totals.plan_errors > 0)
        fprintf(out, ", %d line%s not understood", totals.plan_errors,
                totals.plan_errors == 1 ? "" : "s");
    fprintf(out, ", %.1f ms\n", ms);
}

int Run_Plans(Runner *runner, const std::vector<Parsed_Plan> &plans) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path start = fs::current_path(error);
    for (const Parsed_Plan &plan : plans) {
        Begin_Plan(runner, plan.path);
        // Relative paths in a plan (settings files) are relative to its folder.
        fs::path folder = fs::absolute(fs::path(plan.path), error).parent_path();
        fs::current_path(folder, error);
        bool going = Run_Plan_Steps(runner, plan.steps);
        fs::current_path(start, error);
        if (!going)
            break;
    }
    if (runner->interrupted)
        return 130;
    if (runner->totals.plan_errors > 0)
        return 2;
    return runner->totals.unmet > 0 ? 1 : 0;
}

// The plug-in's own description, part number and version, from DLL_Info,
// and the device library it calls.
int Version(Runner *runner, const std::string &plugin, const Device_Library &library) {
    printf("dut-host %s\n", DUT_HOST_VERSION);
    const Function_Info *info = Find_Function("DLL_Info", 8);
    Arg_Slot slots[Max_Params];
    memset(slots, 0, sizeof slots);
    Any_Proc proc = runner->procs[(size_t)(info - Functions())];
    bool ok = info->invoke(proc, slots) != 0;
    printf("plug-in %s: %s%s, part %s, version %s\n", plugin.c_str(), ok ? "" : "(DLL_Info false) ",
           slots[0].text, slots[1].text, slots[2].text);
    printf("device library %s\n", Device_Library_Text(library).c_str());
    return ok ? 0 : 1;
}

// A run that stops before any call: the reasons on standard error and, with
// --junit, as the one failing case of the report. Exit status 2.
int Stop_Before_Calls(const Host_Options &options, const Session_Info &session,
                      const std::string &report) {
    fprintf(stderr, "%sdut-host: plan not run: nothing was called\n", report.c_str());
    std::string error;
    if (!options.junit.empty() &&
        !Write_Junit(options.junit, session, {Junit_Error_Suite(report)}, &error))
        fprintf(stderr, "dut-host: cannot write %s: %s\n", options.junit.c_str(), error.c_str());
    return 2;
}

// Why the desk could not be set up.
std::string Desk_Failure_Text(const Desk_Request &request, const Desk_Failure &failure) {
    switch (failure.stage) {
    case Desk_Stage::Temp_File:
        return "dut-host: cannot create a temporary file\n";
    case Desk_Stage::No_Library:
        return "dut-host: no device library: give --wlm PATH, or place " DUT_HOST_DEVICE_LIBRARY
               " (or the simulator's in " DUT_HOST_SIM_FOLDER ") beside dut-host in " +
               Program_Folder() + "\n";
    case Desk_Stage::Device_Library:
        return "dut-host: cannot load the device library " + request.wlm + ": " + failure.error +
               "\n";
    case Desk_Stage::Plugin:
        return "dut-host: cannot load the plug-in " + request.plugin + ": " + failure.error + "\n";
    case Desk_Stage::Not_Bound:
        return "dut-host: the plug-in " + request.plugin + " did not bind to the device library " +
               request.wlm + ": the plug-in binds to a library named " DUT_HOST_DEVICE_LIBRARY "\n";
    case Desk_Stage::Missing_Exports:
        return "dut-host: " + request.plugin + " does not export: " + failure.error + "\n";
    case Desk_Stage::Ready:
        break;
    }
    return "";
}

// The plans, every one parsed before anything is called; "" when they all
// read, else the report of what did not.
std::string Read_Plans(const Host_Options &options, std::vector<Parsed_Plan> *plans) {
    std::vector<std::string> plan_paths;
    std::string error;
    if (!Expand_Wildcards(options.files, &plan_paths, &error))
        return "dut-host: " + error + "\n";
    std::string report;
    for (const std::string &path : plan_paths) {
        plans->emplace_back();
        Read_Plan(path, options.params, &plans->back(), &report);
    }
    return report;
}

// The simulator reads its settings when the plug-in first calls it.
void Set_Up_Simulator(const Host_Options &options) {
    if (!options.mac.empty())
        Set_Environment("WLM_SIM_MAC", options.mac);
    if (!options.faults.empty()) {
        std::string faults;
        for (const std::string &fault : options.faults)
            faults += (faults.empty() ? "" : ",") + fault;
        Set_Environment("WLM_SIM_FAIL", faults);
    }
}

// The plans, the shell or the version on a desk set up in `runner`.
int Run_On_Desk(const Host_Options &options, Session_Info *session,
                const std::vector<Parsed_Plan> &plans, Runner *runner) {
    Desk_Request request{Choose_Device_Library(options.wlm, Program_Folder()), session->plugin,
                         options.device_log || options.json || runner->junit};
    Desk_Failure failure;
    if (!Set_Up_Desk(request, runner, &session->device, &failure)) {
        std::string reason = Desk_Failure_Text(request, failure);
        if (!options.version || failure.stage == Desk_Stage::Missing_Exports ||
            failure.stage == Desk_Stage::Temp_File)
            return Stop_Before_Calls(options, *session, reason);
        printf("dut-host %s\n", DUT_HOST_VERSION);
        fprintf(stderr, "%s", reason.c_str());
        return 2;
    }
    if (options.version)
        return Version(runner, session->plugin, session->device);
    // Plans that set up the simulated device need the simulator.
    std::string sim_line = runner->sim_control == nullptr ? First_Sim_Line(plans) : "";
    if (!sim_line.empty())
        return Stop_Before_Calls(options, *session, sim_line + ": " + Not_Simulator_Text() + "\n");
    if (options.device_log && !session->device.simulator)
        fprintf(stderr,
                "dut-host: --device-log: the device library %s is not the simulator: it keeps "
                "no log of its calls, so none can be shown\n",
                session->device.path.c_str());

    // The run's first line (the first record of the JSON stream): what runs,
    // against which device library, for which station and unit.
    if (options.json)
        printf("%s\n", Json_Session_Line(*session).c_str());
    else
        printf("%s\n", Session_Text(*session).c_str());
    fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    int result = options.mode == Mode_Run ? Run_Plans(runner, plans)
                                          : Shell(runner, options.record, options.params);
    auto end = std::chrono::steady_clock::now();
    // JSON lines alone on standard output: the summary goes to standard error.
    Print_Summary(runner->totals, std::chrono::duration<double, std::milli>(end - start).count(),
                  options.json ? stderr : stdout);
    fflush(stdout);
    std::string error;
    if (runner->junit && !Write_Junit(options.junit, *session, runner->suites, &error)) {
        fprintf(stderr, "dut-host: cannot write %s: %s\n", options.junit.c_str(), error.c_str());
        result = 2;
    }
    return result;
}

} // namespace

int Desk_Mode(const Host_Options &options) {
    Session_Info session{};
    session.host_version = DUT_HOST_VERSION;
    session.plugin = options.plugin.empty() ? Default_Plugin_Path() : options.plugin;
    session.station = options.station;
    session.dut_serial = options.dut_serial;
    std::string error;
    // The report's path first: an older report never stays, and one that
    // cannot be written is known before any call.
    if (!options.junit.empty() && !options.version && !Clear_Junit(options.junit, &error)) {
        fprintf(stderr,
                "dut-host: cannot write %s: %s\ndut-host: plan not run: nothing was called\n",
                options.junit.c_str(), error.c_str());
        return 2;
    }
    std::vector<Parsed_Plan> plans;
    std::string report = Read_Plans(options, &plans);
    if (!report.empty())
        return Stop_Before_Calls(options, session, report);

    Set_Up_Simulator(options);
    Runner runner{};
    runner.device_log = options.device_log;
    runner.auto_ok = options.auto_ok;
    runner.format = options.json ? Output_Format::Json : Output_Format::Text;
    runner.junit = !options.junit.empty();
    runner.stop_on_failure = options.stop_on_failure;
    int result = Run_On_Desk(options, &session, plans, &runner);
    Clear_Desk(&runner);
    return result;
}

} // namespace dut_host
