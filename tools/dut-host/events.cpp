#include "events.h"

#include <string.h>

#include <algorithm>

#include "host_files.h"
#include "text_lines.h"

namespace dut_host {

std::vector<std::string> Box_Lines(const char *caption, const char *text) {
    std::string head = std::string("box \"") + caption + "\": ";
    std::string indent(head.size(), ' ');
    std::vector<std::string> lines;
    for (const std::string &part : text_lines::Pieces(text, strlen(text), true))
        lines.push_back((lines.empty() ? head : indent) + part);
    return lines;
}

void Append_Box_Lines(const std::string &path, const char *caption, const char *text) {
    FILE *file = fopen(path.c_str(), "ab");
    if (file == nullptr)
        return;
    for (const std::string &line : Box_Lines(caption, text))
        fprintf(file, "%s\n", line.c_str());
    fclose(file);
}

std::vector<Event_Line> Read_New_Events(Events_File *events) {
    std::vector<Event_Line> lines;
    if (events->file.handle == 0 && !Follow_Open(&events->file, events->path))
        return lines;
    std::string content = Follow_Read(events->file, events->offset);
    // Only whole lines; a line still being written is read next time.
    size_t complete = content.rfind('\n');
    if (complete == std::string::npos)
        return lines;
    events->offset += (long)complete + 1;
    for (const std::string &text : text_lines::Pieces(content.data(), complete, true)) {
        bool box = text.compare(0, 5, "box \"") == 0 || (!text.empty() && text[0] == ' ');
        lines.push_back(Event_Line{box, text});
    }
    return lines;
}

void Stop_Reading_Events(Events_File *events) {
    Follow_Close(&events->file);
}

std::vector<Box> Boxes_Of(const std::vector<Event_Line> &events) {
    std::vector<Box> boxes;
    size_t indent = 0;
    for (const Event_Line &event : events) {
        if (!event.box)
            continue;
        size_t end = event.text.find("\": ");
        if (event.text.compare(0, 5, "box \"") == 0 && end != std::string::npos) {
            boxes.push_back(Box{event.text.substr(5, end - 5), event.text.substr(end + 3)});
            indent = end + 3;
        } else if (!boxes.empty()) {
            size_t blanks = event.text.find_first_not_of(' ');
            if (blanks == std::string::npos || blanks > indent)
                blanks = std::min(indent, event.text.size());
            boxes.back().text += "\n" + event.text.substr(blanks);
        }
    }
    return boxes;
}

std::vector<std::string> Device_Calls_Of(const std::vector<Event_Line> &events) {
    std::vector<std::string> calls;
    for (const Event_Line &event : events)
        if (!event.box)
            calls.push_back(event.text);
    return calls;
}

} // namespace dut_host
