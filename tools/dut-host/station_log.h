// The plug-in's trace log as dut-host reads it during a run: where the
// settings in force say it is, the lines this process added since a call
// began, and the tags of this process's sessions in it.
#ifndef DUT_HOST_STATION_LOG_H
#define DUT_HOST_STATION_LOG_H

#include <stddef.h>

#include <string>
#include <vector>

#include "trace_read.h"

namespace dut_host {

// The LOG_FILE a settings file names, read as the plug-in reads it (the
// item after the key, blanks kept; the last such line wins); "" for none or
// a file that cannot be read.
std::string Log_File_In_Settings(const std::string &settings_text);

// A line of the log by the log's reader, with what a failure note needs of
// its body: a device call's function and status, a box's caption and text.
struct Log_Line {
    std::string tag;
    tracelog::Trace_Kind kind;
    std::string device;  // Device: the function called
    int status;          // Device: what it returned
    std::string caption; // Box, Unshown
    std::string text;    // Box, Unshown
};
// False for a line the reader refuses or a line of another process than
// `pid`.
bool Read_Log_Line(const char *text, size_t length, unsigned long pid, Log_Line *line);

// A log being followed: its path and how much of it was read.
struct Log_Watch {
    std::string path;
    long long offset;
};
// Moves the watch to the log's end.
void Skip_To_End(Log_Watch *watch);
// The whole lines of process `pid` written since the last read or skip.
std::vector<Log_Line> New_Log_Lines(Log_Watch *watch, unsigned long pid);

// The tags of the sessions of process `pid` in the log at `path` and its
// .1, from their `session host ... pid N` lines, oldest first.
std::vector<std::string> Session_Tags(const std::string &path, unsigned long pid);

// The log a run follows: the settings file the plan chose, and from each
// DUT_Open on, the log those settings name.
struct Log_Follow {
    unsigned long pid;
    std::string settings_path;      // as DUT_Settings_File_Path set it; "" the default
    Log_Watch watch;                // its path "" while the settings name no log
    std::vector<std::string> files; // every log followed, in the order first met
};
// DUT_Settings_File_Path set `path` (the empty text: the plug-in's default).
void Settings_Path_Set(Log_Follow *follow, const std::string &path);
// Before a DUT_Open: the log its settings name (relative paths against the
// current folder, as the plug-in takes them), followed from its end.
void Open_Begins(Log_Follow *follow);
// The lines of this process the last call added to the log followed.
std::vector<Log_Line> Lines_Of_Call(Log_Follow *follow);

} // namespace dut_host

#endif
