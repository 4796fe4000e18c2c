// The simulator's text for an injected failure, NAME[=STATUS][:once], as
// WLM_SIM_FAIL, the control entry's "fail" and dut-host's --fail and
// `sim fail` take it. No simulator state: dut-host checks a user's text with
// the same rules before handing it on.
#ifndef WLM_SIM_FAULT_TEXT_H
#define WLM_SIM_FAULT_TEXT_H

#include <string>

namespace wlm_sim {

struct Fault_Item {
    std::string function; // one of the device library's functions
    int status = 0;       // what it returns instead of working (default 0)
    bool once = false;    // on its next call only
};

enum class Fault_Text_Error { None, Status, Function };

// One item. STATUS is a decimal integer of 32 bits, with an optional '-';
// FUNCTION one of the names of wlm.def. On a bad item, `item->function`
// holds the name as given.
Fault_Text_Error Parse_Fault_Item(const std::string &text, Fault_Item *item);

} // namespace wlm_sim

#endif
