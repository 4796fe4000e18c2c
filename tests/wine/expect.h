// Assertions of the Wine host and what they look at: the device calls the
// simulator logged, the boxes captured, files of the run folder, time.
#ifndef TESSARON_WINE_EXPECT_H
#define TESSARON_WINE_EXPECT_H

#include <stdint.h>

#include <string>
#include <vector>

#include "box_capture.h"

namespace host {

// Records a failure of the running scenario and prints it.
void Fail(const char *format, ...) __attribute__((format(printf, 1, 2)));
int Failure_Count();
// Names the step that following failures belong to.
void Step(const char *format, ...) __attribute__((format(printf, 1, 2)));

void Check_At(bool ok, const char *what, const char *file, int line);
void Check_Equal_At(long long got, long long want, const char *what, const char *file, int line);
void Check_Lines_At(const std::vector<std::string> &got, const std::vector<std::string> &want,
                    const char *what, const char *file, int line);

// The run folder (where the host, the plug-in and wlm.dll lie), and a path
// inside it, both as Windows paths.
const std::string &Run_Folder();
std::string Run_Path(const std::string &name);

// The simulator's call log of this process: lines "name(args) -> out = status".
void Set_Call_Log(const std::string &path);
// The calls logged since the last Take_Calls.
std::vector<std::string> Take_Calls();

inline std::vector<std::string> Lines(std::vector<std::string> lines) {
    return lines;
}
std::vector<std::string> Box_Lines(const std::vector<Box> &boxes);

bool Write_File(const std::string &path, const std::string &bytes);
// The file's bytes; `exists` false when it cannot be opened.
std::string Read_File(const std::string &path, bool *exists = nullptr);

// Milliseconds from QueryPerformanceCounter.
double Now_Ms();

} // namespace host

#define CHECK(condition) ::host::Check_At((condition), #condition, __FILE__, __LINE__)
#define CHECK_EQ(got, want)                                                                        \
    ::host::Check_Equal_At((long long)(got), (long long)(want), #got, __FILE__, __LINE__)
// The device calls since the last check, in order, with their statuses.
#define EXPECT_CALLS(...)                                                                          \
    ::host::Check_Lines_At(::host::Take_Calls(), ::host::Lines(__VA_ARGS__), "device calls",       \
                           __FILE__, __LINE__)
// The boxes since the last check, in order, each "caption|text".
#define EXPECT_BOXES(...)                                                                          \
    ::host::Check_Lines_At(::host::Box_Lines(::host::Take_Boxes()), ::host::Lines(__VA_ARGS__),    \
                           "message boxes", __FILE__, __LINE__)

#endif
