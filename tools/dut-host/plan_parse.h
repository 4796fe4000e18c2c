// One line of a dut-host plan, parsed: a call of an exported function with
// its values and an optional expected result, a host-side wait, or nothing
// (blank or comment).
//
//   DUT_Set_Channel 6 => true      # comment
//   DUT_Settings_File_Path "settings-fast.txt" true
//   wait 50
#ifndef DUT_HOST_PLAN_PARSE_H
#define DUT_HOST_PLAN_PARSE_H

#include <stddef.h>

#include <string>

#include "function_table.h"

namespace dut_host {

enum class Line_Kind { Blank, Call, Wait };
enum class Expect { None, True, False };

// Longest wait a plan may ask for, in milliseconds.
const unsigned long Max_Wait_Ms = 3600000ul;

struct Plan_Value {
    bool given;        // false: an output, or an in/out buffer the plan left out
    long long integer; // Int (in int range), Bool (0 or 1)
    float real;        // Float
    std::string text;  // Text, Text_Inout (at most Text_Buffer_Size - 1 bytes)
};

struct Plan_Line {
    Line_Kind kind;
    const Function_Info *function; // Call
    Plan_Value values[Max_Params]; // Call: one per parameter
    Expect expect;                 // Call
    unsigned long wait_ms;         // Wait
};

// Parses `length` bytes of `text` (one line, without its line end; a final
// CR is ignored). True with `*out` filled, or false with `*error` saying
// what was expected. Never reads outside the given bytes.
bool Parse_Plan_Line(const char *text, size_t length, Plan_Line *out, std::string *error);

} // namespace dut_host

#endif
