// The lines of one or several log files, read in big blocks.
#include "trace_read.h"

#include <errno.h>
#include <string.h>

#include <algorithm>

namespace tracelog {
namespace {

bool Open_Next_File(Trace_Lines *lines, std::string *problem) {
    lines->stream = fopen(lines->paths[lines->file].c_str(), "rb");
    lines->begin = lines->end = 0;
    lines->at_eof = false;
    lines->number = 0;
    lines->skipping = false;
    if (lines->stream != nullptr)
        return true;
    *problem = std::string("cannot open: ") + strerror(errno);
    return false;
}

// Moves the bytes not handed out to the block's start and reads more after
// them; false when the file had nothing more.
bool Refill(Trace_Lines *lines, std::string *problem) {
    if (lines->at_eof)
        return false;
    size_t kept = lines->end - lines->begin;
    if (lines->begin > 0 && kept > 0)
        memmove(lines->block.data(), lines->block.data() + lines->begin, kept);
    lines->begin = 0;
    lines->end = kept;
    size_t got = fread(lines->block.data() + kept, 1, lines->block.size() - kept, lines->stream);
    lines->end += got;
    if (got < lines->block.size() - kept) {
        if (ferror(lines->stream)) {
            *problem = std::string("cannot read: ") + strerror(errno);
            return false;
        }
        lines->at_eof = true;
    }
    return got > 0;
}

void Hand_Out(Trace_Lines *lines, Trace_Line *line, size_t length, size_t used, bool unended) {
    line->text = lines->block.data() + lines->begin;
    line->length = length;
    if (length > 0 && line->text[length - 1] == '\r' && !unended)
        --line->length;
    line->file = lines->file;
    line->number = ++lines->number;
    line->unended = unended;
    line->too_long = false;
    lines->begin += used;
}

} // namespace

void Open_Trace_Lines(Trace_Lines *lines, const std::vector<std::string> &paths,
                      size_t block_size) {
    Close_Trace_Lines(lines);
    lines->paths = paths;
    lines->file = 0;
    lines->block.assign(block_size < 64 ? 64 : block_size, '\0');
    lines->begin = lines->end = 0;
}

void Close_Trace_Lines(Trace_Lines *lines) {
    if (lines->stream != nullptr)
        fclose(lines->stream);
    lines->stream = nullptr;
}

Lines_Status Next_Trace_Line(Trace_Lines *lines, Trace_Line *line, std::string *problem) {
    for (;;) {
        if (lines->file >= lines->paths.size())
            return Lines_Status::Done;
        if (lines->stream == nullptr && !Open_Next_File(lines, problem)) {
            line->file = lines->file++;
            return Lines_Status::Unreadable_File;
        }
        const char *start = lines->block.data() + lines->begin;
        size_t held = lines->end - lines->begin;
        const char *feed =
            held > 0 ? static_cast<const char *>(memchr(start, '\n', held)) : nullptr;
        if (feed != nullptr) {
            size_t length = static_cast<size_t>(feed - start);
            if (lines->skipping) {
                lines->skipping = false;
                lines->begin += length + 1;
                continue;
            }
            Hand_Out(lines, line, length, length + 1, false);
            return Lines_Status::Line;
        }
        if (lines->skipping) {
            lines->begin = lines->end; // still inside the long line
        } else if (lines->begin == 0 && held == lines->block.size()) {
            // A whole block without a line end: not a line of this log. Its
            // start is handed out and the rest of it skipped.
            Hand_Out(lines, line, held, held, false);
            line->too_long = true;
            lines->skipping = true;
            return Lines_Status::Line;
        }
        std::string read_problem;
        if (Refill(lines, &read_problem))
            continue;
        if (!read_problem.empty()) {
            *problem = read_problem;
            line->file = lines->file++;
            Close_Trace_Lines(lines);
            return Lines_Status::Unreadable_File;
        }
        held = lines->end - lines->begin;
        if (held > 0 && !lines->skipping) {
            Hand_Out(lines, line, held, held, true);
            return Lines_Status::Line;
        }
        Close_Trace_Lines(lines);
        ++lines->file;
    }
}

std::vector<std::string> Oldest_First(const std::vector<std::string> &paths) {
    struct Ranked {
        std::string path;
        bool dated;
        int64_t first;
    };
    std::vector<Ranked> ranked;
    for (const std::string &path : paths) {
        Ranked rank{path, false, 0};
        Trace_Lines lines;
        Open_Trace_Lines(&lines, {path}, 4096);
        Trace_Line line;
        std::string problem;
        // The first line that reads as a log line dates the file.
        while (!rank.dated && Next_Trace_Line(&lines, &line, &problem) == Lines_Status::Line) {
            Trace_Head head;
            Trace_Problem ignored;
            if (!line.unended && Read_Trace_Head(line.text, line.length, &head, &ignored)) {
                rank.dated = true;
                rank.first = Time_Utc_Ms(head.time);
            }
            if (line.number >= 64)
                break;
        }
        Close_Trace_Lines(&lines);
        ranked.push_back(rank);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &one, const Ranked &other) {
        if (one.dated != other.dated)
            return one.dated;
        return one.dated && one.first < other.first;
    });
    std::vector<std::string> order;
    for (const Ranked &rank : ranked)
        order.push_back(rank.path);
    return order;
}

} // namespace tracelog
