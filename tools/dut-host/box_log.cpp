#include "box_log.h"

#include <stdio.h>

#include "text_lines.h"
#include "wlm_parse.h"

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

bool Quoted_Text(const std::string &line, size_t *at, std::string *text) {
    char bytes[2048];
    size_t count = 0, error_at = 0;
    const char *expected = nullptr;
    size_t used = WLM_Parse_Quoted(line.data() + *at, line.size() - *at, bytes, sizeof bytes,
                                   &count, &error_at, &expected);
    if (used == 0)
        return false;
    *at += used;
    text->assign(bytes, count);
    return true;
}

} // namespace

void Mark_Box_Log(Box_Log *log, const std::string &path) {
    log->path = path;
    log->offset = path.empty() ? 0 : File_Size(path);
}

bool Unshown_Box_Of_Line(const std::string &line, unsigned long pid, Plan_Box *box) {
    // time tag seq kind body: the tag is PID.START.OPENS
    size_t tag = line.find(' ');
    std::string own = " " + std::to_string(pid) + ".";
    if (tag == std::string::npos || line.compare(tag, own.size(), own) != 0)
        return false;
    size_t seq = line.find(' ', tag + 1);
    size_t kind = seq == std::string::npos ? seq : line.find(' ', seq + 1);
    static const char Kind[] = "unshown ";
    if (kind == std::string::npos || line.compare(kind + 1, sizeof Kind - 1, Kind) != 0)
        return false;
    size_t at = kind + sizeof Kind;
    Plan_Box found;
    if (!Quoted_Text(line, &at, &found.caption) || at >= line.size() || line[at] != ' ')
        return false;
    ++at;
    if (!Quoted_Text(line, &at, &found.text) || at != line.size())
        return false;
    *box = found;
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
