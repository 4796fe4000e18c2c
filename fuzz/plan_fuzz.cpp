// The dut-host plan parser fed arbitrary plans, line by line, each line in an
// allocation of exactly its bytes so that ASan reports any read outside it.
// A refused line must say why; an accepted one must hold values within the
// limits of its parameter kinds (checks on outputs that exist, loops and
// polls within their bounds), and must parse again, written back in plain
// form, to the same line. A few variables stand for $NAME and ${NAME}.
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz_check.h"
#include "plan_parse.h"
#include "shown_text.h"
#include "text_lines.h"

using namespace dut_host;

namespace {

std::string Float_Word(float value) {
    if (isnan(value))
        return "nan";
    if (isinf(value))
        return value > 0 ? "inf" : "-inf";
    char word[64];
    snprintf(word, sizeof word, "%.17g", (double)value); // exact
    return word;
}

// The line written back in plain form.
std::string Written_Back(const Plan_Line &line) {
    if (line.kind == Line_Kind::Blank)
        return "";
    if (line.kind == Line_Kind::Wait)
        return "wait " + std::to_string(line.wait_ms);
    if (line.kind == Line_Kind::Sim)
        return "sim " + line.sim_command;
    if (line.kind == Line_Kind::End)
        return "end";
    if (line.kind == Line_Kind::Finally)
        return "finally";
    if (line.kind == Line_Kind::Box)
        return "box " + Quoted(line.boxes[0].caption.data(), line.boxes[0].caption.size()) + " " +
               Quoted(line.boxes[0].text.data(), line.boxes[0].text.size());
    if (line.kind == Line_Kind::No_Box)
        return "no box";
    if (line.kind == Line_Kind::Require)
        return line.requirement == Requirement::Hardware ? "require hardware" : "require simulator";
    if (line.kind == Line_Kind::Repeat)
        return "repeat " + std::to_string(line.loop_values.size());
    if (line.kind == Line_Kind::For) {
        std::string text = "for " + line.loop_name + " in ";
        for (size_t i = 0; i < line.loop_values.size(); ++i)
            text += (i > 0 ? ", " : "") + line.loop_values[i];
        return text;
    }
    std::string text = line.function->name;
    for (int p = 0; p < line.function->param_count; ++p) {
        const Plan_Value &value = line.values[p];
        if (!value.given)
            continue;
        text += ' ';
        switch (line.function->kinds[p]) {
        case Param_Kind::Int:
            text += std::to_string(value.integer);
            break;
        case Param_Kind::Float:
            text += Float_Word(value.real);
            break;
        case Param_Kind::Bool:
            text += value.integer != 0 ? "true" : "false";
            break;
        default:
            text += Quoted(value.text.data(), value.text.size());
            break;
        }
    }
    if (line.expect != Expect::None)
        text += line.expect == Expect::True ? " => true" : " => false";
    for (const Output_Check &check : line.checks)
        text += " " + check.shown;
    if (line.poll_tries > 0)
        text += " poll " + std::to_string(line.poll_tries) + " every " +
                std::to_string(line.poll_every_ms);
    return text;
}

void Check_Limits(const Plan_Line &line) {
    if (line.kind == Line_Kind::Wait) {
        FUZZ_CHECK(line.wait_ms <= Max_Wait_Ms, "wait of %lu ms", line.wait_ms);
        return;
    }
    if (line.kind == Line_Kind::Repeat || line.kind == Line_Kind::For)
        FUZZ_CHECK((long long)line.loop_values.size() <= Max_Loop_Passes, "loop of %zu passes",
                   line.loop_values.size());
    if (line.kind != Line_Kind::Call)
        return;
    const Function_Info *first = Functions();
    FUZZ_CHECK(line.checks.empty() || line.expect != Expect::None, "checks without a result");
    FUZZ_CHECK(line.poll_tries >= 0 && line.poll_tries <= Max_Poll_Tries &&
                   line.poll_every_ms <= Max_Wait_Ms &&
                   (line.poll_tries == 0 || line.expect != Expect::None),
               "poll of %d tries every %lu ms", line.poll_tries, line.poll_every_ms);
    for (const Output_Check &check : line.checks) {
        FUZZ_CHECK(check.param >= 0 && check.param < line.function->param_count &&
                       !Kind_Is_Input(line.function->kinds[check.param]),
                   "check of parameter %d", check.param);
        FUZZ_CHECK(check.element >= 0 && check.element < line.function->out_elements[check.param],
                   "check of element %d", check.element);
    }
    FUZZ_CHECK(line.function >= first && line.function < first + Function_Count(),
               "function outside the table");
    for (int p = 0; p < line.function->param_count; ++p) {
        const Plan_Value &value = line.values[p];
        switch (line.function->kinds[p]) {
        case Param_Kind::Int:
            FUZZ_CHECK(value.given && value.integer >= -2147483648LL &&
                           value.integer <= 2147483647LL,
                       "int value %lld", value.integer);
            break;
        case Param_Kind::Bool:
            FUZZ_CHECK(value.given && (value.integer == 0 || value.integer == 1), "bool value %lld",
                       value.integer);
            break;
        case Param_Kind::Float:
            FUZZ_CHECK(value.given, "float not given");
            break;
        case Param_Kind::Text:
            FUZZ_CHECK(value.given, "text not given");
            FUZZ_CHECK(value.text.size() < Text_Buffer_Size, "text of %zu bytes",
                       value.text.size());
            break;
        case Param_Kind::Text_Inout:
            FUZZ_CHECK(value.text.size() < Text_Buffer_Size, "text of %zu bytes",
                       value.text.size());
            break;
        default:
            FUZZ_CHECK(!value.given, "output parameter given a value");
            break;
        }
    }
}

bool Same_Value(Param_Kind kind, const Plan_Value &a, const Plan_Value &b) {
    if (a.given != b.given)
        return false;
    switch (kind) {
    case Param_Kind::Int:
    case Param_Kind::Bool:
        return a.integer == b.integer;
    case Param_Kind::Float:
        return (isnan(a.real) && isnan(b.real)) || memcmp(&a.real, &b.real, sizeof a.real) == 0;
    case Param_Kind::Text:
    case Param_Kind::Text_Inout:
        return a.text == b.text;
    default:
        return true;
    }
}

bool Parse(const char *bytes, size_t length, Plan_Line *line, std::string *error) {
    char *exact = static_cast<char *>(malloc(length));
    if (length > 0)
        memcpy(exact, bytes, length);
    static const std::vector<Plan_Variable> Variables = {{"C", "6"}, {"P", "-0.5"}, {"SN", "A17"}};
    bool parsed = Parse_Plan_Line(exact, length, Variables, line, error);
    free(exact);
    return parsed;
}

void Check_Line(const char *bytes, size_t length) {
    Plan_Line line;
    std::string error;
    if (!Parse(bytes, length, &line, &error)) {
        FUZZ_CHECK(!error.empty(), "line refused without a reason");
        return;
    }
    Check_Limits(line);

    std::string again_text = Written_Back(line);
    Plan_Line again;
    std::string again_error;
    FUZZ_CHECK(Parse(again_text.data(), again_text.size(), &again, &again_error),
               "written back as [%s], refused: %s", again_text.c_str(), again_error.c_str());
    FUZZ_CHECK(again.kind == line.kind && again.expect == line.expect &&
                   again.poll_tries == line.poll_tries && again.poll_every_ms == line.poll_every_ms,
               "kind, result or poll differs [%s]", again_text.c_str());
    if (line.kind == Line_Kind::Wait)
        FUZZ_CHECK(again.wait_ms == line.wait_ms, "wait differs");
    FUZZ_CHECK(again.sim_command == line.sim_command && again.loop_name == line.loop_name &&
                   again.loop_values == line.loop_values,
               "sim or loop differs [%s]", again_text.c_str());
    FUZZ_CHECK(again.requirement == line.requirement && again.boxes.size() == line.boxes.size(),
               "require or box differs [%s]", again_text.c_str());
    for (size_t i = 0; i < line.boxes.size() && i < again.boxes.size(); ++i)
        FUZZ_CHECK(again.boxes[i].caption == line.boxes[i].caption &&
                       again.boxes[i].text == line.boxes[i].text,
                   "box differs [%s]", again_text.c_str());
    if (line.kind != Line_Kind::Call)
        return;
    FUZZ_CHECK(again.function == line.function, "function differs [%s]", again_text.c_str());
    FUZZ_CHECK(again.checks.size() == line.checks.size(), "checks differ [%s]", again_text.c_str());
    for (size_t i = 0; i < line.checks.size() && i < again.checks.size(); ++i) {
        const Output_Check &a = line.checks[i], &b = again.checks[i];
        FUZZ_CHECK(a.param == b.param && a.element == b.element && a.compare == b.compare &&
                       a.integer == b.integer && a.text == b.text && a.shown == b.shown &&
                       (a.real == b.real || (isnan(a.real) && isnan(b.real))),
                   "check %zu differs [%s]", i + 1, again_text.c_str());
    }
    for (int p = 0; p < line.function->param_count; ++p)
        FUZZ_CHECK(Same_Value(line.function->kinds[p], line.values[p], again.values[p]),
                   "value %d differs [%s]", p + 1, again_text.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    for (const std::string &line :
         text_lines::Pieces(reinterpret_cast<const char *>(data), size, false))
        Check_Line(line.data(), line.size());
    return 0;
}
