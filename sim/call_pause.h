// A device call made to take longer: the simulator waits this long inside
// the call, as a slow adapter would, before it answers.
#ifndef TESSARON_WLM_SIM_CALL_PAUSE_H
#define TESSARON_WLM_SIM_CALL_PAUSE_H

namespace wlm_sim {

// Returns after at least `milliseconds`.
void Pause_Call(unsigned int milliseconds);

} // namespace wlm_sim

#endif
