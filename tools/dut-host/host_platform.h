// What dut-host needs from the operating system: loading the device
// library and the plug-in, environment, temporary files, terminals, and (on Windows) watching the
// plug-in's message boxes.
#ifndef DUT_HOST_HOST_PLATFORM_H
#define DUT_HOST_HOST_PLATFORM_H

#include <string>

#include "device_library.h"
#include "function_table.h"

namespace dut_host {

// The folder of this program, ending in a separator.
std::string Program_Folder();
// The plug-in built beside this program.
std::string Default_Plugin_Path();
// Loads the device library at `path` (before the plug-in) and describes
// it; false with a reason.
bool Load_Device_Library(const std::string &path, Device_Library *library, std::string *error);
// Loads the plug-in; false with a reason.
bool Load_Plugin(const std::string &path, std::string *error);
// After Load_Plugin: the plug-in calls the device library loaded before it
// (not another of the same name found elsewhere).
bool Plugin_Uses_Device_Library();
// After Load_Plugin failed: the libraries the plug-in at `path` imports that
// the loader finds neither loaded nor on its search path, ", "-separated;
// "" when that cannot be told.
std::string Missing_Plugin_Imports(const std::string &path);
// Windows: `name` looked up as the loader would (SearchPath), "" when not
// found; elsewhere "".
std::string Find_On_Search_Path(const char *name);
// Address of an exported function of the loaded plug-in, or nullptr.
Any_Proc Resolve(const char *name);
// The simulator's control entry (wlmSimControl) of the loaded device
// library, or nullptr when that library is not the simulator.
Any_Proc Resolve_Device_Control();

void Set_Environment(const char *name, const std::string &value);
// Creates an empty temporary file and returns its path ("" on failure).
std::string Make_Temp_File();
void Remove_File(const std::string &path);
bool Stdin_Is_Terminal();

// Before the plug-in is loaded. Under Wine: boxes are windows Wine places
// itself, so closing one never waits for a window manager.
void Prepare_Boxes(bool auto_ok);
// Windows: every message box the plug-in shows on this thread is appended to
// `events_path` (as Append_Box_Lines writes it); with `auto_ok` it is then
// closed with OK. Elsewhere the console platform of the plug-in writes the
// boxes itself and this does nothing.
void Watch_Boxes(const std::string &events_path, bool auto_ok);
// Windows: the boxes the plug-in asked for since the last call of this that
// never came up on the screen (MessageBoxA returned at once with 0, or no
// box window was seen), described with the reason; "" when there were none.
// Elsewhere the console platform shows every box: always "".
std::string Take_Boxes_Not_Shown();
// This process's id, as the trace log's session tags begin with it.
unsigned long Process_Id();
// True when boxes need an operator (Windows without --auto-ok).
bool Boxes_Wait_For_Operator(bool auto_ok);

} // namespace dut_host

#endif
