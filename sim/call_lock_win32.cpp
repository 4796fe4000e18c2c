// The call lock on Windows: a slim reader/writer lock, initialised statically,
// so that it owns no handle and needs no clean-up when the DLL is unloaded.
#include "call_lock.h"

#include <windows.h>

namespace wlm_sim {
namespace {
SRWLOCK Call_Srw = SRWLOCK_INIT;
} // namespace

Call_Lock::Call_Lock() {
    AcquireSRWLockExclusive(&Call_Srw);
}
Call_Lock::~Call_Lock() {
    ReleaseSRWLockExclusive(&Call_Srw);
}

} // namespace wlm_sim
