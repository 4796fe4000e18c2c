// The name of the shared memory whose first word is the trace log's lock on
// Windows: every process logging into one file (its full path, without
// regard to case) finds the same. Kept apart so that the Wine scenarios can
// take the lock as another process would.
#ifndef TESSARON_LOG_LOCK_NAME_H
#define TESSARON_LOG_LOCK_NAME_H

#include <stddef.h>
#include <stdint.h>

enum { Log_Lock_Name_Size = 48 };

// FNV-1a over the path's bytes, ASCII letters taken as upper case.
inline uint32_t Log_Lock_Key(const char *Full_Path) {
    uint32_t key = 2166136261u;
    for (const char *at = Full_Path; *at != '\0'; ++at) {
        unsigned char letter = (unsigned char)*at;
        if (letter >= 'a' && letter <= 'z')
            letter = (unsigned char)(letter - 'a' + 'A');
        key = (key ^ letter) * 16777619u;
    }
    return key;
}

// "Local\Tessaron_DUT_Control.log.KKKKKKKK" into Name (Log_Lock_Name_Size bytes).
inline void Log_Lock_Name(char *Name, uint32_t Key) {
    static const char Prefix[] = "Local\\Tessaron_DUT_Control.log.";
    static const char Hex[] = "0123456789abcdef";
    size_t length = sizeof Prefix - 1;
    for (size_t at = 0; at < length; ++at)
        Name[at] = Prefix[at];
    for (int digit = 7; digit >= 0; --digit)
        Name[length++] = Hex[(Key >> (digit * 4)) & 0xFu];
    Name[length] = '\0';
}

#endif
