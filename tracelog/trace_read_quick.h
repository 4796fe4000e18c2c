// Quick looks at a call or device line for tools that count over many
// lines (dut-host report): what such a tool needs of most lines (a device
// call's status, an exported call's name and result) without reading the
// rest of the body. A line that matters (a failing device call, a call whose
// arguments are wanted) is then read whole by its body reader
// (trace_read.h), which checks every byte.
#ifndef TESSARON_TRACE_READ_QUICK_H
#define TESSARON_TRACE_READ_QUICK_H

#include <stddef.h>

namespace tracelog {

// A device line's body: `*status` the call's status (the number after its
// last " = ", before the duration). False when the body does not end so.
bool Peek_Device_Status(const char *body, size_t length, int *status);

// A call line's body: the exported function's name (`*name_length` bytes
// from the body's start) and its result. Quoted arguments are stepped over
// as texts. False when the body has no name, "(", arguments, ") -> " and a
// result in that order.
bool Peek_Call_Result(const char *body, size_t length, size_t *name_length, bool *result);

} // namespace tracelog

#endif
