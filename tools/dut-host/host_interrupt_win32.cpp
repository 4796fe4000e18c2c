#include <windows.h>

#include <atomic>

#include "host_interrupt.h"

namespace dut_host {
namespace {

std::atomic<bool> Interrupt_Seen{false};

// Called on a thread of its own by the console.
BOOL WINAPI On_Console_Event(DWORD event) {
    if (event != CTRL_C_EVENT)
        return FALSE; // Ctrl-Break, closing the console: as usual
    Interrupt_Seen = true;
    return TRUE;
}

} // namespace

void Catch_Interrupts() {
    SetConsoleCtrlHandler(On_Console_Event, TRUE);
}

bool Interrupted() {
    return Interrupt_Seen;
}

} // namespace dut_host
