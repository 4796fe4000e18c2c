// A line's first fields: time, tag, call number and kind.
#include "trace_read.h"

#include <string.h>

namespace tracelog {
namespace {

bool Is_Digit(char c) {
    return c >= '0' && c <= '9';
}

bool Time_In_Form(const char *time) {
    static const char Form[] = "dddd-dd-ddTdd:dd:dd.ddd+dd:dd";
    for (size_t i = 0; i < Time_Length; ++i) {
        char form = Form[i];
        char c = time[i];
        if (form == 'd' ? !Is_Digit(c) : form == '+' ? c != '+' && c != '-' : c != form)
            return false;
    }
    return true;
}

// A decimal from 1 on, no leading zero, at most nine digits.
bool Positive(const char *text, size_t length, long *value) {
    if (length == 0 || length > 9 || text[0] == '0')
        return false;
    long number = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!Is_Digit(text[i]))
            return false;
        number = number * 10 + (text[i] - '0');
    }
    *value = number;
    return true;
}

int Two(const char *at) {
    return (at[0] - '0') * 10 + (at[1] - '0');
}

struct Kind_Word {
    const char *word;
    size_t length;
    Trace_Kind kind;
};
const Kind_Word Kinds[] = {
    {"session", 7, Trace_Kind::Session}, {"call", 4, Trace_Kind::Call},
    {"device", 6, Trace_Kind::Device},   {"box", 3, Trace_Kind::Box},
    {"unshown", 7, Trace_Kind::Unshown}, {"wait", 4, Trace_Kind::Wait},
    {"end", 3, Trace_Kind::End},
};

bool Fail(Trace_Problem *problem, size_t column, const char *message) {
    problem->column = column;
    problem->message = message;
    return false;
}

} // namespace

const char *Kind_Name(Trace_Kind kind) {
    for (const Kind_Word &known : Kinds)
        if (known.kind == kind)
            return known.word;
    return "?";
}

bool Read_Trace_Tag(const char *tag, size_t length, Trace_Tag *parts) {
    const char *first = static_cast<const char *>(memchr(tag, '.', length));
    if (first == nullptr)
        return false;
    size_t pid_length = static_cast<size_t>(first - tag);
    // PID "." eight hexadecimal digits "." OPENS
    if (length < pid_length + 11 || first[9] != '.')
        return false;
    uint32_t start = 0;
    for (int i = 1; i <= 8; ++i) {
        char c = first[i];
        int digit = Is_Digit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        start = start * 16 + static_cast<uint32_t>(digit);
    }
    Trace_Tag read;
    read.start = start;
    if (!Positive(tag, pid_length, &read.pid) ||
        !Positive(first + 10, length - pid_length - 10, &read.opens))
        return false;
    *parts = read;
    return true;
}

bool Read_Trace_Head(const char *text, size_t length, Trace_Head *head, Trace_Problem *problem) {
    if (length >= 3 && memcmp(text + length - 3, "...", 3) == 0)
        return Fail(problem, length - 3, "a line cut by the plug-in (it ends in \"...\")");
    if (length < Time_Length + 1 || !Time_In_Form(text) || text[Time_Length] != ' ')
        return Fail(problem, 0, "expected the time YYYY-MM-DDThh:mm:ss.mmm+hh:mm");
    head->time = text;
    size_t at = Time_Length + 1;
    const char *blank = static_cast<const char *>(memchr(text + at, ' ', length - at));
    Trace_Tag parts;
    if (blank == nullptr ||
        !Read_Trace_Tag(text + at, static_cast<size_t>(blank - text) - at, &parts))
        return Fail(problem, at, "expected the session tag PID.START.OPENS");
    head->tag = text + at;
    head->tag_length = static_cast<size_t>(blank - text) - at;
    at += head->tag_length + 1;
    blank = static_cast<const char *>(memchr(text + at, ' ', length - at));
    if (blank == nullptr)
        return Fail(problem, at, "expected the call number and the line's kind");
    size_t seq_length = static_cast<size_t>(blank - text) - at;
    size_t seq_at = at;
    bool none = seq_length == 1 && text[at] == '-';
    head->seq = 0;
    if (!none && !Positive(text + at, seq_length, &head->seq))
        return Fail(problem, at, "expected the call number (from 1) or '-'");
    at += seq_length + 1;
    const char *kind_end = static_cast<const char *>(memchr(text + at, ' ', length - at));
    size_t kind_length =
        kind_end == nullptr ? length - at : static_cast<size_t>(kind_end - text) - at;
    const Kind_Word *found = nullptr;
    for (const Kind_Word &known : Kinds)
        if (known.length == kind_length && memcmp(known.word, text + at, kind_length) == 0)
            found = &known;
    if (found == nullptr)
        return Fail(problem, at, "unknown kind of line");
    head->kind = found->kind;
    if ((head->kind == Trace_Kind::Session) != none)
        return Fail(problem, seq_at,
                    none ? "only a session line has '-' for its call number"
                         : "a session line has '-' for its call number");
    at += kind_length;
    if (at < length)
        ++at; // the blank before the body
    else if (head->kind != Trace_Kind::Session)
        at = length;
    head->body = text + at;
    head->body_length = length - at;
    return true;
}

int64_t Time_Utc_Ms(const char *time) {
    int year = Two(time) * 100 + Two(time + 2);
    int month = Two(time + 5);
    int day = Two(time + 8);
    // Days since 1970-01-01 of the civil date (proleptic Gregorian).
    int y = year - (month <= 2 ? 1 : 0);
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    int64_t seconds = days * 86400 + Two(time + 11) * 3600 + Two(time + 14) * 60 + Two(time + 17);
    int64_t ms = seconds * 1000 + (time[20] - '0') * 100 + Two(time + 21);
    int offset = (Two(time + 24) * 60 + Two(time + 27)) * 60000;
    return time[23] == '-' ? ms + offset : ms - offset;
}

} // namespace tracelog
