// The settings file: key,value lines that set the debug switch and the three
// waits, read at every DUT_Open and created when it cannot be read and does
// not exist. Two keys beyond those four are read for the parts that use
// them: LOG_FILE for the trace log and UNATTENDED for the boxes.
#ifndef TESSARON_SETTINGS_FILE_H
#define TESSARON_SETTINGS_FILE_H

#include "settings_source.h"
#include "sizes.h"

enum {
    Default_Path_Size = 56,
    Settings_Read_Block_Size = 512, // bytes read from the file at a time
};

extern const char Default_Settings_FilePath[Default_Path_Size];
extern char Settings_FilePath[Settings_Path_Size];

inline constexpr char Debug_Tag[] = "DEBUG";
inline constexpr char Tx_Delay_Tag[] = "TX_DELAY";
inline constexpr char Rx_Delay_Tag[] = "RX_DELAY";
inline constexpr char Channel_Settling_Delay_Tag[] = "CHANNEL_SETTLING_DELAY";
// Read, never written into a new settings file.
inline constexpr char Log_File_Tag[] = "LOG_FILE";
inline constexpr char Unattended_Tag[] = "UNATTENDED";

// What Load_Settings found beside the Settings record.
struct SETTINGS_LOADED_STRUCT {
    SETTINGS_SOURCE Source;
    char Log_File[Settings_Piece_Size]; // LOG_FILE's value, empty when none
    bool Unattended;                    // UNATTENDED,TRUE (read exactly as DEBUG is)
    bool Log_Serial;                    // LOG_SERIAL,TRUE (read exactly as DEBUG is)
    unsigned int Log_Keep;              // LOG_KEEP,N: numbered log files kept, 1 to 99 (1 when
                                        // absent or outside)
    bool Read_Cut;                      // the file went on past the bytes read
};

// Fills Settings from the file named by Settings_FilePath, or creates the
// file when it cannot be opened for reading and does not exist; fills
// *Loaded. Starts nothing and reports nothing.
void Load_Settings(SETTINGS_LOADED_STRUCT *Loaded);

#endif
