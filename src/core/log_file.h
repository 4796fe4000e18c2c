// The trace log's file: opened for appending at the session's DUT_Open and
// kept open between lines; each line handed to the system with one write of
// the whole line, under the lock every process logging into the file shares.
//
// Each exported call first checks that the path still names the open file:
// a file deleted, moved away or replaced is begun again at the path (with
// the session's header) as soon as the system lets a new file be made there,
// and until then the lines go on in the open file.
//
// When a line would take the file past its size (8 MiB), the file rolls
// over along a chain of numbered files kept to a count: the oldest kept,
// `.Keep`, is let go, `.N-1` becomes `.N` down to `.1`, and the file itself
// becomes `.1`; a new file is begun at the path. A rename the system refuses
// (a `.1` another program holds open, any error) never ends the log: the
// lines go on in the current file, past its size if need be, and the
// rollover is tried again at the next exported call. A file another process
// has rolled over already is simply opened again at the path.
//
// A line the system took only in part (a full disk, a quota) is ended with a
// line end before the next line, so that the next line, and the next
// session's header, begin a line of their own.
//
// The lock is waited for at most 100 ms in all per exported call; once they
// are spent, the call's remaining lines are written without it.
#ifndef TESSARON_LOG_FILE_H
#define TESSARON_LOG_FILE_H

#include <stddef.h>
#include <stdint.h>

#include "../platform/platform.h"
#include "settings.h" // Log_Keep_Most

enum {
    Log_Path_Size = 300, // the log's path made absolute, terminator included
    Log_Number_Size = 4, // ".99" and a terminator
    Log_Lock_Budget_Microseconds = 100000,
};

// Everything the log keeps about its file between calls; zero-filled at load.
struct LOG_FILE_STRUCT {
    bool Open;                // File is open
    bool Header_Under_Way;    // a header's lines never roll the file over
    bool Rollover_Refused;    // a rename failed in this call: tried again at the next
    bool Torn;                // the last line was taken only in part
    PLATFORM_WRITE_FILE File; // the log's file
    char Path[Log_Path_Size]; // its path, made absolute
    unsigned int Keep;        // numbered files kept, 1 to Log_Keep_Most
    uint64_t Rollover_Size;   // bytes past which the file rolls over; 0: 8 MiB
    uint64_t Lock_Left;       // microseconds of lock wait left to this call
    // The file's size, read from it at a call's first line and then counted
    // on with the bytes each write took (another process's lines written
    // meanwhile are counted from the next call on).
    bool Size_Known;
    uint64_t Size;
};
extern LOG_FILE_STRUCT Log_File_State;

// Opens the file at `Full_Path` (absolute, shorter than Log_Path_Size) for a
// session that keeps `Keep` numbered files (a count outside 1..99 keeps 1);
// false when it cannot be opened, and nothing is kept.
bool Log_File_Open(const char *Full_Path, unsigned int Keep);
// Closes the open file, if any.
void Log_File_Close();

// An exported call begins: its lock wait starts afresh, a refused rollover
// may be tried again, and a file no longer at the path is begun again there.
void Log_File_Call_Begins();

// Appends one whole line, line end included, `Length` bytes of `Text`.
void Log_File_Write_Line(const char *Text, size_t Length);

// Written by the trace log: the header at the top of a file the session goes
// on in (after a rollover, or when its file was deleted, moved or replaced).
void Log_File_Begun();

// Test seam: the size in bytes past which the file rolls over (8 MiB unless
// set). 0 gives back the default.
void Log_File_Set_Rollover_Size(uint64_t Bytes);

// `Path` with ".N" appended into `Name` (Log_Path_Size + Log_Number_Size
// bytes); 0 < N <= Log_Keep_Most.
void Log_File_Numbered(char *Name, const char *Path, unsigned int Number);

#endif
