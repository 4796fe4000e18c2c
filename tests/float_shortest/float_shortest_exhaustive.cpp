// Every 32-bit pattern of a range through the trace log's float writer:
// the text reads back (strtof, round to nearest) to the same bits, has as
// few significant digits as the C++ library's shortest form, and is plain
// exactly when its decimal exponent is from -6 to 20.
//   float_shortest_exhaustive FIRST LAST STEP JOBS   (hexadecimal FIRST, LAST)
// Prints "shortest wrong W of N" and exits 1 when W is not 0.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/float_text.h"

namespace {

// Significant digits of a decimal text, leading and trailing zeros aside.
size_t Significant_Digits(const char *text) {
    std::string digits;
    for (const char *at = text; *at != '\0' && *at != 'e'; ++at)
        if (*at >= '0' && *at <= '9')
            digits += *at;
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    size_t last = digits.find_last_not_of('0');
    return last - first + 1;
}

struct Tally {
    uint64_t checked = 0, wrong = 0;
    char first_wrong[160] = "";
};

void Check_Range(uint64_t first, uint64_t last, uint64_t step, Tally *tally) {
    for (uint64_t pattern = first; pattern <= last; pattern += step) {
        uint32_t bits = (uint32_t)pattern;
        char text[Float_Shortest_Max_Size];
        Format_Float_Bits_Shortest(text, sizeof text, bits);
        float value;
        memcpy(&value, &bits, sizeof value);
        ++tally->checked;
        bool right;
        if (std::isnan(value)) {
            right = strcmp(text, "nan") == 0;
        } else {
            float back = strtof(text, nullptr);
            uint32_t back_bits;
            memcpy(&back_bits, &back, sizeof back_bits);
            char shortest[64];
            *std::to_chars(shortest, shortest + sizeof shortest - 1, value,
                           std::chars_format::scientific)
                 .ptr = '\0';
            const char *e = strchr(shortest, 'e');
            int exponent = e != nullptr ? atoi(e + 1) : 0;
            bool plain = strchr(text, 'e') == nullptr;
            bool want_plain =
                std::isinf(value) || value == 0.0f || (exponent >= -6 && exponent <= 20);
            right = back_bits == bits && plain == want_plain &&
                    (std::isinf(value) || Significant_Digits(text) == Significant_Digits(shortest));
            if (right && plain && !std::isinf(value))
                right = strchr(text, '.') != nullptr && text[strlen(text) - 1] != '.';
        }
        if (!right && tally->wrong++ == 0)
            snprintf(tally->first_wrong, sizeof tally->first_wrong, "0x%08x: %s", bits, text);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: float_shortest_exhaustive FIRST LAST STEP JOBS\n");
        return 2;
    }
    uint64_t first = strtoull(argv[1], nullptr, 16), last = strtoull(argv[2], nullptr, 16);
    uint64_t step = strtoull(argv[3], nullptr, 10);
    unsigned jobs = (unsigned)strtoul(argv[4], nullptr, 10);
    if (step == 0 || jobs == 0 || last < first)
        return 2;
    std::vector<Tally> tallies(jobs);
    std::vector<std::thread> threads;
    uint64_t count = (last - first) / step + 1;
    uint64_t share = (count + jobs - 1) / jobs;
    for (unsigned job = 0; job < jobs; ++job) {
        uint64_t begin = job * share, end = std::min(count, begin + share);
        if (begin >= end)
            break;
        threads.emplace_back(Check_Range, first + begin * step, first + (end - 1) * step, step,
                             &tallies[job]);
    }
    for (std::thread &thread : threads)
        thread.join();
    uint64_t checked = 0, wrong = 0;
    for (const Tally &tally : tallies) {
        checked += tally.checked;
        wrong += tally.wrong;
        if (tally.wrong != 0)
            printf("first wrong: %s\n", tally.first_wrong);
    }
    printf("shortest wrong %llu of %llu\n", (unsigned long long)wrong, (unsigned long long)checked);
    return wrong == 0 ? 0 : 1;
}
