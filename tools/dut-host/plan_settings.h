// The plug-in's settings that decide where a call's boxes go: UNATTENDED
// (no box on the screen, each written to the log as not shown) and
// LOG_FILE. The plug-in reads its settings file at every DUT_Open, from the
// path DUT_Settings_File_Path set last (its default path until then);
// dut-host reads the same file the same way to know which boxes to expect
// on the screen and which in the log.
#ifndef DUT_HOST_PLAN_SETTINGS_H
#define DUT_HOST_PLAN_SETTINGS_H

#include <string>
#include <vector>

#include "plan_file.h"

namespace dut_host {

// The plug-in's settings path before DUT_Settings_File_Path sets one.
extern const char Default_Settings_Path[];

struct Box_Settings {
    bool unattended;      // UNATTENDED,TRUE
    std::string log_file; // LOG_FILE's value, "" when none
};

// The two keys of a settings file's text: key,value lines, items split at
// commas and line ends, keys exact, the last line of a key winning.
Box_Settings Read_Box_Settings(const std::string &content);
// The same from the file at `path`; a file that cannot be read gives what
// the plug-in then has: neither key.
Box_Settings Read_Box_Settings_File(const std::string &path);

// Where the boxes of a run go while its calls are made: the settings path
// in force, and the settings the last DUT_Open read.
struct Box_Route {
    std::string settings_path = Default_Settings_Path;
    bool opened = false; // a DUT_Open has read the settings
    Box_Settings settings{false, ""};
};
// After a call: a set of the settings path, or a DUT_Open, which reads the
// file (a relative path against the current folder, as the plug-in takes it).
void Follow_Call(Box_Route *route, const Plan_Line &line);

} // namespace dut_host

#endif
