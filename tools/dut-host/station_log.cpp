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

bool Read_Log_Line(const char *text, size_t length, unsigned long pid, Log_Line *line) {
    tracelog::Trace_Head head;
    tracelog::Trace_Problem problem;
    tracelog::Trace_Tag tag;
    if (!tracelog::Read_Trace_Head(text, length, &head, &problem) ||
        !tracelog::Read_Trace_Tag(head.tag, head.tag_length, &tag) || (unsigned long)tag.pid != pid)
        return false;
    *line = Log_Line{std::string(head.tag, head.tag_length), head.kind, "", 0, "", ""};
    if (head.kind == tracelog::Trace_Kind::Device) {
        tracelog::Device_Line device;
        if (!tracelog::Read_Device_Line(head.body, head.body_length, &device, &problem))
            return false;
        line->device = device.call.function->name;
        line->status = device.call.status;
    } else if (head.kind == tracelog::Trace_Kind::Box ||
               head.kind == tracelog::Trace_Kind::Unshown) {
        tracelog::Box_Line box;
        if (!tracelog::Read_Box_Line(head.body, head.body_length, &box, &problem))
            return false;
        line->caption = box.caption;
        line->text = box.text;
    }
    return true;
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
    for (const std::string &piece : text_lines::Pieces(text.data(), length, true)) {
        Log_Line line;
        if (Read_Log_Line(piece.data(), piece.size(), pid, &line))
            lines.push_back(line);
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
    tracelog::Trace_Lines lines;
    tracelog::Open_Trace_Lines(&lines, {path + ".1", path});
    tracelog::Trace_Line line;
    std::string unreadable;
    for (;;) {
        tracelog::Lines_Status status = tracelog::Next_Trace_Line(&lines, &line, &unreadable);
        if (status == tracelog::Lines_Status::Done)
            break;
        tracelog::Trace_Head head;
        tracelog::Trace_Problem problem;
        tracelog::Session_Line session;
        if (status != tracelog::Lines_Status::Line ||
            !tracelog::Read_Trace_Head(line.text, line.length, &head, &problem) ||
            head.kind != tracelog::Trace_Kind::Session ||
            !tracelog::Read_Session_Line(head.body, head.body_length, &session, &problem) ||
            session.field != tracelog::Session_Field::Host || (unsigned long)session.pid != pid)
            continue;
        std::string tag(head.tag, head.tag_length);
        bool known = false;
        for (const std::string &seen : tags)
            known = known || seen == tag;
        if (!known)
            tags.push_back(tag);
    }
    tracelog::Close_Trace_Lines(&lines);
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
