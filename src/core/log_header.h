// The trace log's session header: the lines that begin every file of a
// session, saying what wrote it (docs/trace-log.md, "session" lines). Their
// bodies only; the log writes each one as a line of its own.
#ifndef TESSARON_LOG_HEADER_H
#define TESSARON_LOG_HEADER_H

#include <stddef.h>

#include "settings.h"
#include "trace_write.h"

// Keeps what the session's DUT_Open found: the LOG_FILE value as written,
// where the settings came from, the keys only the log and the boxes read,
// the station's name; the other values are taken from Settings as they
// stand now, at that DUT_Open.
void Log_Header_Keep(const SETTINGS_LOADED_STRUCT &Loaded);

// The header's lines, in their order: format, file, plugin, host, station,
// device, settings and one line for each setting.
enum { Log_Header_Line_Count = 15 };

// Puts the body of the header's line `Index` into a line begun as a
// session line: `First` at the session's DUT_Open, else the top of a file
// the session goes on in.
void Log_Header_Line(size_t Index, bool First, LOG_LINE &Line);

#endif
