// The call lock with the C++ library's mutex (native builds).
#include "call_lock.h"

#include <mutex>

namespace wlm_sim {
namespace {
std::mutex Call_Mutex;
} // namespace

Call_Lock::Call_Lock() {
    Call_Mutex.lock();
}
Call_Lock::~Call_Lock() {
    Call_Mutex.unlock();
}

} // namespace wlm_sim
