#include "plan_settings.h"

#include <stdio.h>
#include <string.h>

#include "function_table.h"

namespace dut_host {

const char Default_Settings_Path[] = "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";

Box_Settings Read_Box_Settings(const std::string &content) {
    Box_Settings settings{false, ""};
    size_t at = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a CR LF pair is one line end
        // Items at commas; a run of commas is one, empty items vanish.
        std::vector<std::string> items;
        size_t from = 0;
        while (from <= line.size() && items.size() < 2) {
            size_t comma = line.find(',', from);
            if (comma == std::string::npos)
                comma = line.size();
            if (comma > from)
                items.push_back(line.substr(from, comma - from));
            from = comma + 1;
        }
        if (items.empty())
            continue;
        if (items[0] == "UNATTENDED")
            settings.unattended = items.size() > 1 && items[1] == "TRUE";
        else if (items[0] == "LOG_FILE")
            settings.log_file = items.size() > 1 ? items[1] : ""; // a line without one names none
    }
    return settings;
}

Box_Settings Read_Box_Settings_File(const std::string &path) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return Box_Settings{false, ""};
    std::string content;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        content.append(chunk, got);
    fclose(file);
    return Read_Box_Settings(content);
}

void Follow_Call(Box_Route *route, const Plan_Line &line) {
    if (line.kind != Line_Kind::Call)
        return;
    const char *name = line.function->name;
    if (strcmp(name, "DUT_Settings_File_Path") == 0 && line.values[1].integer != 0) {
        // Set: FilePath is parameter 0 (an empty text restores the default).
        const std::string &path = line.values[0].text;
        route->settings_path = path.empty() ? std::string(Default_Settings_Path) : path;
    } else if (strcmp(name, "DUT_Open") == 0) {
        route->opened = true;
        route->settings = Read_Box_Settings_File(route->settings_path);
    }
}

} // namespace dut_host
