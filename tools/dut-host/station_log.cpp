#include "station_log.h"

#include <stdio.h>

#include <filesystem>

#include "host_files.h"
#include "text_lines.h"

namespace dut_host {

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
    std::vector<Log_Line> lines;
    if (fseek(file, 0, SEEK_END) != 0 || (long long)ftell(file) < watch->offset) {
        // Rolled over: the rest of the old file is the ".1" now (the writer
        // ends its last line there); a log replaced is read from its start.
        std::string older;
        FILE *rolled = fopen((watch->path + ".1").c_str(), "rb");
        if (rolled != nullptr) {
            if (fseek(rolled, (long)watch->offset, SEEK_SET) == 0)
                older = Read_Rest(rolled);
            fclose(rolled);
        }
        if (!older.empty() && older.back() != '\n')
            older += '\n';
        size_t complete = older.empty() ? 0 : older.size() - 1;
        if (complete > 0)
            lines = Lines_Of_Process(older, complete, pid);
        watch->offset = 0;
    }
    std::string text;
    if (fseek(file, (long)watch->offset, SEEK_SET) == 0)
        text = Read_Rest(file);
    fclose(file);
    size_t complete = text.rfind('\n');
    if (complete == std::string::npos)
        return lines;
    watch->offset += (long long)complete + 1;
    for (Log_Line &line : Lines_Of_Process(text, complete, pid))
        lines.push_back(line);
    return lines;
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
    follow->opened = true;
    follow->settings = Read_Box_Settings_File(
        follow->settings_path.empty() ? Default_Settings_Path : follow->settings_path);
    std::string log = follow->settings.log_file;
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

bool Boxes_Unattended(const Log_Follow &follow) {
    return follow.opened && follow.settings.unattended;
}

} // namespace dut_host
