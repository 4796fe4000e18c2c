// The reader of rendered device calls (wlm_parse.h) on arbitrary bytes, in
// an allocation of exactly their number so that ASan reports any read past
// them. What it accepts must be what the renderer writes: the call it reads
// renders back to the very bytes it took. A quoted text it accepts renders
// back the same way.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "wlm_parse.h"
#include "wlm_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<char> bytes(data, data + size);
    const char *text = size > 0 ? bytes.data() : nullptr;

    WLM_PARSED_CALL call;
    size_t error_at = 0;
    const char *expected = nullptr;
    size_t used = WLM_Parse_Call(text, size, &call, &error_at, &expected);
    if (used == 0) {
        FUZZ_CHECK(error_at <= size, "error at %zu of %zu", error_at, size);
        FUZZ_CHECK(expected != nullptr, "no expectation named");
    } else {
        FUZZ_CHECK(used <= size, "took %zu of %zu", used, size);
        WLM_CALL_RECORD record;
        WLM_Parsed_Record(&call, &record);
        char rendered[1024];
        size_t length = WLM_Render_Call(rendered, sizeof rendered, &record);
        FUZZ_CHECK(length == used && memcmp(rendered, text, used) == 0, "read %.*s, renders as %s",
                   (int)used, text, rendered);
    }

    char decoded[256];
    size_t count = 0;
    used = WLM_Parse_Quoted(text, size, decoded, sizeof decoded, &count, nullptr, nullptr);
    if (used != 0) {
        char quoted[1200];
        size_t length = WLM_Render_Quoted(quoted, sizeof quoted, decoded, count);
        FUZZ_CHECK(length == used && memcmp(quoted, text, used) == 0, "quoted %.*s renders as %s",
                   (int)used, text, quoted);
    }
    return 0;
}
