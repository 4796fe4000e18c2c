// The simulator's control entry for a host that has loaded it as the device
// library: one setting as text, from then on.
//   fail NAME[=STATUS][:once],...   as WLM_SIM_FAIL
//   clear                           no more injected failures
//   mac XX:XX:XX:XX:XX:XX           as WLM_SIM_MAC
//   strict | permissive             as WLM_SIM_STRICT
//   rx-counter N | rx-step N        as WLM_SIM_RX_COUNTER, WLM_SIM_RX_STEP
//   delay NAME=MS,...               as WLM_SIM_DELAY
//   answer LINE                     appends LINE, a device call as the
//                                   renderer writes it, to the cassette
//                                   (cassette.h) and turns it on
//   answers clear | answers off     no answers left (the cassette stays on);
//                                   the cassette off
// The real device library has no such export, which is how a host tells
// the two apart.
#include <stdlib.h>
#include <string.h>

#include <string>

#include "call_lock.h"
#include "wlm_sim.h"

#ifdef _WIN32
#define WLM_SIM_EXPORT __declspec(dllexport)
#else
#define WLM_SIM_EXPORT __attribute__((visibility("default")))
#endif

namespace wlm_sim {
namespace {

bool Number(const std::string &text, unsigned int *value) {
    if (text.empty() || text.size() > 10 || strspn(text.c_str(), "0123456789") != text.size())
        return false;
    unsigned long long number = strtoull(text.c_str(), nullptr, 10);
    if (number > 0xFFFFFFFFull)
        return false;
    *value = (unsigned int)number;
    return true;
}

bool Fail(const std::string &rest) {
    return !rest.empty() && Inject_Faults(rest);
}
bool Clear(const std::string &rest) {
    Clear_Faults();
    return rest.empty();
}
bool Mac(const std::string &rest) {
    if (rest.empty())
        return false;
    Set_Mac(rest);
    return true;
}
bool Strict(const std::string &rest) {
    Set_Strict(true);
    return rest.empty();
}
bool Permissive(const std::string &rest) {
    Set_Strict(false);
    return rest.empty();
}
bool Rx_Counter(const std::string &rest) {
    unsigned int value = 0;
    if (!Number(rest, &value))
        return false;
    Set_Rx_Counter(value);
    return true;
}
bool Rx_Step(const std::string &rest) {
    unsigned int value = 0;
    if (!Number(rest, &value))
        return false;
    Set_Rx_Step(value);
    return true;
}

bool Delay(const std::string &rest) {
    return !rest.empty() && Set_Delays(rest);
}

bool Answers(const std::string &rest) {
    if (rest == "clear")
        Clear_Answers();
    else if (rest == "off")
        Stop_Answers();
    else
        return false;
    return true;
}

const struct {
    const char *word;
    bool (*apply)(const std::string &rest);
} Settings[] = {
    {"fail", Fail},       {"clear", Clear},           {"mac", Mac},
    {"strict", Strict},   {"permissive", Permissive}, {"rx-counter", Rx_Counter},
    {"rx-step", Rx_Step}, {"delay", Delay},           {"answer", Append_Answer},
    {"answers", Answers},
};

} // namespace

int Control(const char *command) {
    if (command == nullptr)
        return 0;
    // Settings made before the first device call come on top of the
    // environment's, not before them.
    Ensure_Configured();
    std::string text = command;
    size_t blank = text.find(' ');
    std::string word = text.substr(0, blank);
    std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
    for (const auto &setting : Settings)
        if (word == setting.word)
            return setting.apply(rest) ? 1 : 0;
    return 0;
}

} // namespace wlm_sim

extern "C" WLM_SIM_EXPORT int wlmSimControl(const char *command) {
    wlm_sim::Call_Lock lock; // not while a device call of another thread runs
    return wlm_sim::Control(command);
}
