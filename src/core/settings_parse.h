// The settings file's line reader, fed the file's bytes as they are read
// (settings_parse.cpp).
#ifndef TESSARON_SETTINGS_PARSE_H
#define TESSARON_SETTINGS_PARSE_H

#include <stddef.h>

#include "settings_file.h"

// A reader's state between two feeds.
struct SETTINGS_READER_STRUCT {
    SETTINGS_LOADED_STRUCT *Loaded;  // where LOG_FILE and UNATTENDED go
    char Piece[Settings_Piece_Size]; // the line read so far: at most 199 characters, and a NUL
                                     // after them when it is applied
    size_t Length;
    size_t Mark_Matched; // the file's first bytes held while they match the byte-order mark
    bool Past_Mark;      // the mark was dropped, or the bytes held went on as text
    bool Cr_Held;        // a CR was read, and the next byte decides what it is
    bool Ended;          // a Ctrl-Z or the end of the file was reached
};

// Starts reading a file. Settings and the LOG_FILE and UNATTENDED values of
// *Loaded (which outlives the reader) keep what they hold until a line
// changes them; Loaded->Source is not the reader's.
void Settings_Reader_Begin(SETTINGS_READER_STRUCT *Reader, SETTINGS_LOADED_STRUCT *Loaded);
// The file's next `Count` bytes.
void Settings_Reader_Feed(SETTINGS_READER_STRUCT *Reader, const char *Bytes, size_t Count);
// The end of the file: the line read so far is applied.
void Settings_Reader_Finish(SETTINGS_READER_STRUCT *Reader);

#endif
