#include "replay_desk_log.h"

#include <stdio.h>

#include <filesystem>
#include <system_error>

#include "host_files.h"

namespace dut_host {
namespace {

std::string Read_From(const std::string &path, long offset) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "";
    std::string text;
    if (fseek(file, offset, SEEK_SET) == 0)
        text = Read_Rest(file);
    fclose(file);
    return text;
}

// The complete lines the desk's log gained since the last read (over a
// rollover: the rest of the .1 first).
std::vector<std::string> New_Desk_Lines(Desk_Log *log) {
    std::string text;
    if (Desk_Log_Size(log->path) < log->offset) {
        text = Read_From(log->path + ".1", log->offset);
        log->offset = 0;
    }
    std::string fresh = Read_From(log->path, log->offset);
    size_t last = fresh.rfind('\n');
    size_t used = last == std::string::npos ? 0 : last + 1;
    log->offset += static_cast<long>(used);
    text += fresh.substr(0, used);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t feed = text.find('\n', at);
        size_t stop = feed > at && text[feed - 1] == '\r' ? feed - 1 : feed;
        lines.push_back(text.substr(at, stop - at));
        at = feed + 1;
    }
    return lines;
}

} // namespace

long Desk_Log_Size(const std::string &path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<long>(size);
}

bool Desk_Lines_Of_Call(Desk_Log *log, std::vector<Desk_Line> *made, std::string *failure) {
    for (const std::string &text : New_Desk_Lines(log)) {
        tracelog::Trace_Head head;
        tracelog::Trace_Problem problem;
        if (!tracelog::Read_Trace_Head(text.data(), text.size(), &head, &problem)) {
            *failure = "the desk's own log has a line its reader refuses (" + problem.message +
                       "): " + text;
            return false;
        }
        if (head.kind == tracelog::Trace_Kind::Session)
            continue;
        made->push_back(Desk_Line{head.kind, text, std::string(head.body, head.body_length)});
    }
    if (made->empty() || made->back().kind != tracelog::Trace_Kind::Call) {
        *failure = "the desk's own log " + log->path + " has no line of the call";
        return false;
    }
    return true;
}

} // namespace dut_host
