// Wildcards in the plan arguments, expanded by dut-host itself: cmd.exe
// hands `examples\*.plan` over as it was typed. `*` stands for any run of
// characters within one name, `?` for one character; a name that begins
// with a dot is matched only by a pattern that does. On Windows the names
// are compared without regard to case.
#ifndef DUT_HOST_PATH_PATTERN_H
#define DUT_HOST_PATH_PATTERN_H

#include <string>
#include <vector>

namespace dut_host {

bool Has_Wildcard(const std::string &text);
// `name` (one path component) against `pattern` (one component).
bool Name_Matches(const std::string &pattern, const std::string &name);
// Each argument as it is when it has no wildcard, else the paths it matches,
// sorted, spelt as the pattern spells its folders. False with `error` for a
// pattern that matches nothing.
bool Expand_Wildcards(const std::vector<std::string> &arguments, std::vector<std::string> *paths,
                      std::string *error);

} // namespace dut_host

#endif
