#include "wlm_render.h"

#include <string.h>

#define TEXT WLM_PARAM_TEXT
#define TEXT_OUT WLM_PARAM_TEXT_OUT
#define UINT_OUT WLM_PARAM_UINT_OUT
#define INT WLM_PARAM_INT
#define UINT WLM_PARAM_UINT

const WLM_FUNCTION_INFO WLM_Functions[WLM_FUNCTION_COUNT] = {
    {"wlmApiInit", 0, {INT}, {NULL}},
    {"wlmSelectInterface",
     4,
     {INT, TEXT, INT, INT},
     {"ifType", "ifName", "dutServerPort", "dutOs"}},
    {"wlmMinPowerConsumption", 1, {INT}, {"enable"}},
    {"wlmMacAddrGet", 2, {TEXT_OUT, INT}, {"macAddr", "length"}},
    {"wlmEnableAdapterUp", 1, {INT}, {"enable"}},
    {"wlmApiCleanup", 0, {INT}, {NULL}},
    {"wlmBandSet", 1, {INT}, {"band"}},
    {"wlmChannelSet", 1, {INT}, {"channel"}},
    {"wlmRateSet", 1, {INT}, {"rate"}},
    {"wlmPreambleSet", 1, {INT}, {"preamble"}},
    {"wlmTxPowerSet", 1, {INT}, {"powerValue"}},
    {"wlmTxPacketStart",
     6,
     {UINT, UINT, UINT, TEXT, INT, INT},
     {"interPacketDelay", "numPackets", "packetLength", "destMac", "withAck", "syncMode"}},
    {"wlmTxPacketStop", 0, {INT}, {NULL}},
    {"wlmRxPacketStart",
     5,
     {TEXT, INT, INT, UINT, UINT},
     {"srcMac", "withAck", "syncMode", "numPackets", "timeout"}},
    {"wlmRxPacketStop", 0, {INT}, {NULL}},
    {"wlmRxGetReceivedPackets", 1, {UINT_OUT}, {"count"}},
    {"wlmMacAddrSet", 1, {TEXT}, {"macAddr"}},
};

#undef TEXT
#undef TEXT_OUT
#undef UINT_OUT
#undef INT
#undef UINT

/* A bounded text being written: `length` never passes `size` - 1, and the
   text is terminated after every step. Once something did not fit, nothing
   more is written. */
typedef struct SINK {
    char *text;
    size_t size;
    size_t length;
    size_t needed; /* the whole text's length, also what did not fit */
    int full;
} SINK;

static void Sink_Begin(SINK *sink, char *text, size_t size) {
    sink->text = text;
    sink->size = size;
    sink->length = 0;
    sink->needed = 0;
    sink->full = size == 0;
    if (size > 0)
        text[0] = '\0';
}

/* Writes what fits of `bytes`; with `whole`, all of them or none. */
static void Put_Some(SINK *sink, const char *bytes, size_t count, int whole) {
    size_t room;
    sink->needed += count;
    if (sink->full)
        return;
    room = sink->size - 1 - sink->length;
    if (count > room) {
        sink->full = 1;
        if (whole)
            return;
        count = room;
    }
    memcpy(sink->text + sink->length, bytes, count);
    sink->length += count;
    sink->text[sink->length] = '\0';
}

static void Sink_Bytes(SINK *sink, const char *bytes, size_t count) {
    Put_Some(sink, bytes, count, 0);
}

static void Sink_Text(SINK *sink, const char *text) {
    Sink_Bytes(sink, text, strlen(text));
}

static void Put_Unsigned(SINK *sink, unsigned int value) {
    char digits[10];
    size_t first = sizeof digits;
    do {
        digits[--first] = (char)('0' + value % 10u);
        value /= 10u;
    } while (value != 0u);
    Put_Some(sink, digits + first, sizeof digits - first, 1);
}

static void Put_Int(SINK *sink, int value) {
    if (value < 0) {
        Sink_Bytes(sink, "-", 1);
        Put_Unsigned(sink, 0u - (unsigned int)value);
        return;
    }
    Put_Unsigned(sink, (unsigned int)value);
}

/* Length of `text` up to its terminator, looking at `limit` bytes at most. */
static size_t Bounded_Length(const char *text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    return length;
}

static void Put_Escaped(SINK *sink, const char *from, size_t length) {
    static const char Hex[] = "0123456789abcdef";
    size_t at;
    for (at = 0; at < length; ++at) {
        unsigned char c = (unsigned char)from[at];
        char escaped[4];
        if (c == '"' || c == '\\') {
            escaped[0] = '\\';
            escaped[1] = (char)c;
            Put_Some(sink, escaped, 2, 1);
        } else if (c == '\n') {
            Put_Some(sink, "\\n", 2, 1);
        } else if (c >= 0x20 && c < 0x7F) {
            escaped[0] = (char)c;
            Sink_Bytes(sink, escaped, 1);
        } else {
            escaped[0] = '\\';
            escaped[1] = 'x';
            escaped[2] = Hex[c >> 4];
            escaped[3] = Hex[c & 15];
            Put_Some(sink, escaped, 4, 1);
        }
    }
}

static void Put_Quoted(SINK *sink, const char *from, size_t length) {
    Sink_Bytes(sink, "\"", 1);
    Put_Escaped(sink, from, length);
    Sink_Bytes(sink, "\"", 1);
}

/* A text read at most `limit` bytes far, quoted and cut to the shown maximum. */
static void Sink_Text_Value(SINK *sink, const char *text, size_t limit) {
    size_t length;
    if (text == NULL) {
        Sink_Text(sink, "NULL");
        return;
    }
    if (limit > WLM_RENDER_TEXT_MAX + 1)
        limit = WLM_RENDER_TEXT_MAX + 1;
    length = Bounded_Length(text, limit);
    if (length > WLM_RENDER_TEXT_MAX) {
        Put_Quoted(sink, text, WLM_RENDER_TEXT_MAX);
        Sink_Text(sink, "...");
        return;
    }
    Put_Quoted(sink, text, length);
}

size_t WLM_Output_Limit(const WLM_CALL_RECORD *call, int param) {
    int limit;
    if (param + 1 >= call->function->param_count)
        return 0;
    limit = call->args[param + 1].integer;
    return limit > 0 ? (size_t)limit : 0;
}

static void Put_Arguments(SINK *sink, const WLM_CALL_RECORD *call) {
    const WLM_FUNCTION_INFO *function = call->function;
    int param;
    for (param = 0; param < function->param_count; ++param) {
        const WLM_ARG *arg = &call->args[param];
        if (param > 0)
            Sink_Text(sink, ", ");
        switch (function->kinds[param]) {
        case WLM_PARAM_INT:
            Put_Int(sink, arg->integer);
            break;
        case WLM_PARAM_UINT:
            Put_Unsigned(sink, arg->uinteger);
            break;
        case WLM_PARAM_TEXT:
            Sink_Text_Value(sink, arg->text, WLM_RENDER_TEXT_MAX + 1);
            break;
        case WLM_PARAM_TEXT_OUT:
        case WLM_PARAM_UINT_OUT:
            Sink_Text(sink, function->param_names[param]);
            break;
        }
    }
}

int WLM_Is_Output(WLM_PARAM_KIND kind) {
    return kind == WLM_PARAM_TEXT_OUT || kind == WLM_PARAM_UINT_OUT;
}

/* The call has outputs to show: it has output parameters and wrote them. */
static int Shows_Outputs(const WLM_CALL_RECORD *call) {
    int param;
    if (!call->outputs_written)
        return 0;
    for (param = 0; param < call->function->param_count; ++param)
        if (WLM_Is_Output(call->function->kinds[param]))
            return 1;
    return 0;
}

static void Put_Outputs(SINK *sink, const WLM_CALL_RECORD *call) {
    const WLM_FUNCTION_INFO *function = call->function;
    int param;
    int shown = 0;
    if (!Shows_Outputs(call))
        return;
    for (param = 0; param < function->param_count; ++param) {
        const WLM_ARG *arg = &call->args[param];
        if (!WLM_Is_Output(function->kinds[param]))
            continue;
        if (shown++ > 0)
            Sink_Text(sink, ", ");
        if (function->kinds[param] == WLM_PARAM_TEXT_OUT)
            Sink_Text_Value(sink, arg->text, WLM_Output_Limit(call, param));
        else if (arg->count == NULL)
            Sink_Text(sink, "NULL");
        else
            Put_Unsigned(sink, *arg->count);
    }
}

const WLM_FUNCTION_INFO *WLM_Function_Info(const char *name) {
    int index;
    for (index = 0; index < WLM_FUNCTION_COUNT; ++index)
        if (strcmp(WLM_Functions[index].name, name) == 0)
            return &WLM_Functions[index];
    return NULL;
}

size_t WLM_Render_Arguments(char *text, size_t size, const WLM_CALL_RECORD *call) {
    SINK sink;
    Sink_Begin(&sink, text, size);
    Put_Arguments(&sink, call);
    return sink.needed;
}

size_t WLM_Render_Outputs(char *text, size_t size, const WLM_CALL_RECORD *call) {
    SINK sink;
    Sink_Begin(&sink, text, size);
    Put_Outputs(&sink, call);
    return sink.needed;
}

size_t WLM_Render_Call(char *text, size_t size, const WLM_CALL_RECORD *call) {
    SINK sink;
    Sink_Begin(&sink, text, size);
    Sink_Text(&sink, call->function->name);
    Sink_Text(&sink, "(");
    Put_Arguments(&sink, call);
    Sink_Text(&sink, ")");
    if (Shows_Outputs(call)) {
        Sink_Text(&sink, " -> ");
        Put_Outputs(&sink, call);
    }
    Sink_Text(&sink, " = ");
    Put_Int(&sink, call->status);
    return sink.needed;
}

size_t WLM_Render_Quoted(char *text, size_t size, const char *from, size_t length) {
    SINK sink;
    Sink_Begin(&sink, text, size);
    Put_Quoted(&sink, from, length);
    return sink.needed;
}

size_t WLM_Render_Escaped(char *text, size_t size, const char *from, size_t length) {
    SINK sink;
    Sink_Begin(&sink, text, size);
    Put_Escaped(&sink, from, length);
    return sink.needed;
}
