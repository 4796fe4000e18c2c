// What Tab offers in the shell, from the words typed before the cursor:
//   (nothing)                 the plan keywords and the plug-in's functions
//   sim                       the sim settings
//   sim fail                  the device library's functions
//   DUT_Set_Channel ...       what may come next in that call: true/false for
//                             a bool value, a quote for a text, =>, then
//                             true/false, then the outputs a check may name
//                             and poll ... every
#ifndef DUT_HOST_SHELL_COMPLETION_H
#define DUT_HOST_SHELL_COMPLETION_H

#include <string>
#include <vector>

namespace dut_host {

// The words that may stand where `word` is being typed, `before` being the
// line up to its start; those that begin with `word`.
std::vector<std::string> Completions(const std::string &before, const std::string &word);

} // namespace dut_host

#endif
