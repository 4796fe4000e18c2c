// The plug-in's trace log as dut-host reads it during a run: where the
// settings in force say it is, the lines this process added since a call
// began (the failing call's device lines and boxes for its note, and the
// boxes unattended mode kept off the screen for the box checks), and the
// tags of this process's sessions in it.
#ifndef DUT_HOST_STATION_LOG_H
#define DUT_HOST_STATION_LOG_H

#include <stddef.h>

#include <string>
#include <vector>

#include "followed_file.h"
#include "plan_settings.h"
#include "trace_read.h"

namespace dut_host {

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

// A log being followed: its path, the file it named when last read, held
// open, how much of that was read, and the whole lines the last read took.
struct Log_Watch {
    std::string path;
    long long offset;
    Followed_File file{};             // none open until the first read or skip
    std::vector<std::string> texts{}; // every process's, in the log's order, without line ends
};
// Moves the watch to the end of the log at its path.
void Skip_To_End(Log_Watch *watch);
// The whole lines of process `pid` written since the last read or skip; a
// log rolled over meanwhile (the file held is its ".1" now), replaced or
// deleted is read to its end first, then the file at the path from its
// start.
std::vector<Log_Line> New_Log_Lines(Log_Watch *watch, unsigned long pid);
// Lets the file followed go.
void Stop_Watching(Log_Watch *watch);

// The tags of the sessions of process `pid` in the log at `path` and its
// .1, from their `session host ... pid N` lines, oldest first.
std::vector<std::string> Session_Tags(const std::string &path, unsigned long pid);

// The log a run follows: the settings file the plan chose, and from each
// DUT_Open on, the settings it read (the boxes unattended or not) and the
// log they name.
struct Log_Follow {
    unsigned long pid;
    std::string settings_path;      // as DUT_Settings_File_Path set it; "" the default
    bool opened;                    // a DUT_Open has read the settings
    Box_Settings settings;          // those the last DUT_Open read
    Log_Watch watch;                // its path "" while the settings name no log
    std::vector<std::string> files; // every log followed, in the order first met
};
// DUT_Settings_File_Path set `path` (the empty text: the plug-in's default).
void Settings_Path_Set(Log_Follow *follow, const std::string &path);
// Before a DUT_Open: the settings it reads (relative paths against the
// current folder, as the plug-in takes them), and the log they name,
// followed from its end.
void Open_Begins(Log_Follow *follow);
// Before every call: a log deleted while held open whose deletion waits
// for its handles (Windows) is let go, so that the plug-in can begin a new
// file at the path in this call; the path is then read from its start.
void Before_Call(Log_Follow *follow);
// UNATTENDED,TRUE was in force at the last DUT_Open: the plug-in's boxes go
// to the log as unshown lines.
bool Boxes_Unattended(const Log_Follow &follow);
// The lines of this process the last call added to the log followed (and
// in `follow->watch.texts` every process's, as written).
std::vector<Log_Line> Lines_Of_Call(Log_Follow *follow);
// The run is over: the log followed is let go.
void Stop_Following(Log_Follow *follow);

} // namespace dut_host

#endif
