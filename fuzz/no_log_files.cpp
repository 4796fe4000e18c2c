// The settings fuzzer's trace log: every open of a log file is refused, so
// that a LOG_FILE line the fuzzer makes up never creates or writes a file
// anywhere (the log still takes the path and keeps its header's values).
// The settings file itself stays on the real file calls.
#include "platform.h"

namespace {

PLATFORM_WRITE_FILE Refuse_Open_Append(const char *, uint64_t *) {
    return PLATFORM_WRITE_FILE::None;
}

} // namespace

void Refuse_Log_Files() {
    Platform_Calls.Open_Append = Refuse_Open_Append;
}
