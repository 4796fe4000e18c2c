// The same header compiled as C++: declarations inside extern "C", the
// one-byte boolean, and every function's address taken through its type,
// which is exactly its PFN_ type.
#include "Tessaron_DUT_Control.h"

#include <type_traits>

static_assert(sizeof(DUT_BOOL) == 1, "the host's booleans are one byte");

namespace {

template <typename Pointer> const void *Address_Of(Pointer function) {
    return reinterpret_cast<const void *>(function);
}

#define DUT_EXPORT(name, bytes, params)                                                            \
    static_assert(std::is_same<PFN_##name, decltype(&name)>::value, "PFN_" #name);
#include "dut_exports.inc"
#undef DUT_EXPORT

#define DUT_EXPORT(name, bytes, params) Address_Of<PFN_##name>(&name),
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
