// dut-host: a small stand-in for the production test host. It loads the
// plug-in at run time, resolves its exported functions by name and calls
// them from plans or from standard input, showing results, outputs, message
// boxes and (optionally) the device-library calls behind them.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "device_library.h"
#include "dut_export_names.h"
#include "events.h"
#include "host_platform.h"
#include "option_word.h"
#include "line_input.h"
#include "path_pattern.h"
#include "plan_file.h"
#include "plan_parse.h"
#include "plan_preflight.h"
#include "plan_sim.h"
#include "replay.h"
#include "results_json.h"
#include "runner.h"
#include "session.h"

namespace dut_host {
namespace {

const char Usage[] =
    "usage: dut-host [options] run PLAN...   run plans (each with its own folder as the\n"
    "                                        current directory; * and ? in a plan\n"
    "                                        name are expanded, sorted)\n"
    "       dut-host [options] shell [--record FILE]\n"
    "                                        read calls from standard input; --record\n"
    "                                        writes them to FILE as a plan\n"
    "       dut-host [options] replay LOG... replay a session of the plug-in's trace log\n"
    "                                        (dut-host replay --help)\n"
    "       dut-host list                    the plug-in's functions and parameters\n"
    "       dut-host --version               the versions of dut-host, the plug-in and the\n"
    "                                        device library\n"
    "options:\n"
    "  --plugin PATH       plug-in to load (default: the one beside dut-host)\n"
    "  --wlm PATH          device library to load, before the plug-in (default: the\n"
    "                      " DUT_HOST_DEVICE_LIBRARY " beside dut-host, else the simulator's in\n"
    "                      " DUT_HOST_SIM_FOLDER " beside dut-host)\n"
    "  --station TEXT      the station's name, shown first and kept in the results\n"
    "  --dut-serial TEXT   the unit's serial number, shown first and kept in the results\n"
    "  --mac XX:XX:XX:XX:XX:XX\n"
    "                      MAC address the simulated device reports (WLM_SIM_MAC)\n"
    "  --fail NAME[=STATUS][:once]\n"
    "                      make device function NAME (e.g. wlmTxPacketStart) return\n"
    "                      STATUS (default 0), on every call or once (WLM_SIM_FAIL);\n"
    "                      may be repeated\n"
    "  --device-log        show the device-library calls under each call (WLM_SIM_LOG)\n"
    "  --auto-ok           Windows: print and close each message box (unattended runs);\n"
    "                      without it the operator answers them. Natively boxes are\n"
    "                      always printed and never wait.\n"
    "  --json              one JSON object a line per call instead of the text output\n"
    "  --junit FILE        also write the results to FILE as JUnit XML\n"
    "  --stop-on-failure   end the run at the first unmet expectation (after the\n"
    "                      plan's finally block)\n"
    "  --param NAME=VALUE  $NAME in a plan's words, ${NAME} in its texts; may be\n"
    "                      repeated\n"
    "exit status: 0 every expectation held, 1 one did not, 2 usage or plan error,\n"
    "130 Ctrl-C (after the plan's finally block)\n";

struct Options {
    std::string plugin;
    std::string wlm;
    std::string station;
    std::string dut_serial;
    std::string mac;
    std::vector<std::string> faults;
    bool device_log = false;
    bool auto_ok = false;
    bool json = false;
    bool version = false;
    std::string junit;
    bool stop_on_failure = false;
    std::vector<Plan_Variable> params;
    std::string record;
    std::string mode;
    std::vector<std::string> plans;
};

// NAME=VALUE of --param, NAME as a loop's name would be.
bool Add_Param(const std::string &param, std::vector<Plan_Variable> *params, std::string *error) {
    size_t equals = param.find('=');
    std::string name = param.substr(0, equals);
    if (equals == std::string::npos || !Is_Variable_Name(name)) {
        *error = param + ": expected NAME=VALUE, NAME of letters, digits and _, not starting "
                         "with a digit";
        return false;
    }
    for (const Plan_Variable &given : *params)
        if (given.name == name) {
            *error = param + ": " + name + " is given twice";
            return false;
        }
    params->push_back(Plan_Variable{name, param.substr(equals + 1)});
    return true;
}

// Returns 0 when parsed, else the exit status (0 for --help).
int Parse_Options(int argc, char **argv, Options *options, bool *help) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = Split_Option(&arg, &value);
        auto take_value = [&](std::string *into) {
            if (has_value) {
                *into = value;
                return true;
            }
            if (i + 1 >= argc) {
                fprintf(stderr, "dut-host: %s needs a value\n%s", arg.c_str(), Usage);
                return false;
            }
            *into = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            *help = true;
            return 0;
        } else if (arg == "--plugin") {
            if (!take_value(&options->plugin))
                return 2;
        } else if (arg == "--wlm") {
            if (!take_value(&options->wlm))
                return 2;
        } else if (arg == "--station") {
            if (!take_value(&options->station))
                return 2;
        } else if (arg == "--dut-serial") {
            if (!take_value(&options->dut_serial))
                return 2;
        } else if (arg == "--mac") {
            if (!take_value(&options->mac))
                return 2;
            std::string error;
            if (!Valid_Device_Mac(options->mac, "--mac", &error)) {
                fprintf(stderr, "dut-host: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--fail") {
            std::string fault;
            if (!take_value(&fault))
                return 2;
            std::string error;
            if (!Valid_Device_Fault(fault, &error)) {
                fprintf(stderr, "dut-host: --fail %s\n", error.c_str());
                return 2;
            }
            options->faults.push_back(fault);
        } else if (arg == "--device-log" && !has_value) {
            options->device_log = true;
        } else if (arg == "--auto-ok" && !has_value) {
            options->auto_ok = true;
        } else if (arg == "--json" && !has_value) {
            options->json = true;
        } else if (arg == "--version" && !has_value) {
            options->version = true;
        } else if (arg == "--junit") {
            if (!take_value(&options->junit))
                return 2;
        } else if (arg == "--stop-on-failure" && !has_value) {
            options->stop_on_failure = true;
        } else if (arg == "--param") {
            std::string param;
            if (!take_value(&param))
                return 2;
            std::string error;
            if (!Add_Param(param, &options->params, &error)) {
                fprintf(stderr, "dut-host: --param %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--record") {
            if (!take_value(&options->record))
                return 2;
        } else if (arg.compare(0, 1, "-") == 0 && arg.size() > 1) {
            fprintf(stderr, "dut-host: unknown option %s\n%s", arg.c_str(), Usage);
            return 2;
        } else if (options->mode.empty()) {
            options->mode = arg;
        } else {
            options->plans.push_back(arg);
        }
    }
    if (options->version && options->mode.empty())
        return 0;
    if (options->mode != "run" && options->mode != "shell" && options->mode != "list") {
        fprintf(stderr, "dut-host: %s\n%s",
                options->mode.empty() ? "no mode given" : ("unknown mode " + options->mode).c_str(),
                Usage);
        return 2;
    }
    if (options->mode == "run" && options->plans.empty()) {
        fprintf(stderr, "dut-host: run needs at least one plan\n%s", Usage);
        return 2;
    }
    if (options->stop_on_failure && options->mode != "run") {
        fprintf(stderr, "dut-host: --stop-on-failure is for run\n%s", Usage);
        return 2;
    }
    if (!options->record.empty() && options->mode != "shell") {
        fprintf(stderr, "dut-host: --record is for shell\n%s", Usage);
        return 2;
    }
    if (options->mode != "run" && !options->plans.empty()) {
        fprintf(stderr, "dut-host: %s takes no plans\n%s", options->mode.c_str(), Usage);
        return 2;
    }
    return 0;
}

int List() {
    const Function_Info *functions = Functions();
    printf("%d functions:\n", Function_Count());
    for (int i = 0; i < Function_Count(); ++i)
        printf("  %s\n", Signature_Text(functions[i]).c_str());
    printf("In a plan, give the int, float, bool and text values in order; outputs are\n"
           "provided by dut-host. A char[256] in/out may be given a first text (then give\n"
           "values for all parameters) or left out (a zeroed buffer).\n");
    return 0;
}

std::string Not_Simulator_Text() {
    return "sim lines set up the device simulator, but the loaded device library is not the "
           "simulator (it has no wlmSimControl): run them against the "
           "simulator's " DUT_HOST_SIM_FOLDER DUT_HOST_DEVICE_LIBRARY;
}

struct Parsed_Plan {
    std::string path;
    std::vector<Plan_Step> steps;
};

bool Read_File(const std::string &path, std::string *content) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    *content = Read_Rest(file);
    fclose(file);
    return true;
}

// Reads and parses a whole plan, loops unrolled; adds a line to `report`
// for every bad line. False on any error.
bool Read_Plan(const std::string &path, const std::vector<Plan_Variable> &params, Parsed_Plan *plan,
               std::string *report) {
    plan->path = path;
    std::string content;
    if (!Read_File(path, &content)) {
        *report += path + ": cannot open the plan: " + strerror(errno) + "\n";
        return false;
    }
    std::vector<Plan_Error> errors;
    if (Expand_Plan(content, params, &plan->steps, &errors))
        return true;
    for (const Plan_Error &error : errors)
        *report += path + ":" + std::to_string(error.number) + ": " + error.message + "\n";
    return false;
}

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

const char Shell_Help[] = "Calls as in a plan: NAME VALUE... [=> true|false [CHECK...]], e.g.\n"
                          "  DUT_Settings_File_Path \"settings.txt\" true\n"
                          "  DUT_Set_Channel 6 => true\n"
                          "  DUT_Get_Packet_Count => true Num_Pkts >= 200\n"
                          "  wait 100\n"
                          "  sim fail wlmTxPacketStart once\n"
                          "  for C in 1, 6, 11 ... end, repeat N ... end\n"
                          "list shows the functions, quit ends. Tab offers what may come next.\n";

std::string Trimmed(const std::string &text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The shell's record: each accepted line (a loop as a whole) as a plan.
struct Recorder {
    FILE *file;
};

void Record(Recorder *recorder, const std::string &lines) {
    if (recorder->file == nullptr)
        return;
    fputs(lines.c_str(), recorder->file);
    fflush(recorder->file); // kept even if the session ends badly
}

int Shell(Runner *runner, const std::string &record_path,
          const std::vector<Plan_Variable> &params) {
    bool terminal = Stdin_Is_Terminal();
    Recorder recorder{nullptr};
    if (!record_path.empty()) {
        recorder.file = fopen(record_path.c_str(), "wb");
        if (recorder.file == nullptr) {
            fprintf(stderr, "dut-host: cannot write %s: %s\n", record_path.c_str(),
                    strerror(errno));
            return 2;
        }
        Record(&recorder,
               "# Recorded by dut-host shell; replay with dut-host run " + record_path + "\n");
    }
    runner->plan = "<stdin>";
    if (runner->junit)
        runner->suites.push_back(Junit_Suite{runner->plan, {}, ""});
    Line_Input input = Open_Line_Input(terminal);
    if (terminal)
        printf("dut-host shell: one call a line (e.g. DUT_Open => true), wait MS, sim, list, "
               "help, quit\n");
    int number = 0;
    int block_start = 0; // first line of a loop being typed
    int depth = 0;
    std::string block;
    std::string text;
    while (Read_Input_Line(&input, depth > 0 ? "...> " : "dut> ", &text)) {
        ++number;
        std::string word = Trimmed(text);
        if (depth == 0 && (word == "quit" || word == "exit"))
            break;
        if (depth == 0 && word == "list") {
            List();
            continue;
        }
        if (depth == 0 && word == "help") {
            printf("%s", Shell_Help);
            continue;
        }
        if (depth == 0)
            block_start = number;
        block += text + "\n";
        depth += Loop_Depth_Change(text);
        if (depth > 0)
            continue; // the loop runs once its end is typed
        depth = 0;
        std::string lines;
        lines.swap(block);
        std::vector<Plan_Step> steps;
        std::vector<Plan_Error> errors;
        if (!Expand_Plan(lines, params, &steps, &errors)) {
            for (const Plan_Error &error : errors)
                fprintf(terminal ? stdout : stderr, "<stdin>:%d: %s\n",
                        block_start + error.number - 1, error.message.c_str());
            ++runner->totals.plan_errors;
            continue;
        }
        bool has_sim = false;
        for (const Plan_Step &step : steps)
            has_sim = has_sim || step.line.kind == Line_Kind::Sim;
        if (has_sim && runner->sim_control == nullptr) {
            fprintf(terminal ? stdout : stderr, "<stdin>:%d: %s\n", block_start,
                    Not_Simulator_Text().c_str());
            ++runner->totals.plan_errors;
            continue;
        }
        if (!steps.empty())
            Record(&recorder, lines);
        for (const Plan_Step &step : steps)
            Run_Line(runner, step.line, block_start + step.number - 1);
    }
    if (depth > 0) {
        fprintf(terminal ? stdout : stderr, "<stdin>:%d: loop without an end: not run\n",
                block_start);
        ++runner->totals.plan_errors;
    }
    Close_Line_Input(&input);
    if (recorder.file != nullptr)
        fclose(recorder.file);
    if (terminal)
        printf("\n");
    if (runner->totals.plan_errors > 0 && !terminal)
        return 2;
    return runner->totals.unmet > 0 ? 1 : 0;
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
int Stop_Before_Calls(const Options &options, const Session_Info &session,
                      const std::string &report) {
    fprintf(stderr, "%sdut-host: plan not run: nothing was called\n", report.c_str());
    std::string error;
    if (!options.junit.empty() &&
        !Write_Junit(options.junit, session, {Junit_Error_Suite(report)}, &error))
        fprintf(stderr, "dut-host: cannot write %s: %s\n", options.junit.c_str(), error.c_str());
    return 2;
}

// Why the device library or the plug-in could not be loaded.
std::string Load_Failure(const std::string &wlm, const Device_Library &library,
                         const std::string &plugin, const std::string &error) {
    if (wlm.empty())
        return "dut-host: no device library: give --wlm PATH, or place " DUT_HOST_DEVICE_LIBRARY
               " (or the simulator's in " DUT_HOST_SIM_FOLDER ") beside dut-host in " +
               Program_Folder() +
               ": " DUT_HOST_DEVICE_LIBRARY
               " was not found beside dut-host, in " DUT_HOST_SIM_FOLDER DUT_HOST_SEARCHED "\n";
    if (library.path.empty())
        return "dut-host: cannot load the device library " + wlm + ": " + error + "\n";
    if (!error.empty()) {
        // For want of a library: name it as the loader looked it up.
        std::string missing = Missing_Plugin_Imports(plugin);
        return "dut-host: cannot load the plug-in " + plugin + ": " +
               (missing.empty() ? error
                                : missing + " was not found beside dut-host, in " +
                                      DUT_HOST_SIM_FOLDER DUT_HOST_SEARCHED " (" + error + ")") +
               "\n";
    }
    return "dut-host: the plug-in " + plugin + " did not bind to the device library " + wlm +
           ": the plug-in binds to a library named " DUT_HOST_DEVICE_LIBRARY "\n";
}

int Main(int argc, char **argv) {
    if (Replay_Requested(argc, argv))
        return Replay_Main(argc, argv);
    Options options;
    bool help = false;
    int status = Parse_Options(argc, argv, &options, &help);
    if (help) {
        printf("%s", Usage);
        return 0;
    }
    if (status != 0)
        return status;
    if (options.mode == "list")
        return List();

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

    // Every plan is parsed before anything is called.
    std::vector<std::string> plan_paths;
    if (!Expand_Wildcards(options.plans, &plan_paths, &error))
        return Stop_Before_Calls(options, session, "dut-host: " + error + "\n");
    std::vector<Parsed_Plan> plans;
    std::string report;
    for (const std::string &path : plan_paths) {
        plans.emplace_back();
        Read_Plan(path, options.params, &plans.back(), &report);
    }
    if (!report.empty())
        return Stop_Before_Calls(options, session, report);

    // The simulator reads its settings when the plug-in first calls it.
    if (!options.mac.empty())
        Set_Environment("WLM_SIM_MAC", options.mac);
    if (!options.faults.empty()) {
        std::string faults;
        for (const std::string &fault : options.faults)
            faults += (faults.empty() ? "" : ",") + fault;
        Set_Environment("WLM_SIM_FAIL", faults);
    }
    Runner runner{};
    runner.events.path = Make_Temp_File();
    runner.events.offset = 0;
    runner.device_log = options.device_log;
    runner.auto_ok = options.auto_ok;
    runner.format = options.json ? Output_Format::Json : Output_Format::Text;
    runner.junit = !options.junit.empty();
    runner.stop_on_failure = options.stop_on_failure;
    if (runner.events.path.empty())
        return Stop_Before_Calls(options, session, "dut-host: cannot create a temporary file\n");
    Set_Environment("DUT_CONSOLE_BOX_LOG", runner.events.path);
    // The machine-readable results always carry the device calls.
    if (options.device_log || options.json || runner.junit)
        Set_Environment("WLM_SIM_LOG", runner.events.path);
    Prepare_Boxes(options.auto_ok);

    // The plug-in imports its device library by name: one of another name
    // would never be the one it binds to.
    if (!options.wlm.empty() && !Is_Device_Library_Name(options.wlm)) {
        Remove_File(runner.events.path);
        std::string reason = "dut-host: " + Wrong_Name_Text(options.wlm) + "\n";
        if (!options.version)
            return Stop_Before_Calls(options, session, reason);
        fprintf(stderr, "%s", reason.c_str());
        return 2;
    }
    // The device library first: the plug-in then binds to it.
    std::string wlm = Choose_Device_Library(options.wlm, Program_Folder());
    if (wlm.empty())
        wlm = Find_On_Search_Path(DUT_HOST_DEVICE_LIBRARY);
    if (wlm.empty() || !Load_Device_Library(wlm, &session.device, &error) ||
        !Load_Plugin(session.plugin, &error) || !Plugin_Uses_Device_Library()) {
        Remove_File(runner.events.path);
        std::string reason = Load_Failure(wlm, session.device, session.plugin, error);
        if (!options.version)
            return Stop_Before_Calls(options, session, reason);
        printf("dut-host %s\n", DUT_HOST_VERSION);
        fprintf(stderr, "%s", reason.c_str());
        return 2;
    }
    std::string missing;
    if (!Resolve_All(&runner, &missing)) {
        Remove_File(runner.events.path);
        return Stop_Before_Calls(options, session,
                                 "dut-host: " + session.plugin + " does not export: " + missing +
                                     "\n");
    }
    if (options.version) {
        int result = Version(&runner, session.plugin, session.device);
        Remove_File(runner.events.path);
        return result;
    }
    runner.sim_control = session.device.simulator
                             ? reinterpret_cast<Sim_Control>(Resolve_Device_Control())
                             : nullptr;
    // Plans that set up the simulated device need the simulator.
    for (const Parsed_Plan &plan : plans)
        for (const Plan_Step &step : plan.steps)
            if (step.line.kind == Line_Kind::Sim && runner.sim_control == nullptr) {
                Remove_File(runner.events.path);
                return Stop_Before_Calls(options, session,
                                         plan.path + ":" + std::to_string(step.number) + ": " +
                                             Not_Simulator_Text() + "\n");
            }
    Box_Route route;
    for (const Parsed_Plan &plan : plans) {
        std::string unmet = Unmet_Requirement(plan.path, plan.steps, session.device);
        if (unmet.empty())
            unmet = Boxes_Lost(&route, plan.path, plan.steps);
        if (!unmet.empty()) {
            Remove_File(runner.events.path);
            return Stop_Before_Calls(options, session, unmet + "\n");
        }
    }
    runner.pid = Process_Id();
    if (options.device_log && !session.device.simulator)
        fprintf(stderr,
                "dut-host: --device-log: the device library %s is not the simulator: it keeps "
                "no log of its calls, so none can be shown\n",
                session.device.path.c_str());
    Watch_Boxes(runner.events.path, options.auto_ok);

    // The run's first line (the first record of the JSON stream): what runs,
    // against which device library, for which station and unit.
    if (options.json)
        printf("%s\n", Json_Session_Line(session).c_str());
    else
        printf("%s\n", Session_Text(session).c_str());
    fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    int result = options.mode == "run" ? Run_Plans(&runner, plans)
                                       : Shell(&runner, options.record, options.params);
    auto end = std::chrono::steady_clock::now();
    // JSON lines alone on standard output: the summary goes to standard error.
    Print_Summary(runner.totals, std::chrono::duration<double, std::milli>(end - start).count(),
                  options.json ? stderr : stdout);
    fflush(stdout);
    if (runner.junit && !Write_Junit(options.junit, session, runner.suites, &error)) {
        fprintf(stderr, "dut-host: cannot write %s: %s\n", options.junit.c_str(), error.c_str());
        result = 2;
    }
    Remove_File(runner.events.path);
    return result;
}

} // namespace
} // namespace dut_host

int main(int argc, char **argv) {
    return dut_host::Main(argc, argv);
}
