#include "station_log.h"

#include <stdio.h>

#include <filesystem>

#include "host_files.h"
#include "text_lines.h"

namespace dut_host {

std::string Log_File_In_Settings(const std::string &settings_text) {
    std::string log;
    for (const std::string &line : text_lines::Lines(settings_text, true)) {
        // Items between commas; a run of commas is one delimiter.
        std::vector<std::string> items;
        size_t at = 0;
        while (at < line.size() && items.size() < 2) {
            size_t start = line.find_first_not_of(',', at);
            if (start == std::string::npos)
                break;
            size_t end = line.find(',', start);
            items.push_back(line.substr(start, end == std::string::npos ? end : end - start));
            at = end == std::string::npos ? line.size() : end;
        }
        if (!items.empty() && items[0] == "LOG_FILE")
            log = items.size() > 1 ? items[1] : "";
    }
    return log;
}

bool Split_Log_Line(const std::string &line, Log_Line *parts) {
    size_t fields[4];
    size_t at = 0;
    for (size_t &field : fields) {
        field = line.find(' ', at);
        if (field == std::string::npos && &field != &fields[3])
            return false;
        at = field == std::string::npos ? line.size() : field + 1;
    }
    parts->tag = line.substr(fields[0] + 1, fields[1] - fields[0] - 1);
    parts->seq = line.substr(fields[1] + 1, fields[2] - fields[1] - 1);
    parts->kind = fields[3] == std::string::npos
                      ? line.substr(fields[2] + 1)
                      : line.substr(fields[2] + 1, fields[3] - fields[2] - 1);
    parts->body = fields[3] == std::string::npos ? "" : line.substr(fields[3] + 1);
    return true;
}

bool Tag_Of_Process(const std::string &tag, unsigned long pid) {
    std::string prefix = std::to_string(pid) + ".";
    return tag.compare(0, prefix.size(), prefix) == 0;
}

namespace {

long long File_Size(const std::string &path) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    long long size = fseek(file, 0, SEEK_END) == 0 ? (long long)ftell(file) : 0;
    fclose(file);
    return size;
}

std::vector<Log_Line> Lines_Of_Process(const std::string &text, size_t length, unsigned long pid) {
    std::vector<Log_Line> lines;
    for (const std::string &line : text_lines::Pieces(text.data(), length, true)) {
        Log_Line parts;
        if (Split_Log_Line(line, &parts) && Tag_Of_Process(parts.tag, pid))
            lines.push_back(parts);
    }
    return lines;
}

} // namespace

void Skip_To_End(Log_Watch *watch) {
    watch->offset = File_Size(watch->path);
}

std::vector<Log_Line> New_Log_Lines(Log_Watch *watch, unsigned long pid) {
    FILE *file = fopen(watch->path.c_str(), "rb");
    if (file == nullptr)
        return {};
    // A log that rolled over (or was replaced) is read from its start.
    if (fseek(file, 0, SEEK_END) != 0 || (long long)ftell(file) < watch->offset)
        watch->offset = 0;
    std::string text;
    if (fseek(file, (long)watch->offset, SEEK_SET) == 0)
        text = Read_Rest(file);
    fclose(file);
    size_t complete = text.rfind('\n');
    if (complete == std::string::npos)
        return {};
    watch->offset += (long long)complete + 1;
    return Lines_Of_Process(text, complete, pid);
}

std::vector<std::string> Session_Tags(const std::string &path, unsigned long pid) {
    std::vector<std::string> tags;
    for (const std::string &file : {path + ".1", path}) {
        std::string text;
        if (!Read_File(file, &text))
            continue;
        std::string pid_end = " pid " + std::to_string(pid);
        for (const Log_Line &line : Lines_Of_Process(text, text.size(), pid)) {
            bool host =
                line.kind == "session" && line.body.compare(0, 5, "host ") == 0 &&
                line.body.size() >= pid_end.size() &&
                line.body.compare(line.body.size() - pid_end.size(), pid_end.size(), pid_end) == 0;
            bool known = false;
            for (const std::string &tag : tags)
                known = known || tag == line.tag;
            if (host && !known)
                tags.push_back(line.tag);
        }
    }
    return tags;
}

void Settings_Path_Set(Log_Follow *follow, const std::string &path) {
    follow->settings_path = path;
}

void Open_Begins(Log_Follow *follow) {
    namespace fs = std::filesystem;
    // The path the plug-in reads when none was set.
    const char *Default_Settings = "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";
    std::string settings;
    std::string log;
    if (Read_File(follow->settings_path.empty() ? Default_Settings : follow->settings_path,
                  &settings))
        log = Log_File_In_Settings(settings);
    std::error_code error;
    if (!log.empty())
        log = fs::absolute(fs::path(log), error).string();
    follow->watch = Log_Watch{log, 0};
    if (log.empty())
        return;
    Skip_To_End(&follow->watch);
    bool known = false;
    for (const std::string &file : follow->files)
        known = known || file == log;
    if (!known)
        follow->files.push_back(log);
}

std::vector<Log_Line> Lines_Of_Call(Log_Follow *follow) {
    if (follow->watch.path.empty())
        return {};
    return New_Log_Lines(&follow->watch, follow->pid);
}

} // namespace dut_host
