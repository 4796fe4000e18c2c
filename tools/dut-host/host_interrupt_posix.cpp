#include <signal.h>

#include "host_interrupt.h"

namespace dut_host {
namespace {

volatile sig_atomic_t Interrupt_Seen = 0;

void On_Interrupt(int) {
    Interrupt_Seen = 1;
}

} // namespace

void Catch_Interrupts() {
    struct sigaction action = {};
    action.sa_handler = On_Interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() {
    return Interrupt_Seen != 0;
}

} // namespace dut_host
