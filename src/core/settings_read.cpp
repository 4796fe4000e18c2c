// The settings file's reader. It reads the file's bytes as stored, a block at
// a time, and takes them as the Windows C runtime's text mode hands them to a
// reader of lines, whatever file mode the host has set:
//   - a UTF-8 byte-order mark (EF BB BF) as the file's first three bytes is
//     dropped; anywhere else, or cut short, those bytes are text;
//   - CR LF reads as LF; a CR before any other byte, or last in the file, is
//     text;
//   - Ctrl-Z ends the file.
// Only the first Settings_Read_Limit bytes are read, so that a path naming a
// huge or growing file cannot hold DUT_Open; a line they cut short is not
// applied. No real settings file comes near the bound.
//
// The text is taken in pieces of at most 199 characters, each ending at its
// line feed where that fits, and each piece is applied as a line of its own:
// its text ends at its first NUL, it is split into items at commas and line
// feeds (a run of them counts as one, so empty items vanish), the first item
// is the key and the second the value.
#include "settings_read.h"

#include <string.h>

#include "state.h"

namespace {

constexpr char Ctrl_Z = 0x1A;

const char Byte_Order_Mark[] = "\xEF\xBB\xBF";
const size_t Byte_Order_Mark_Length = sizeof Byte_Order_Mark - 1;

// The longest piece; the piece's buffer has room for it and its terminator.
const size_t Piece_Limit = Settings_Piece_Size - 1;

// The largest number a line can set: the largest value of the record's
// fields, so that a longer number gives a long wait, never an endless one.
const int Largest_Number = 2147483647;

// The file as read so far. The piece being read stays in the block while
// more is read after it, so that a piece is applied where it stands.
struct SETTINGS_BYTES {
    PLATFORM_READ_FILE File;
    size_t Left;                              // bytes the bound still lets be read
    bool Ended;                               // a read gave nothing: the file's end, or a failure
    char *Line;                               // the piece being read begins here
    char *At;                                 // the next byte to look at
    char *End;                                // the bytes read end here
    char Block[Settings_Read_Block_Size + 1]; // and a byte for a piece's terminator
};

// Once every byte read has been looked at: moves the piece being read to
// the block's start and reads after it, as much as the file, the bound and
// the block allow, whatever the reads at a time hand back; false when nothing
// more came.
bool Read_More(SETTINGS_BYTES &Bytes) {
    if (Bytes.Ended || Bytes.Left == 0)
        return false;
    size_t kept = (size_t)(Bytes.End - Bytes.Line); // at most a piece
    memmove(Bytes.Block, Bytes.Line, kept);
    Bytes.Line = Bytes.Block;
    Bytes.At = Bytes.Block + kept;
    size_t room = Settings_Read_Block_Size - kept;
    size_t want = Bytes.Left < room ? Bytes.Left : room;
    size_t got = 0;
    while (got < want && !Bytes.Ended) {
        size_t count = Platform_Calls.Read(Bytes.File, Bytes.Block + kept + got, want - got);
        Bytes.Ended = count == 0;
        got += count;
    }
    Bytes.Left -= got;
    Bytes.End = Bytes.Block + kept + got;
    return got > 0;
}

// After the last bytes: whether the file went on past the bound with more
// text (a Ctrl-Z right after it ends the text there).
bool Goes_On_Past_The_Bound(SETTINGS_BYTES &Bytes) {
    char next;
    return Bytes.Left == 0 && !Bytes.Ended && Platform_Calls.Read(Bytes.File, &next, 1) == 1 &&
           next != Ctrl_Z;
}

bool Is_Delimiter(char C) {
    return C == ',' || C == '\n';
}

// An item ends at a delimiter or where the piece's text ends.
bool Ends_Item(char C) {
    return C == ',' || C == '\n' || C == '\0';
}

const char *Skip_Delimiters(const char *At) {
    while (Is_Delimiter(*At))
        ++At;
    return At;
}

// The key whose text is the whole item at `Key`, `Room` characters before
// the piece's end, as its place in Setting_Keys; Setting_Count for any other
// item. A NUL within the piece never matches a key's text, and the piece's
// text is followed by its terminator.
size_t Find_Key(const char *Key, size_t Room) {
    for (size_t id = 0; id < Setting_Count; ++id) {
        const SETTING_KEY_STRUCT &known = Setting_Keys[id];
        if (known.Tag[0] == Key[0] && known.Length <= Room &&
            memcmp(Key, known.Tag, known.Length) == 0 && Ends_Item(Key[known.Length]))
            return id;
    }
    return Setting_Count;
}

// A switch is on when its value is exactly "TRUE"; off for any other value,
// and when the line has none. Stops at the first byte that differs, so never
// reads past the piece's terminator.
bool Is_True(const char *Value) {
    return Value[0] == 'T' && Value[1] == 'R' && Value[2] == 'U' && Value[3] == 'E' &&
           Ends_Item(Value[4]);
}

enum NUMBER_READING { Number_Read, Not_A_Number, No_Number };

// Reads a value as an unsigned decimal number: white space skipped, an
// optional '+', digits up to the first other character. A '-' makes it not a
// number, a number beyond the largest reads as the largest, and a value of
// white space only, or none, holds no number.
NUMBER_READING Read_Number(const char *At, int &Number) {
    while (*At == ' ' || *At == '\t' || *At == '\v' || *At == '\f' || *At == '\r')
        ++At;
    if (Ends_Item(*At))
        return No_Number;
    if (*At == '+')
        ++At;
    if (*At < '0' || *At > '9')
        return Not_A_Number;
    int number = 0;
    for (; *At >= '0' && *At <= '9'; ++At) {
        int digit = *At - '0';
        number = number > (Largest_Number - digit) / 10 ? Largest_Number : number * 10 + digit;
    }
    Number = number;
    return Number_Read;
}

// A delay line: a value that does not begin with a number sets
// `Not_A_Number`, and one that holds none leaves the delay as it is.
void Apply_Delay(int &Delay, const char *Value, int Not_A_Number_Delay) {
    int number = 0;
    switch (Read_Number(Value, number)) {
    case Number_Read:
        Delay = number;
        break;
    case Not_A_Number:
        Delay = Not_A_Number_Delay;
        break;
    case No_Number:
        break;
    }
}

// A LOG_KEEP line: read as a delay is, a number outside 1 to 99 keeping one
// file, like a value that is not a number.
void Apply_Log_Keep(unsigned int &Keep, const char *Value) {
    int number = 0;
    switch (Read_Number(Value, number)) {
    case Number_Read:
        Keep = number >= 1 && number <= Log_Keep_Most ? (unsigned int)number
                                                      : (unsigned int)Log_Keep_Default;
        break;
    case Not_A_Number:
        Keep = Log_Keep_Default;
        break;
    case No_Number:
        break;
    }
}

// The value of a LOG_FILE line, blanks included (a piece holds at most 199
// characters, so it fits); a line without one names no log.
void Apply_Log_File(char (&Log_File)[Settings_Piece_Size], const char *Value) {
    size_t length = 0;
    while (!Ends_Item(Value[length]))
        ++length;
    memcpy(Log_File, Value, length);
    Log_File[length] = '\0';
}

// Applies a piece of `Length` characters and a terminator. Its text is what
// precedes its first NUL, as if it were a line read into a text buffer.
void Apply_Text(const char *Piece, size_t Length, SETTINGS_LOADED_STRUCT *Loaded) {
    const char *key = Skip_Delimiters(Piece);
    size_t id = Find_Key(key, (size_t)(Piece + Length - key));
    if (id == Setting_Count)
        return;
    // The value item, or the piece's terminator when the line has none.
    const char *value = Skip_Delimiters(key + Setting_Keys[id].Length);
    switch ((SETTING_ID)id) {
    case Setting_Debug:
        Settings.Debug_Mode = Is_True(value);
        break;
    case Setting_Tx_Delay:
        Apply_Delay(Settings.Tx_Delay, value, 0);
        break;
    case Setting_Rx_Delay:
        Apply_Delay(Settings.Rx_Delay, value, 0);
        break;
    case Setting_Channel_Settling_Delay:
        Apply_Delay(Settings.Channel_Settling_Delay, value, Default_Channel_Settling_Delay);
        break;
    case Setting_Unattended:
        Loaded->Unattended = Is_True(value);
        break;
    case Setting_Log_Serial:
        Loaded->Log_Serial = Is_True(value);
        break;
    case Setting_Log_Keep:
        Apply_Log_Keep(Loaded->Log_Keep, value);
        break;
    case Setting_Log_File:
        Apply_Log_File(Loaded->Log_File, value);
        break;
    case Setting_Count:
        break;
    }
}

// Applies the `Length` characters at `Piece`, which are followed by a byte
// of the block: it stands in for their terminator meanwhile.
void Apply_Piece(char *Piece, size_t Length, SETTINGS_LOADED_STRUCT *Loaded) {
    char after = Piece[Length];
    Piece[Length] = '\0';
    Apply_Text(Piece, Length, Loaded);
    Piece[Length] = after;
}

} // namespace

void Read_Settings(PLATFORM_READ_FILE File, SETTINGS_LOADED_STRUCT *Loaded) {
    SETTINGS_BYTES bytes;
    bytes.File = File;
    bytes.Left = Settings_Read_Limit;
    bytes.Ended = false;
    bytes.Line = bytes.At = bytes.End = bytes.Block;
    Read_More(bytes);
    if ((size_t)(bytes.End - bytes.At) >= Byte_Order_Mark_Length &&
        memcmp(bytes.At, Byte_Order_Mark, Byte_Order_Mark_Length) == 0)
        bytes.Line = bytes.At += Byte_Order_Mark_Length;

    bool text_ended = false; // at a Ctrl-Z
    for (;;) {
        // Text as it stands, up to the next byte that may end a line or the
        // text (each is below 0x1B), the piece's limit or the bytes read.
        char *full = bytes.Line + Piece_Limit;
        char *stop = bytes.End < full ? bytes.End : full;
        char *at = bytes.At;
        while (at < stop && (unsigned char)*at > Ctrl_Z)
            ++at;
        bytes.At = at;
        if (at == full) {
            Apply_Piece(bytes.Line, Piece_Limit, Loaded);
            bytes.Line = at;
            continue;
        }
        if (at == bytes.End) {
            if (Read_More(bytes))
                continue;
            break;
        }
        char c = *bytes.At;
        if (c == Ctrl_Z) {
            text_ended = true;
            break;
        }
        ++bytes.At;
        // CR LF reads as LF, also when the LF is read after the CR: the
        // piece ends with an LF in the CR's place. A CR before any other
        // byte is text, like every other byte but these.
        if (c == '\r' && (bytes.At < bytes.End || Read_More(bytes)) && *bytes.At == '\n') {
            bytes.At[-1] = '\n';
            Apply_Piece(bytes.Line, (size_t)(bytes.At - bytes.Line), Loaded);
            bytes.Line = ++bytes.At;
        } else if (c == '\n') {
            Apply_Piece(bytes.Line, (size_t)(bytes.At - bytes.Line), Loaded);
            bytes.Line = bytes.At;
        }
    }
    // The last piece had no line end: it counts unless the bound cut it.
    Loaded->Read_Cut = !text_ended && Goes_On_Past_The_Bound(bytes);
    if (bytes.At > bytes.Line && !Loaded->Read_Cut)
        Apply_Piece(bytes.Line, (size_t)(bytes.At - bytes.Line), Loaded);
}
