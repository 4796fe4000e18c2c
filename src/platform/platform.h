// The plug-in's seam to the operating system for boxes, waits, the trace
// log's file and the clocks. Each target links exactly one implementation:
// Win32 (the DLL), recording (unit tests), console (native host tool), and
// the benchmarks' no-op one.
#ifndef TESSARON_PLATFORM_H
#define TESSARON_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

// Shows a modal box with an OK button and no owner window; returns when the
// operator has dismissed it.
void Platform_Show_Box(const char *caption, const char *text);

// Blocks the calling thread for the given number of milliseconds.
void Platform_Wait(unsigned int milliseconds);

// A file open for appending; Platform_No_File when none.
typedef intptr_t PLATFORM_FILE;
const PLATFORM_FILE Platform_No_File = -1;

// Opens `path` for appending, creating it when it does not exist, so that
// every write lands at the file's end whoever else appends to it; others may
// read, write, rename or delete the file meanwhile. Sets *size to the file's
// length in bytes. Platform_No_File on failure.
PLATFORM_FILE Platform_Open_Append(const char *path, uint64_t *size);

// Writes `length` bytes with one write; true when all of them were written.
bool Platform_Write(PLATFORM_FILE file, const char *bytes, size_t length);

void Platform_Close(PLATFORM_FILE file);

// Renames the file `from` to `to`, replacing a file of that name.
bool Platform_Rename_Replacing(const char *from, const char *to);

// `path` made absolute against the current folder, into `full` (`size`
// bytes); false when it does not fit or cannot be made.
bool Platform_Full_Path(const char *path, char *full, size_t size);

// The line end of text files the plug-in writes.
extern const char Platform_Line_End[];

// True where files are read as raw bytes, so that the settings reader itself
// reads CR LF as LF and stops at Ctrl-Z; false where the C runtime's text
// mode has done so already.
extern const bool Platform_Reader_Folds_Text;

struct LOCAL_TIME_STRUCT {
    unsigned int Year, Month, Day, Hour, Minute, Second, Millisecond;
};

// The local date and time.
void Platform_Local_Time(LOCAL_TIME_STRUCT *time);

// Microseconds since a fixed moment; never goes back.
uint64_t Platform_Microseconds();

#endif
