#include "replay.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "desk.h"
#include "dut_export_names.h"
#include "events.h"
#include "host_files.h"
#include "host_platform.h"
#include "replay_log.h"
#include "replay_plan.h"
#include "report_floor.h"
#include "shown_text.h"
#include "trace_read.h"
#include "runner.h"

namespace dut_host {
namespace {

const char Replay_Usage_Text[] =
    "usage: dut-host [options] replay LOG...\n"
    "  replays one session of the plug-in's trace log (the file and its numbered\n"
    "  files .1, .2, ..., in any order) against the simulator, comparing every\n"
    "  device call, box (shown or not), wait, result and output with the log;\n"
    "  without --session, lists the sessions in time order\n"
    "options:\n"
    "  --session TAG       the session to replay (needed when the files hold several)\n"
    "  --station NAME      only the sessions whose log names station NAME (in any\n"
    "                      case; a format 2 log names none)\n"
    "  --no-waits          every wait of the session's settings set to 0\n"
    "  --debug             debug mode on (the boxes are then compared only for a\n"
    "                      session that ran in debug mode)\n"
    "  --log FILE          the desk run writes its own trace log to FILE\n"
    "  --plan-out FILE     also write the session as a plan, with its sim lines\n"
    "  --plugin PATH       plug-in to load (default: the one beside dut-host)\n"
    "  --device-log        show the device-library calls under each call\n"
    "  --auto-ok           accepted; boxes are always answered as --auto-ok does\n"
    "exit status: 0 no divergence, 1 a divergence, 2 usage error or a log that cannot\n"
    "be replayed exactly\n";

// ------------------------------------------------------------ the session list

std::string Ending_Text(const Session_Summary &session) {
    if (session.spoiled)
        return "unreadable at " + Place_Text(session.spoiled_at.place);
    if (session.closed)
        return "closed";
    if (session.calls == 0)
        return "ended inside DUT_Open";
    return "no DUT_Close";
}

// `station`: the --station the list was narrowed to ("" for none).
void List_Sessions(const Log_Index &index, const std::string &station, FILE *out) {
    size_t count = index.sessions.size();
    fprintf(out, "the files hold %zu session%s%s%s; choose one with --session TAG:\n", count,
            count == 1 ? "" : "s", station.empty() ? "" : " of station ",
            station.empty() ? "" : Quoted(station).c_str());
    for (const Session_Summary &session : index.sessions)
        fprintf(out, "  %s  from %s  station %s  serial %s  %ld call%s  %ld device failure%s  %s\n",
                session.tag.c_str(), session.start.c_str(),
                session.station.empty() ? "-" : Quoted(session.station).c_str(),
                session.serial.empty() ? "-" : Quoted(session.serial).c_str(), session.calls,
                session.calls == 1 ? "" : "s", session.device_failures,
                session.device_failures == 1 ? "" : "s", Ending_Text(session).c_str());
}

bool Same_File(const std::string &one, const std::string &other) {
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// ------------------------------------------------------------ the desk's own log

// The desk's plug-in writes its own trace log; after each call its new lines
// are read back through the same reader as the station's, so that the two
// are compared line by line.
struct Desk_Log {
    std::string path;
    long offset = 0;
};

std::string Read_From(const std::string &path, long offset) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "";
    std::string text;
    if (fseek(file, offset, SEEK_SET) == 0)
        text = Read_Rest(file);
    fclose(file);
    return text;
}

long File_Size(const std::string &path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<long>(size);
}

// The complete lines the desk's log gained since the last read (over a
// rollover: the rest of the .1 first).
std::vector<std::string> New_Desk_Lines(Desk_Log *log) {
    std::string text;
    if (File_Size(log->path) < log->offset) {
        text = Read_From(log->path + ".1", log->offset);
        log->offset = 0;
    }
    std::string fresh = Read_From(log->path, log->offset);
    size_t last = fresh.rfind('\n');
    size_t used = last == std::string::npos ? 0 : last + 1;
    log->offset += static_cast<long>(used);
    text += fresh.substr(0, used);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t feed = text.find('\n', at);
        size_t stop = feed > at && text[feed - 1] == '\r' ? feed - 1 : feed;
        lines.push_back(text.substr(at, stop - at));
        at = feed + 1;
    }
    return lines;
}

// One line of the desk's log for the call just made.
struct Desk_Line {
    tracelog::Trace_Kind kind;
    std::string text; // the whole line
    std::string body;
};

// ------------------------------------------------------------ comparing

struct Divergence {
    Log_Place place; // the log's line
    std::string desk;
};

struct Desk {
    Runner runner{};
    std::string settings_path;
    Desk_Log log;
    bool compare_boxes = true;
    bool no_waits = false;
    std::map<std::string, std::string> station_settings;
    int replayed = 0;
    bool diverged = false;
    Divergence divergence;
    bool failed = false; // the desk itself could not go on (exit 2)
    std::string failure;
    const Host_Options *options = nullptr;
    int status = 0; // from preparing the desk
    bool prepared = false;
};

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

bool Same_Step(const Desk &desk, const Log_Step &logged, const Log_Step *device_before,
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
        if (desk.no_waits && device_before != nullptr)
            for (const Wait_Setting &wait : Wait_Settings)
                if (strcmp(device_before->device.function->name, wait.after) == 0)
                    return ms == 0 &&
                           std::to_string(logged.ms) == desk.station_settings.at(wait.key);
        return ms == logged.ms;
    }
    default:
        return false;
    }
}

// The call's device calls, boxes (shown and not) and waits against the
// log's, in the order they happened: none missing, none added, each the
// same (a device call by its function and arguments, a box by its caption
// and text, a wait by its length).
bool Compare_Steps(Desk *desk, const Log_Call &call, const std::vector<Desk_Line> &made) {
    std::vector<const Log_Step *> logged;
    for (const Log_Step &step : call.steps)
        if (Compared_Kind(Kind_Of(step.kind), desk->compare_boxes))
            logged.push_back(&step);
    std::vector<const Desk_Line *> desk_steps;
    for (const Desk_Line &line : made)
        if (line.kind != tracelog::Trace_Kind::Call &&
            Compared_Kind(line.kind, desk->compare_boxes))
            desk_steps.push_back(&line);
    for (size_t i = 0; i < logged.size() || i < desk_steps.size(); ++i) {
        if (i >= logged.size()) {
            desk->divergence = Divergence{call.place, desk_steps[i]->text + "  (the log has no " +
                                                          tracelog::Kind_Name(desk_steps[i]->kind) +
                                                          " line here)"};
            return false;
        }
        if (i >= desk_steps.size()) {
            desk->divergence =
                Divergence{logged[i]->place, "nothing here: the plug-in's call ended after " +
                                                 std::to_string(desk_steps.size()) + " such lines"};
            return false;
        }
        const Log_Step *device_before = nullptr;
        for (size_t j = 0; j < i; ++j)
            if (logged[j]->kind == Step_Kind::Device)
                device_before = logged[j];
        if (!Same_Step(*desk, *logged[i], device_before, *desk_steps[i])) {
            desk->divergence =
                Divergence{logged[i]->place, desk_steps[i]->text + "  (not what the log has here)"};
            return false;
        }
    }
    return true;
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

bool Compare_Result(Desk *desk, const Log_Call &call, const Desk_Line &made) {
    std::string logged = Result_Part(call.place.text.substr(call.place.text.find(" call ") + 6));
    std::string desk_result = Result_Part(made.body);
    // The settings path's outputs are the desk's own file.
    bool same = strcmp(call.function->name, Export_DUT_Settings_File_Path.Name) == 0
                    ? logged.compare(0, 4, "true") == desk_result.compare(0, 4, "true")
                    : logged == desk_result;
    if (!same)
        desk->divergence = Divergence{call.place, made.text};
    return same;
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

// The desk's log lines of the call just made, its call line last.
bool Desk_Lines_Of_Call(Desk *desk, std::vector<Desk_Line> *made) {
    for (const std::string &text : New_Desk_Lines(&desk->log)) {
        tracelog::Trace_Head head;
        tracelog::Trace_Problem problem;
        if (!tracelog::Read_Trace_Head(text.data(), text.size(), &head, &problem)) {
            desk->failure = "the desk's own log has a line its reader refuses (" + problem.message +
                            "): " + text;
            return false;
        }
        if (head.kind == tracelog::Trace_Kind::Session || head.kind == tracelog::Trace_Kind::End)
            continue;
        made->push_back(Desk_Line{head.kind, text, std::string(head.body, head.body_length)});
    }
    if (made->empty() || made->back().kind != tracelog::Trace_Kind::Call) {
        desk->failure = "the desk's own log " + desk->log.path + " has no line of the call";
        return false;
    }
    return true;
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

// Replays one call; false at a divergence or when the desk cannot go on.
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
    if (!Desk_Lines_Of_Call(desk, &made)) {
        desk->failed = true;
        return false;
    }
    Print_Unshown(made);
    desk->diverged = !Compare_Steps(desk, call, made) || !Compare_Result(desk, call, made.back());
    return !desk->diverged;
}

// The desk's settings: the session's (its waits 0 with --no-waits), and the
// desk's own log.
std::string Desk_Settings(const Log_Header &header, const Host_Options &options,
                          const std::string &log_file) {
    return Session_Settings(header, options.no_waits, options.debug, log_file);
}

// The desk's own log never goes into a file being replayed, nor rolls over
// onto one.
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

// ------------------------------------------------------------ the replay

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

bool Begin_Desk(void *context, const Log_Header &header) {
    Desk &desk = *static_cast<Desk *>(context);
    const Host_Options &options = *desk.options;
    Warn_Header(header);
    desk.compare_boxes = !options.debug || header.settings.at(Debug_Tag) == "true";
    desk.no_waits = options.no_waits;
    desk.station_settings = header.settings;
    desk.status = Prepare_Desk(&desk, options);
    if (desk.status != 0)
        return false;
    // The desk's own files go with the desk; a temporary log with its .1.
    if (options.log.empty()) {
        desk.log.path = Make_Desk_File(&desk.runner);
        if (!desk.log.path.empty())
            desk.runner.desk_files.push_back(desk.log.path + ".1");
    } else {
        desk.log.path = options.log;
    }
    desk.settings_path = Make_Desk_File(&desk.runner);
    std::string error;
    if (desk.settings_path.empty() || desk.log.path.empty() ||
        !Write_File(desk.settings_path, Desk_Settings(header, options, desk.log.path), &error)) {
        fprintf(stderr, "dut-host: cannot write the desk's settings file\n");
        desk.status = 2;
        return false;
    }
    desk.log.offset = File_Size(desk.log.path);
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

void Print_Read_Error(const Log_Error &error) {
    if (error.message.compare(0, 8, "session ") == 0) {
        fprintf(stderr, "dut-host: cannot replay: %s (at %s)\n", error.message.c_str(),
                Place_Text(error.place).c_str());
    } else {
        fprintf(stderr, "%s: %s\n", Place_Text(error.place).c_str(), error.message.c_str());
        if (!error.place.text.empty())
            fprintf(stderr, "  %s\n", error.place.text.c_str());
    }
    fprintf(stderr, "dut-host: nothing was replayed\n");
}

// The call the log ends inside: printed with the lines it has, not made.
void Print_Unreturned(const Log_Call &call) {
    printf("call %ld never returned (the log ends inside it); not made. Its lines:\n", call.seq);
    for (const Log_Step &step : call.steps)
        printf("  %s: %s\n", Place_Text(step.place).c_str(), step.place.text.c_str());
}

int Replay_Session(const Host_Options &options, const Log_Index &index,
                   const Session_Summary &summary) {
    if (!Check_Desk_Log(options))
        return 2;
    if (summary.spoiled) {
        Print_Read_Error(summary.spoiled_at);
        return 2;
    }
    // Every line of the session is read once before anything is made, so
    // that a log that cannot be replayed exactly replays nothing.
    Session_End end;
    bool stopped = false;
    Log_Error error;
    if (!Read_Session(index.files, summary.tag, Session_Handler{}, &end, &stopped, &error)) {
        if (error.out_of_order) {
            printf("divergence at %s\n  log:  %s\n  desk: %s\n", Place_Text(error.place).c_str(),
                   error.place.text.c_str(), error.message.c_str());
            printf("replayed 0 calls of session %s, 1 divergence\n", summary.tag.c_str());
            return 1;
        }
        Print_Read_Error(error);
        return 2;
    }
    if (end.returned == 0) {
        fprintf(stderr,
                "dut-host: cannot replay: session %s was killed inside its DUT_Open: its log ends "
                "at %s before DUT_Open returned\n",
                summary.tag.c_str(), Place_Text(end.last).c_str());
        return 2;
    }
    if (!options.plan_out.empty()) {
        std::string plan_error;
        if (!Write_Session_Plan(index.files, summary.tag, options.no_waits, options.plan_out,
                                &plan_error)) {
            fprintf(stderr, "dut-host: --plan-out %s: %s\n", options.plan_out.c_str(),
                    plan_error.c_str());
            return 2;
        }
    }
    Desk desk;
    desk.options = &options;
    Session_Handler handler;
    handler.header = Begin_Desk;
    handler.call = Replay_Call;
    handler.context = &desk;
    Session_End replayed;
    bool ok = Read_Session(index.files, summary.tag, handler, &replayed, &stopped, &error);
    fflush(stdout);
    int status = desk.status;
    if (!ok) {
        Print_Read_Error(error);
        status = 2;
    } else if (desk.failed) {
        fprintf(stderr, "dut-host: %s\n", desk.failure.c_str());
        status = 2;
    } else if (desk.prepared) {
        if (desk.diverged)
            printf("divergence at %s\n  log:  %s\n  desk: %s\n",
                   Place_Text(desk.divergence.place).c_str(), desk.divergence.place.text.c_str(),
                   desk.divergence.desk.c_str());
        else if (replayed.unreturned)
            Print_Unreturned(replayed.pending);
        std::string upto =
            !desk.diverged && !replayed.closed
                ? " up to the end of its log at " + Place_Text(replayed.last) + " (no DUT_Close)"
                : "";
        printf("replayed %d call%s of session %s%s, %d divergence%s\n", desk.replayed,
               desk.replayed == 1 ? "" : "s", summary.tag.c_str(), upto.c_str(),
               desk.diverged ? 1 : 0, desk.diverged ? "" : "s");
        status = desk.diverged ? 1 : 0;
    }
    fflush(stdout);
    Clear_Desk(&desk.runner);
    return status;
}

} // namespace

const char *const Replay_Usage = Replay_Usage_Text;

int Replay_Main(const Host_Options &options) {
    Log_Index index;
    Index_Sessions(options.files, &index);
    for (const Log_Error &error : index.unreadable_files)
        fprintf(stderr, "dut-host: %s: %s\n", error.place.file.c_str(), error.message.c_str());
    if (index.unreadable_files.size() == options.files.size()) {
        fprintf(stderr, "dut-host: no file could be read; nothing was replayed\n");
        return 2;
    }
    if (index.unattributed > 0)
        fprintf(stderr, "dut-host: %ld line%s name no session; the first, %s: %s\n",
                index.unattributed, index.unattributed == 1 ? "" : "s",
                Place_Text(index.first_unattributed.place).c_str(),
                index.first_unattributed.message.c_str());
    if (index.sessions.empty()) {
        fprintf(stderr, "dut-host: the files hold no session\n");
        return 2;
    }
    // --station: only the sessions whose header names that station.
    if (!options.station.empty()) {
        std::vector<Session_Summary> named;
        for (const Session_Summary &session : index.sessions)
            if (!session.station.empty() && Same_Station(session.station, options.station))
                named.push_back(session);
        if (named.empty()) {
            fprintf(stderr, "dut-host: no session of station %s in the files given\n",
                    Quoted(options.station).c_str());
            return 2;
        }
        index.sessions = std::move(named);
    }
    std::string tag = options.session;
    if (tag.empty() && index.sessions.size() == 1)
        tag = index.sessions.front().tag;
    const Session_Summary *chosen = nullptr;
    for (const Session_Summary &session : index.sessions)
        if (session.tag == tag)
            chosen = &session;
    if (chosen == nullptr) {
        if (!tag.empty())
            fprintf(stderr, "dut-host: no session %s%s%s in the files given\n", tag.c_str(),
                    options.station.empty() ? "" : " of station ",
                    options.station.empty() ? "" : Quoted(options.station).c_str());
        List_Sessions(index, options.station, stderr);
        return 2;
    }
    return Replay_Session(options, index, *chosen);
}

} // namespace dut_host
