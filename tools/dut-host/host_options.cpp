#include "host_options.h"

#include "option_word.h"
#include "plan_sim.h"

namespace dut_host {
namespace {

constexpr unsigned Desk_Modes = Mode_Run | Mode_Shell;

bool Set_Text(std::string *into, const std::string &value) {
    *into = value;
    return true;
}

// NAME=VALUE of --param, NAME as a loop's name would be.
bool Add_Param(const std::string &param, std::vector<Plan_Variable> *params, std::string *error) {
    size_t equals = param.find('=');
    std::string name = param.substr(0, equals);
    if (equals == std::string::npos || !Is_Variable_Name(name)) {
        *error = "--param " + param +
                 ": expected NAME=VALUE, NAME of letters, digits and _, not starting with a digit";
        return false;
    }
    for (const Plan_Variable &given : *params)
        if (given.name == name) {
            *error = "--param " + param + ": " + name + " is given twice";
            return false;
        }
    params->push_back(Plan_Variable{name, param.substr(equals + 1)});
    return true;
}

// The table: name, takes a value, the modes, how it is taken.
const Option_Row Rows[] = {
    {"--plugin", true, Desk_Modes | Mode_Replay | Mode_Version,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->plugin, v); }},
    {"--wlm", true, Desk_Modes | Mode_Version,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->wlm, v); }},
    {"--station", true, Desk_Modes | Mode_Replay | Mode_Report,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->station, v); }},
    {"--dut-serial", true, Desk_Modes,
     [](Host_Options *o, const std::string &v, std::string *) {
         return Set_Text(&o->dut_serial, v);
     }},
    {"--mac", true, Desk_Modes,
     [](Host_Options *o, const std::string &v, std::string *error) {
         o->mac = v;
         return Valid_Device_Mac(v, "--mac", error);
     }},
    {"--fail", true, Desk_Modes,
     [](Host_Options *o, const std::string &v, std::string *error) {
         if (!Valid_Device_Fault(v, error)) {
             *error = "--fail " + *error;
             return false;
         }
         o->faults.push_back(v);
         return true;
     }},
    {"--device-log", false, Desk_Modes | Mode_Replay,
     [](Host_Options *o, const std::string &, std::string *) { return o->device_log = true; }},
    {"--auto-ok", false, Desk_Modes | Mode_Replay,
     [](Host_Options *o, const std::string &, std::string *) { return o->auto_ok = true; }},
    {"--json", false, Desk_Modes | Mode_Report,
     [](Host_Options *o, const std::string &, std::string *) { return o->json = true; }},
    {"--junit", true, Desk_Modes,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->junit, v); }},
    {"--stop-on-failure", false, Mode_Run,
     [](Host_Options *o, const std::string &, std::string *) { return o->stop_on_failure = true; }},
    {"--param", true, Desk_Modes,
     [](Host_Options *o, const std::string &v, std::string *error) {
         return Add_Param(v, &o->params, error);
     }},
    {"--record", true, Mode_Shell,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->record, v); }},
    {"--session", true, Mode_Replay,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->session, v); }},
    {"--no-waits", false, Mode_Replay,
     [](Host_Options *o, const std::string &, std::string *) { return o->no_waits = true; }},
    {"--debug", false, Mode_Replay,
     [](Host_Options *o, const std::string &, std::string *) { return o->debug = true; }},
    {"--log", true, Mode_Replay,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->log, v); }},
    {"--plan-out", true, Mode_Replay,
     [](Host_Options *o, const std::string &v, std::string *) {
         return Set_Text(&o->plan_out, v);
     }},
    {"--html", true, Mode_Report,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->html, v); }},
    {"--serial", true, Mode_Report,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->serial, v); }},
    {"--since", true, Mode_Report,
     [](Host_Options *o, const std::string &v, std::string *) { return Set_Text(&o->since, v); }},
    {"--version", false, Mode_Version,
     [](Host_Options *o, const std::string &, std::string *) { return o->version = true; }},
};

struct Mode_Name {
    Host_Mode mode;
    const char *word;
};
const Mode_Name Modes[] = {{Mode_Run, "run"},
                           {Mode_Shell, "shell"},
                           {Mode_Replay, "replay"},
                           {Mode_Report, "report"},
                           {Mode_List, "list"}};

const Option_Row *Find_Row(const std::string &name) {
    for (const Option_Row &row : Rows)
        if (name == row.name)
            return &row;
    return nullptr;
}

// "run", "run and shell", "run, shell and report"
std::string Modes_Text(unsigned modes) {
    std::vector<std::string> words;
    for (const Mode_Name &mode : Modes)
        if ((modes & mode.mode) != 0)
            words.push_back(mode.word);
    if ((modes & Mode_Version) != 0)
        words.push_back("--version");
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return text;
}

} // namespace

const Option_Row *Option_Rows() {
    return Rows;
}

int Option_Row_Count() {
    return (int)(sizeof Rows / sizeof Rows[0]);
}

Host_Mode Mode_Named(const std::string &word) {
    for (const Mode_Name &mode : Modes)
        if (word == mode.word)
            return mode.mode;
    return Mode_None;
}

const char *Mode_Word(Host_Mode mode) {
    for (const Mode_Name &name : Modes)
        if (name.mode == mode)
            return name.word;
    return mode == Mode_Version ? "--version" : "";
}

std::string Not_For_Mode_Text(const Option_Row &row, Host_Mode mode) {
    return std::string(row.name) + " is for " + Modes_Text(row.modes) + ", not for " +
           Mode_Word(mode);
}

bool Read_Options(int argc, char **argv, Host_Options *options, Option_Error *error) {
    *options = Host_Options{};
    *error = Option_Error{"", true};
    std::vector<const Option_Row *> given;
    Option_Error first{};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = Split_Option(&arg, &value);
        if (arg == "-h" || arg == "--help") {
            options->help = true;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            const Option_Row *row = Find_Row(arg);
            std::string problem;
            bool usage = true;
            if (row == nullptr || (has_value && !row->takes_value))
                problem = "unknown option " + std::string(argv[i]);
            else if (row->takes_value && !has_value && i + 1 >= argc)
                problem = arg + " needs a value";
            else if (row->takes_value && !has_value)
                value = argv[++i];
            if (problem.empty() && !row->take(options, value, &problem)) {
                usage = false;
                if (problem.empty())
                    problem = arg + " " + value + ": not understood";
            }
            if (!problem.empty() && first.text.empty())
                first = Option_Error{problem, usage};
            if (row != nullptr)
                given.push_back(row);
        } else if (options->mode_word.empty()) {
            options->mode_word = arg;
        } else {
            options->files.push_back(arg);
        }
    }
    options->mode = Mode_Named(options->mode_word);
    if (options->help)
        return true;
    if (!first.text.empty()) {
        *error = first;
        return false;
    }
    if (options->mode_word.empty() && options->version)
        options->mode = Mode_Version;
    if (options->mode == Mode_None) {
        error->text =
            options->mode_word.empty() ? "no mode given" : "unknown mode " + options->mode_word;
        return false;
    }
    for (const Option_Row *row : given)
        if ((row->modes & options->mode) == 0) {
            error->text = Not_For_Mode_Text(*row, options->mode);
            return false;
        }
    if (options->mode == Mode_Run && options->files.empty()) {
        error->text = "run needs at least one plan";
        return false;
    }
    if ((options->mode == Mode_Replay || options->mode == Mode_Report) && options->files.empty()) {
        error->text = std::string(Mode_Word(options->mode)) + " needs at least one log file";
        return false;
    }
    if ((options->mode & (Mode_Shell | Mode_List | Mode_Version)) != 0 && !options->files.empty()) {
        error->text = std::string(Mode_Word(options->mode)) + " takes no plans";
        return false;
    }
    return true;
}

} // namespace dut_host
