// The heads of a plan's loops, each with the values its passes take:
//   repeat 3                      passes 1, 2, 3
//   for C in 1..13                1 to 13 (13..1 counts down)
//   for P in 0..20 step 0.5       0.0, 0.5, ... 20.0
//   for R in 1.0, 5.5, 11.0       items and ranges may be mixed
// Values are kept as decimal texts for $NAME: a range's values with as many
// decimals as its ends and step, a single item as it was written.
#ifndef DUT_HOST_PLAN_LOOPS_H
#define DUT_HOST_PLAN_LOOPS_H

#include <string>
#include <vector>

#include "plan_tokens.h"

namespace dut_host {

// Most passes of one loop.
const long long Max_Loop_Passes = 100000;

// repeat N: tokens[1...]; the pass numbers, from 1.
bool Parse_Repeat(const std::vector<Token> &tokens, std::vector<std::string> *values,
                  std::string *error);
// for NAME in ...: tokens[1...].
bool Parse_For(const std::vector<Token> &tokens, std::string *name,
               std::vector<std::string> *values, std::string *error);

} // namespace dut_host

#endif
