// The call's pause on Windows.
#include "call_pause.h"

#include <windows.h>

namespace wlm_sim {

void Pause_Call(unsigned int milliseconds) {
    Sleep(milliseconds);
}

} // namespace wlm_sim
