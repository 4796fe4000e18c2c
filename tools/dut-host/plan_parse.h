// One line of a dut-host plan, parsed: a call of an exported function with
// its values, an optional expected result and checks on its outputs; a
// host-side wait; a setting of the simulated device; the head or end of a
// loop or of the finally block; or nothing (blank or comment).
//
//   DUT_Set_Channel 6 => true      # comment
//   DUT_Get_Packet_Count => true Num_Pkts >= 200
//   DUT_Get_Packet_Count => true Num_Pkts >= 200 poll 10 every 100
//   DUT_Settings_File_Path "settings-fast.txt" true
//   wait 50
//   sim fail wlmTxPacketStart =0 once
//   for C in 1..13            repeat 3            end
//   finally
//   box "Error" "Tessaron WLM API Error (wlmTxPacketStart)"    (after a call)
//   no box                                                     (after a call)
//   require hardware          require simulator
#ifndef DUT_HOST_PLAN_PARSE_H
#define DUT_HOST_PLAN_PARSE_H

#include <stddef.h>

#include <string>
#include <vector>

#include "function_table.h"
#include "plan_checks.h"
#include "plan_loops.h"
#include "plan_tokens.h"

namespace dut_host {

enum class Line_Kind { Blank, Call, Wait, Sim, Repeat, For, Finally, End, Box, No_Box, Require };
// What a require line asks of the loaded device library.
enum class Requirement { None, Hardware, Simulator };
enum class Expect { None, True, False };
// Longest wait a plan may ask for, in milliseconds.
const unsigned long Max_Wait_Ms = 3600000ul;
// Most tries of one poll.
const int Max_Poll_Tries = 100000;

struct Plan_Value {
    bool given;        // false: an output, or an in/out buffer the plan left out
    long long integer; // Int (in int range), Bool (0 or 1)
    float real;        // Float
    std::string text;  // Text, Text_Inout (at most Text_Buffer_Size - 1 bytes)
};

// A message box a call is expected to show.
struct Plan_Box {
    std::string caption;
    std::string text; // its lines joined by \n
};

struct Plan_Line {
    Line_Kind kind;
    const Function_Info *function;    // Call
    Plan_Value values[Max_Params];    // Call: one per parameter
    Expect expect;                    // Call
    std::vector<Output_Check> checks; // Call, after the expected result
    int poll_tries;                   // Call: 0, or the most tries until the checks hold
    unsigned long poll_every_ms;      // Call: the wait between two tries
    unsigned long wait_ms;            // Wait
    std::string
        sim_command;       // Sim: the simulator's control text, e.g. "fail wlmTxPacketStart=0:once"
    std::string loop_name; // For
    std::vector<std::string> loop_values; // Repeat (one per pass: 1..N) and For
    // Call: the box and no box lines after it. Unstated, the boxes are not
    // checked; stated with none, the call must show none.
    bool boxes_stated;
    std::vector<Plan_Box> boxes; // Call: in the order shown; Box: the one box
    Requirement requirement;     // Require
};

// Parses `length` bytes of `text` (one line, without its line end; a final
// CR is ignored). True with `*out` filled, or false with `*error` saying
// what was expected. Never reads outside the given bytes. `$NAME` in a bare
// word and `${NAME}` in a text are replaced by the value of the variable of
// that name.
bool Parse_Plan_Line(const char *text, size_t length, const std::vector<Plan_Variable> &variables,
                     Plan_Line *out, std::string *error);
// The same without variables.
bool Parse_Plan_Line(const char *text, size_t length, Plan_Line *out, std::string *error);

} // namespace dut_host

#endif
