// The events file: while a call runs, the plug-in's boxes and the
// simulator's device calls are appended to one file, in the order they
// happen; dut-host prints what is new after each call.
//
// Box lines:     box "caption": first line of the text
//                               next line, aligned under the first
// Device lines:  as the simulator writes them, e.g. wlmChannelSet(6) = 1
#ifndef DUT_HOST_EVENTS_H
#define DUT_HOST_EVENTS_H

#include <string>
#include <vector>

#include "followed_file.h"

namespace dut_host {

// Lines of a box in the events file's form.
std::vector<std::string> Box_Lines(const char *caption, const char *text);
// Appends one box to the file at `path`.
void Append_Box_Lines(const std::string &path, const char *caption, const char *text);

struct Event_Line {
    bool box;         // part of a box (else a device call)
    std::string text; // without line end
};

struct Events_File {
    std::string path;
    long offset;          // bytes already read
    Followed_File file{}; // held open from the first read on
};

// The lines appended to the file since the last read.
std::vector<Event_Line> Read_New_Events(Events_File *file);
// Lets the file go (before it is removed).
void Stop_Reading_Events(Events_File *file);

struct Box {
    std::string caption;
    std::string text; // its lines joined by \n
};
// The boxes among `events`, read back from their lines.
std::vector<Box> Boxes_Of(const std::vector<Event_Line> &events);
// The device calls among `events`.
std::vector<std::string> Device_Calls_Of(const std::vector<Event_Line> &events);

} // namespace dut_host

#endif
