#include "clock_text.h"

#include <time.h>

namespace dut_host {
namespace {

std::string Time_Text(const struct tm *parts, const char *format) {
    char text[32];
    if (parts == nullptr || strftime(text, sizeof text, format, parts) == 0)
        return "";
    return text;
}

} // namespace

std::string Utc_Time_Text() {
    time_t now = time(nullptr);
    return Time_Text(gmtime(&now), "%Y-%m-%dT%H:%M:%SZ");
}

std::string Local_Time_Text() {
    time_t now = time(nullptr);
    return Time_Text(localtime(&now), "%Y-%m-%dT%H:%M:%S");
}

} // namespace dut_host
