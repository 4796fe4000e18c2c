#include "expect.h"

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>

#include "text_lines.h"

namespace host {

namespace {

int failures;
char step[256] = "start";
std::string call_log_path;
long call_log_offset;

// Makes line ends and other control bytes visible in a report.
std::string Visible(const std::string &text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        } else
            shown += (char)c;
    }
    return shown;
}

} // namespace

void Fail(const char *format, ...) {
    ++failures;
    char text[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    printf("FAIL [%s] %s\n", step, text);
    fflush(stdout);
}

int Failure_Count() {
    return failures;
}

void Step(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(step, sizeof step, format, args);
    va_end(args);
    printf("  step: %s\n", step);
    fflush(stdout);
}

void Check_At(bool ok, const char *what, const char *file, int line) {
    if (!ok)
        Fail("%s:%d: %s", file, line, what);
}

void Check_Equal_At(long long got, long long want, const char *what, const char *file, int line) {
    if (got != want)
        Fail("%s:%d: %s is %lld, expected %lld", file, line, what, got, want);
}

void Check_Lines_At(const std::vector<std::string> &got, const std::vector<std::string> &want,
                    const char *what, const char *file, int line) {
    if (got == want)
        return;
    std::string report;
    size_t count = got.size() > want.size() ? got.size() : want.size();
    for (size_t i = 0; i < count; ++i) {
        bool same = i < got.size() && i < want.size() && got[i] == want[i];
        report += same ? "    = " : "    ! ";
        report += i < want.size() ? Visible(want[i]) : "(none)";
        if (!same) {
            report += "\n      got ";
            report += i < got.size() ? Visible(got[i]) : "(none)";
        }
        report += "\n";
    }
    Fail("%s:%d: %s differ (expected, then what came):\n%s", file, line, what, report.c_str());
}

const std::string &Run_Folder() {
    static std::string folder;
    if (folder.empty()) {
        char path[MAX_PATH];
        DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
        folder.assign(path, length);
        folder.resize(folder.find_last_of('\\'));
    }
    return folder;
}

std::string Run_Path(const std::string &name) {
    return Run_Folder() + "\\" + name;
}

void Set_Call_Log(const std::string &path) {
    call_log_path = path;
    call_log_offset = 0;
    DeleteFileA(path.c_str());
}

std::vector<std::string> Take_Calls() {
    std::vector<std::string> calls;
    bool exists = false;
    std::string bytes = Read_File(call_log_path, &exists);
    if (!exists || (long)bytes.size() <= call_log_offset)
        return calls;
    std::string fresh = bytes.substr(call_log_offset);
    call_log_offset = (long)bytes.size();
    return text_lines::Lines(fresh, true); // the simulator writes its log in text mode
}

std::vector<std::string> Box_Lines(const std::vector<Box> &boxes) {
    std::vector<std::string> lines;
    for (const Box &box : boxes)
        lines.push_back(box.caption + "|" + box.text + (box.form.empty() ? "" : " " + box.form));
    return lines;
}

bool Write_File(const std::string &path, const std::string &bytes) {
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

std::string Read_File(const std::string &path, bool *exists) {
    std::string bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (exists != nullptr)
        *exists = file != nullptr;
    if (file == nullptr)
        return bytes;
    char chunk[4096];
    size_t count;
    while ((count = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, count);
    fclose(file);
    return bytes;
}

double Now_Ms() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return (double)counter.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

} // namespace host
