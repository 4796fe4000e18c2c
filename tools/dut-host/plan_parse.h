// One line of a dut-host plan, parsed: a call of an exported function with
// its values, an optional expected result and checks on its outputs; a
// host-side wait; a setting of the simulated device; the head or end of a
// loop; or nothing (blank or comment).
//
//   DUT_Set_Channel 6 => true      # comment
//   DUT_Get_Packet_Count => true Num_Pkts >= 200
//   DUT_Settings_File_Path "settings-fast.txt" true
//   wait 50
//   sim fail wlmTxPacketStart =0 once
//   for C in 1..13            repeat 3            end
#ifndef DUT_HOST_PLAN_PARSE_H
#define DUT_HOST_PLAN_PARSE_H

#include <stddef.h>

#include <string>
#include <vector>

#include "function_table.h"

namespace dut_host {

enum class Line_Kind { Blank, Call, Wait, Sim, Repeat, For, End };
enum class Expect { None, True, False };
// In the order of Compare_Words.
enum class Compare { Equal, Not_Equal, Less_Equal, Greater_Equal, Less, Greater };

// Longest wait a plan may ask for, in milliseconds.
const unsigned long Max_Wait_Ms = 3600000ul;
// Most passes of one loop.
const long long Max_Loop_Passes = 100000;

// "==", "!=", "<=", ">=", "<", ">"
const char *Compare_Word(Compare compare);

struct Plan_Value {
    bool given;        // false: an output, or an in/out buffer the plan left out
    long long integer; // Int (in int range), Bool (0 or 1)
    float real;        // Float
    std::string text;  // Text, Text_Inout (at most Text_Buffer_Size - 1 bytes)
};

// A comparison of one output value after the call: Num_Pkts >= 200.
struct Output_Check {
    int param;   // the output parameter
    int element; // its element (0 for a single value)
    Compare compare;
    bool is_text;      // a text output: == and != only
    long long integer; // against an int output
    double real;       // against a float output
    std::string text;  // against a text output
    std::string shown; // as written back: SupportFlags[6] == 1
};

// A variable of an enclosing loop, for $NAME.
struct Plan_Variable {
    std::string name;
    long long value;
};

struct Plan_Line {
    Line_Kind kind;
    const Function_Info *function;    // Call
    Plan_Value values[Max_Params];    // Call: one per parameter
    Expect expect;                    // Call
    std::vector<Output_Check> checks; // Call, after the expected result
    unsigned long wait_ms;            // Wait
    std::string
        sim_command;       // Sim: the simulator's control text, e.g. "fail wlmTxPacketStart=0:once"
    std::string loop_name; // For
    std::vector<long long> loop_values; // Repeat (one per pass: 1..N) and For
};

// Parses `length` bytes of `text` (one line, without its line end; a final
// CR is ignored). True with `*out` filled, or false with `*error` saying
// what was expected. Never reads outside the given bytes. `$NAME` in a bare
// word is replaced by the value of the variable of that name.
bool Parse_Plan_Line(const char *text, size_t length, const std::vector<Plan_Variable> &variables,
                     Plan_Line *out, std::string *error);
// The same without variables.
bool Parse_Plan_Line(const char *text, size_t length, Plan_Line *out, std::string *error);

// The device library's functions, for sim fail and --fail.
std::vector<std::string> Device_Function_Names();
// NAME[=STATUS][:once] with NAME a device function; false with a reason.
bool Valid_Device_Fault(const std::string &fault, std::string *error);

// The closest of `candidates` to `word` by edit distance (letter case not
// counted), or "" when none is close enough to be a slip.
std::string Closest_Word(const std::string &word, const std::vector<std::string> &candidates);

// "'word'", with bytes outside printable ASCII as \xHH.
std::string Shown_Word(const std::string &word);

// `text` as a quoted plan text that parses back to the same bytes: quote and
// backslash escaped, bytes outside printable ASCII as \xHH.
std::string Plan_Text(const std::string &text);

} // namespace dut_host

#endif
