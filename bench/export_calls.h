// Every exported function, called with plausible arguments, and beside it
// the device calls it makes, called directly: the floor it cannot go below.
#ifndef TESSARON_BENCH_EXPORT_CALLS_H
#define TESSARON_BENCH_EXPORT_CALLS_H

#include <stddef.h>

// What a function's instruction budget depends on.
enum Cost_Class {
    Cost_Open,         // DUT_Open: settings file and four device calls
    Cost_One_Device,   // one device call, no MAC text converted
    Cost_Converts_MAC, // converts one MAC text
    Cost_Unbudgeted,   // none of the above: measured and shown only
};

struct Export_Call {
    const char *name;
    Cost_Class cost_class;
    int device_calls;
    void (*prepare)();       // state the call needs, set outside the measurement
    unsigned char (*call)(); // the exported function
    void (*floor)();         // its device calls made directly, or null
};

extern const Export_Call Export_Calls[];
extern const size_t Export_Call_Count;

// Points the plug-in at `path` for the next DUT_Open.
void Use_Settings_File(const char *path);

// Writes a settings file of `lines` lines (the four keys in turn, debug off
// unless `debug`, every wait 0) with CR LF line ends, and with `log` a
// LOG_FILE line after them naming `path` with ".log" appended; false on
// failure.
bool Write_Settings_File(const char *path, int lines, bool debug, bool log = false);

#endif
