// The trace log's files as the Wine scenarios read and fill them: lines
// without their CR LF, sizes, another writer's appends and filler, and the
// size at which the log rolls over.
#ifndef TESSARON_WINE_LOG_FILES_H
#define TESSARON_WINE_LOG_FILES_H

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "log_line.h"
#include "scenarios.h"
#include "text_lines.h"

namespace host {

inline const uint64_t Rollover_Size = 8u * 1024u * 1024u;

// The file's lines without their CR LF ends; a line without CR is kept as
// it is, after "(no CR) ", so that a comparison shows it.
inline std::vector<std::string> Log_File_Lines(const std::string &path) {
    std::vector<std::string> lines;
    for (std::string line : text_lines::Lines(Read_File(path), false)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            line = "(no CR) " + line;
        lines.push_back(line);
    }
    return lines;
}

// The steps ("N kind body") of a log file, durations masked.
inline std::vector<std::string> Masked_Steps(const std::string &path) {
    std::vector<std::string> masked;
    for (const std::string &line : log_line::Steps(Log_File_Lines(path)))
        masked.push_back(log_line::Without_Duration(line));
    return masked;
}

inline uint64_t File_Size(const std::string &path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (uint64_t)data.nFileSizeHigh << 32 | data.nFileSizeLow;
}

inline bool Append_To(const std::string &path, const std::string &bytes) {
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

// Filler lines of another writer, `bytes` in all (at least 2), each of at
// most 102 bytes ending in CR LF.
inline std::string Filler(uint64_t bytes) {
    std::string text;
    text.reserve((size_t)bytes);
    uint64_t left = bytes;
    while (left > 0) {
        uint64_t line = left <= 102 ? left : left <= 204 ? left / 2 : 102;
        text.append((size_t)line - 2, 'f');
        text += "\r\n";
        left -= line;
    }
    return text;
}

} // namespace host

#endif
