#include <string.h>

#include "settings_file.h"
#include "state.h"
#include "trace_log.h"

const char Debug_Tag[] = "DEBUG";
const char Tx_Delay_Tag[] = "TX_DELAY";
const char Rx_Delay_Tag[] = "RX_DELAY";
const char Channel_Settling_Delay_Tag[] = "CHANNEL_SETTLING_DELAY";
const char Log_File_Tag[] = "LOG_FILE";

namespace {

#if defined(_WIN32)
// msvcrt opens the file in text mode and translates for us.
const bool Translate_Text_Mode = false;
#else
const bool Translate_Text_Mode = true;
#endif

const char Ctrl_Z = 0x1A;

// The UTF-8 byte-order mark that Windows editors may write first.
const char Byte_Order_Mark[] = "\xEF\xBB\xBF";
const size_t Byte_Order_Mark_Length = sizeof Byte_Order_Mark - 1;

// The delay keys, with the value a text that does not begin with a number
// gives.
struct Delay_Key {
    const char *tag;
    int CTRL_SETTINGS_STRUCT::*field;
    int not_a_number;
};

const Delay_Key Delay_Keys[] = {
    {Tx_Delay_Tag, &CTRL_SETTINGS_STRUCT::Tx_Delay, 0},
    {Rx_Delay_Tag, &CTRL_SETTINGS_STRUCT::Rx_Delay, 0},
    {Channel_Settling_Delay_Tag, &CTRL_SETTINGS_STRUCT::Channel_Settling_Delay,
     Default_Channel_Settling_Delay},
};

const int Largest_Delay = 2147483647;

bool Is_Delimiter(char c) {
    return c == ',' || c == '\n';
}

// White space as formatted input skips it before a number.
bool Is_Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool Is_Digit(char c) {
    return c >= '0' && c <= '9';
}

// One item of a piece: [begin, end).
struct Item {
    const char *begin;
    const char *end;
};

// Finds the next item at or after `at`, before `limit`; false when none is
// left, and then `item` is the empty item at `limit`.
bool Next_Item(const char *&at, const char *limit, Item &item) {
    while (at < limit && Is_Delimiter(*at))
        ++at;
    if (at == limit) {
        item.begin = limit;
        item.end = limit;
        return false;
    }
    item.begin = at;
    while (at < limit && !Is_Delimiter(*at))
        ++at;
    item.end = at;
    return true;
}

bool Item_Is(const Item &item, const char *text) {
    size_t length = (size_t)(item.end - item.begin);
    return strlen(text) == length && memcmp(item.begin, text, length) == 0;
}

enum Delay_Reading { Delay_Number, Delay_Not_A_Number, Delay_Blank };

// Reads a delay as unsigned decimal: white space skipped, an optional '+',
// digits up to the first other character. A '-' makes it not a number, and
// a value beyond the largest delay is read as the largest, so that no wait
// can become endless.
Delay_Reading Read_Delay(const Item &value, int &delay) {
    const char *at = value.begin;
    while (at < value.end && Is_Space(*at))
        ++at;
    if (at == value.end)
        return Delay_Blank;
    if (*at == '+')
        ++at;
    if (at == value.end || !Is_Digit(*at))
        return Delay_Not_A_Number;
    int number = 0;
    for (; at < value.end && Is_Digit(*at); ++at) {
        int digit = *at - '0';
        if (number > (Largest_Delay - digit) / 10)
            number = Largest_Delay;
        else
            number = number * 10 + digit;
    }
    delay = number;
    return Delay_Number;
}

void Apply_Delay(const Delay_Key &key, const Item *value) {
    if (value == nullptr)
        return;
    int delay = 0;
    switch (Read_Delay(*value, delay)) {
    case Delay_Number:
        Settings.*key.field = delay;
        break;
    case Delay_Not_A_Number:
        Settings.*key.field = key.not_a_number;
        break;
    case Delay_Blank:
        break;
    }
}

void Emit(Settings_Reader *reader, char c) {
    reader->piece[reader->length++] = c;
    if (c == '\n' || reader->length == Settings_Piece_Size - 1) {
        Apply_Settings_Piece(reader->piece, reader->length);
        reader->length = 0;
    }
}

} // namespace

void Apply_Settings_Piece(const char *piece, size_t length) {
    const char *nul = static_cast<const char *>(memchr(piece, '\0', length));
    const char *limit = nul != nullptr ? nul : piece + length;
    const char *at = piece;
    Item key, value;
    if (!Next_Item(at, limit, key))
        return;
    bool has_value = Next_Item(at, limit, value);

    if (Item_Is(key, Debug_Tag)) {
        Settings.Debug_Mode = has_value && Item_Is(value, "TRUE");
        return;
    }
    for (const Delay_Key &delay_key : Delay_Keys) {
        if (Item_Is(key, delay_key.tag)) {
            Apply_Delay(delay_key, has_value ? &value : nullptr);
            return;
        }
    }
    if (Item_Is(key, Log_File_Tag)) {
        // The value item is the path; a line without one names no log.
        if (has_value)
            Log_File_Setting_Read(value.begin, (size_t)(value.end - value.begin));
        else
            Log_File_Setting_Read("", 0);
        return;
    }
}

void Settings_Reader_Begin(Settings_Reader *reader) {
    reader->length = 0;
    reader->cr_pending = false;
    reader->ended = false;
    reader->mark_matched = 0;
    reader->past_mark = false;
}

namespace {

// Watches the first bytes for the byte-order mark. Returns true when `c` is
// part of it and is dropped; once the bytes differ from it, hands back the
// ones held so far as text and returns false.
bool Held_For_Mark(Settings_Reader *reader, char c) {
    if (c == Byte_Order_Mark[reader->mark_matched]) {
        if (++reader->mark_matched == Byte_Order_Mark_Length)
            reader->past_mark = true;
        return true;
    }
    reader->past_mark = true;
    for (size_t i = 0; i < reader->mark_matched; ++i)
        Emit(reader, Byte_Order_Mark[i]);
    return false;
}

} // namespace

void Settings_Reader_Feed(Settings_Reader *reader, const char *bytes, size_t count) {
    size_t i = 0;
    // The mark is looked for only until the first byte that is not part of it.
    while (!reader->past_mark && i < count && Held_For_Mark(reader, bytes[i]))
        ++i;
    for (; i < count && !reader->ended; ++i) {
        char c = bytes[i];
        if (Translate_Text_Mode) {
            if (reader->cr_pending) {
                reader->cr_pending = false;
                if (c != '\n')
                    Emit(reader, '\r');
            }
            if (c == Ctrl_Z) {
                reader->ended = true;
                break;
            }
            if (c == '\r') {
                reader->cr_pending = true;
                continue;
            }
        }
        Emit(reader, c);
    }
}

void Settings_Reader_Finish(Settings_Reader *reader) {
    if (!reader->past_mark) {
        reader->past_mark = true;
        for (size_t i = 0; i < reader->mark_matched; ++i)
            Emit(reader, Byte_Order_Mark[i]);
    }
    if (reader->cr_pending) {
        reader->cr_pending = false;
        Emit(reader, '\r');
    }
    if (reader->length > 0) {
        Apply_Settings_Piece(reader->piece, reader->length);
        reader->length = 0;
    }
    reader->ended = true;
}

size_t Format_Decimal(char *text, int value) {
    char digits[12];
    size_t count = 0;
    unsigned int magnitude = value < 0 ? 0u - (unsigned int)value : (unsigned int)value;
    do {
        digits[count++] = (char)('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    size_t length = 0;
    if (value < 0)
        text[length++] = '-';
    while (count > 0)
        text[length++] = digits[--count];
    text[length] = '\0';
    return length;
}
