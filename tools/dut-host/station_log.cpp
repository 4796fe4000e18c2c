#include "station_log.h"

#include <filesystem>
#include <utility>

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

// The lines among the first `length` bytes of `text`: into the watch's
// texts, and those of process `pid` into `lines`.
void Add_Lines_Of_Process(const std::string &text, size_t length, unsigned long pid,
                          Log_Watch *watch, std::vector<Log_Line> *lines) {
    for (std::string &piece : text_lines::Pieces(text.data(), length, true)) {
        Log_Line line;
        if (Read_Log_Line(piece.data(), piece.size(), pid, &line))
            lines->push_back(line);
        watch->texts.push_back(std::move(piece));
    }
}

// Reads on from the watch's offset in the file held: the whole lines only,
// a line still being written is read next time. False when the file held
// had no byte past the offset.
bool Read_Whole_Lines(Log_Watch *watch, unsigned long pid, std::vector<Log_Line> *lines) {
    std::string text = Follow_Read(watch->file, watch->offset);
    size_t complete = text.rfind('\n');
    if (complete != std::string::npos) {
        watch->offset += (long long)complete + 1;
        Add_Lines_Of_Process(text, complete, pid, watch, lines);
    }
    return !text.empty();
}

} // namespace

void Skip_To_End(Log_Watch *watch) {
    Follow_Close(&watch->file);
    watch->offset = Follow_Open(&watch->file, watch->path) ? Follow_Size(watch->file) : 0;
}

std::vector<Log_Line> New_Log_Lines(Log_Watch *watch, unsigned long pid) {
    std::vector<Log_Line> lines;
    watch->texts.clear();
    if (watch->file.handle == 0 && !Follow_Open(&watch->file, watch->path))
        return lines;
    bool grown = Read_Whole_Lines(watch, pid, &lines);
    // A call's line is the last the plug-in writes for it: read here, none of
    // the call's lines can be in a file begun after this one, and the path
    // need not be looked at.
    if (!lines.empty() && lines.back().kind == tracelog::Trace_Kind::Call)
        return lines;
    if (Follow_Still_At_Path(watch->file, watch->path)) {
        // Cut back in place by another program: read again from its start.
        // (A file that had bytes past the offset was not.)
        if (!grown && Follow_Size(watch->file) < watch->offset) {
            watch->offset = 0;
            Read_Whole_Lines(watch, pid, &lines);
        }
        return lines;
    }
    // Rolled over (the file held is the ".1" now, and the writer ended its
    // last line there), replaced or deleted: the rest of the file held is
    // read whole, then whatever the path names now from its start.
    std::string older = Follow_Read(watch->file, watch->offset);
    if (!older.empty() && older.back() != '\n')
        older += '\n';
    if (!older.empty())
        Add_Lines_Of_Process(older, older.size() - 1, pid, watch, &lines);
    Follow_Close(&watch->file);
    watch->offset = 0;
    if (Follow_Open(&watch->file, watch->path))
        Read_Whole_Lines(watch, pid, &lines);
    return lines;
}

void Stop_Watching(Log_Watch *watch) {
    Follow_Close(&watch->file);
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
    Stop_Watching(&follow->watch);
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

void Before_Call(Log_Follow *follow) {
    Log_Watch &watch = follow->watch;
    if (watch.file.handle == 0 || !Follow_Deletion_Waits(watch.file))
        return;
    Follow_Close(&watch.file);
    watch.offset = 0;
}

void Stop_Following(Log_Follow *follow) {
    Stop_Watching(&follow->watch);
}

bool Boxes_Unattended(const Log_Follow &follow) {
    return follow.opened && follow.settings.unattended;
}

} // namespace dut_host
