#include "desk_modes.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "clock_text.h"
#include "desk.h"
#include "dut_export_names.h"
#include "host_platform.h"
#include "path_pattern.h"
#include "plan_preflight.h"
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

// The run's last line: PASS, or FAIL and why.
std::string Verdict_Line(const Run_Totals &totals, int result, bool interrupted) {
    if (result == 0)
        return "PASS";
    std::string why;
    auto add = [&](int count, const char *one, const char *many) {
        if (count > 0)
            why += (why.empty() ? ": " : ", ") + std::to_string(count) + " " +
                   (count == 1 ? one : many);
    };
    add(totals.unmet, "unmet expectation", "unmet expectations");
    add(totals.plan_errors, "line not understood", "lines not understood");
    if (interrupted)
        why += std::string(why.empty() ? ": " : ", ") + "interrupted";
    if (why.empty())
        why = ": the report could not be written";
    return "FAIL" + why;
}

// The plug-in's own description, part number and version, from DLL_Info,
// and the device library it calls.
int Version(Runner *runner, const std::string &plugin, const Device_Library &library) {
    printf("dut-host %s\n", DUT_HOST_VERSION);
    const Function_Info *info = Find_Function(Export_DLL_Info.Name, Export_DLL_Info.Length);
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
    fprintf(stderr, "%sFAIL: plan not run: nothing was called\n", report.c_str());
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
               Program_Folder() +
               ": " DUT_HOST_DEVICE_LIBRARY
               " was not found beside dut-host, in " DUT_HOST_SIM_FOLDER DUT_HOST_SEARCHED "\n";
    case Desk_Stage::Device_Library:
        return "dut-host: cannot load the device library " + request.wlm + ": " + failure.error +
               "\n";
    case Desk_Stage::Plugin: {
        // For want of a library: name it as the loader looked it up.
        std::string missing = Missing_Plugin_Imports(request.plugin);
        return "dut-host: cannot load the plug-in " + request.plugin + ": " +
               (missing.empty()
                    ? failure.error
                    : missing + " was not found beside dut-host, in " +
                          DUT_HOST_SIM_FOLDER DUT_HOST_SEARCHED " (" + failure.error + ")") +
               "\n";
    }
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
std::string Read_Plans(const Host_Options &options, const std::vector<Plan_Variable> &params,
                       std::vector<Parsed_Plan> *plans) {
    std::vector<std::string> plan_paths;
    std::string error;
    if (!Expand_Wildcards(options.files, &plan_paths, &error))
        return "dut-host: " + error + "\n";
    std::string report;
    for (const std::string &path : plan_paths) {
        plans->emplace_back();
        Read_Plan(path, params, &plans->back(), &report);
    }
    return report;
}

// The plan variables: each --param, and DUT_SERIAL and STATION from
// --dut-serial and --station when they are known; "" or why not.
std::string Plan_Variables(const Host_Options &options, const Session_Info &session,
                           std::vector<Plan_Variable> *params) {
    *params = options.params;
    const struct {
        const char *name;
        const char *option;
        const std::string &value;
    } Named[] = {{"DUT_SERIAL", "--dut-serial", session.dut_serial},
                 {"STATION", "--station", session.station}};
    for (const auto &named : Named) {
        if (named.value.empty())
            continue;
        for (const Plan_Variable &param : options.params)
            if (param.name == named.name)
                return "dut-host: --param " + param.name + "=" + param.value + ": " + named.name +
                       " is given by " + named.option + "\n";
        params->push_back(Plan_Variable{named.name, named.value, true});
    }
    return "";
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
                const std::vector<Plan_Variable> &params, const std::vector<Parsed_Plan> &plans,
                Runner *runner) {
    // The plug-in imports its device library by name: one of another name
    // would never be the one it binds to.
    if (!options.wlm.empty() && !Is_Device_Library_Name(options.wlm)) {
        std::string reason = "dut-host: " + Wrong_Name_Text(options.wlm) + "\n";
        if (!options.version)
            return Stop_Before_Calls(options, *session, reason);
        fprintf(stderr, "%s", reason.c_str());
        return 2;
    }
    Desk_Request request{Choose_Device_Library(options.wlm, Program_Folder()), session->plugin};
    if (request.wlm.empty())
        request.wlm = Find_On_Search_Path(DUT_HOST_DEVICE_LIBRARY);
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
    // A plan's require lines, and boxes it states that the settings in
    // force would neither show nor log.
    Box_Route route;
    for (const Parsed_Plan &plan : plans) {
        std::string unmet = Unmet_Requirement(plan.path, plan.steps, session->device);
        if (unmet.empty())
            unmet = Boxes_Lost(&route, plan.path, plan.steps);
        if (!unmet.empty())
            return Stop_Before_Calls(options, *session, unmet + "\n");
    }
    if (options.device_log && !session->device.simulator)
        fprintf(stderr,
                "dut-host: --device-log: the device library %s is not the simulator: it keeps "
                "no log of its calls, so none can be shown\n",
                session->device.path.c_str());

    // The run's first line (the first record of the JSON stream): what runs,
    // against which device library, for which station and unit.
    if (options.json) {
        printf("%s\n", Json_Session_Line(*session).c_str());
        for (const std::string &fault : options.faults)
            printf("%s\n", Json_Fault_Line(fault, runner->sim_control != nullptr).c_str());
    } else {
        printf("%s\n", Session_Text(*session).c_str());
    }
    fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    int result =
        options.mode == Mode_Run ? Run_Plans(runner, plans) : Shell(runner, options.record, params);
    auto end = std::chrono::steady_clock::now();
    // This process's sessions in the plug-in's logs tie the reports to them.
    session->log_files = runner->log.files;
    for (const std::string &file : runner->log.files)
        for (const std::string &tag : Session_Tags(file, session->pid))
            session->log_sessions.push_back(tag);
    // JSON lines alone on standard output: the summary goes to standard error.
    FILE *notes = options.json ? stderr : stdout;
    Print_Summary(runner->totals, std::chrono::duration<double, std::milli>(end - start).count(),
                  notes);
    fflush(stdout);
    std::string error;
    if (runner->junit && !Write_Junit(options.junit, *session, runner->suites, &error)) {
        fprintf(stderr, "dut-host: cannot write %s: %s\n", options.junit.c_str(), error.c_str());
        result = 2;
    }
    const Run_Totals &totals = runner->totals;
    if (options.json)
        printf("%s\n",
               Json_Run_Line(*session, Json_Totals{totals.calls, totals.returned_false,
                                                   totals.unmet, totals.plan_errors, result == 0})
                   .c_str());
    fflush(stdout);
    fprintf(notes, "%s\n", Verdict_Line(totals, result, runner->interrupted).c_str());
    return result;
}

} // namespace

int Desk_Mode(const Host_Options &options) {
    Session_Info session{};
    session.host_version = DUT_HOST_VERSION;
    session.plugin = options.plugin.empty() ? Default_Plugin_Path() : options.plugin;
    session.station = options.station;
    if (session.station.empty() && options.mode == Mode_Run)
        session.station = Computer_Name();
    session.dut_serial = options.dut_serial;
    session.hostname = Computer_Name();
    session.pid = Process_Id();
    session.start_time = Utc_Time_Text();
    session.faults = options.faults;
    std::string error;
    // The report's path first: an older report never stays, and one that
    // cannot be written is known before any call.
    if (!options.junit.empty() && !options.version && !Clear_Junit(options.junit, &error)) {
        fprintf(stderr, "dut-host: cannot write %s: %s\nFAIL: plan not run: nothing was called\n",
                options.junit.c_str(), error.c_str());
        return 2;
    }
    std::vector<Plan_Variable> params;
    std::string report = Plan_Variables(options, session, &params);
    std::vector<Parsed_Plan> plans;
    if (report.empty())
        report = Read_Plans(options, params, &plans);
    if (!report.empty())
        return Stop_Before_Calls(options, session, report);

    Set_Up_Simulator(options);
    Runner runner{};
    runner.device_log = options.device_log;
    runner.auto_ok = options.auto_ok;
    runner.format = options.json ? Output_Format::Json : Output_Format::Text;
    runner.junit = !options.junit.empty();
    runner.stop_on_failure = options.stop_on_failure;
    runner.faults = options.faults;
    runner.log.pid = session.pid;
    int result = Run_On_Desk(options, &session, params, plans, &runner);
    Clear_Desk(&runner);
    return result;
}

} // namespace dut_host
