/* Compiled as C99 against the public header and linked against the plug-in's
 * import library: every exported function is named here through the list of
 * exports, so a function the header lacks fails to compile and a name or
 * __stdcall byte count that differs between header and exports fails to link.
 * Each address is taken into a variable of the function's PFN_ type, which
 * fails to compile (incompatible pointer types are errors here) when the type
 * and the declaration disagree. */
#include <stdio.h>

#include "Tessaron_DUT_Control.h"

typedef void (*Any_Function)(void);

struct Exported_Function {
    const char *name;
    int stdcall_bytes;
    Any_Function address;
};

#define DUT_EXPORT(name, bytes, params) static const PFN_##name pointer_##name = &name;
#include "dut_exports.inc"
#undef DUT_EXPORT

#define DUT_EXPORT(name, bytes, params) {#name, bytes, (Any_Function)pointer_##name},
static const struct Exported_Function functions[] = {
#include "dut_exports.inc"
};
#undef DUT_EXPORT

int Cpp_Function_Count(void);

int main(void) {
    size_t index;
    int found = 0;
    for (index = 0; index < sizeof functions / sizeof functions[0]; ++index) {
        printf("%s@%d\n", functions[index].name, functions[index].stdcall_bytes);
        found += functions[index].address != NULL;
    }
    return found == Cpp_Function_Count() ? 0 : 1;
}
