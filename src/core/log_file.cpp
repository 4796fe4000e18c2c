#include "log_file.h"

#include <string.h>

#include "decimal_write.h"

LOG_FILE_STRUCT Log_File_State;

namespace {

const uint64_t Default_Rollover_Size = 8u * 1024u * 1024u;

// The longest line the log writes, with a line end before it.
enum { Longest_Write = 1024 + 2 };

uint64_t Rollover_Size() {
    return Log_File_State.Rollover_Size != 0 ? Log_File_State.Rollover_Size : Default_Rollover_Size;
}

// The shared lock, waited for out of what is left of this call's 100 ms;
// None once they are spent. A lock had at the first try costs no reading of
// the clock.
PLATFORM_LOCK Take_Lock() {
    if (Log_File_State.Lock_Left == 0)
        return PLATFORM_LOCK::None;
    PLATFORM_LOCK lock = Platform_Calls.Lock(Log_File_State.File, 0);
    if (lock != PLATFORM_LOCK::None)
        return lock;
    uint64_t began = Platform_Calls.Microseconds();
    lock =
        Platform_Calls.Lock(Log_File_State.File, (unsigned int)(Log_File_State.Lock_Left / 1000u));
    uint64_t waited = Platform_Calls.Microseconds() - began;
    if (lock == PLATFORM_LOCK::None || waited >= Log_File_State.Lock_Left)
        Log_File_State.Lock_Left = 0; // the rest of the call goes without it
    else
        Log_File_State.Lock_Left -= waited;
    return lock;
}

// The file just opened, `Size` bytes long, is the one the lines go to.
void Take_File(PLATFORM_WRITE_FILE File, uint64_t Size) {
    Log_File_State.File = File;
    Log_File_State.Open = true;
    Log_File_State.Size_Known = true;
    Log_File_State.Size = Size;
}

// Opens the path again for a file the session goes on in, with the header
// at its top. The open file is kept when no new one can be had, unless it is
// deleted: its lines would go nowhere, and on Windows its name stays taken
// until its last handle, this one too, is closed.
void Begin_Again(PLATFORM_AT_PATH Was) {
    if (Was == PLATFORM_AT_PATH::Deleted)
        Log_File_Close();
    uint64_t size = 0;
    PLATFORM_WRITE_FILE file = Platform_Calls.Open_Append(Log_File_State.Path, &size);
    if (file == PLATFORM_WRITE_FILE::None)
        return;
    Log_File_Close();
    Take_File(file, size);
    Log_File_State.Torn = false;
    Log_File_State.Header_Under_Way = true;
    Log_File_Begun();
    Log_File_State.Header_Under_Way = false;
}

// Moves the chain on by one: the numbered files up to the first number
// missing each take the next number (with none missing, the oldest kept is
// let go first), and the file at the path becomes ".1". False when a rename
// is refused; what moved by then leaves a gap that the next try fills first,
// so that a rollover tried again and again never lets more than the oldest
// go.
bool Shift_Chain() {
    char newer[Log_Path_Size + Log_Number_Size];
    char older[Log_Path_Size + Log_Number_Size];
    unsigned int gap = 1;
    for (; gap <= Log_File_State.Keep; ++gap) {
        Log_File_Numbered(older, Log_File_State.Path, gap);
        if (!Platform_Calls.File_Exists(older))
            break;
    }
    if (gap > Log_File_State.Keep) {
        gap = Log_File_State.Keep;
        if (Platform_Calls.Discard(older) == PLATFORM_RENAME::Refused)
            return false;
    }
    for (unsigned int number = gap; number > 1; --number) {
        Log_File_Numbered(newer, Log_File_State.Path, number - 1);
        Log_File_Numbered(older, Log_File_State.Path, number);
        if (Platform_Calls.Rename(newer, older) == PLATFORM_RENAME::Refused)
            return false;
    }
    Log_File_Numbered(older, Log_File_State.Path, 1);
    return Platform_Calls.Rename(Log_File_State.Path, older) == PLATFORM_RENAME::Renamed;
}

// The line would take the file past its size. Under the lock, so that two
// processes never both move the chain on: unless another process has rolled
// the file over already, the chain moves on; either way the lines go on in a
// new file at the path. Without the lock in time, or with a rename refused,
// the file goes on as it is until the next call.
void Roll_Over() {
    PLATFORM_LOCK lock = Take_Lock();
    PLATFORM_AT_PATH at_path = PLATFORM_AT_PATH::Same;
    bool go_on = false;
    if (lock != PLATFORM_LOCK::None) {
        at_path = Platform_Calls.At_Path(Log_File_State.File, Log_File_State.Path);
        go_on = at_path != PLATFORM_AT_PATH::Same || Shift_Chain();
    }
    Platform_Calls.Unlock(lock);
    if (!go_on) {
        Log_File_State.Rollover_Refused = true;
        return;
    }
    Begin_Again(at_path);
}

// One write of `Length` bytes under the lock, while it lasts; the bytes the
// system took.
size_t Write_Once(const char *Bytes, size_t Length) {
    PLATFORM_LOCK lock = Take_Lock();
    size_t taken = Platform_Calls.Write(Log_File_State.File, Bytes, Length);
    Platform_Calls.Unlock(lock);
    Log_File_State.Size += taken;
    return taken;
}

// The line would take the file past its size, by the size read at the
// call's first line and the bytes written since: a size is read once per
// call, not once per line (under Wine each read of it costs about as much
// as half a write).
bool Past_Size(size_t Length) {
    if (!Log_File_State.Size_Known)
        Log_File_State.Size_Known =
            Platform_Calls.File_Size(Log_File_State.File, &Log_File_State.Size);
    return Log_File_State.Size_Known && Log_File_State.Size > 0 &&
           Log_File_State.Size + Length > Rollover_Size();
}

} // namespace

void Log_File_Numbered(char *Name, const char *Path, unsigned int Number) {
    size_t length = strlen(Path);
    memcpy(Name, Path, length);
    Name[length++] = '.';
    length += Decimal_Text(Name + length, Number);
    Name[length] = '\0';
}

bool Log_File_Open(const char *Full_Path, unsigned int Keep) {
    Log_File_Close();
    uint64_t size = 0;
    PLATFORM_WRITE_FILE file = Platform_Calls.Open_Append(Full_Path, &size);
    if (file == PLATFORM_WRITE_FILE::None)
        return false;
    // A line the last session took only in part is still unended when the
    // new session appends to the same path.
    size_t length = strlen(Full_Path);
    Log_File_State.Torn = Log_File_State.Torn && strcmp(Log_File_State.Path, Full_Path) == 0;
    memcpy(Log_File_State.Path, Full_Path, length + 1);
    Take_File(file, size);
    Log_File_State.Keep = Keep >= 1 && Keep <= Log_Keep_Most ? Keep : 1;
    Log_File_State.Rollover_Refused = false;
    Log_File_State.Lock_Left = Log_Lock_Budget_Microseconds;
    return true;
}

void Log_File_Close() {
    if (Log_File_State.Open)
        Platform_Calls.Close_Write(Log_File_State.File);
    Log_File_State.Open = false;
}

void Log_File_Call_Begins() {
    Log_File_State.Lock_Left = Log_Lock_Budget_Microseconds;
    Log_File_State.Rollover_Refused = false;
    Log_File_State.Size_Known = false; // other processes may have written since
    if (!Log_File_State.Open) {
        Begin_Again(PLATFORM_AT_PATH::Deleted);
        return;
    }
    PLATFORM_AT_PATH at_path = Platform_Calls.At_Path(Log_File_State.File, Log_File_State.Path);
    if (at_path != PLATFORM_AT_PATH::Same)
        Begin_Again(at_path);
}

void Log_File_Write_Line(const char *Text, size_t Length) {
    if (!Log_File_State.Open)
        return;
    if (!Log_File_State.Header_Under_Way && !Log_File_State.Rollover_Refused && Past_Size(Length))
        Roll_Over();

    // After a line taken in part, this one begins with the line end that
    // one lacks, in the same write.
    char joined[Longest_Write + 2];
    const char *bytes = Text;
    size_t count = Length;
    size_t end = strlen(Platform_Line_End);
    if (Log_File_State.Torn && end + Length <= sizeof joined) {
        memcpy(joined, Platform_Line_End, end);
        memcpy(joined + end, Text, Length);
        bytes = joined;
        count = end + Length;
    }
    size_t taken = Write_Once(bytes, count);
    if (taken == count) {
        Log_File_State.Torn = false;
        return;
    }
    // Nothing taken: the file still ends where it did. Taken in part: the
    // line is ended at once if the system now takes its end, else with the
    // next line.
    if (taken > 0)
        Log_File_State.Torn = Write_Once(Platform_Line_End, end) != end;
}

void Log_File_Set_Rollover_Size(uint64_t Bytes) {
    Log_File_State.Rollover_Size = Bytes;
}
