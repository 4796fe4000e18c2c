#include "trace_read_quick.h"

#include <string.h>

#include "trace_read.h"

namespace tracelog {

bool Peek_Device_Status(const char *body, size_t length, int *status) {
    long long hundredths = 0;
    size_t before = 0;
    if (!Read_Trace_Duration(body, length, &hundredths, &before))
        return false;
    size_t start = before;
    while (start > 0 && body[start - 1] >= '0' && body[start - 1] <= '9')
        --start;
    size_t digits = before - start;
    bool negative = start > 0 && body[start - 1] == '-';
    size_t sign = negative ? 1 : 0;
    if (digits == 0 || digits > 10 || start < sign + 3 ||
        memcmp(body + start - sign - 3, " = ", 3) != 0)
        return false;
    long long value = 0;
    if (!Read_Trace_Integer(body + start - sign, digits + sign, -2147483648LL, 2147483647LL,
                            &value))
        return false;
    *status = (int)value;
    return true;
}

bool Peek_Call_Result(const char *body, size_t length, size_t *name_length, bool *result) {
    const char *open = static_cast<const char *>(memchr(body, '(', length));
    if (open == nullptr || open == body)
        return false;
    size_t at = static_cast<size_t>(open - body) + 1;
    while (at < length) {
        char c = body[at];
        if (c == '"') {
            // A quoted text: to its closing quote, escapes stepped over.
            for (++at; at < length && body[at] != '"'; ++at)
                if (body[at] == '\\')
                    ++at;
            ++at;
            continue;
        }
        if (c == ')')
            break;
        ++at;
    }
    if (at + 5 > length || memcmp(body + at, ") -> ", 5) != 0)
        return false;
    at += 5;
    if (length - at >= 4 && memcmp(body + at, "true", 4) == 0)
        *result = true;
    else if (length - at >= 5 && memcmp(body + at, "false", 5) == 0)
        *result = false;
    else
        return false;
    *name_length = static_cast<size_t>(open - body);
    return true;
}

} // namespace tracelog
