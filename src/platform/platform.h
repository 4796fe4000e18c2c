// The plug-in's seam to the operating system and the C runtime: boxes,
// waits, files (the settings file and the trace log's), clocks and bounded
// formatting. Every such call the plug-in makes goes through the table
// Platform_Calls, in the manner of SQLite's table of system calls: each
// target links one file that fills Platform_Target_Calls (platform_win32.cpp
// for the DLL, platform_recording.cpp for the unit tests and fuzzers,
// platform_console.cpp for the native host tool, bench/platform_noop.cpp for
// the benchmarks), the POSIX ones taking their file calls from
// platform_posix_files.cpp. A test replaces an entry by its name, e.g.
//
//     Platform_Calls.Open_Read = Refuse_Open;
//
// to script the file system, and puts the target's table back with
// Platform_Restore_Calls(). Each table is filled by name, and no two entries
// have the same type, so an entry given the wrong function does not compile.
// Nothing outside src/platform includes a system header for these calls.
#ifndef TESSARON_PLATFORM_H
#define TESSARON_PLATFORM_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

// A file open for reading (the settings file) and one open for writing (a
// new settings file, the trace log): distinct types, so that neither is
// handed to the other's calls. None when no file could be opened.
enum class PLATFORM_READ_FILE : intptr_t { None = -1 };
enum class PLATFORM_WRITE_FILE : intptr_t { None = -1 };
// The trace log's lock on its file, held for one write or one rollover.
enum class PLATFORM_LOCK : intptr_t { None = -1 };
// What the log's path names, against the log's open file.
enum class PLATFORM_AT_PATH {
    Same,    // the open file
    Other,   // another file, or none: the open file was moved away or replaced
    Deleted, // the open file is deleted, or its deletion is pending
};
// What became of a rename.
enum class PLATFORM_RENAME { Renamed, No_Source, Refused };
// A module of the process whose file is asked for.
enum class PLATFORM_MODULE { Host, Plugin };

struct LOCAL_TIME_STRUCT {
    unsigned int Year, Month, Day, Hour, Minute, Second, Millisecond;
    int Offset_Minutes;   // local time minus UTC
    uint64_t Utc_Seconds; // the same moment as seconds since 1970-01-01 UTC
};

struct PLATFORM_CALLS {
    // Shows a modal box with an OK button and no owner window; returns when
    // the operator has dismissed it.
    void (*Show_Box)(const char *Caption, const char *Text);
    // Blocks the calling thread for the given number of milliseconds.
    void (*Wait)(unsigned int Milliseconds);

    // Opens an existing file for reading its bytes as stored (the settings
    // reader reads CR LF and Ctrl-Z itself, as the Windows runtime's text
    // mode would); None when it cannot be opened.
    PLATFORM_READ_FILE (*Open_Read)(const char *Path);
    // Reads up to `Size` bytes; the number read, 0 at the end or on failure.
    size_t (*Read)(PLATFORM_READ_FILE File, char *Bytes, size_t Size);
    void (*Close_Read)(PLATFORM_READ_FILE File);
    // Creates the file for writing only if no file of that name exists yet,
    // so that a file which merely cannot be read is never emptied.
    PLATFORM_WRITE_FILE (*Create_New)(const char *Path);
    // Opens `Path` for appending, creating it when it does not exist, so that
    // every write lands at the file's end whoever else appends to it; others
    // may read, write, rename or delete the file meanwhile. Sets *Size to the
    // file's length in bytes. Anything that is not a regular file (a FIFO, a
    // device, a pipe) is refused without blocking.
    PLATFORM_WRITE_FILE (*Open_Append)(const char *Path, uint64_t *Size);
    // Writes `Length` bytes with one write, so that the lines of processes
    // appending to one file never mix (the trace log takes the file's Lock
    // around it, as appends of two processes can mix under Wine); the number
    // of bytes the system took, fewer when the disk is full, 0 on failure.
    size_t (*Write)(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length);
    void (*Close_Write)(PLATFORM_WRITE_FILE File);
    // Renames the file `From` to `To`, replacing a file of that name; a file
    // another process holds open may be renamed when it let others delete it.
    PLATFORM_RENAME (*Rename)(const char *From, const char *To);
    // Lets the file at `Path` go, also while another process that let others
    // delete it holds it open, so that the name is free at once: Renamed when
    // it was let go, No_Source when there was none.
    PLATFORM_RENAME (*Discard)(const char *Path);
    // True when a file (of any kind) is at `Path`.
    bool (*File_Exists)(const char *Path);
    // `Path` made absolute against the current folder, into `Full` (`Size`
    // bytes); false when it does not fit or cannot be made.
    bool (*Full_Path)(const char *Path, char *Full, size_t Size);

    // The local date and time, its offset from UTC and the UTC seconds.
    void (*Local_Time)(LOCAL_TIME_STRUCT *Time);
    // Microseconds since a fixed moment; never goes back.
    uint64_t (*Microseconds)();

    // Formats into `Text` (`Size` bytes, at least 1) with the target's C
    // runtime formatter: a text that does not fit is cut to Size - 1
    // characters, and the result is always terminated.
    void (*Format)(char *Text, size_t Size, const char *Format, va_list Args);

    // --- The trace log's file ----------------------------------------------
    // The file's length in bytes; false when it cannot be had.
    bool (*File_Size)(PLATFORM_WRITE_FILE File, uint64_t *Size);
    // Whether `Path` still names the open `File` (it was not moved, deleted
    // or replaced).
    PLATFORM_AT_PATH (*At_Path)(PLATFORM_WRITE_FILE File, const char *Path);
    // The file's lock shared by every process that logs into it, waited for
    // at most `Wait_Milliseconds`; None when it was not had.
    PLATFORM_LOCK (*Lock)(PLATFORM_WRITE_FILE File, unsigned int Wait_Milliseconds);
    void (*Unlock)(PLATFORM_LOCK Lock);

    // --- Who is running: for the log's session header -----------------------
    unsigned int (*Process_Id)();
    // The file of the host program or of the plug-in; false when it cannot
    // be had.
    bool (*Module_Path)(PLATFORM_MODULE Module, char *Path, size_t Size);
    // The device library's file, and whether it is the simulator (it exports
    // wlmSimControl).
    bool (*Device_Library)(char *Path, size_t Size, bool *Simulator);
    // The computer's name, terminated, into `Name` (`Size` bytes); false when
    // it cannot be had or does not fit.
    bool (*Station_Name)(char *Name, size_t Size);
};

// The calls in force, and the target's own.
extern PLATFORM_CALLS Platform_Calls;
extern const PLATFORM_CALLS Platform_Target_Calls;

inline void Platform_Restore_Calls() {
    Platform_Calls = Platform_Target_Calls;
}

// The line end of the trace log's lines.
extern const char Platform_Line_End[];

#endif
