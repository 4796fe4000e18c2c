// The settings file's reader (settings_read.cpp): reads an open settings
// file through the platform's read call and applies its lines.
#ifndef TESSARON_SETTINGS_READ_H
#define TESSARON_SETTINGS_READ_H

#include "../platform/platform.h"
#include "settings.h"

enum {
    Settings_Read_Block_Size = 512, // bytes read from the file at a time
    Settings_Read_Limit = 1048576,  // bytes read at most: the rest of a longer file is left
};

// Reads `File` to its end, a Ctrl-Z or its first Settings_Read_Limit bytes,
// and applies each line: the four keys of the record to Settings, the others
// to *Loaded. What no line changes keeps what it holds; Loaded->Read_Cut says
// whether the file went on past the bytes read. Leaves the file open.
void Read_Settings(PLATFORM_READ_FILE File, SETTINGS_LOADED_STRUCT *Loaded);

#endif
