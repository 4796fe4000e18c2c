// A trace log line taken apart into its fields (docs/trace-log.md): time,
// session tag, call number ("-" for the header) and the rest (kind and
// body), for the unit tests and the Wine scenarios alike.
#ifndef TESSARON_TEST_LOG_LINE_H
#define TESSARON_TEST_LOG_LINE_H

#include <ctype.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace log_line {

struct Fields {
    bool ok = false; // four fields, a well-formed time and tag
    std::string time, tag, call, rest;
};

// "2026-12-25T10:15:01.902+01:00": digits where the pattern has 9.
inline bool Is_Time(const std::string &text) {
    static const char Pattern[] = "9999-99-99T99:99:99.999+99:99";
    if (text.size() != sizeof Pattern - 1)
        return false;
    for (size_t at = 0; at + 1 < sizeof Pattern; ++at) {
        char want = Pattern[at];
        char got = text[at];
        if (want == '9'   ? !isdigit((unsigned char)got)
            : want == '+' ? got != '+' && got != '-'
                          : got != want)
            return false;
    }
    return true;
}

// "4242.6770a1b3.1": decimal, eight lowercase hexadecimal digits, decimal.
inline bool Is_Tag(const std::string &text) {
    size_t first = text.find('.');
    size_t second = first == std::string::npos ? first : text.find('.', first + 1);
    if (second != first + 9 || first == 0 || second + 1 >= text.size())
        return false;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        bool hex = at > first && at < second;
        if (at == first || at == second)
            continue;
        if (hex ? !(isdigit((unsigned char)c) || (c >= 'a' && c <= 'f'))
                : !isdigit((unsigned char)c))
            return false;
    }
    return true;
}

inline Fields Split(const std::string &line) {
    Fields fields;
    size_t one = line.find(' ');
    size_t two = one == std::string::npos ? one : line.find(' ', one + 1);
    size_t three = two == std::string::npos ? two : line.find(' ', two + 1);
    if (three == std::string::npos)
        return fields;
    fields.time = line.substr(0, one);
    fields.tag = line.substr(one + 1, two - one - 1);
    fields.call = line.substr(two + 1, three - two - 1);
    fields.rest = line.substr(three + 1);
    bool number = !fields.call.empty();
    for (char c : fields.call)
        number = number && isdigit((unsigned char)c);
    fields.ok = Is_Time(fields.time) && Is_Tag(fields.tag) && (number || fields.call == "-");
    return fields;
}

// "call rest" of each line; a line that does not split is kept whole after
// "(malformed) ", so that a comparison shows it.
inline std::vector<std::string> Without_Time_And_Tag(const std::vector<std::string> &lines) {
    std::vector<std::string> kept;
    for (const std::string &line : lines) {
        Fields fields = Split(line);
        kept.push_back(fields.ok ? fields.call + " " + fields.rest : "(malformed) " + line);
    }
    return kept;
}

// The same without the header's lines.
inline std::vector<std::string> Steps(const std::vector<std::string> &lines) {
    std::vector<std::string> kept;
    for (const std::string &line : Without_Time_And_Tag(lines))
        if (line.compare(0, 2, "- ") != 0)
            kept.push_back(line);
    return kept;
}

// The line with its duration's digits masked: "... [ms]".
inline std::string Without_Duration(const std::string &line) {
    size_t open = line.rfind(" [");
    if (open == std::string::npos || line.size() < 4 ||
        line.compare(line.size() - 4, 4, " ms]") != 0)
        return line;
    return line.substr(0, open) + " [ms]";
}

// The line's duration in milliseconds ("... [50.12 ms]"), -1 when it has
// none.
inline double Duration_Milliseconds(const std::string &line) {
    size_t open = line.rfind(" [");
    if (open == std::string::npos || Without_Duration(line) == line)
        return -1;
    return strtod(line.c_str() + open + 2, nullptr);
}

} // namespace log_line

#endif
