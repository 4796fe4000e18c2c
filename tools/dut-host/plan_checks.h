// Checks on a call's outputs, after its expected result:
//   DUT_Get_Packet_Count => true Num_Pkts >= 200
//   DUT_Get_MAC_Address => true MACAddress == "025445535301"
//   DUT_Support_Info => true SupportFlags[6] == 1 SupportFlags[8] != 0
#ifndef DUT_HOST_PLAN_CHECKS_H
#define DUT_HOST_PLAN_CHECKS_H

#include <stddef.h>

#include <string>
#include <vector>

#include "function_table.h"
#include "plan_tokens.h"

namespace dut_host {

// In the order of Compare_Word's words.
enum class Compare { Equal, Not_Equal, Less_Equal, Greater_Equal, Less, Greater };

// "==", "!=", "<=", ">=", "<", ">"
const char *Compare_Word(Compare compare);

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

// True when the function has a parameter it writes (an output or an in/out
// buffer), which a check can name.
bool Has_Outputs(const Function_Info &function);

// Checks after the expected result: tokens[first...] of a call.
bool Parse_Checks(const Function_Info &function, const std::vector<Token> &tokens, size_t first,
                  std::vector<Output_Check> *checks, std::string *error);

} // namespace dut_host

#endif
