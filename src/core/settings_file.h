// The settings file: key,value lines that set the debug switch and the three
// waits, read at every DUT_Open and created when it does not exist.
#ifndef TESSARON_SETTINGS_FILE_H
#define TESSARON_SETTINGS_FILE_H

#include <stddef.h>

enum {
    Settings_Path_Size = 200,  // Settings_FilePath, terminator included
    Settings_Piece_Size = 200, // one line is read in pieces of at most 199 characters
    Default_Path_Size = 56,
    Settings_Block_Size = 512, // bytes read from the file at a time
    Settings_Block_Spare = 8,  // a word after the block's bytes and the piece's
};

extern const char Default_Settings_FilePath[Default_Path_Size];
extern char Settings_FilePath[Settings_Path_Size];

inline constexpr char Debug_Tag[] = "DEBUG";
inline constexpr char Tx_Delay_Tag[] = "TX_DELAY";
inline constexpr char Rx_Delay_Tag[] = "RX_DELAY";
inline constexpr char Channel_Settling_Delay_Tag[] = "CHANNEL_SETTLING_DELAY";
// The trace log's file (trace_log.h); never written into a new settings file.
inline constexpr char Log_File_Tag[] = "LOG_FILE";

// Fills Settings from the file named by Settings_FilePath; when the file does
// not exist, creates it with the values in force. The LOG_FILE value goes to
// Log_File_Setting (trace_log.h). Reports nothing.
void Load_Settings();

// The line reader behind Load_Settings, fed the file's bytes as they are
// read. It splits them into pieces of at most 199 characters, each ending at
// its line feed where that fits, and applies each piece to Settings. The
// file is read as stored on every target, and the reader reads it as the
// Windows runtime's text mode does: CR LF reads as LF, a lone CR is text,
// Ctrl-Z ends the file. A UTF-8 byte-order mark (EF BB BF) as the file's
// first three bytes is skipped; anywhere else those bytes are text.
struct Settings_Reader {
    char piece[Settings_Piece_Size + Settings_Block_Spare];
    char block[Settings_Block_Size + Settings_Block_Spare]; // the bytes being read
    size_t length;
    bool holds_nul;      // the piece holds a NUL: its text ends there
    size_t mark_matched; // leading bytes that matched the byte-order mark
    bool past_mark;
    bool cr_pending;
    bool ended;
};

void Settings_Reader_Begin(Settings_Reader *Reader);
void Settings_Reader_Feed(Settings_Reader *Reader, const char *Bytes, size_t Count);
// The same for `Count` bytes (at most Settings_Block_Size) already placed in
// reader->block, as the file is read into it.
void Settings_Reader_Feed_Block(Settings_Reader *Reader, size_t Count);
void Settings_Reader_Finish(Settings_Reader *Reader);

// Writes `Value` in decimal (digits only, '-' first when negative) with its
// terminator; returns the number of characters. `Text` holds 12 bytes at least.
size_t Format_Decimal(char *Text, int Value);

#endif
