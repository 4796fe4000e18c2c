// The call's pause with the C++ library's sleep (native builds).
#include "call_pause.h"

#include <chrono>
#include <thread>

namespace wlm_sim {

void Pause_Call(unsigned int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace wlm_sim
