#include "shell.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "host_platform.h"
#include "line_input.h"
#include "plan_file.h"
#include "plan_read.h"

namespace dut_host {
namespace {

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

} // namespace

int List_Functions() {
    const Function_Info *functions = Functions();
    printf("%d functions:\n", Function_Count());
    for (int i = 0; i < Function_Count(); ++i)
        printf("  %s\n", Signature_Text(functions[i]).c_str());
    printf("In a plan, give the int, float, bool and text values in order; outputs are\n"
           "provided by dut-host. A char[256] in/out may be given a first text (then give\n"
           "values for all parameters) or left out (a zeroed buffer).\n");
    return 0;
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
            List_Functions();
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

} // namespace dut_host
