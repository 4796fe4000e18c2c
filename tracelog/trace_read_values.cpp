// The numbers of the log: integers, floats and durations, exactly as the
// plug-in writes them.
#include "trace_read.h"

#include <string.h>

#include <charconv>
#include <cmath>

namespace tracelog {
namespace {

bool Is_Digit(char c) {
    return c >= '0' && c <= '9';
}

size_t Digits_From(const char *text, size_t length, size_t at) {
    size_t end = at;
    while (end < length && Is_Digit(text[end]))
        ++end;
    return end - at;
}

// The number of significant digits of the shortest text that reads back to
// `value` (the C++ library's shortest form).
size_t Shortest_Digits(float value) {
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    size_t digits = 0;
    for (char *at = text; at < written.ptr && *at != 'e'; ++at)
        if (Is_Digit(*at))
            ++digits;
    return digits;
}

} // namespace

bool Read_Trace_Integer(const char *text, size_t length, long long low, long long high,
                        long long *value) {
    size_t sign = length > 0 && text[0] == '-' ? 1 : 0;
    size_t digits = Digits_From(text, length, sign);
    if (digits == 0 || sign + digits != length || digits > 18 ||
        (digits > 1 && text[sign] == '0') || (sign == 1 && digits == 1 && text[1] == '0'))
        return false;
    long long number = 0;
    for (size_t i = sign; i < length; ++i)
        number = number * 10 + (text[i] - '0');
    if (sign)
        number = -number;
    if (number < low || number > high)
        return false;
    *value = number;
    return true;
}

bool Read_Trace_Float(const char *text, size_t length, float *value) {
    struct Word {
        const char *text;
        float value;
    };
    const Word Words[] = {{"nan", NAN}, {"inf", INFINITY}, {"-inf", -INFINITY}};
    for (const Word &word : Words)
        if (length == strlen(word.text) && memcmp(text, word.text, length) == 0) {
            *value = word.value;
            return true;
        }
    size_t sign = length > 0 && text[0] == '-' ? 1 : 0;
    size_t at = sign;
    size_t whole = Digits_From(text, length, at);
    if (whole == 0 || (whole > 1 && text[at] == '0'))
        return false;
    at += whole;
    size_t fraction = 0;
    if (at < length && text[at] == '.') {
        fraction = Digits_From(text, length, at + 1);
        if (fraction == 0)
            return false;
        at += 1 + fraction;
    }
    bool exponent = at < length && text[at] == 'e';
    if (exponent) {
        // One digit before the point, a sign and two exponent digits; no
        // zero ends the digits (the shortest form has none).
        if (whole != 1 || text[sign] == '0' || at + 4 != length ||
            (text[at + 1] != '+' && text[at + 1] != '-') || !Is_Digit(text[at + 2]) ||
            !Is_Digit(text[at + 3]) || (fraction > 0 && text[at - 1] == '0'))
            return false;
    } else if (at != length || fraction == 0 || (fraction > 1 && text[at - 1] == '0')) {
        return false; // plain: at least one digit after the point, no zero ending more
    }
    float read = 0;
    auto parsed = std::from_chars(text, text + length, read);
    if (parsed.ec != std::errc() || parsed.ptr != text + length)
        return false;
    // Plain exactly from 1e-6 to below 1e21 as written: the exponent of the
    // written digits says which.
    double magnitude = std::fabs(std::strtod(std::string(text, length).c_str(), nullptr));
    bool plain_range = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    if (plain_range == exponent)
        return false;
    // As few significant digits as read back to the same float.
    size_t significant = 0;
    bool leading = true;
    size_t last_nonzero = 0;
    for (size_t i = sign; i < length && text[i] != 'e'; ++i) {
        if (!Is_Digit(text[i]))
            continue;
        if (leading && text[i] == '0')
            continue;
        leading = false;
        ++significant;
        if (text[i] != '0')
            last_nonzero = significant;
    }
    if (read != 0 && !std::isinf(read) && last_nonzero != Shortest_Digits(read))
        return false;
    if (read == 0 && (exponent || whole != 1 || fraction != 1))
        return false; // zero is "0.0" or "-0.0"
    if (std::isinf(read))
        return false; // written as inf, never as digits
    *value = read;
    return true;
}

bool Read_Trace_Duration(const char *text, size_t length, long long *hundredths, size_t *before) {
    // " [" digits "." two digits " ms]"
    if (length < 11 || memcmp(text + length - 4, " ms]", 4) != 0)
        return false;
    size_t end = length - 4;
    if (!Is_Digit(text[end - 1]) || !Is_Digit(text[end - 2]) || text[end - 3] != '.')
        return false;
    size_t point = end - 3;
    size_t start = point;
    while (start > 0 && Is_Digit(text[start - 1]))
        --start;
    size_t whole = point - start;
    if (whole == 0 || whole > 15 || (whole > 1 && text[start] == '0') || start < 2 ||
        text[start - 1] != '[' || text[start - 2] != ' ')
        return false;
    long long number = 0;
    for (size_t i = start; i < point; ++i)
        number = number * 10 + (text[i] - '0');
    *hundredths = number * 100 + (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
    *before = start - 2;
    return true;
}

} // namespace tracelog
