// The sessions a station's trace log holds, from one pass over its files,
// and their list for a person choosing one to replay.
#ifndef DUT_HOST_REPLAY_INDEX_H
#define DUT_HOST_REPLAY_INDEX_H

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "replay_log.h"

namespace dut_host {

// What the files say about one session, from one pass over them.
struct Session_Summary {
    std::string tag;
    std::string start;    // its first line's time
    int64_t start_ms = 0; // the same in UTC, for ordering
    std::string station;
    std::string serial; // the last one logged in it
    long calls = 0;     // call lines
    long device_failures = 0;
    bool header = false;  // a "session format" line
    bool closed = false;  // DUT_Close returned (its call line)
    bool spoiled = false; // a line of it cannot be read
    Log_Error spoiled_at; // the first such line
    long open_steps = 0;  // lines of its call 1 before that call's line
    struct Span {
        size_t file;
        long first, last; // its first and last line in the file
    };
    std::vector<Span> spans;
};

// The files oldest first, and the sessions they hold in the order of their
// first lines' times. Lines that name no session (another program's text, a
// fragment) are counted in `unattributed` with the first of them; such a
// line may have been one of any session under way around it, so it spoils
// each session with lines before and after it in its file.
struct Log_Index {
    std::vector<std::string> files;
    std::vector<Session_Summary> sessions;
    long unattributed = 0;
    Log_Error first_unattributed;
    std::vector<Log_Error> unreadable_files;
};
void Index_Sessions(const std::vector<std::string> &paths, Log_Index *index);

// The sessions in their order, each with its start, station, serial, calls,
// device failures and how it ended; `station`: the --station the list was
// narrowed to ("" for none).
void List_Sessions(const Log_Index &index, const std::string &station, FILE *out);

} // namespace dut_host

#endif
