#include "replay.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "dut_export_names.h"
#include "events.h"
#include "host_platform.h"
#include "option_word.h"
#include "replay_log.h"
#include "replay_plan.h"
#include "runner.h"

namespace dut_host {
namespace {

const char Usage[] =
    "usage: dut-host [options] replay LOG...\n"
    "  replays one session of the plug-in's trace log (the file and its .1, in any\n"
    "  order) against the simulator, comparing every device call, result, output\n"
    "  and box with the log\n"
    "options:\n"
    "  --session TAG       the session to replay (needed when the files hold several)\n"
    "  --no-waits          every wait of the session's settings set to 0\n"
    "  --debug             debug mode on (the trace boxes are then not compared)\n"
    "  --log FILE          the desk run writes its own trace log to FILE\n"
    "  --plan-out FILE     also write the session as a plan, with its sim lines\n"
    "  --plugin PATH       plug-in to load (default: the one beside dut-host)\n"
    "  --device-log        show the device-library calls under each call\n"
    "  --auto-ok           accepted; boxes are always answered as --auto-ok does\n"
    "exit status: 0 no divergence, 1 a divergence, 2 usage error or a log that cannot\n"
    "be replayed exactly\n";

// Options that take a value, for finding the mode word.
const char *const Valued_Options[] = {"--plugin", "--session", "--log",   "--plan-out",
                                      "--mac",    "--fail",    "--junit", "--record"};

struct Replay_Options {
    std::string plugin;
    std::string session;
    std::string log;
    std::string plan_out;
    bool no_waits = false;
    bool debug = false;
    bool device_log = false;
    std::vector<std::string> files;
};

bool Takes_Value(const std::string &arg) {
    for (const char *option : Valued_Options)
        if (arg == option)
            return true;
    return false;
}

int Parse_Replay_Options(int argc, char **argv, Replay_Options *options) {
    bool mode_seen = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = Split_Option(&arg, &value);
        if (Takes_Value(arg) && !has_value) {
            if (i + 1 >= argc) {
                fprintf(stderr, "dut-host: %s needs a value\n%s", arg.c_str(), Usage);
                return 2;
            }
            value = argv[++i];
        }
        if (arg == "-h" || arg == "--help") {
            printf("%s", Usage);
            return -1;
        } else if (arg == "--plugin") {
            options->plugin = value;
        } else if (arg == "--session") {
            options->session = value;
        } else if (arg == "--log") {
            options->log = value;
        } else if (arg == "--plan-out") {
            options->plan_out = value;
        } else if (arg == "--no-waits" && !has_value) {
            options->no_waits = true;
        } else if (arg == "--debug" && !has_value) {
            options->debug = true;
        } else if (arg == "--device-log" && !has_value) {
            options->device_log = true;
        } else if (arg == "--auto-ok" && !has_value) {
        } else if (arg.compare(0, 1, "-") == 0 && arg.size() > 1) {
            fprintf(stderr, "dut-host: %s is not an option of replay\n%s", arg.c_str(), Usage);
            return 2;
        } else if (!mode_seen) {
            mode_seen = true; // "replay"
        } else {
            options->files.push_back(arg);
        }
    }
    if (options->files.empty()) {
        fprintf(stderr, "dut-host: replay needs at least one log file\n%s", Usage);
        return 2;
    }
    return 0;
}

void List_Sessions(const std::map<std::string, Log_Session> &sessions, FILE *out) {
    fprintf(out, "the files hold %zu session%s; choose one with --session TAG:\n", sessions.size(),
            sessions.size() == 1 ? "" : "s");
    for (const auto &entry : sessions) {
        const Log_Session &session = entry.second;
        std::string host;
        for (const std::string &line : session.header)
            if (line.compare(0, 5, "host ") == 0)
                host = "  " + line;
        fprintf(out, "  %s  from %s  %zu call%s%s\n", session.tag.c_str(),
                session.first_time.c_str(), session.calls.size(),
                session.calls.size() == 1 ? "" : "s", host.c_str());
    }
}

bool Same_File(const std::string &one, const std::string &other) {
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// The first difference between the log and the desk.
struct Divergence {
    Log_Place place; // the log's line
    std::string desk;
};

std::string Desk_Call_Line(const Call_Record &record) {
    return std::string(record.line.function->name) + "(" + Arguments_Text(record.line) + ") -> " +
           (record.result != 0 ? "true" : "false") +
           Outputs_Text(*record.line.function, record.slots);
}

bool Same_Float(float one, float other) {
    if (isnan(one) || isnan(other))
        return isnan(one) && isnan(other);
    return memcmp(&one, &other, sizeof one) == 0;
}

// A desk device call without its status: off the log's record, the
// simulator answered it with 0.
std::string Call_Made(const std::string &rendered) {
    size_t status = rendered.rfind(" = ");
    return status == std::string::npos ? rendered : rendered.substr(0, status);
}

// One step the desk's plug-in took: a device call or a box.
struct Desk_Step {
    bool is_box;
    std::string device; // as the simulator rendered it
    Box box;
};

// The call's events in the order they happened, boxes only when `boxes`.
std::vector<Desk_Step> Desk_Steps(const std::vector<Event_Line> &events, bool boxes) {
    std::vector<Desk_Step> steps;
    for (size_t at = 0; at < events.size(); ++at) {
        if (!events[at].box) {
            steps.push_back(Desk_Step{false, events[at].text, Box{}});
            continue;
        }
        // A box's first line and the lines of its text under it.
        size_t end = at + 1;
        while (end < events.size() && events[end].box &&
               events[end].text.compare(0, 5, "box \"") != 0)
            ++end;
        std::vector<Box> box = Boxes_Of(
            std::vector<Event_Line>(events.begin() + (long)at, events.begin() + (long)end));
        if (boxes && !box.empty())
            steps.push_back(Desk_Step{true, "", box.front()});
        at = end - 1;
    }
    return steps;
}

std::string Step_Text(const Desk_Step &step) {
    if (!step.is_box)
        return "device " + Call_Made(step.device);
    return "box " + Quoted(step.box.caption) + " " + Quoted(step.box.text);
}

bool Same_Step(const Desk_Step &desk, const Log_Step &logged) {
    if (desk.is_box)
        return logged.kind == Step_Kind::Box && desk.box.caption == logged.caption &&
               desk.box.text == logged.text;
    WLM_PARSED_CALL made;
    return logged.kind == Step_Kind::Device &&
           WLM_Parse_Call(desk.device.data(), desk.device.size(), &made, nullptr, nullptr) ==
               desk.device.size() &&
           WLM_Same_Arguments(&made, &logged.device);
}

// The call's device calls and boxes against the log's, in the order they
// happened: none missing, none added, each the same (a device call by its
// function and arguments, a box by its caption and text).
bool Compare_Steps(const Log_Call &call, const Call_Record &record, bool boxes,
                   Divergence *divergence) {
    std::vector<const Log_Step *> logged;
    for (const Log_Step &step : call.steps)
        if (step.kind == Step_Kind::Device || (boxes && step.kind == Step_Kind::Box))
            logged.push_back(&step);
    std::vector<Desk_Step> desk = Desk_Steps(record.events, boxes);
    for (size_t i = 0; i < logged.size() || i < desk.size(); ++i) {
        if (i >= logged.size()) {
            *divergence =
                Divergence{call.place, Step_Text(desk[i]) + "  (the log has no " +
                                           (desk[i].is_box ? "box" : "device call") + " here)"};
            return false;
        }
        if (i >= desk.size()) {
            *divergence = Divergence{logged[i]->place,
                                     "nothing here: the plug-in's call ended after " +
                                         std::to_string(desk.size()) + " device calls and boxes"};
            return false;
        }
        if (!Same_Step(desk[i], *logged[i])) {
            *divergence =
                Divergence{logged[i]->place, Step_Text(desk[i]) + "  (not what the log has here)"};
            return false;
        }
    }
    return true;
}

bool Element_Written(const Function_Info &function, const Arg_Slot &slot, int param) {
    for (int e = 0; e < function.out_elements[param]; ++e)
        if (function.kinds[param] == Param_Kind::Int_Out ? slot.ints[e] != Int_Marker
                                                         : !Is_Float_Marker(slot.reals[e]))
            return true;
    return false;
}

bool Same_Output(const Function_Info &function, const Log_Output &output, const Arg_Slot &slot) {
    Param_Kind kind = function.kinds[output.param];
    if (kind == Param_Kind::Text_Inout)
        return output.text == std::string(slot.text, strnlen(slot.text, sizeof slot.text));
    for (int e = 0; e < function.out_elements[output.param]; ++e) {
        bool same = kind == Param_Kind::Int_Out
                        ? output.ints[(size_t)e] == slot.ints[e]
                        : Same_Float(output.reals[(size_t)e], slot.reals[e]);
        if (!same)
            return false;
    }
    return true;
}

bool Compare_Result(const Log_Call &call, const Call_Record &record, bool settings_path,
                    Divergence *divergence) {
    const Function_Info &function = *call.function;
    *divergence = Divergence{call.place, Desk_Call_Line(record)};
    if ((record.result != 0) != call.result)
        return false;
    if (!call.result)
        return true;
    for (const Log_Output &output : call.outputs)
        if (!settings_path && !Same_Output(function, output, record.slots[output.param]))
            return false;
    for (int p = 0; p < function.param_count; ++p) {
        if (function.kinds[p] != Param_Kind::Int_Out && function.kinds[p] != Param_Kind::Float_Out)
            continue;
        bool logged = false;
        for (const Log_Output &output : call.outputs)
            logged = logged || output.param == p;
        if (!logged && Element_Written(function, record.slots[p], p))
            return false;
    }
    return true;
}

struct Desk {
    Runner runner{};
    std::string settings_path;
    bool compare_boxes = true;
    int replayed = 0;
};

// The call as a plan line: its logged values, its logged result expected. A
// settings path the session set is the desk's (the station's file is not
// here).
Plan_Line Call_Line(const Desk &desk, const Log_Call &call) {
    Plan_Line line{};
    line.kind = Line_Kind::Call;
    line.function = call.function;
    for (int p = 0; p < call.function->param_count; ++p)
        line.values[p] = call.values[p];
    if (strcmp(call.function->name, "DUT_Settings_File_Path") == 0 && line.values[0].given)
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

// Replays one call; false at a divergence.
bool Replay_Call(Desk *desk, const Log_Call &call, Divergence *divergence) {
    if (!Load_Answers(desk, call)) {
        *divergence = Divergence{call.place, "the simulator refused this call's device calls"};
        return false;
    }
    Call_Record record{};
    Run_Call(&desk->runner, Call_Line(*desk, call), call.place.number, &record);
    ++desk->replayed;
    bool settings_path = strcmp(call.function->name, "DUT_Settings_File_Path") == 0;
    return Compare_Steps(call, record, desk->compare_boxes, divergence) &&
           Compare_Result(call, record, settings_path, divergence);
}

std::string Desk_Settings(const Log_Session &session, const Replay_Options &options) {
    auto flag = [&](const char *key, bool forced) {
        return std::string(key) + "," +
               (forced || session.settings.at(key) == "true" ? "TRUE" : "FALSE") + "\n";
    };
    auto delay = [&](const char *key) {
        return std::string(key) + "," + (options.no_waits ? "0" : session.settings.at(key)) + "\n";
    };
    std::string text = flag(Debug_Tag, options.debug) + delay(Tx_Delay_Tag) + delay(Rx_Delay_Tag) +
                       delay(Channel_Settling_Delay_Tag) + flag(Unattended_Tag, false);
    if (!options.log.empty())
        text += std::string(Log_File_Tag) + "," + options.log + "\n";
    return text;
}

// The desk's own log never goes into a file being replayed, nor rolls over
// onto one.
bool Check_Desk_Log(const Replay_Options &options) {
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

int Replay(Desk *desk, const Log_Session &session) {
    Divergence divergence;
    bool faithful = true;
    for (const auto &entry : session.calls) {
        if (!Replay_Call(desk, entry.second, &divergence)) {
            faithful = false;
            break;
        }
    }
    fflush(stdout);
    if (!faithful) {
        printf("divergence at %s\n  log:  %s\n  desk: %s\n", Place_Text(divergence.place).c_str(),
               divergence.place.text.c_str(), divergence.desk.c_str());
    }
    printf("replayed %d call%s of session %s, %d divergence%s\n", desk->replayed,
           desk->replayed == 1 ? "" : "s", session.tag.c_str(), faithful ? 0 : 1,
           faithful ? "s" : "");
    fflush(stdout);
    return faithful ? 0 : 1;
}

// Loads the plug-in with the simulator as its device library; 0 or the exit
// status.
int Prepare_Desk(Desk *desk, const Replay_Options &options) {
    Runner &runner = desk->runner;
    runner.events.path = Make_Temp_File();
    if (runner.events.path.empty()) {
        fprintf(stderr, "dut-host: cannot create a temporary file\n");
        return 2;
    }
    runner.device_log = options.device_log;
    runner.auto_ok = true;
    runner.format = Output_Format::Text;
    runner.plan = "replay";
    Set_Environment("DUT_CONSOLE_BOX_LOG", runner.events.path);
    Set_Environment("WLM_SIM_LOG", runner.events.path);
    Prepare_Boxes(true);
    std::string plugin = options.plugin.empty() ? Default_Plugin_Path() : options.plugin;
    std::string error;
    // The simulator in the sim/ folder beside dut-host, loaded before the
    // plug-in so that the plug-in binds to it.
    std::string wlm = Program_Folder() + DUT_HOST_SIM_FOLDER DUT_HOST_DEVICE_LIBRARY;
    Device_Library library;
    if (!Load_Device_Library(wlm, &library, &error)) {
        fprintf(stderr, "dut-host: cannot load the simulator %s: %s\n", wlm.c_str(), error.c_str());
        return 2;
    }
    if (!Load_Plugin(plugin, &error) || !Plugin_Uses_Device_Library()) {
        fprintf(stderr, "dut-host: cannot load the plug-in %s bound to %s%s%s\n", plugin.c_str(),
                wlm.c_str(), error.empty() ? "" : ": ", error.c_str());
        return 2;
    }
    std::string missing;
    if (!Resolve_All(&runner, &missing)) {
        fprintf(stderr, "dut-host: %s does not export: %s\n", plugin.c_str(), missing.c_str());
        return 2;
    }
    runner.sim_control = reinterpret_cast<Sim_Control>(Resolve_Device_Control());
    if (runner.sim_control == nullptr) {
        fprintf(stderr,
                "dut-host: replay answers the device calls from the log through the "
                "simulator, but the loaded device library is not the simulator: run it with "
                "the simulator's " DUT_HOST_DEVICE_LIBRARY "\n");
        return 2;
    }
    Watch_Boxes(runner.events.path, true);
    return 0;
}

int Replay_Session(const Replay_Options &options, const Log_Session &session) {
    if (!Check_Desk_Log(options))
        return 2;
    std::string missing;
    if (!Check_Complete(session, &missing)) {
        fprintf(stderr, "dut-host: cannot replay: %s\n", missing.c_str());
        return 2;
    }
    std::string settings = Desk_Settings(session, options);
    if (!options.plan_out.empty()) {
        std::string error;
        if (!Write_Session_Plan(session, settings, options.plan_out, &error)) {
            fprintf(stderr, "dut-host: --plan-out %s: %s\n", options.plan_out.c_str(),
                    error.c_str());
            return 2;
        }
    }
    Desk desk;
    desk.compare_boxes = !options.debug || session.settings.at(Debug_Tag) == "true";
    int status = Prepare_Desk(&desk, options);
    if (status == 0) {
        desk.settings_path = Make_Temp_File();
        std::string error;
        if (desk.settings_path.empty() || !Write_File(desk.settings_path, settings, &error)) {
            fprintf(stderr, "dut-host: cannot write the desk's settings file\n");
            status = 2;
        }
    }
    if (status == 0) {
        printf("== replay of session %s from %s\n", session.tag.c_str(),
               session.files.front().c_str());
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
        status = Replay(&desk, session);
    }
    if (!desk.settings_path.empty())
        Remove_File(desk.settings_path);
    if (!desk.runner.events.path.empty())
        Remove_File(desk.runner.events.path);
    return status;
}

} // namespace

bool Replay_Requested(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (Takes_Value(arg))
            ++i;
        else if (arg.compare(0, 1, "-") != 0)
            return arg == "replay";
    }
    return false;
}

int Replay_Main(int argc, char **argv) {
    Replay_Options options;
    int status = Parse_Replay_Options(argc, argv, &options);
    if (status != 0)
        return status < 0 ? 0 : status;
    std::map<std::string, Log_Session> sessions;
    Log_Error error;
    if (!Read_Log_Files(options.files, options.session, &sessions, &error)) {
        fprintf(stderr, "%s: %s\n", Place_Text(error.place).c_str(), error.message.c_str());
        if (!error.place.text.empty())
            fprintf(stderr, "  %s\n", error.place.text.c_str());
        fprintf(stderr, "dut-host: nothing was replayed\n");
        return 2;
    }
    if (sessions.empty()) {
        fprintf(stderr, "dut-host: the files hold no session\n");
        return 2;
    }
    std::string tag = options.session;
    if (tag.empty() && sessions.size() == 1)
        tag = sessions.begin()->first;
    if (tag.empty() || sessions.count(tag) == 0) {
        if (!tag.empty())
            fprintf(stderr, "dut-host: no session %s in the files given\n", tag.c_str());
        List_Sessions(sessions, stderr);
        return 2;
    }
    return Replay_Session(options, sessions.at(tag));
}

} // namespace dut_host
