// Where DUT_Open's settings came from: the settings file and the trace log's
// header both name it, and neither includes the other for it.
#ifndef TESSARON_SETTINGS_SOURCE_H
#define TESSARON_SETTINGS_SOURCE_H

enum SETTINGS_SOURCE {
    Settings_Read,     // the file was read
    Settings_Created,  // it could not be read and was created with the values in force
    Settings_Defaults, // neither: the defaults stand
};

#endif
