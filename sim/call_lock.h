// One simulator call at a time: every WLM function holds this lock from its
// first step to the end of its logging, so calls from two host threads at
// once are served one after the other.
#ifndef TESSARON_WLM_SIM_CALL_LOCK_H
#define TESSARON_WLM_SIM_CALL_LOCK_H

namespace wlm_sim {

struct Call_Lock {
    Call_Lock();
    ~Call_Lock();
    Call_Lock(const Call_Lock &) = delete;
    Call_Lock &operator=(const Call_Lock &) = delete;
};

} // namespace wlm_sim

#endif
