// The settings file's line reader. It is fed the file's bytes as stored and
// reads them as the Windows C runtime's text mode hands them to a reader of
// lines, whatever file mode the host has set:
//   - a UTF-8 byte-order mark (EF BB BF) as the file's first three bytes is
//     dropped; anywhere else, or cut short, those bytes are text;
//   - CR LF reads as LF; a CR before any other byte, or last in the file, is
//     text;
//   - Ctrl-Z ends the file.
// The text is taken in pieces of at most 199 characters, each ending at its
// line feed where that fits, and each piece is applied as a line of its own:
// its text ends at its first NUL, it is split into items at commas and line
// feeds (a run of them counts as one, so empty items vanish), the first item
// is the key and the second the value. The four keys of the record set
// Settings; LOG_FILE and UNATTENDED go to the reader's SETTINGS_LOADED_STRUCT.
// Every byte passes through the one loop of Settings_Reader_Feed in the order
// read; a feed may end anywhere, within a CR LF or the mark too.
#include "settings_parse.h"

#include <string.h>

#include "state.h"

namespace {

constexpr char Ctrl_Z = 0x1A;

const char Byte_Order_Mark[] = "\xEF\xBB\xBF";
const size_t Byte_Order_Mark_Length = sizeof Byte_Order_Mark - 1;

// The longest piece; the piece's buffer has room for it and its terminator.
const size_t Piece_Limit = Settings_Piece_Size - 1;

const char True_Text[] = "TRUE";

// The largest delay a line can set: the largest value of the record's
// fields, so that a longer number gives a long wait, never an endless one.
const int Largest_Delay = 2147483647;

enum SETTING_KIND { Setting_Debug, Setting_Delay, Setting_Log_File, Setting_Unattended };

// A key the reader knows. A delay key names its field and what a value that
// does not begin with a number sets it to.
struct SETTING_KEY {
    const char *Tag;
    size_t Length;
    SETTING_KIND Kind;
    int CTRL_SETTINGS_STRUCT::*Delay;
    int Not_A_Number;
};

constexpr SETTING_KEY Setting_Keys[] = {
    {Debug_Tag, sizeof Debug_Tag - 1, Setting_Debug, nullptr, 0},
    {Tx_Delay_Tag, sizeof Tx_Delay_Tag - 1, Setting_Delay, &CTRL_SETTINGS_STRUCT::Tx_Delay, 0},
    {Rx_Delay_Tag, sizeof Rx_Delay_Tag - 1, Setting_Delay, &CTRL_SETTINGS_STRUCT::Rx_Delay, 0},
    {Channel_Settling_Delay_Tag, sizeof Channel_Settling_Delay_Tag - 1, Setting_Delay,
     &CTRL_SETTINGS_STRUCT::Channel_Settling_Delay, Default_Channel_Settling_Delay},
    {Log_File_Tag, sizeof Log_File_Tag - 1, Setting_Log_File, nullptr, 0},
    {Unattended_Tag, sizeof Unattended_Tag - 1, Setting_Unattended, nullptr, 0},
};

// One item of a piece: [Begin, End).
struct ITEM_STRUCT {
    const char *Begin;
    const char *End;
};

size_t Item_Length(const ITEM_STRUCT &Item) {
    return (size_t)(Item.End - Item.Begin);
}

// A set of bytes as a table of 256 entries, tested in one step.
struct BYTE_SET {
    bool Has[256];
    bool operator()(char C) const { return Has[(unsigned char)C]; }
};

template <size_t Count> constexpr BYTE_SET Make_Byte_Set(const char (&Members)[Count]) {
    BYTE_SET set{};
    for (char member : Members)
        set.Has[(unsigned char)member] = true;
    return set;
}

// The bytes the reading loop looks at one by one: every other byte is text
// as it stands.
constexpr char Control_Bytes[] = {'\n', '\r', Ctrl_Z};
constexpr BYTE_SET Is_Control = Make_Byte_Set(Control_Bytes);
// Items of a piece are split at these.
constexpr char Delimiter_Bytes[] = {',', '\n'};
constexpr BYTE_SET Is_Delimiter = Make_Byte_Set(Delimiter_Bytes);
// An item ends at a delimiter or where the piece's text ends.
constexpr char Item_End_Bytes[] = {',', '\n', '\0'};
constexpr BYTE_SET Ends_Item = Make_Byte_Set(Item_End_Bytes);

// White space as formatted input skips it before a number.
bool Is_Space(char C) {
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

bool Is_Digit(char C) {
    return C >= '0' && C <= '9';
}

// The next item at or after `At` in the piece's text, which ends at its
// first NUL; false when none is left.
bool Next_Item(const char *At, ITEM_STRUCT &Item) {
    while (Is_Delimiter(*At))
        ++At;
    if (*At == '\0')
        return false;
    const char *end = At;
    while (!Ends_Item(*end))
        ++end;
    Item = ITEM_STRUCT{At, end};
    return true;
}

// True when the item's text is `Tag`'s (`Length` characters), exactly and
// with case.
bool Item_Is(const ITEM_STRUCT &Item, const char *Tag, size_t Length) {
    return Item_Length(Item) == Length && memcmp(Item.Begin, Tag, Length) == 0;
}

// Each key's place in Setting_Keys plus one, by its first byte (no two keys
// begin with the same byte); 0 for a byte no key begins with.
struct KEY_INDEX {
    unsigned char By_First_Byte[256];
};

constexpr KEY_INDEX Make_Key_Index() {
    KEY_INDEX index{};
    for (size_t at = 0; at < sizeof Setting_Keys / sizeof Setting_Keys[0]; ++at)
        index.By_First_Byte[(unsigned char)Setting_Keys[at].Tag[0]] = (unsigned char)(at + 1);
    return index;
}

constexpr KEY_INDEX Key_Index = Make_Key_Index();

constexpr bool Keys_Begin_Apart() {
    size_t found = 0;
    for (unsigned char place : Key_Index.By_First_Byte)
        found += place != 0;
    return found == sizeof Setting_Keys / sizeof Setting_Keys[0];
}
static_assert(Keys_Begin_Apart(), "two keys begin with the same byte");

// The key whose text stands at `At`, `Room` characters before the piece's
// end, as a whole item; null for any other item. *Key_End is set to the
// byte after the key.
const SETTING_KEY *Find_Key(const char *At, size_t Room, const char **Key_End) {
    unsigned char place = Key_Index.By_First_Byte[(unsigned char)*At];
    if (place == 0)
        return nullptr;
    const SETTING_KEY &key = Setting_Keys[place - 1];
    // A NUL within the piece never matches a key's text, and the piece's
    // text is followed by its terminator.
    if (key.Length > Room || memcmp(At, key.Tag, key.Length) != 0 || !Ends_Item(At[key.Length]))
        return nullptr;
    *Key_End = At + key.Length;
    return &key;
}

// A switch is on when its value is exactly "TRUE"; off for any other value,
// and when the line has none.
bool Is_True(const ITEM_STRUCT *Value) {
    return Value != nullptr && Item_Is(*Value, True_Text, sizeof True_Text - 1);
}

enum DELAY_READING { Delay_Number, Delay_Not_A_Number, Delay_Blank };

// Reads a delay as an unsigned decimal number: white space skipped, an
// optional '+', digits up to the first other character. A '-' makes it not a
// number, and a number beyond the largest delay reads as the largest.
DELAY_READING Read_Delay(const ITEM_STRUCT &Value, int &Delay) {
    const char *at = Value.Begin;
    while (at < Value.End && Is_Space(*at))
        ++at;
    if (at == Value.End)
        return Delay_Blank;
    if (*at == '+')
        ++at;
    if (at == Value.End || !Is_Digit(*at))
        return Delay_Not_A_Number;
    int number = 0;
    for (; at < Value.End && Is_Digit(*at); ++at) {
        int digit = *at - '0';
        number = number > (Largest_Delay - digit) / 10 ? Largest_Delay : number * 10 + digit;
    }
    Delay = number;
    return Delay_Number;
}

// A delay line: a value of white space only, or none, leaves the delay as it is.
void Apply_Delay(const SETTING_KEY &Key, const ITEM_STRUCT *Value) {
    if (Value == nullptr)
        return;
    int delay = 0;
    switch (Read_Delay(*Value, delay)) {
    case Delay_Number:
        Settings.*Key.Delay = delay;
        break;
    case Delay_Not_A_Number:
        Settings.*Key.Delay = Key.Not_A_Number;
        break;
    case Delay_Blank:
        break;
    }
}

// The value of a LOG_FILE line, blanks included (a piece holds at most 199
// characters, so it fits); a line without one names no log.
void Apply_Log_File(SETTINGS_LOADED_STRUCT *Loaded, const ITEM_STRUCT *Value) {
    size_t length = Value != nullptr ? Item_Length(*Value) : 0;
    if (length > 0)
        memcpy(Loaded->Log_File, Value->Begin, length);
    Loaded->Log_File[length] = '\0';
}

// Applies the piece held. Its text is what precedes its first NUL, as if the
// piece were a line read into a text buffer.
void Apply_Piece(SETTINGS_READER_STRUCT *Reader) {
    Reader->Piece[Reader->Length] = '\0';
    const char *at = Reader->Piece;
    while (Is_Delimiter(*at))
        ++at;
    const char *key_end;
    const SETTING_KEY *key = Find_Key(at, (size_t)(Reader->Piece + Reader->Length - at), &key_end);
    if (key == nullptr)
        return;
    ITEM_STRUCT value_item;
    const ITEM_STRUCT *value = Next_Item(key_end, value_item) ? &value_item : nullptr;
    switch (key->Kind) {
    case Setting_Debug:
        Settings.Debug_Mode = Is_True(value);
        break;
    case Setting_Delay:
        Apply_Delay(*key, value);
        break;
    case Setting_Log_File:
        Apply_Log_File(Reader->Loaded, value);
        break;
    case Setting_Unattended:
        Reader->Loaded->Unattended = Is_True(value);
        break;
    }
}

void End_Piece(SETTINGS_READER_STRUCT *Reader) {
    Apply_Piece(Reader);
    Reader->Length = 0;
}

// Adds one character of text to the piece; its line feed, or the piece's
// 199th character, ends the piece.
void Put(SETTINGS_READER_STRUCT *Reader, char C) {
    Reader->Piece[Reader->Length++] = C;
    if (C == '\n' || Reader->Length == Piece_Limit)
        End_Piece(Reader);
}

// Copies the text from `At` into the piece, up to the first byte that is a
// control, or `End`, or until the piece is full (which ends it); returns
// where it stopped.
const char *Take_Text(SETTINGS_READER_STRUCT *Reader, const char *At, const char *End) {
    size_t room = Piece_Limit - Reader->Length;
    size_t count = (size_t)(End - At) < room ? (size_t)(End - At) : room;
    char *out = Reader->Piece + Reader->Length;
    size_t taken = 0;
    while (taken < count && !Is_Control(At[taken])) {
        out[taken] = At[taken];
        ++taken;
    }
    Reader->Length += taken;
    if (Reader->Length == Piece_Limit)
        End_Piece(Reader);
    return At + taken;
}

// Hands the bytes held for the byte-order mark on as text.
void Release_Mark(SETTINGS_READER_STRUCT *Reader) {
    Reader->Past_Mark = true;
    for (size_t at = 0; at < Reader->Mark_Matched; ++at)
        Put(Reader, Byte_Order_Mark[at]);
}

// The byte-order mark: the file's first bytes are held while they match it.
// Returns true when `C` is held (the whole mark is then dropped); at the
// first byte that differs, releases the bytes held and returns false.
bool Held_For_Mark(SETTINGS_READER_STRUCT *Reader, char C) {
    if (C == Byte_Order_Mark[Reader->Mark_Matched]) {
        if (++Reader->Mark_Matched == Byte_Order_Mark_Length)
            Reader->Past_Mark = true;
        return true;
    }
    Release_Mark(Reader);
    return false;
}

// A CR, the byte before `At`: CR LF reads as LF, and a CR before any other
// byte is text. Returns the byte after what it read. When the CR is the last
// byte fed, it is held for the next feed (or the end of the text, where it is
// text).
const char *Read_Cr(SETTINGS_READER_STRUCT *Reader, const char *At, const char *End) {
    if (At == End) {
        Reader->Cr_Held = true;
        return At;
    }
    if (*At == '\n') {
        Put(Reader, '\n');
        return At + 1;
    }
    Put(Reader, '\r');
    return At;
}

// The end of the text, at a Ctrl-Z or the end of the file: what is held is
// text, and the last piece is applied.
void End_Text(SETTINGS_READER_STRUCT *Reader) {
    if (!Reader->Past_Mark)
        Release_Mark(Reader);
    if (Reader->Cr_Held) {
        Reader->Cr_Held = false;
        Put(Reader, '\r');
    }
    if (Reader->Length > 0)
        End_Piece(Reader);
    Reader->Ended = true;
}

} // namespace

void Settings_Reader_Begin(SETTINGS_READER_STRUCT *Reader, SETTINGS_LOADED_STRUCT *Loaded) {
    Reader->Loaded = Loaded;
    Reader->Length = 0;
    Reader->Mark_Matched = 0;
    Reader->Past_Mark = false;
    Reader->Cr_Held = false;
    Reader->Ended = false;
}

void Settings_Reader_Feed(SETTINGS_READER_STRUCT *Reader, const char *Bytes, size_t Count) {
    if (Reader->Ended)
        return;
    const char *at = Bytes;
    const char *end = Bytes + Count;
    while (!Reader->Past_Mark && at < end && Held_For_Mark(Reader, *at))
        ++at;
    if (Reader->Cr_Held) {
        Reader->Cr_Held = false;
        at = Read_Cr(Reader, at, end);
    }
    while (at < end) {
        at = Take_Text(Reader, at, end);
        if (at == end || !Is_Control(*at))
            continue; // the end of these bytes, or a full piece
        char c = *at++;
        if (c == Ctrl_Z) {
            End_Text(Reader);
            return;
        }
        if (c == '\r')
            at = Read_Cr(Reader, at, end);
        else
            Put(Reader, c);
    }
}

void Settings_Reader_Finish(SETTINGS_READER_STRUCT *Reader) {
    if (!Reader->Ended)
        End_Text(Reader);
}
