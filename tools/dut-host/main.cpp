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

#include "events.h"
#include "host_platform.h"
#include "plan_parse.h"
#include "runner.h"

namespace dut_host {
namespace {

const char Usage[] =
    "usage: dut-host [options] run PLAN...   run plans (each with its own folder as the\n"
    "                                        current directory)\n"
    "       dut-host [options] shell         read calls from standard input\n"
    "       dut-host list                    the plug-in's functions and parameters\n"
    "options:\n"
    "  --plugin PATH       plug-in to load (default: the one beside dut-host)\n"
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
    "exit status: 0 every expectation held, 1 one did not, 2 usage or plan error\n";

const char *const Device_Functions[] = {
#define WLM_FUNCTION(name) #name,
#include "wlm_functions.inc"
#undef WLM_FUNCTION
};

struct Options {
    std::string plugin;
    std::string mac;
    std::vector<std::string> faults;
    bool device_log = false;
    bool auto_ok = false;
    std::string mode;
    std::vector<std::string> plans;
};

bool Known_Device_Function(const std::string &name) {
    for (const char *known : Device_Functions)
        if (name == known)
            return true;
    return false;
}

// NAME[=STATUS][:once]
bool Valid_Fault(const std::string &fault, std::string *error) {
    std::string item = fault;
    const std::string once = ":once";
    if (item.size() > once.size() &&
        item.compare(item.size() - once.size(), once.size(), once) == 0)
        item.resize(item.size() - once.size());
    size_t equals = item.find('=');
    if (equals != std::string::npos) {
        std::string status = item.substr(equals + 1);
        size_t digits = status.size() > 0 && status[0] == '-' ? 1 : 0;
        if (status.size() <= digits ||
            strspn(status.c_str() + digits, "0123456789") != status.size() - digits ||
            status.size() > 11) {
            *error = "--fail " + fault + ": expected NAME[=STATUS][:once] with an integer STATUS";
            return false;
        }
        item.resize(equals);
    }
    if (!Known_Device_Function(item)) {
        *error = "--fail " + fault + ": unknown device function '" + item + "'; expected one of";
        for (const char *known : Device_Functions)
            *error += std::string(" ") + known;
        return false;
    }
    return true;
}

// Returns 0 when parsed, else the exit status (0 for --help).
int Parse_Options(int argc, char **argv, Options *options, bool *help) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = false;
        size_t equals = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
            has_value = true;
        }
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
        } else if (arg == "--mac") {
            if (!take_value(&options->mac))
                return 2;
        } else if (arg == "--fail") {
            std::string fault;
            if (!take_value(&fault))
                return 2;
            std::string error;
            if (!Valid_Fault(fault, &error)) {
                fprintf(stderr, "dut-host: %s\n", error.c_str());
                return 2;
            }
            options->faults.push_back(fault);
        } else if (arg == "--device-log" && !has_value) {
            options->device_log = true;
        } else if (arg == "--auto-ok" && !has_value) {
            options->auto_ok = true;
        } else if (arg.compare(0, 1, "-") == 0 && arg.size() > 1) {
            fprintf(stderr, "dut-host: unknown option %s\n%s", arg.c_str(), Usage);
            return 2;
        } else if (options->mode.empty()) {
            options->mode = arg;
        } else {
            options->plans.push_back(arg);
        }
    }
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

struct Parsed_Plan {
    std::string path;
    std::vector<Plan_Line> lines;
    std::vector<int> numbers;
};

// Reads and parses a whole plan; reports every bad line. False on any error.
bool Read_Plan(const std::string &path, Parsed_Plan *plan) {
    plan->path = path;
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr) {
        fprintf(stderr, "%s: cannot open the plan: %s\n", path.c_str(), strerror(errno));
        return false;
    }
    std::string content = Read_Rest(file);
    fclose(file);
    bool ok = true;
    size_t at = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; // a UTF-8 mark
    int number = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos)
            end = content.size();
        ++number;
        Plan_Line line;
        std::string error;
        if (!Parse_Plan_Line(content.data() + at, end - at, &line, &error)) {
            fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, error.c_str());
            ok = false;
        } else if (line.kind != Line_Kind::Blank) {
            plan->lines.push_back(line);
            plan->numbers.push_back(number);
        }
        at = end + 1;
    }
    return ok;
}

std::string Line_Label(int number) {
    char label[16];
    snprintf(label, sizeof label, "%4d |", number);
    return label;
}

void Print_Summary(const Run_Totals &totals, double ms) {
    printf("== %d call%s, %d returned false, %d unmet expectation%s", totals.calls,
           totals.calls == 1 ? "" : "s", totals.returned_false, totals.unmet,
           totals.unmet == 1 ? "" : "s");
    if (totals.plan_errors > 0)
        printf(", %d line%s not understood", totals.plan_errors,
               totals.plan_errors == 1 ? "" : "s");
    printf(", %.1f ms\n", ms);
}

int Run_Plans(Runner *runner, const std::vector<Parsed_Plan> &plans) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path start = fs::current_path(error);
    for (const Parsed_Plan &plan : plans) {
        printf("== %s\n", plan.path.c_str());
        fflush(stdout);
        // Relative paths in a plan (settings files) are relative to its folder.
        fs::path folder = fs::absolute(fs::path(plan.path), error).parent_path();
        fs::current_path(folder, error);
        for (size_t i = 0; i < plan.lines.size(); ++i)
            Run_Line(runner, plan.lines[i], Line_Label(plan.numbers[i]));
        fs::current_path(start, error);
    }
    return runner->totals.unmet > 0 ? 1 : 0;
}

int Shell(Runner *runner) {
    bool terminal = Stdin_Is_Terminal();
    if (terminal)
        printf("dut-host shell: one call a line (e.g. DUT_Open => true), wait MS, list, "
               "help, quit\n");
    int number = 0;
    char buffer[4096];
    for (;;) {
        if (terminal) {
            printf("dut> ");
            fflush(stdout);
        }
        if (fgets(buffer, sizeof buffer, stdin) == nullptr)
            break;
        std::string text = buffer;
        if (text.empty() || text.back() != '\n') {
            // A line longer than the buffer: gather it whole.
            while (!feof(stdin) && (text.empty() || text.back() != '\n') &&
                   fgets(buffer, sizeof buffer, stdin) != nullptr)
                text += buffer;
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        ++number;
        std::string word = text.substr(text.find_first_not_of(" \t") == std::string::npos
                                           ? text.size()
                                           : text.find_first_not_of(" \t"));
        while (!word.empty() && (word.back() == ' ' || word.back() == '\t'))
            word.pop_back();
        if (word == "quit" || word == "exit")
            break;
        if (word == "list") {
            List();
            continue;
        }
        if (word == "help") {
            printf("Calls as in a plan: NAME VALUE... [=> true|false], e.g.\n"
                   "  DUT_Settings_File_Path \"settings.txt\" true\n"
                   "  DUT_Set_Channel 6 => true\n"
                   "  wait 100\n"
                   "list shows the functions, quit ends.\n");
            continue;
        }
        Plan_Line line;
        std::string error;
        if (!Parse_Plan_Line(text.data(), text.size(), &line, &error)) {
            fprintf(terminal ? stdout : stderr, "<stdin>:%d: %s\n", number, error.c_str());
            ++runner->totals.plan_errors;
            continue;
        }
        Run_Line(runner, line, Line_Label(number));
    }
    if (terminal)
        printf("\n");
    if (runner->totals.plan_errors > 0 && !terminal)
        return 2;
    return runner->totals.unmet > 0 ? 1 : 0;
}

int Main(int argc, char **argv) {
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

    // Every plan is parsed before anything is called.
    std::vector<Parsed_Plan> plans;
    bool plans_ok = true;
    for (const std::string &path : options.plans) {
        plans.emplace_back();
        plans_ok = Read_Plan(path, &plans.back()) && plans_ok;
    }
    if (!plans_ok) {
        fprintf(stderr, "dut-host: plan not run: nothing was called\n");
        return 2;
    }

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
    if (runner.events.path.empty()) {
        fprintf(stderr, "dut-host: cannot create a temporary file\n");
        return 2;
    }
    Set_Environment("DUT_CONSOLE_BOX_LOG", runner.events.path);
    if (options.device_log)
        Set_Environment("WLM_SIM_LOG", runner.events.path);

    std::string plugin = options.plugin.empty() ? Default_Plugin_Path() : options.plugin;
    std::string error;
    if (!Load_Plugin(plugin, &error)) {
        fprintf(stderr, "dut-host: cannot load the plug-in %s: %s\n", plugin.c_str(),
                error.c_str());
        Remove_File(runner.events.path);
        return 2;
    }
    std::string missing;
    if (!Resolve_All(&runner, &missing)) {
        fprintf(stderr, "dut-host: %s does not export: %s\n", plugin.c_str(), missing.c_str());
        Remove_File(runner.events.path);
        return 2;
    }
    Watch_Boxes(runner.events.path, options.auto_ok);

    auto start = std::chrono::steady_clock::now();
    int result = options.mode == "run" ? Run_Plans(&runner, plans) : Shell(&runner);
    auto end = std::chrono::steady_clock::now();
    Print_Summary(runner.totals, std::chrono::duration<double, std::milli>(end - start).count());
    fflush(stdout);
    Remove_File(runner.events.path);
    return result;
}

} // namespace
} // namespace dut_host

int main(int argc, char **argv) {
    return dut_host::Main(argc, argv);
}
