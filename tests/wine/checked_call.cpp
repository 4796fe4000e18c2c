#include "checked_call.h"

#include <stdio.h>

#include "expect.h"

// Stack_Checked_Call(function, words, count, shift): pushes the words right
// to left, calls, and stores in *shift how far the stack pointer is from
// where it was before the pushes (0 for a __stdcall callee that popped its
// arguments, -4 * count for one that did not). Returns the whole of EAX as
// the callee left it; EAX holds a junk pattern when the callee is entered, so
// a callee that sets only AL leaves the junk in the upper bytes.
extern "C" uint32_t Stack_Checked_Call(void *function, const host::Word *words, int count,
                                       int *shift);

asm(R"(
    .text
    .globl _Stack_Checked_Call
_Stack_Checked_Call:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  movl 8(%ebp), %edx
    movl $0xA5A5A5A5, %eax
    call *%edx
    movl %esp, %ecx
    subl %edi, %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    movl %edi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace host {

Export Exports[] = {
#define DUT_EXPORT(name, bytes, params) {#name, bytes, params, nullptr},
#include "dut_exports.inc"
#undef DUT_EXPORT
};

const char *volatile Current_Call = nullptr;

bool Resolve_Exports(HMODULE plugin) {
    bool all = true;
    for (Export &e : Exports) {
        e.address = (void *)GetProcAddress(plugin, e.name);
        if (e.address == nullptr) {
            Fail("export %s not found", e.name);
            all = false;
        }
        char decorated[128];
        char underscored[130];
        snprintf(decorated, sizeof decorated, "%s@%d", e.name, e.bytes);
        snprintf(underscored, sizeof underscored, "_%s", decorated);
        const char *const forms[] = {decorated, underscored};
        for (const char *form : forms) {
            if (GetProcAddress(plugin, form) != nullptr) {
                Fail("export also found under the decorated name %s", form);
                all = false;
            }
        }
    }
    return all;
}

DUT_BOOL Call_Words(Id id, const Word *words, int count) {
    Export &e = Exports[(int)id];
    if (count * 4 != e.bytes) {
        Fail("%s called with %d argument bytes, its export takes %d", e.name, count * 4, e.bytes);
        return 0;
    }
    if (e.address == nullptr) {
        Fail("%s called but not resolved", e.name);
        return 0;
    }
    Current_Call = e.name;
    int shift = 0;
    uint32_t eax = Stack_Checked_Call(e.address, words, count, &shift);
    Current_Call = nullptr;
    if (shift != 0)
        Fail("%s moved the stack pointer by %d bytes across the call: not __stdcall (%d "
             "argument bytes)",
             e.name, shift, e.bytes);
    // 0 or 1 in the whole register: a host may read the result as one byte,
    // as a 32-bit BOOL or as an int.
    if (eax > 1)
        Fail("%s returned EAX 0x%08X, not 0 or 1 in the whole register", e.name, (unsigned)eax);
    return (DUT_BOOL)(eax & 0xFF);
}

} // namespace host
