// What the settings file holds, as the plug-in's parts that load it and log
// it see it: the keys (setting_keys.h, shared with the log's reader), the
// sizes of a path and of a value, where DUT_Open's settings came from, and
// what Load_Settings hands back beside the Settings record.
#ifndef TESSARON_SETTINGS_H
#define TESSARON_SETTINGS_H

#include <stddef.h>

#include "setting_keys.h"

enum {
    Settings_Path_Size = 200,  // Settings_FilePath, terminator included
    Settings_Piece_Size = 200, // a line of the settings file is read in pieces of at most 199
                               // characters; a value read from one fits this size
};

// Where DUT_Open's settings came from.
enum SETTINGS_SOURCE {
    Settings_Read,     // the file was read
    Settings_Created,  // it could not be read and was created with the values in force
    Settings_Defaults, // neither: the defaults stand
};

// What Load_Settings found beside the Settings record.
struct SETTINGS_LOADED_STRUCT {
    SETTINGS_SOURCE Source;
    const char *Settings_Path;          // the path in force, read or created
    char Log_File[Settings_Piece_Size]; // LOG_FILE's value, empty when none
    bool Unattended;                    // UNATTENDED,TRUE (read exactly as DEBUG is)
    bool Log_Serial;                    // LOG_SERIAL,TRUE (read exactly as DEBUG is)
    unsigned int Log_Keep;              // LOG_KEEP,N: numbered log files kept, 1 to 99 (1 when
                                        // absent or outside)
    bool Read_Cut;                      // the file went on past the bytes read
};

#endif
