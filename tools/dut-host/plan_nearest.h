// The nearest known word to a misspelt one, for "did you mean" in messages.
#ifndef DUT_HOST_PLAN_NEAREST_H
#define DUT_HOST_PLAN_NEAREST_H

#include <string>
#include <vector>

namespace dut_host {

// The closest of `candidates` to `word` by edit distance (letter case not
// counted), or "" when none is close enough to be a slip.
std::string Closest_Word(const std::string &word, const std::vector<std::string> &candidates);

// " (did you mean NAME?)" with the closest candidate, or "" when none is.
std::string Did_You_Mean(const std::string &word, const std::vector<std::string> &candidates);

} // namespace dut_host

#endif
