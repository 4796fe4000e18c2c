#include "box_log.h"

#include <stdio.h>

#include "text_lines.h"
#include "trace_read.h"

namespace dut_host {
namespace {

long File_Size(const std::string &path) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    long size = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : 0;
    fclose(file);
    return size < 0 ? 0 : size;
}

// The bytes of `path` from `offset` to its end.
std::string Read_From(const std::string &path, long offset) {
    std::string content;
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return content;
    if (fseek(file, offset, SEEK_SET) == 0) {
        char chunk[4096];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
            content.append(chunk, got);
    }
    fclose(file);
    return content;
}

} // namespace

void Mark_Box_Log(Box_Log *log, const std::string &path) {
    log->path = path;
    log->offset = path.empty() ? 0 : File_Size(path);
}

bool Unshown_Box_Of_Line(const std::string &line, unsigned long pid, Plan_Box *box) {
    tracelog::Trace_Head head;
    tracelog::Trace_Tag tag;
    tracelog::Trace_Problem problem;
    tracelog::Box_Line body;
    if (!tracelog::Read_Trace_Head(line.data(), line.size(), &head, &problem) ||
        head.kind != tracelog::Trace_Kind::Unshown ||
        !tracelog::Read_Trace_Tag(head.tag, head.tag_length, &tag) ||
        (unsigned long)tag.pid != pid ||
        !tracelog::Read_Box_Line(head.body, head.body_length, &body, &problem))
        return false;
    *box = Plan_Box{body.caption, body.text};
    return true;
}

std::vector<Plan_Box> Read_Unshown_Boxes(Box_Log *log, unsigned long pid) {
    std::vector<Plan_Box> boxes;
    if (log->path.empty())
        return boxes;
    std::string added;
    long size = File_Size(log->path);
    if (size < log->offset) {
        // Rolled over: the rest of the old file is the ".1" now.
        added = Read_From(log->path + ".1", log->offset);
        log->offset = 0;
    }
    std::string rest = Read_From(log->path, log->offset);
    log->offset += (long)rest.size();
    added += rest;
    for (const std::string &line : text_lines::Lines(added, true)) {
        Plan_Box box;
        if (Unshown_Box_Of_Line(line, pid, &box))
            boxes.push_back(box);
    }
    return boxes;
}

} // namespace dut_host
