// The trace log's session header: the lines that begin every file of a
// session, saying what wrote it (docs/trace-log.md, "session" lines).
#ifndef TESSARON_LOG_HEADER_H
#define TESSARON_LOG_HEADER_H

#include "trace_log.h"

// Keeps what the session's DUT_Open found: the LOG_FILE value as written,
// where the settings came from, the unattended mode; the other values are
// taken from Settings as they stand now, at that DUT_Open.
void Log_Header_Keep(const char *Log_File_Value, SETTINGS_SOURCE Source, bool Unattended);

// Writes the header: `First` at the session's DUT_Open, else the top of a
// file the session goes on in.
void Log_Write_Header(bool First);

#endif
