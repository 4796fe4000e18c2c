#include "report_time.h"

#include <stdio.h>
#include <string.h>

namespace dut_host {
namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
long long Days_From_Civil(long long year, unsigned month, unsigned day) {
    year -= month <= 2;
    long long era = (year >= 0 ? year : year - 399) / 400;
    unsigned year_of_era = (unsigned)(year - era * 400);
    unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + (long long)day_of_era - 719468;
}

// `count` digits at `at`, as a number; -1 when they are not all digits.
long long Digits(const char *text, size_t length, size_t at, size_t count) {
    if (at + count > length)
        return -1;
    long long value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The date and time from the start of `text`, as milliseconds on its own
// clock; `*used` the bytes they took. Fields after the date are optional
// when `partial` is set.
bool Read_Clock(const char *text, size_t length, bool partial, long long *ms, size_t *used) {
    long long year = Digits(text, length, 0, 4), month = Digits(text, length, 5, 2),
              day = Digits(text, length, 8, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || text[4] != '-' ||
        text[7] != '-')
        return false;
    long long parts[4] = {0, 0, 0, 0}; // hours, minutes, seconds, milliseconds
    const char separators[4] = {'T', ':', ':', '.'};
    const size_t widths[4] = {2, 2, 2, 3};
    size_t at = 10;
    for (int i = 0; i < 4; ++i) {
        bool present = at < length && text[at] == separators[i];
        if (!present) {
            // Every field in a log's time; an hour never without its minutes.
            if (!partial || i == 1)
                return false;
            break;
        }
        long long value = Digits(text, length, at + 1, widths[i]);
        if (value < 0)
            return false;
        parts[i] = value;
        at += 1 + widths[i];
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 60)
        return false;
    *ms =
        ((Days_From_Civil(year, (unsigned)month, (unsigned)day) * 24 + parts[0]) * 60 + parts[1]) *
            60000 +
        parts[2] * 1000 + parts[3];
    *used = at;
    return true;
}

// "+hh:mm" or "-hh:mm" at `at`, in milliseconds east of UTC.
bool Read_Offset(const char *text, size_t length, size_t at, long long *offset) {
    if (at + 6 != length || (text[at] != '+' && text[at] != '-') || text[at + 3] != ':')
        return false;
    long long hours = Digits(text, length, at + 1, 2), minutes = Digits(text, length, at + 4, 2);
    if (hours < 0 || minutes < 0)
        return false;
    *offset = (hours * 60 + minutes) * 60000 * (text[at] == '-' ? -1 : 1);
    return true;
}

// The civil date of a day counted from 1970-01-01.
void Civil_From_Days(long long days, long long *year, int *month, int *day) {
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned day_of_era = (unsigned)(days - era * 146097);
    unsigned year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    unsigned shifted = (5 * day_of_year + 2) / 153;
    *day = (int)(day_of_year - (153 * shifted + 2) / 5 + 1);
    *month = (int)(shifted < 10 ? shifted + 3 : shifted - 9);
    *year = (long long)year_of_era + era * 400 + (*month <= 2);
}

} // namespace

std::string Time_Text(const Log_Time &time) {
    long long local = time.utc_ms + time.offset_minutes * 60000LL;
    long long days = local >= 0 ? local / 86400000 : -((-local + 86399999) / 86400000);
    long long in_day = local - days * 86400000;
    long long year = 0;
    int month = 0, day = 0;
    Civil_From_Days(days, &year, &month, &day);
    int offset = time.offset_minutes < 0 ? -time.offset_minutes : time.offset_minutes;
    char text[96];
    snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%03lld%c%02d:%02d", year,
             month, day, in_day / 3600000, in_day / 60000 % 60, in_day / 1000 % 60, in_day % 1000,
             time.offset_minutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

bool Log_Time_Of(const char *text, size_t length, Log_Time *time) {
    long long local = 0, offset = 0;
    size_t used = 0;
    if (length != Log_Time_Length || !Read_Clock(text, length, false, &local, &used) ||
        used != 23 || !Read_Offset(text, length, used, &offset))
        return false;
    time->utc_ms = local - offset;
    time->offset_minutes = (int)(offset / 60000);
    return true;
}

Log_Time Checked_Log_Time(const char *text) {
    Log_Time time;
    Log_Time_Of(text, Log_Time_Length, &time);
    return time;
}

bool Read_Since(const std::string &text, Since_Time *since) {
    long long local = 0, offset = 0;
    size_t used = 0;
    if (text.size() < 10 || !Read_Clock(text.data(), text.size(), true, &local, &used))
        return false;
    since->has_offset = used < text.size();
    if (!since->has_offset) {
        since->ms = local;
        return true;
    }
    if (text.size() == used + 1 && text[used] == 'Z')
        offset = 0;
    else if (!Read_Offset(text.data(), text.size(), used, &offset))
        return false;
    since->ms = local - offset;
    return true;
}

bool Began_Since(const Log_Time &start, const Since_Time &since) {
    long long local = start.utc_ms + start.offset_minutes * 60000LL;
    return (since.has_offset ? start.utc_ms : local) >= since.ms;
}

} // namespace dut_host
