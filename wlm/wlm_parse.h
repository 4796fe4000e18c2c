/*
 * The reader of the device-call line that wlm_render.h writes:
 *
 *     name(arguments)[ -> outputs] = status
 *
 * It takes back exactly what the renderer writes (texts quoted with \" \\ \n
 * and \xHH, NULL, a parameter the call writes through by its name, a text
 * cut at the shown maximum and marked "...") and refuses everything else.
 * The simulator's cassette and dut-host's replay read device calls with it;
 * nothing else parses these lines. C and C++; no heap.
 */
#ifndef TESSARON_WLM_PARSE_H
#define TESSARON_WLM_PARSE_H

#include <stddef.h>

#include "wlm_render.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A text as the line shows it. A cut text holds the bytes shown. */
typedef struct WLM_PARSED_TEXT {
    char bytes[WLM_RENDER_TEXT_MAX + 2]; /* terminated; see WLM_Parsed_Record */
    size_t length;
    int is_null; /* NULL */
    int cut;     /* more bytes stood there than the line shows */
} WLM_PARSED_TEXT;

typedef struct WLM_PARSED_CALL {
    const WLM_FUNCTION_INFO *function;
    int integers[WLM_MAX_PARAMS];          /* WLM_PARAM_INT, WLM_PARAM_UINT (as bits) */
    WLM_PARSED_TEXT texts[WLM_MAX_PARAMS]; /* WLM_PARAM_TEXT; WLM_PARAM_TEXT_OUT's output */
    unsigned int counts[WLM_MAX_PARAMS];   /* WLM_PARAM_UINT_OUT's output */
    int count_is_null[WLM_MAX_PARAMS];     /* WLM_PARAM_UINT_OUT shown as NULL */
    int status;
    int outputs_written; /* the line shows outputs */
    int cut;             /* some text of the line is cut */
} WLM_PARSED_CALL;

/*
 * Reads one rendered call from the `length` bytes of `text`, which may go on
 * after it (a log line's duration, say). Returns the number of bytes the call
 * takes, up to the last digit of its status; or 0 when the bytes are not a
 * rendered call, with `*error_at` (when not NULL) the offset of the first
 * byte that does not fit and `*expected` (when not NULL) what was expected
 * there. Never reads outside the given bytes.
 */
size_t WLM_Parse_Call(const char *text, size_t length, WLM_PARSED_CALL *call, size_t *error_at,
                      const char **expected);

/*
 * Reads one quoted text as the renderer quotes it (WLM_Render_Quoted) from
 * the `length` bytes of `text`: its bytes, escapes decoded, into `bytes`
 * (`room` bytes at most, not terminated), their number in `*count`. Returns
 * the bytes the quoted text takes, or 0 as WLM_Parse_Call does (a text of
 * more than `room` bytes included).
 */
size_t WLM_Parse_Quoted(const char *text, size_t length, char *bytes, size_t room, size_t *count,
                        size_t *error_at, const char **expected);

/*
 * The record of a parsed call, for the renderer or for comparing: its texts
 * and counts point into `call`, which must outlive it. A cut text carries one
 * byte more than shown, so that it renders cut again.
 */
void WLM_Parsed_Record(WLM_PARSED_CALL *call, WLM_CALL_RECORD *record);

/* The two calls have the same function and the same arguments (outputs and
   status aside). */
int WLM_Same_Arguments(const WLM_PARSED_CALL *one, const WLM_PARSED_CALL *other);

#ifdef __cplusplus
}
#endif

#endif /* TESSARON_WLM_PARSE_H */
