#include "device_call_line.h"

#include "wlm_parse.h"

namespace dut_host {
namespace {

Device_Value Text_Value(const char *name, const WLM_PARSED_TEXT &text) {
    Device_Value value{name, !text.is_null, text.is_null != 0, 0, ""};
    if (!text.is_null)
        value.text.assign(text.bytes, text.length);
    return value;
}

} // namespace

bool Parse_Device_Call(const std::string &line, Device_Call *call) {
    WLM_PARSED_CALL parsed;
    // The whole line is the call: nothing may follow its status.
    if (WLM_Parse_Call(line.data(), line.size(), &parsed, nullptr, nullptr) != line.size())
        return false;
    const WLM_FUNCTION_INFO &function = *parsed.function;
    call->name = function.name;
    call->status = parsed.status;
    for (int p = 0; p < function.param_count; ++p) {
        const char *name = function.param_names[p];
        switch (function.kinds[p]) {
        case WLM_PARAM_INT:
            call->arguments.push_back(Device_Value{name, false, false, parsed.integers[p], ""});
            break;
        case WLM_PARAM_UINT:
            call->arguments.push_back(
                Device_Value{name, false, false, (unsigned int)parsed.integers[p], ""});
            break;
        case WLM_PARAM_TEXT:
            call->arguments.push_back(Text_Value(name, parsed.texts[p]));
            break;
        case WLM_PARAM_TEXT_OUT:
        case WLM_PARAM_UINT_OUT:
            break;
        }
    }
    if (parsed.outputs_written)
        for (int p = 0; p < function.param_count; ++p) {
            const char *name = function.param_names[p];
            if (!WLM_Is_Output(function.kinds[p]))
                continue;
            if (function.kinds[p] == WLM_PARAM_TEXT_OUT)
                call->outputs.push_back(Text_Value(name, parsed.texts[p]));
            else
                call->outputs.push_back(
                    Device_Value{name, false, parsed.count_is_null[p] != 0, parsed.counts[p], ""});
        }
    return true;
}

} // namespace dut_host
