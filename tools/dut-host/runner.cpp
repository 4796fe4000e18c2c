#include "runner.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <thread>

#include "host_platform.h"
#include "results_json.h"

namespace dut_host {
namespace {

void Print_Events(const Runner &runner, const std::vector<Event_Line> &events,
                  const std::string &indent) {
    for (const Event_Line &event : events) {
        if (event.box && event.text.find_first_not_of(' ') == std::string::npos)
            printf("%s\n", indent.c_str()); // an empty line of a box text
        else if (event.box)
            printf("%s   %s\n", indent.c_str(), event.text.c_str());
        else if (runner.device_log)
            printf("%s   device: %s\n", indent.c_str(), event.text.c_str());
    }
}

void Print_Text(const Runner &runner, const Call_Record &record) {
    std::string label = Line_Label(record.number);
    // Under the call: the label with its number blanked ("     |").
    std::string indent = label;
    for (char &c : indent)
        if (c != '|')
            c = ' ';
    std::string verdict;
    if (!record.checks.empty())
        verdict = All_Held(record) ? "  (as expected)" : "  UNMET: " + Unmet_Text(record);
    std::string raw;
    if (record.result > 1)
        raw = " (byte " + std::to_string(record.result) + ")";
    printf("%s %s -> %s%s%s%s  [%.2f ms]\n", label.c_str(), Call_Text(record).c_str(),
           record.result != 0 ? "true" : "false", raw.c_str(),
           Outputs_Text(*record.line.function, record.slots).c_str(), verdict.c_str(), record.ms);
    Print_Events(runner, record.events, indent);
}

void Run_Sim(Runner *runner, const Plan_Line &line, int number) {
    if (runner->format == Output_Format::Text)
        printf("%s sim %s\n", Line_Label(number).c_str(), line.sim_command.c_str());
    if (runner->sim_control == nullptr || runner->sim_control(line.sim_command.c_str()) == 0) {
        fprintf(stderr, "%s:%d: the device library refused: sim %s\n", runner->plan.c_str(), number,
                line.sim_command.c_str());
        ++runner->totals.plan_errors;
    }
}

} // namespace

bool Resolve_All(Runner *runner, std::string *missing) {
    const Function_Info *functions = Functions();
    runner->procs.assign((size_t)Function_Count(), nullptr);
    for (int i = 0; i < Function_Count(); ++i) {
        runner->procs[(size_t)i] = Resolve(functions[i].name);
        if (runner->procs[(size_t)i] == nullptr)
            *missing += std::string(missing->empty() ? "" : ", ") + functions[i].name;
    }
    return missing->empty();
}

void Begin_Plan(Runner *runner, const std::string &path) {
    runner->plan = path;
    if (runner->format == Output_Format::Text)
        printf("== %s\n", path.c_str());
    if (runner->junit)
        runner->suites.push_back(Junit_Suite{path, {}});
    fflush(stdout);
}

void Run_Line(Runner *runner, const Plan_Line &line, int number) {
    if (line.kind == Line_Kind::Wait) {
        if (runner->format == Output_Format::Text)
            printf("%s wait %lu ms\n", Line_Label(number).c_str(), line.wait_ms);
        fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(line.wait_ms));
        return;
    }
    if (line.kind == Line_Kind::Sim) {
        Run_Sim(runner, line, number);
        fflush(stdout);
        return;
    }
    if (line.kind != Line_Kind::Call)
        return;
    Call_Record record{};
    Run_Call(runner, line, number, &record);
}

void Run_Call(Runner *runner, const Plan_Line &line, int number, Call_Record *result) {
    Call_Record &record = *result;
    record.plan = runner->plan;
    record.number = number;
    record.line = line;
    const Function_Info &function = *line.function;
    Fill_Slots(line, record.slots);
    if (Boxes_Wait_For_Operator(runner->auto_ok) && runner->format == Output_Format::Text) {
        // The operator answers the boxes: say what is being called first.
        printf("%s calling %s ...\n", Line_Label(number).c_str(), function.name);
        fflush(stdout);
    }
    Any_Proc proc = runner->procs[(size_t)(&function - Functions())];
    auto start = std::chrono::steady_clock::now();
    record.result = function.invoke(proc, record.slots);
    auto end = std::chrono::steady_clock::now();
    record.ms = std::chrono::duration<double, std::milli>(end - start).count();
    record.checks = Evaluate_Checks(line, record.slots, record.result != 0);
    record.events = Read_New_Events(&runner->events);

    ++runner->totals.calls;
    if (record.result == 0)
        ++runner->totals.returned_false;
    for (const Check_Outcome &outcome : record.checks)
        if (!outcome.held)
            ++runner->totals.unmet;
    if (runner->format == Output_Format::Json)
        printf("%s\n", Json_Line(record).c_str());
    else
        Print_Text(*runner, record);
    if (runner->junit)
        Add_Junit_Case(&runner->suites.back(), record);
    fflush(stdout);
}

std::string Line_Label(int number) {
    char label[16];
    snprintf(label, sizeof label, "%4d |", number);
    return label;
}

std::string Signature_Text(const Function_Info &function) {
    std::string text = std::string(function.name) + "(";
    for (int p = 0; p < function.param_count; ++p) {
        if (p > 0)
            text += ", ";
        text += std::string(function.param_names[p]) + " " + Kind_Name(function.kinds[p]);
    }
    return text + ")";
}

} // namespace dut_host
