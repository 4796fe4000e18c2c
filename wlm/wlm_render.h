/*
 * One line of text for a call into the Tessaron WLM API:
 *
 *     name(arguments)[ -> outputs] = status
 *
 * for example  wlmTxPacketStart(100, 0, 1024, "20:22:22:22:22:02", 0, 0) = 0
 * or           wlmMacAddrGet(macAddr, 20) -> "02:54:45:53:53:01" = 1
 *
 * Integers are written in decimal, texts in double quotes (a null pointer as
 * NULL), and a parameter the call writes through by its name. The values the
 * call wrote follow the arrow. Both the plug-in's trace log and the device
 * simulator's call log are written by these functions, so the two read
 * alike. C and C++; no heap; every text is bounded by the size given.
 */
#ifndef TESSARON_WLM_RENDER_H
#define TESSARON_WLM_RENDER_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum WLM_PARAM_KIND {
    WLM_PARAM_INT,      /* int */
    WLM_PARAM_UINT,     /* unsigned int */
    WLM_PARAM_TEXT,     /* const char *, read up to its terminator */
    WLM_PARAM_TEXT_OUT, /* char * the call writes: at most as many bytes as the
                           int parameter right after it says */
    WLM_PARAM_UINT_OUT  /* unsigned int * the call writes */
} WLM_PARAM_KIND;

enum {
    WLM_MAX_PARAMS = 6,
    WLM_FUNCTION_COUNT = 17,
    /* Characters of a text shown at most; a longer text is cut and marked. */
    WLM_RENDER_TEXT_MAX = 64
};

typedef struct WLM_FUNCTION_INFO {
    const char *name;
    int param_count;
    WLM_PARAM_KIND kinds[WLM_MAX_PARAMS];
    const char *param_names[WLM_MAX_PARAMS];
} WLM_FUNCTION_INFO;

/* One argument, in the member its parameter's kind names. */
typedef union WLM_ARG {
    int integer;               /* WLM_PARAM_INT */
    unsigned int uinteger;     /* WLM_PARAM_UINT */
    const char *text;          /* WLM_PARAM_TEXT, WLM_PARAM_TEXT_OUT */
    const unsigned int *count; /* WLM_PARAM_UINT_OUT */
} WLM_ARG;

/* An argument from its value, one for each member. */
static inline WLM_ARG WLM_Int_Arg(int value) {
    WLM_ARG arg;
    arg.integer = value;
    return arg;
}
static inline WLM_ARG WLM_Uint_Arg(unsigned int value) {
    WLM_ARG arg;
    arg.uinteger = value;
    return arg;
}
static inline WLM_ARG WLM_Text_Arg(const char *text) {
    WLM_ARG arg;
    arg.text = text;
    return arg;
}
static inline WLM_ARG WLM_Count_Arg(const unsigned int *count) {
    WLM_ARG arg;
    arg.count = count;
    return arg;
}

typedef struct WLM_CALL_RECORD {
    const WLM_FUNCTION_INFO *function;
    WLM_ARG args[WLM_MAX_PARAMS];
    int status;
    /* The call wrote its outputs (read only when set). */
    int outputs_written;
} WLM_CALL_RECORD;

/* The 17 functions of wlm.h, in its order. */
extern const WLM_FUNCTION_INFO WLM_Functions[WLM_FUNCTION_COUNT];

/* The entry named `name`, or NULL. */
const WLM_FUNCTION_INFO *WLM_Function_Info(const char *name);

/* 1 when a parameter of this kind is one the call writes (a text or a
   count out), else 0. */
int WLM_Is_Output(WLM_PARAM_KIND kind);

/* The bytes the text output `param` of `call` may hold: the int parameter
   after it, 0 when that is not positive or there is none. */
size_t WLM_Output_Limit(const WLM_CALL_RECORD *call, int param);

/*
 * Each writes into `text` (`size` bytes), cuts what does not fit (never
 * within an escape or a number), always terminates when `size` is at least 1,
 * and returns the length of the whole text, as snprintf does: a result of
 * `size` or more means the text was cut.
 */
/* "100, 0, 1024, \"20:22:22:22:22:02\", 0, 0" */
size_t WLM_Render_Arguments(char *text, size_t size, const WLM_CALL_RECORD *call);
/* "\"02:54:45:53:53:01\"", or empty when the call has no outputs or did not
   write them. */
size_t WLM_Render_Outputs(char *text, size_t size, const WLM_CALL_RECORD *call);
/* The whole line, without a line end. */
size_t WLM_Render_Call(char *text, size_t size, const WLM_CALL_RECORD *call);

/* `length` bytes of `from` as one line: \" \\ \n for quote, backslash and
   line feed, printable ASCII as it is, every other byte as \xHH. */
size_t WLM_Render_Escaped(char *text, size_t size, const char *from, size_t length);
/* The same in double quotes. */
size_t WLM_Render_Quoted(char *text, size_t size, const char *from, size_t length);

#ifdef __cplusplus
}
#endif

#endif /* TESSARON_WLM_RENDER_H */
