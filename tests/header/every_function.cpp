// The same header compiled as C++: declarations inside extern "C", the
// one-byte boolean, and every function's address taken through its type.
#include "Tessaron_DUT_Control.h"

static_assert(sizeof(DUT_BOOL) == 1, "the host's booleans are one byte");

namespace {

template <typename Function> const void *Address_Of(Function *function) {
    return reinterpret_cast<const void *>(function);
}

#define DUT_EXPORT(name, bytes, params) Address_Of(&name),
const void *const functions[] = {
#include "dut_exports.inc"
};
#undef DUT_EXPORT

} // namespace

extern "C" int Cpp_Function_Count(void) {
    int count = 0;
    for (const void *function : functions)
        count += function != nullptr;
    return count;
}
