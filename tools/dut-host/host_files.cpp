#include "host_files.h"

#include <errno.h>
#include <string.h>

namespace dut_host {

std::string Read_Rest(FILE *file) {
    std::string content;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        content.append(chunk, got);
    return content;
}

bool Read_File(const std::string &path, std::string *content) {
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    *content = Read_Rest(file);
    fclose(file);
    return true;
}

bool Write_File(const std::string &path, const std::string &text, std::string *error) {
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *error = strerror(errno);
        return false;
    }
    bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = fclose(file) == 0 && ok;
    if (!ok)
        *error = "write failed";
    return ok;
}

} // namespace dut_host
