#include "replay_log.h"

#include <string.h>

namespace dut_host {

using namespace tracelog;

Log_Place Place_Of(const std::string &file, const Trace_Line &line) {
    Log_Place place;
    place.file = file;
    place.number = line.number;
    place.text.assign(line.text, line.length);
    return place;
}

// The session a line names, even when the rest of it cannot be read (a line
// cut by the plug-in, a fragment a full disk left): its time and tag are in
// their form.
bool Tag_Of_Line(const Trace_Line &line, std::string *tag) {
    if (line.length < Time_Length + 2 || line.text[Time_Length] != ' ')
        return false;
    const char *start = line.text + Time_Length + 1;
    size_t rest = line.length - Time_Length - 1;
    const char *blank = static_cast<const char *>(memchr(start, ' ', rest));
    size_t length = blank == nullptr ? rest : static_cast<size_t>(blank - start);
    Trace_Tag parts;
    if (!Read_Trace_Tag(start, length, &parts))
        return false;
    tag->assign(start, length);
    return true;
}

// Why a line whose head reads cannot be used, or "" when it can.
std::string Unusable(const Trace_Line &line) {
    if (line.unended)
        return "the last line has no line end: it was cut off, and cannot be replayed exactly";
    if (line.too_long)
        return "a line far longer than the plug-in writes";
    return "";
}

std::string Place_Text(const Log_Place &place) {
    return place.file + ":" + std::to_string(place.number);
}

bool Read_Log_Float(const std::string &word, float *value) {
    return Read_Trace_Float(word.data(), word.size(), value);
}

bool Fail(Log_Error *error, const Log_Place &place, const std::string &message) {
    *error = Log_Error{place, message};
    return false;
}

bool Fail_At(Log_Error *error, const Log_Place &place, const Trace_Problem &problem) {
    return Fail(error, place, problem.message);
}

} // namespace dut_host
