#include "runner.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "clock_text.h"
#include "failure_note.h"
#include "host_interrupt.h"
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

// "  (as expected)" or "  UNMET: ...", with the try of a polled call.
std::string Verdict(const Call_Record &record) {
    bool held = All_Held(record);
    if (record.poll_try == 0 && record.checks.empty())
        return "";
    if (record.poll_try == 0)
        return held ? "  (as expected)" : "  UNMET: " + Failure_Text(record);
    int tries = record.line.poll_tries;
    std::string try_text =
        "try " + std::to_string(record.poll_try) + " of " + std::to_string(tries);
    if (held)
        return "  (as expected, " + try_text + ")";
    if (record.poll_try < tries)
        return "  (" + try_text + ", not yet: " + Unmet_Text(record) + ")";
    return "  UNMET after " + std::to_string(tries) + (tries == 1 ? " try: " : " tries: ") +
           Failure_Text(record);
}

void Print_Text(const Runner &runner, const Call_Record &record) {
    std::string label = Line_Label(record.number);
    // Under the call: the label with its number blanked ("     |").
    std::string indent = label;
    for (char &c : indent)
        if (c != '|')
            c = ' ';
    std::string raw;
    if (record.result > 1)
        raw = " (byte " + std::to_string(record.result) + ")";
    printf("%s %s -> %s%s%s%s%s  [%.2f ms]\n", label.c_str(), Call_Text(record).c_str(),
           record.result != 0 ? "true" : "false", raw.c_str(),
           Outputs_Text(*record.line.function, record.slots).c_str(), runner.call_note.c_str(),
           Verdict(record).c_str(), record.ms);
    Print_Events(runner, record.events, indent);
}

void Run_Sim(Runner *runner, const Plan_Line &line, int number) {
    if (runner->format == Output_Format::Text)
        printf("%s sim %s\n", Line_Label(number).c_str(), line.sim_command.c_str());
    bool accepted =
        runner->sim_control != nullptr && runner->sim_control(line.sim_command.c_str()) != 0;
    if (runner->format == Output_Format::Json)
        printf("%s\n", Json_Sim_Line(runner->plan, number, line.sim_command, accepted).c_str());
    if (runner->junit)
        Add_Junit_Sim(&runner->suites.back(), number, line.sim_command);
    if (!accepted) {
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
    Begin_Junit_Suite(runner, path);
    fflush(stdout);
}

void Begin_Junit_Suite(Runner *runner, const std::string &name) {
    if (!runner->junit)
        return;
    runner->suites.push_back(Junit_Suite{name, {}, "", Local_Time_Text()});
    if (runner->suites.size() == 1)
        Add_Junit_Faults(&runner->suites.back(), runner->faults);
}

namespace {

// Where notes on the run go: beside the text, or apart from JSON lines.
FILE *Notes(const Runner &runner) {
    return runner.format == Output_Format::Json ? stderr : stdout;
}

bool Has_Finally(const std::vector<Plan_Step> &steps) {
    for (const Plan_Step &step : steps)
        if (step.finally)
            return true;
    return false;
}

// Waits `ms` milliseconds; false, at once, on Ctrl-C outside a finally
// block.
bool Pause(Runner *runner, unsigned long ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (Interrupted() && !runner->in_finally)
            return false;
        auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            end - now, std::chrono::milliseconds(20)));
    }
}

// box "Error" "Tessaron WLM API Error (wlmTxPacketStart)", as a plan states it.
std::string Box_Text(const std::string &caption, const std::string &text) {
    return "box " + Quoted(caption) + " " + Quoted(text);
}

// The boxes a plan states for a call against those it showed (or, in the
// unattended mode, kept off the screen), one outcome per place in the
// order: a wrong, missing or extra box is unmet.
void Check_Boxes(const Plan_Line &line, const std::vector<Plan_Box> &found, bool unshown,
                 std::vector<Check_Outcome> *checks) {
    if (!line.boxes_stated)
        return;
    const char *where = unshown ? " (logged as not shown)" : "";
    if (line.boxes.empty()) {
        std::string shown = "no box";
        for (const Plan_Box &box : found)
            shown = (shown == "no box" ? "" : shown + ", ") + Box_Text(box.caption, box.text);
        checks->push_back(
            Check_Outcome{"no box", found.empty(), shown + (found.empty() ? "" : where)});
        return;
    }
    for (size_t i = 0; i < line.boxes.size() || i < found.size(); ++i) {
        std::string wanted = i < line.boxes.size()
                                 ? Box_Text(line.boxes[i].caption, line.boxes[i].text)
                                 : "no further box";
        std::string got = i < found.size() ? Box_Text(found[i].caption, found[i].text) + where
                                           : (i == 0 ? "no box" : "no further box");
        bool held = i < line.boxes.size() && i < found.size() &&
                    line.boxes[i].caption == found[i].caption &&
                    line.boxes[i].text == found[i].text;
        checks->push_back(Check_Outcome{wanted, held, got});
    }
}

std::vector<Plan_Box> Shown_Boxes(const std::vector<Event_Line> &events) {
    std::vector<Plan_Box> boxes;
    for (const Box &box : Boxes_Of(events))
        boxes.push_back(Plan_Box{box.caption, box.text});
    return boxes;
}

// One call of a line, shown and counted; true when all its expectations
// held. `try_number` is 0 for a call that is not polled; of a polled call
// only the last try counts as unmet and goes into the JUnit report.
// The call's record is handed back in `record`.
bool Call_Once(Runner *runner, const Plan_Line &line, int number, const std::string &label,
               int try_number, Call_Record &record) {
    record.plan = runner->plan;
    record.number = number;
    record.label = label;
    record.poll_try = try_number;
    record.line = line;
    const Function_Info &function = *line.function;
    Fill_Slots(line, record.slots);
    if (Boxes_Wait_For_Operator(runner->auto_ok) && runner->format == Output_Format::Text &&
        Stdout_Is_Terminal()) {
        // The operator answers the boxes: say on the screen what is being
        // called while a box waits for them.
        printf("%s calling %s ...\n", Line_Label(number).c_str(), function.name);
        fflush(stdout);
    }
    // The settings a DUT_Open reads decide already where its own boxes go.
    if (strcmp(function.name, "DUT_Open") == 0)
        Open_Begins(&runner->log);
    Before_Call(&runner->log);
    bool unattended = Boxes_Unattended(runner->log);
    Any_Proc proc = runner->procs[(size_t)(&function - Functions())];
    auto start = std::chrono::steady_clock::now();
    record.result = function.invoke(proc, record.slots);
    auto end = std::chrono::steady_clock::now();
    record.ms = std::chrono::duration<double, std::milli>(end - start).count();
    record.checks = Evaluate_Checks(line, record.slots, record.result != 0);
    record.events = Read_New_Events(&runner->events);
    std::vector<Log_Line> log_lines = Lines_Of_Call(&runner->log);
    if (strcmp(function.name, "DUT_Settings_File_Path") == 0 && line.values[1].integer != 0 &&
        record.result != 0)
        Settings_Path_Set(&runner->log, line.values[0].text);
    Check_Boxes(line,
                unattended && line.boxes_stated ? Unshown_Boxes(log_lines)
                                                : Shown_Boxes(record.events),
                unattended, &record.checks);
    // A box that could not come up on the screen fails the call, stated or
    // not: a run without its boxes proves nothing of them.
    std::string not_shown = Take_Boxes_Not_Shown();
    if (!not_shown.empty()) {
        if (runner->boxes_not_shown++ == 0)
            fprintf(Notes(*runner),
                    "== the plug-in's boxes cannot be shown here (%s): every call that shows "
                    "one fails; run with a display (xvfb-run under Wine), or put UNATTENDED,TRUE "
                    "and LOG_FILE in the settings file\n",
                    not_shown.c_str());
        record.checks.push_back(Check_Outcome{"its boxes on the screen", false, not_shown});
    }
    if (!All_Held(record))
        record.failure_note = Failure_Note(
            record.result == 0, record.events, log_lines,
            Failure_Sources{runner->sim_control != nullptr, !runner->log.watch.path.empty()});

    bool held = All_Held(record);
    bool counts = try_number == 0 || held || try_number == line.poll_tries;
    ++runner->totals.calls;
    if (record.result == 0)
        ++runner->totals.returned_false;
    for (const Check_Outcome &outcome : record.checks)
        if (!outcome.held && counts)
            ++runner->totals.unmet;
    if (runner->format == Output_Format::Json)
        printf("%s\n", Json_Line(record).c_str());
    else
        Print_Text(*runner, record);
    if (runner->junit && counts)
        Add_Junit_Case(&runner->suites.back(), record);
    fflush(stdout);
    return held;
}

} // namespace

bool Run_Line(Runner *runner, const Plan_Line &line, int number, const std::string &label) {
    if (line.kind == Line_Kind::Wait) {
        if (runner->format == Output_Format::Text)
            printf("%s wait %lu ms\n", Line_Label(number).c_str(), line.wait_ms);
        fflush(stdout);
        if (!Pause(runner, line.wait_ms)) {
            runner->interrupted = true;
            return false;
        }
        return true;
    }
    if (line.kind == Line_Kind::Sim) {
        Run_Sim(runner, line, number);
        fflush(stdout);
        return true;
    }
    if (line.kind != Line_Kind::Call)
        return true;
    Call_Record record{};
    bool held = Call_Once(runner, line, number, label, line.poll_tries > 0 ? 1 : 0, record);
    for (int next = 2; !held && next <= line.poll_tries; ++next) {
        if (!Pause(runner, line.poll_every_ms)) {
            runner->interrupted = true;
            return false;
        }
        record = Call_Record{};
        held = Call_Once(runner, line, number, label, next, record);
    }
    if (!held && runner->stop_on_failure && !runner->in_finally) {
        fprintf(Notes(*runner),
                "== stopped at %s:%d, the first unmet expectation (--stop-on-failure)\n",
                runner->plan.c_str(), number);
        runner->stopped = true;
        return false;
    }
    if (Interrupted() && !runner->in_finally) {
        runner->interrupted = true;
        return false;
    }
    return true;
}

void Run_Call(Runner *runner, const Plan_Line &line, int number, Call_Record *record) {
    *record = Call_Record{};
    Call_Once(runner, line, number, "", 0, *record);
}

bool Run_Plan_Steps(Runner *runner, const std::vector<Plan_Step> &steps) {
    Catch_Interrupts();
    bool going = !Interrupted();
    for (size_t i = 0; i < steps.size() && going; ++i)
        if (!steps[i].finally)
            going = Run_Line(runner, steps[i].line, steps[i].number, steps[i].label);
    if (!runner->stopped && Interrupted()) {
        fprintf(Notes(*runner), "== interrupted (Ctrl-C)%s\n",
                Has_Finally(steps) ? ": running the finally block" : "");
        runner->interrupted = true;
    }
    runner->in_finally = true;
    for (const Plan_Step &step : steps)
        if (step.finally)
            Run_Line(runner, step.line, step.number, step.label);
    runner->in_finally = false;
    fflush(stdout);
    return !runner->stopped && !runner->interrupted;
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
