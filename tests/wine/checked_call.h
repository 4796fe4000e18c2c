// Calls into the loaded plug-in: every export resolved by name from the
// build's list, every call made through a thunk that checks the stack
// pointer, so a callee that does not pop its own arguments (not __stdcall)
// or pops the wrong count fails the test.
#ifndef TESSARON_WINE_CHECKED_CALL_H
#define TESSARON_WINE_CHECKED_CALL_H

#include <windows.h>

#include <stdint.h>
#include <string.h>

#include "Tessaron_DUT_Control.h"

namespace host {

enum class Id {
#define DUT_EXPORT(name, bytes, params) name,
#include "dut_exports.inc"
#undef DUT_EXPORT
    Count
};

struct Export {
    const char *name;
    int bytes; // argument bytes the callee pops
    const char *params;
    void *address;
};

extern Export Exports[];
const int Export_Count = (int)Id::Count;

// GetProcAddress for every name of the list; reports each one missing and
// each one that is also exported under a decorated name. True if all are
// found plain and undecorated.
bool Resolve_Exports(HMODULE plugin);

// One 32-bit argument slot exactly as the callee finds it on the stack.
struct Word {
    uint32_t bits;
};

// A one-byte boolean argument. Its stack slot carries junk in the three
// upper bytes, so a callee that reads the whole slot sees the wrong value.
struct Flag {
    DUT_BOOL value;
    operator DUT_BOOL() const { return value; }
};

inline Word To_Word(int value) {
    return Word{(uint32_t)value};
}
inline Word To_Word(unsigned value) {
    return Word{value};
}
inline Word To_Word(float value) {
    Word word;
    memcpy(&word.bits, &value, sizeof value);
    return word;
}
Word To_Word(double value) = delete; // the interface takes 32-bit floats only
inline Word To_Word(Flag flag) {
    return Word{0xA5A5A500u | flag.value};
}
template <typename T> Word To_Word(T *pointer) {
    return Word{(uint32_t)(uintptr_t)pointer};
}

// Calls the export with `count` argument words; checks the stack pointer
// and that the result is 0 or 1 in the whole of EAX.
DUT_BOOL Call_Words(Id id, const Word *words, int count);

template <typename... Args> DUT_BOOL Call(Id id, Args... args) {
    const Word words[] = {To_Word(args)..., Word{0}};
    return Call_Words(id, words, (int)sizeof...(Args));
}

// The export whose call is in progress (for the watchdog), or null.
extern const char *volatile Current_Call;

} // namespace host

// DUT(DUT_Set_Channel, 6): the unevaluated call against the public header
// checks the name and the argument types at compile time; the real call goes
// through the export resolved at run time.
#define DUT(name, ...)                                                                             \
    (static_cast<void>(sizeof(::name(__VA_ARGS__))),                                               \
     ::host::Call(::host::Id::name __VA_OPT__(, ) __VA_ARGS__))

#endif
