#include "fault_text.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

namespace wlm_sim {
namespace {

const char *const Device_Functions[] = {
#define WLM_FUNCTION(name) #name,
#include "wlm_functions.inc"
#undef WLM_FUNCTION
};

bool Status_Value(const std::string &text, int *status) {
    size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= sign || strspn(text.c_str() + sign, "0123456789") != text.size() - sign)
        return false;
    errno = 0;
    long long value = strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value < -2147483648LL || value > 2147483647LL)
        return false;
    *status = (int)value;
    return true;
}

} // namespace

Fault_Text_Error Parse_Fault_Item(const std::string &text, Fault_Item *item) {
    std::string name = text;
    const std::string once = ":once";
    item->once = name.size() > once.size() &&
                 name.compare(name.size() - once.size(), once.size(), once) == 0;
    if (item->once)
        name.resize(name.size() - once.size());
    item->status = 0;
    size_t equals = name.find('=');
    bool status_ok =
        equals == std::string::npos || Status_Value(name.substr(equals + 1), &item->status);
    if (equals != std::string::npos)
        name.resize(equals);
    item->function = name;
    if (!status_ok)
        return Fault_Text_Error::Status;
    for (const char *known : Device_Functions)
        if (name == known)
            return Fault_Text_Error::None;
    return Fault_Text_Error::Function;
}

} // namespace wlm_sim
