#include <stdint.h>
#include <string.h>

#include "settings_file.h"
#include "state.h"
#include "trace_log.h"

namespace {

const char Ctrl_Z = 0x1A;

// The UTF-8 byte-order mark that Windows editors may write first.
const char Byte_Order_Mark[] = "\xEF\xBB\xBF";
const size_t Byte_Order_Mark_Length = sizeof Byte_Order_Mark - 1;

enum SETTING_KIND { Setting_Debug, Setting_Delay, Setting_Log_File };

const size_t Word_Size = 8;
const uint64_t Low_Bytes = 0x0101010101010101u; // 1 in every byte
const uint64_t High_Bits = 0x8080808080808080u; // the top bit of every byte

// The first bytes of `Text` (at most eight, `Length` of them) as one word,
// the bytes beyond zero; the same for an item of the piece, whose buffer
// holds eight bytes more than any piece.
constexpr uint64_t Prefix_Word(const char *Text, size_t Length) {
    uint64_t word = 0;
    for (size_t at = 0; at < Length && at < Word_Size; ++at)
        word |= (uint64_t)(unsigned char)Text[at] << (8 * at);
    return word;
}
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words are read little-endian");

// The keys, matched by length, their first eight bytes in one comparison and
// then the rest; a delay key names its field and the value a text that does
// not begin with a number gives.
struct SETTING_KEY {
    const char *Tag;
    size_t Length;
    uint64_t Prefix; // Prefix_Word of the tag
    SETTING_KIND Kind;
    int CTRL_SETTINGS_STRUCT::*Field;
    int Not_A_Number;
};

constexpr SETTING_KEY Setting_Keys[] = {
    {Debug_Tag, sizeof Debug_Tag - 1, Prefix_Word(Debug_Tag, sizeof Debug_Tag - 1), Setting_Debug,
     nullptr, 0},
    {Tx_Delay_Tag, sizeof Tx_Delay_Tag - 1, Prefix_Word(Tx_Delay_Tag, sizeof Tx_Delay_Tag - 1),
     Setting_Delay, &CTRL_SETTINGS_STRUCT::Tx_Delay, 0},
    {Rx_Delay_Tag, sizeof Rx_Delay_Tag - 1, Prefix_Word(Rx_Delay_Tag, sizeof Rx_Delay_Tag - 1),
     Setting_Delay, &CTRL_SETTINGS_STRUCT::Rx_Delay, 0},
    {Channel_Settling_Delay_Tag, sizeof Channel_Settling_Delay_Tag - 1,
     Prefix_Word(Channel_Settling_Delay_Tag, sizeof Channel_Settling_Delay_Tag - 1), Setting_Delay,
     &CTRL_SETTINGS_STRUCT::Channel_Settling_Delay, Default_Channel_Settling_Delay},
    {Log_File_Tag, sizeof Log_File_Tag - 1, Prefix_Word(Log_File_Tag, sizeof Log_File_Tag - 1),
     Setting_Log_File, nullptr, 0},
};

const char True_Text[] = "TRUE";

const int Largest_Delay = 2147483647;

// White space as formatted input skips it before a number (a line feed never
// reaches a value: it ends the item).
bool Is_Space(char C) {
    return C == ' ' || C == '\t' || C == '\v' || C == '\f' || C == '\r';
}

bool Is_Digit(char C) {
    return (unsigned char)(C - '0') <= 9u;
}

// One item of a piece: [Begin, End).
struct ITEM_STRUCT {
    const char *Begin;
    const char *End;
};

// The first comma at or after `At`, or `Limit`: eight bytes at a time (the
// piece's buffer holds eight bytes more than any piece).
const char *Find_Comma(const char *At, const char *Limit) {
    for (; At < Limit; At += Word_Size) {
        uint64_t word;
        memcpy(&word, At, sizeof word);
        uint64_t other = word ^ (Low_Bytes * ',');
        uint64_t commas = (other - Low_Bytes) & ~other & High_Bits;
        if (commas != 0) {
            const char *comma = At + (__builtin_ctzll(commas) >> 3);
            return comma < Limit ? comma : Limit;
        }
    }
    return Limit;
}

// Finds the next item at or after `At`, before `Limit` (a line feed can only
// be a piece's last byte, and `Limit` is before it): false when none is left.
bool Next_Item(const char *&At, const char *Limit, ITEM_STRUCT &Item) {
    while (At < Limit && *At == ',')
        ++At;
    if (At == Limit)
        return false;
    Item.Begin = At;
    At = Find_Comma(At, Limit);
    Item.End = At;
    return true;
}

// Each key's place in Setting_Keys plus one, by its first byte (the keys'
// first bytes differ); 0 for a byte no key begins with.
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
constexpr bool First_Bytes_Differ() {
    size_t found = 0;
    for (unsigned char place : Key_Index.By_First_Byte)
        found += place != 0;
    return found == sizeof Setting_Keys / sizeof Setting_Keys[0];
}
static_assert(First_Bytes_Differ(), "two keys begin with the same byte");

// The key an item names, or null. The item lies in the reader's piece or
// block, each with a word to spare after its bytes: its first word is read
// whole and the bytes past the item masked off.
// Written out where it is used: a call would cost a whole line's share.
#define DUT_IN_LINE inline __attribute__((always_inline))

DUT_IN_LINE const SETTING_KEY *Find_Key(const ITEM_STRUCT &Item) {
    unsigned char place = Key_Index.By_First_Byte[(unsigned char)Item.Begin[0]];
    if (place == 0)
        return nullptr;
    const SETTING_KEY &key = Setting_Keys[place - 1];
    size_t length = (size_t)(Item.End - Item.Begin);
    if (key.Length != length)
        return nullptr;
    uint64_t word;
    memcpy(&word, Item.Begin, sizeof word);
    if (length < Word_Size)
        word &= ((uint64_t)1 << (8 * length)) - 1u;
    if (key.Prefix != word)
        return nullptr;
    if (length > Word_Size &&
        memcmp(key.Tag + Word_Size, Item.Begin + Word_Size, length - Word_Size) != 0)
        return nullptr;
    return &key;
}

enum DELAY_READING { Delay_Number, Delay_Not_A_Number, Delay_Blank };

// Reads a delay as unsigned decimal: white space skipped, an optional '+',
// digits up to the first other character. A '-' makes it not a number, and
// a value beyond the largest delay is read as the largest, so that no wait
// can become endless.
DUT_IN_LINE DELAY_READING Read_Delay(const ITEM_STRUCT &Value, int &Delay) {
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
        if (number >= Largest_Delay / 10 &&
            (number > Largest_Delay / 10 || digit > Largest_Delay % 10))
            number = Largest_Delay;
        else
            number = number * 10 + digit;
    }
    Delay = number;
    return Delay_Number;
}

DUT_IN_LINE void Apply_Delay(const SETTING_KEY &Key, const ITEM_STRUCT &Value) {
    int delay = 0;
    switch (Read_Delay(Value, delay)) {
    case Delay_Number:
        Settings.*Key.Field = delay;
        break;
    case Delay_Not_A_Number:
        Settings.*Key.Field = Key.Not_A_Number;
        break;
    case Delay_Blank:
        break;
    }
}

// Applies the value item of a line with key `Key` (none when !Has_Value).
DUT_IN_LINE void Apply_Setting(const SETTING_KEY &Key, bool Has_Value, const ITEM_STRUCT &Value) {
    switch (Key.Kind) {
    case Setting_Debug:
        Settings.Debug_Mode = Has_Value && Value.End - Value.Begin == sizeof True_Text - 1 &&
                              memcmp(Value.Begin, True_Text, sizeof True_Text - 1) == 0;
        break;
    case Setting_Delay:
        if (Has_Value)
            Apply_Delay(Key, Value);
        break;
    case Setting_Log_File:
        // The value item is the path; a line without one names no log.
        if (Has_Value)
            Log_File_Setting_Read(Value.Begin, (size_t)(Value.End - Value.Begin));
        else
            Log_File_Setting_Read("", 0);
        break;
    }
}

// Applies one piece of `Length` bytes (at most 199), read as text up to its
// first NUL when `Holds_Nul`.
void Apply_Piece(const char *Piece, size_t Length, bool Holds_Nul) {
    const char *limit = Piece + Length;
    if (Holds_Nul)
        limit = static_cast<const char *>(memchr(Piece, '\0', Length));
    else if (Length > 0 && limit[-1] == '\n')
        --limit;
    const char *at = Piece;
    ITEM_STRUCT key, value;
    if (!Next_Item(at, limit, key))
        return;
    const SETTING_KEY *found = Find_Key(key);
    if (found == nullptr)
        return;
    bool has_value = Next_Item(at, limit, value);
    Apply_Setting(*found, has_value, value);
}

// The first byte below 0x20 at or after `At`, eight bytes at a time: the
// block's spare word after its bytes is zero, so the search stops there at
// the latest. (Only the lowest flagged byte of a word is sure to be one.)
const char *Find_Control(const char *At) {
    for (;; At += Word_Size) {
        uint64_t word;
        memcpy(&word, At, sizeof word);
        uint64_t controls = (word - Low_Bytes * 0x20u) & ~word & High_Bits;
        if (controls != 0)
            return At + (__builtin_ctzll(controls) >> 3);
    }
}

// The line whose text starts at `Begin` in the block, when it can be read
// where it lies: a key, a comma, a value that is neither empty nor a comma
// and ends at a comma or the line's end; then a LF or CR LF within the
// piece's 199 bytes, and no other byte below 0x20 (NUL, CR, Ctrl-Z, tab...)
// before it. Applies it and returns the byte after
// its LF; null for any other line, which then goes through a piece.
const char *Apply_Whole_Line(const char *Begin, const char *End) {
    const char *control = Find_Control(Begin);
    if (control >= End || control - Begin > 197)
        return nullptr;
    const char *next;
    if (*control == '\n')
        next = control + 1;
    else if (*control == '\r' && control + 1 < End && control[1] == '\n')
        next = control + 2;
    else
        return nullptr;
    const char *comma = Find_Comma(Begin, control);
    if (comma == Begin || comma == control)
        return nullptr;
    ITEM_STRUCT value = {comma + 1, Find_Comma(comma + 1, control)};
    if (value.Begin == value.End)
        return nullptr; // an empty value or a second comma: the general reading
    const SETTING_KEY *key = Find_Key(ITEM_STRUCT{Begin, comma});
    if (key != nullptr)
        Apply_Setting(*key, true, value);
    return next;
}

// What the reader does with a byte: most are copied as they come.
enum BYTE_CLASS : unsigned char {
    Byte_Plain,
    Byte_Line_Feed,
    Byte_Carriage_Return,
    Byte_Ctrl_Z,
    Byte_Nul,
};
struct BYTE_CLASS_TABLE {
    BYTE_CLASS Of[256];
};
constexpr BYTE_CLASS_TABLE Make_Byte_Classes() {
    BYTE_CLASS_TABLE table{};
    table.Of[(unsigned char)'\n'] = Byte_Line_Feed;
    table.Of[(unsigned char)'\r'] = Byte_Carriage_Return;
    table.Of[(unsigned char)Ctrl_Z] = Byte_Ctrl_Z;
    table.Of[0] = Byte_Nul;
    return table;
}
constexpr BYTE_CLASS_TABLE Byte_Classes = Make_Byte_Classes();

const size_t Piece_Limit = Settings_Piece_Size - 1;

// Ends the piece held: applied, and the next one begins empty.
void End_Piece(Settings_Reader *Reader) {
    Apply_Piece(Reader->piece, Reader->length, Reader->holds_nul);
    Reader->length = 0;
    Reader->holds_nul = false;
}

// Adds one byte to the piece; a line feed or a full piece ends it.
void Put(Settings_Reader *Reader, char C) {
    Reader->piece[Reader->length++] = C;
    if (C == '\0')
        Reader->holds_nul = true;
    if (C == '\n' || Reader->length == Piece_Limit)
        End_Piece(Reader);
}

// Watches the first bytes for the byte-order mark. Returns true when `C` is
// part of it and is dropped; once the bytes differ from it, hands back the
// ones held so far as text and returns false.
bool Held_For_Mark(Settings_Reader *Reader, char C) {
    if (C == Byte_Order_Mark[Reader->mark_matched]) {
        if (++Reader->mark_matched == Byte_Order_Mark_Length)
            Reader->past_mark = true;
        return true;
    }
    Reader->past_mark = true;
    for (size_t i = 0; i < Reader->mark_matched; ++i)
        Put(Reader, Byte_Order_Mark[i]);
    return false;
}

} // namespace

void Settings_Reader_Begin(Settings_Reader *Reader) {
    Reader->length = 0;
    Reader->holds_nul = false;
    Reader->cr_pending = false;
    Reader->ended = false;
    Reader->mark_matched = 0;
    Reader->past_mark = false;
}

// One pass over the bytes: runs of plain bytes are copied into the piece in
// a tight loop; only line feeds, carriage returns, Ctrl-Z and NUL leave it.
void Settings_Reader_Feed(Settings_Reader *Reader, const char *Bytes, size_t Count) {
    while (Count > 0) {
        size_t slice = Count < Settings_Block_Size ? Count : (size_t)Settings_Block_Size;
        memcpy(Reader->block, Bytes, slice);
        Settings_Reader_Feed_Block(Reader, slice);
        Bytes += slice;
        Count -= slice;
    }
}

void Settings_Reader_Feed_Block(Settings_Reader *Reader, size_t Count) {
    const char *at = Reader->block;
    const char *end = at + Count;
    memset(Reader->block + Count, 0, Settings_Block_Spare);
    // The mark is looked for only until the first byte that is not part of it.
    while (!Reader->past_mark && at < end && Held_For_Mark(Reader, *at))
        ++at;
    if (Reader->ended)
        return;
    if (Reader->cr_pending && at < end) {
        // A carriage return ended the last chunk.
        Reader->cr_pending = false;
        if (*at != '\n')
            Put(Reader, '\r');
    }
    while (at < end) {
        if (Reader->length == 0) {
            const char *next = Apply_Whole_Line(at, end);
            if (next != nullptr) {
                at = next;
                continue;
            }
        }
        size_t room = Piece_Limit - Reader->length;
        const char *stop = (size_t)(end - at) > room ? at + room : end;
        char *out = Reader->piece + Reader->length;
        const char *run = at;
        // Eight bytes at a time while none of them is below 0x20 (every byte
        // the reader must look at is), then byte by byte.
        while (stop - at >= 8) {
            uint64_t word;
            memcpy(&word, at, sizeof word);
            uint64_t low = (word - Low_Bytes * 0x20u) & ~word & High_Bits;
            memcpy(out, &word, sizeof word); // the buffer has room for a word past the piece
            if (low != 0) {
                size_t plain = __builtin_ctzll(low) >> 3;
                at += plain;
                out += plain;
                break;
            }
            at += 8;
            out += 8;
        }
        while (at < stop && Byte_Classes.Of[(unsigned char)*at] == Byte_Plain)
            *out++ = *at++;
        Reader->length += (size_t)(at - run);
        if (Reader->length == Piece_Limit) {
            End_Piece(Reader);
            continue;
        }
        if (at == end)
            break;
        char c = *at++;
        switch (Byte_Classes.Of[(unsigned char)c]) {
        case Byte_Carriage_Return:
            if (at == end)
                Reader->cr_pending = true; // decided by the next chunk's first byte
            else if (*at != '\n')
                Put(Reader, c); // a lone CR is text
            else
                Put(Reader, *at++); // CR LF reads as LF
            break;
        case Byte_Ctrl_Z:
            Reader->ended = true;
            return;
        case Byte_Plain:
        case Byte_Line_Feed:
        case Byte_Nul:
            Put(Reader, c);
            break;
        }
    }
}

void Settings_Reader_Finish(Settings_Reader *Reader) {
    if (!Reader->past_mark) {
        Reader->past_mark = true;
        for (size_t i = 0; i < Reader->mark_matched; ++i)
            Put(Reader, Byte_Order_Mark[i]);
    }
    if (Reader->cr_pending) {
        Reader->cr_pending = false;
        Put(Reader, '\r');
    }
    if (Reader->length > 0)
        End_Piece(Reader);
    Reader->ended = true;
}

size_t Format_Decimal(char *Text, int Value) {
    char digits[12];
    size_t count = 0;
    unsigned int magnitude = Value < 0 ? 0u - (unsigned int)Value : (unsigned int)Value;
    do {
        digits[count++] = (char)('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    size_t length = 0;
    if (Value < 0)
        Text[length++] = '-';
    while (count > 0)
        Text[length++] = digits[--count];
    Text[length] = '\0';
    return length;
}
