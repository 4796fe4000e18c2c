// The settings fuzzer's trace log: every open of a log file is refused, so
// that a LOG_FILE line the fuzzer makes up never creates or writes a file
// anywhere. The settings file itself stays on the real file calls.
#include "platform.h"

namespace {

PLATFORM_WRITE_FILE Refuse_Open_Append(const char *, uint64_t *) {
    return PLATFORM_WRITE_FILE::None;
}

bool Refuse_Full_Path(const char *, char *, size_t) {
    return false;
}

} // namespace

void Refuse_Log_Files() {
    Platform_Calls.Open_Append = Refuse_Open_Append;
    Platform_Calls.Full_Path = Refuse_Full_Path;
}
