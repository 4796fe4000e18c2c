// Sizes of the plug-in's texts that more than one part reads: kept apart so
// that the settings file, the trace log and the exports' log lines may each
// include them without including one another.
#ifndef TESSARON_SIZES_H
#define TESSARON_SIZES_H

enum {
    Settings_Path_Size = 200,  // Settings_FilePath, terminator included
    Settings_Piece_Size = 200, // a line of the settings file is read in pieces of at most 199
                               // characters; a value read from one fits this size
};

#endif
