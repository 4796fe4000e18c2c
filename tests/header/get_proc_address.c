/* The run-time loading idiom as a host developer writes it in C: every
 * export taken from the loaded DLL with DUT_GET_PROC, compiled with -Wall
 * -Wextra -Werror (so a cast the compiler calls incompatible fails the
 * build), then run under Wine: each name must be found, and the two
 * identification calls through their pointers must answer as the DLL does. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "Tessaron_DUT_Control.h"

int Cpp_Exports_Found(HMODULE module);

/* The number of exports in the build's list. */
static const int Export_Count = 0
#define DUT_EXPORT(name, bytes, params) +1
#include "dut_exports.inc"
#undef DUT_EXPORT
    ;

static int Exports_Found(HMODULE module) {
    int found = 0;
#define DUT_EXPORT(name, bytes, params)                                                            \
    if (DUT_GET_PROC(module, name) != NULL)                                                        \
        ++found;                                                                                   \
    else                                                                                           \
        printf("not found: %s\n", #name);
#include "dut_exports.inc"
#undef DUT_EXPORT
    return found;
}

int main(void) {
    HMODULE module = LoadLibraryA("Tessaron_DUT_Control.dll");
    PFN_DLL_Info info;
    PFN_DUT_Support_Info support;
    char desc[16] = "", pnum[16] = "", vnum[16] = "";
    int flags[DUT_SUPPORT_FLAG_COUNT] = {0};
    int c_found, cpp_found;
    if (module == NULL) {
        printf("Tessaron_DUT_Control.dll not loaded\n");
        return 1;
    }
    c_found = Exports_Found(module);
    cpp_found = Cpp_Exports_Found(module);
    printf("found by C: %d, by C++: %d, of %d exports\n", c_found, cpp_found, Export_Count);
    if (c_found != Export_Count || cpp_found != Export_Count)
        return 1;

    info = DUT_GET_PROC(module, DLL_Info);
    support = DUT_GET_PROC(module, DUT_Support_Info);
    if (info == NULL || support == NULL || !info(desc, pnum, vnum) || !support(flags))
        return 1;
    printf("DLL_Info: %s %s %s, SupportFlags[6] %d, [8] %d\n", desc, pnum, vnum, flags[6],
           flags[8]);
    if (strcmp(desc, "Tessaron") != 0 || strcmp(pnum, "40731") != 0 || strcmp(vnum, "0.02") != 0 ||
        flags[6] != 1 || flags[8] != 1)
        return 1;
    return 0;
}
