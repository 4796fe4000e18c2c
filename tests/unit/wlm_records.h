// Device-call records for the renderer's and the reader's tests: a call of
// the named function with its arguments, and its rendered line.
#ifndef TESSARON_TESTS_WLM_RECORDS_H
#define TESSARON_TESTS_WLM_RECORDS_H

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "wlm_render.h"

inline WLM_CALL_RECORD Record(const char *name, std::vector<WLM_ARG> args, int status,
                              int written) {
    WLM_CALL_RECORD call = {};
    call.function = WLM_Function_Info(name);
    for (size_t at = 0; at < args.size(); ++at)
        call.args[at] = args[at];
    call.status = status;
    call.outputs_written = written;
    return call;
}

// The whole line; the renderer's answer is its length.
inline std::string Rendered(const WLM_CALL_RECORD &call) {
    char text[512];
    size_t length = WLM_Render_Call(text, sizeof text, &call);
    EXPECT_EQ(length, strlen(text));
    return text;
}

#endif
