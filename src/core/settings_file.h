// The settings file: key,value lines that set the debug switch and the three
// waits, read at every DUT_Open and created when it cannot be read and does
// not exist. The keys beyond those four are read for the parts that use
// them (settings.h lists them all).
#ifndef TESSARON_SETTINGS_FILE_H
#define TESSARON_SETTINGS_FILE_H

#include "settings.h"

enum { Default_Path_Size = 56 };

extern const char Default_Settings_FilePath[Default_Path_Size];
extern char Settings_FilePath[Settings_Path_Size];

// Fills Settings from the file named by Settings_FilePath, or creates the
// file when it cannot be opened for reading and does not exist; fills
// *Loaded. Starts nothing and reports nothing.
void Load_Settings(SETTINGS_LOADED_STRUCT *Loaded);

#endif
