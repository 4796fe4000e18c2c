// Ctrl-C during a run: noted, so that the run ends its plan with the finally
// block instead of leaving the unit as the interrupted call left it.
#ifndef DUT_HOST_HOST_INTERRUPT_H
#define DUT_HOST_HOST_INTERRUPT_H

namespace dut_host {

// From now on Ctrl-C (SIGINT; on Windows the console's Ctrl-C event) no
// longer ends dut-host but is noted for Interrupted. Ctrl-\ and Ctrl-Break
// still end it at once.
void Catch_Interrupts();
// True once Ctrl-C was pressed after Catch_Interrupts.
bool Interrupted();

} // namespace dut_host

#endif
