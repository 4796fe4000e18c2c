#include "plan_nearest.h"

#include <ctype.h>

#include <algorithm>

namespace dut_host {

std::string Closest_Word(const std::string &word, const std::vector<std::string> &candidates) {
    if (word.empty() || word.size() > 64)
        return "";
    // Up to one slip in four letters, at most three.
    size_t allowed = std::min<size_t>(3, std::max<size_t>(1, word.size() / 4));
    auto same = [](char a, char b) {
        return tolower((unsigned char)a) == tolower((unsigned char)b);
    };
    // Restricted Damerau-Levenshtein distance, three rows: one slip is a
    // letter added, dropped, changed, or two neighbours swapped.
    std::vector<size_t> before(word.size() + 1), last(word.size() + 1), row(word.size() + 1);
    std::string best;
    size_t best_distance = allowed + 1;
    for (const std::string &candidate : candidates) {
        size_t longer = std::max(word.size(), candidate.size());
        if (longer - std::min(word.size(), candidate.size()) >= best_distance)
            continue; // the length alone is too far
        for (size_t i = 0; i <= word.size(); ++i)
            last[i] = i;
        for (size_t j = 1; j <= candidate.size(); ++j) {
            row[0] = j;
            for (size_t i = 1; i <= word.size(); ++i) {
                size_t d = std::min(last[i] + 1, row[i - 1] + 1);
                d = std::min(d, last[i - 1] + (same(word[i - 1], candidate[j - 1]) ? 0 : 1));
                if (i > 1 && j > 1 && same(word[i - 1], candidate[j - 2]) &&
                    same(word[i - 2], candidate[j - 1]))
                    d = std::min(d, before[i - 2] + 1);
                row[i] = d;
            }
            before.swap(last);
            last.swap(row);
        }
        if (last[word.size()] < best_distance) {
            best_distance = last[word.size()];
            best = candidate;
        }
    }
    return best;
}

std::string Did_You_Mean(const std::string &word, const std::vector<std::string> &candidates) {
    std::string closest = Closest_Word(word, candidates);
    return closest.empty() ? "" : " (did you mean " + closest + "?)";
}

} // namespace dut_host
