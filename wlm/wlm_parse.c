#include "wlm_parse.h"

#include <string.h>

/* The bytes being read: `at` never passes `end`. On the first mismatch the
   reader stops and keeps where and what it expected. */
typedef struct SOURCE {
    const char *text;
    size_t at;
    size_t end;
    int failed;
    size_t error_at;
    const char *expected;
} SOURCE;

static int Fail(SOURCE *source, const char *expected) {
    if (!source->failed) {
        source->failed = 1;
        source->error_at = source->at;
        source->expected = expected;
    }
    return 0;
}

static int Peek(const SOURCE *source) {
    return source->at < source->end ? (unsigned char)source->text[source->at] : -1;
}

/* Takes `word` if the bytes go on with it. */
static int Take(SOURCE *source, const char *word) {
    size_t count = strlen(word);
    if (source->end - source->at < count || memcmp(source->text + source->at, word, count) != 0)
        return 0;
    source->at += count;
    return 1;
}

static int Take_Expected(SOURCE *source, const char *word, const char *expected) {
    return Take(source, word) ? 1 : Fail(source, expected);
}

static int Is_Digit(int c) {
    return c >= '0' && c <= '9';
}

/* Decimal digits with no leading zero, at most `limit`. */
static int Read_Unsigned(SOURCE *source, unsigned int limit, unsigned int *value) {
    size_t first = source->at;
    unsigned int number = 0;
    if (!Is_Digit(Peek(source)))
        return Fail(source, "a decimal number");
    while (Is_Digit(Peek(source))) {
        unsigned int digit = (unsigned int)(Peek(source) - '0');
        if (source->at > first && number == 0)
            return Fail(source, "no leading zero");
        if (number > (limit - digit) / 10u)
            return Fail(source, "a number in range");
        number = number * 10u + digit;
        ++source->at;
    }
    *value = number;
    return 1;
}

static int Read_Int(SOURCE *source, int *value) {
    unsigned int magnitude = 0;
    if (Take(source, "-")) {
        if (!Read_Unsigned(source, 2147483648u, &magnitude))
            return 0;
        if (magnitude == 0)
            return Fail(source, "no -0");
        *value = (int)(0u - magnitude);
        return 1;
    }
    if (!Read_Unsigned(source, 2147483647u, &magnitude))
        return 0;
    *value = (int)magnitude;
    return 1;
}

static int Hex_Value(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/* One byte of a quoted text, escapes decoded. */
static int Read_Text_Byte(SOURCE *source, char *byte) {
    int c = Peek(source);
    if (c < 0x20 || c >= 0x7F)
        return Fail(source, "a printable character or an escape");
    ++source->at;
    if (c != '\\') {
        *byte = (char)c;
        return 1;
    }
    c = Peek(source);
    if (c == '"' || c == '\\') {
        ++source->at;
        *byte = (char)c;
        return 1;
    }
    if (c == 'n') {
        ++source->at;
        *byte = '\n';
        return 1;
    }
    if (c == 'x' && source->end - source->at >= 3) {
        int high = Hex_Value((unsigned char)source->text[source->at + 1]);
        int low = Hex_Value((unsigned char)source->text[source->at + 2]);
        int value = high * 16 + low;
        /* Only bytes the renderer escapes this way. */
        if (high >= 0 && low >= 0 && value != 0 && value != '\n' &&
            (value < 0x20 || value >= 0x7F)) {
            source->at += 3;
            *byte = (char)value;
            return 1;
        }
    }
    --source->at; /* at the backslash */
    return Fail(source, "\\\", \\\\, \\n or \\xHH");
}

/* A quoted text, at most `room` bytes of it. */
static int Read_Quoted(SOURCE *source, char *bytes, size_t room, size_t *count) {
    *count = 0;
    if (!Take_Expected(source, "\"", "a quoted text"))
        return 0;
    while (Peek(source) != '"') {
        if (*count == room)
            return Fail(source, "the closing quote");
        if (!Read_Text_Byte(source, &bytes[*count]))
            return 0;
        ++*count;
    }
    ++source->at;
    return 1;
}

/* NULL, or a quoted text of at most `limit` bytes, cut when "..." follows
   it and `may_cut` says more bytes could have stood there. */
static int Read_Text_Value(SOURCE *source, WLM_PARSED_TEXT *text, size_t limit, int may_cut) {
    memset(text, 0, sizeof *text);
    if (Take(source, "NULL")) {
        text->is_null = 1;
        return 1;
    }
    if (Peek(source) != '"')
        return Fail(source, "a quoted text or NULL");
    if (!Read_Quoted(source, text->bytes, limit, &text->length))
        return 0;
    if (Take(source, "...")) {
        if (!may_cut || text->length != WLM_RENDER_TEXT_MAX) {
            source->at -= 3;
            return Fail(source, "a cut text of exactly the shown maximum");
        }
        text->cut = 1;
    }
    return 1;
}

static int Read_Arguments(SOURCE *source, WLM_PARSED_CALL *call) {
    const WLM_FUNCTION_INFO *function = call->function;
    int param;
    for (param = 0; param < function->param_count; ++param) {
        unsigned int value = 0;
        if (param > 0 && !Take_Expected(source, ", ", "\", \" and the next argument"))
            return 0;
        switch (function->kinds[param]) {
        case WLM_PARAM_INT:
            if (!Read_Int(source, &call->integers[param]))
                return 0;
            break;
        case WLM_PARAM_UINT:
            if (!Read_Unsigned(source, 0xFFFFFFFFu, &value))
                return 0;
            call->integers[param] = (int)value;
            break;
        case WLM_PARAM_TEXT:
            if (!Read_Text_Value(source, &call->texts[param], WLM_RENDER_TEXT_MAX, 1))
                return 0;
            call->cut |= call->texts[param].cut;
            break;
        case WLM_PARAM_TEXT_OUT:
        case WLM_PARAM_UINT_OUT:
            if (!Take_Expected(source, function->param_names[param], "the output parameter's name"))
                return 0;
            break;
        }
    }
    return 1;
}

static int Read_Outputs(SOURCE *source, WLM_PARSED_CALL *call) {
    const WLM_FUNCTION_INFO *function = call->function;
    int param;
    int shown = 0;
    /* The integer arguments read: the room each text output had. */
    WLM_CALL_RECORD arguments;
    memset(&arguments, 0, sizeof arguments);
    arguments.function = function;
    for (param = 0; param < function->param_count; ++param)
        arguments.args[param] = WLM_Int_Arg(call->integers[param]);
    for (param = 0; param < function->param_count; ++param) {
        if (!WLM_Is_Output(function->kinds[param]))
            continue;
        if (shown++ > 0 && !Take_Expected(source, ", ", "\", \" and the next output"))
            return 0;
        if (function->kinds[param] == WLM_PARAM_TEXT_OUT) {
            size_t limit = WLM_Output_Limit(&arguments, param);
            size_t room = limit < WLM_RENDER_TEXT_MAX ? limit : WLM_RENDER_TEXT_MAX;
            if (!Read_Text_Value(source, &call->texts[param], room, limit > WLM_RENDER_TEXT_MAX))
                return 0;
            call->cut |= call->texts[param].cut;
        } else if (Take(source, "NULL")) {
            call->count_is_null[param] = 1;
        } else if (!Read_Unsigned(source, 0xFFFFFFFFu, &call->counts[param])) {
            return 0;
        }
    }
    if (shown == 0)
        return Fail(source, "\" = \" and the status (the call has no outputs)");
    call->outputs_written = 1;
    return 1;
}

size_t WLM_Parse_Call(const char *text, size_t length, WLM_PARSED_CALL *call, size_t *error_at,
                      const char **expected) {
    SOURCE source = {text, 0, length, 0, 0, NULL};
    char name[32];
    size_t name_length = 0;
    memset(call, 0, sizeof *call);
    /* The functions' names are letters alone. */
    while (name_length + 1 < sizeof name && source.at < length &&
           ((text[source.at] >= 'a' && text[source.at] <= 'z') ||
            (text[source.at] >= 'A' && text[source.at] <= 'Z')))
        name[name_length++] = text[source.at++];
    name[name_length] = '\0';
    call->function = Peek(&source) == '(' ? WLM_Function_Info(name) : NULL;
    if (call->function == NULL) {
        source.at = 0;
        Fail(&source, "one of the device library's functions and \"(\"");
    } else if (Take_Expected(&source, "(", "(") && Read_Arguments(&source, call) &&
               Take_Expected(&source, ")", "\")\" after the last argument")) {
        if (Take(&source, " -> "))
            Read_Outputs(&source, call);
        if (Take_Expected(&source, " = ", "\" = \" and the status"))
            Read_Int(&source, &call->status);
    }
    if (source.failed) {
        if (error_at != NULL)
            *error_at = source.error_at;
        if (expected != NULL)
            *expected = source.expected;
        return 0;
    }
    return source.at;
}

size_t WLM_Parse_Quoted(const char *text, size_t length, char *bytes, size_t room, size_t *count,
                        size_t *error_at, const char **expected) {
    SOURCE source = {text, 0, length, 0, 0, NULL};
    if (Read_Quoted(&source, bytes, room, count))
        return source.at;
    if (error_at != NULL)
        *error_at = source.error_at;
    if (expected != NULL)
        *expected = source.expected;
    return 0;
}

void WLM_Parsed_Record(WLM_PARSED_CALL *call, WLM_CALL_RECORD *record) {
    const WLM_FUNCTION_INFO *function = call->function;
    int param;
    memset(record, 0, sizeof *record);
    record->function = function;
    record->status = call->status;
    record->outputs_written = call->outputs_written;
    for (param = 0; param < function->param_count; ++param) {
        WLM_PARSED_TEXT *text = &call->texts[param];
        switch (function->kinds[param]) {
        case WLM_PARAM_INT:
            record->args[param] = WLM_Int_Arg(call->integers[param]);
            break;
        case WLM_PARAM_UINT:
            record->args[param] = WLM_Uint_Arg((unsigned int)call->integers[param]);
            break;
        case WLM_PARAM_TEXT:
        case WLM_PARAM_TEXT_OUT:
            if (text->cut) {
                text->bytes[text->length] = '.';
                text->bytes[text->length + 1] = '\0';
            }
            record->args[param] = WLM_Text_Arg(text->is_null ? NULL : text->bytes);
            break;
        case WLM_PARAM_UINT_OUT:
            record->args[param] =
                WLM_Count_Arg(call->count_is_null[param] ? NULL : &call->counts[param]);
            break;
        }
    }
}

static int Same_Text(const WLM_PARSED_TEXT *one, const WLM_PARSED_TEXT *other) {
    return one->is_null == other->is_null && one->cut == other->cut &&
           one->length == other->length && memcmp(one->bytes, other->bytes, one->length) == 0;
}

int WLM_Same_Arguments(const WLM_PARSED_CALL *one, const WLM_PARSED_CALL *other) {
    int param;
    if (one->function != other->function)
        return 0;
    for (param = 0; param < one->function->param_count; ++param) {
        WLM_PARAM_KIND kind = one->function->kinds[param];
        if ((kind == WLM_PARAM_INT || kind == WLM_PARAM_UINT) &&
            one->integers[param] != other->integers[param])
            return 0;
        if (kind == WLM_PARAM_TEXT && !Same_Text(&one->texts[param], &other->texts[param]))
            return 0;
    }
    return 1;
}
