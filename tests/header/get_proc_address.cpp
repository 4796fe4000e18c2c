// The run-time loading idiom in C++: DUT_GET_PROC gives each export exactly
// its PFN_ type (checked at compile time) and finds it in the loaded DLL.
#include <windows.h>

#include <cstdio>
#include <type_traits>

#include "Tessaron_DUT_Control.h"

extern "C" int Cpp_Exports_Found(HMODULE module) {
    int found = 0;
#define DUT_EXPORT(name, bytes, params)                                                            \
    {                                                                                              \
        auto function = DUT_GET_PROC(module, name);                                                \
        static_assert(std::is_same<decltype(function), PFN_##name>::value, "PFN_" #name);          \
        if (function != nullptr)                                                                   \
            ++found;                                                                               \
        else                                                                                       \
            std::printf("not found by C++: %s\n", #name);                                          \
    }
#include "dut_exports.inc"
#undef DUT_EXPORT
    return found;
}
