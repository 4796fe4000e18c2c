// The numbers of the log: integers, floats and durations, exactly as the
// plug-in writes them.
#include "trace_read.h"

#include "float_write.h"

#include <string.h>

#include <charconv>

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
    // Read to the nearest float, then written again by the log's own float
    // writer: only the one text the plug-in writes for that float is taken.
    float read = 0;
    if (length == 0 || length >= Float_Shortest_Max_Size)
        return false;
    auto parsed = std::from_chars(text, text + length, read);
    if (parsed.ec != std::errc() || parsed.ptr != text + length)
        return false;
    uint32_t bits;
    memcpy(&bits, &read, sizeof bits);
    char written[Float_Shortest_Max_Size];
    size_t count = Format_Float_Bits_Shortest(written, sizeof written, bits);
    if (count != length || memcmp(written, text, length) != 0)
        return false;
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
