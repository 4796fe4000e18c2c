// Identification queries: answered from constants, no state, no device, no box.
#include <string.h>

#include "Tessaron_DUT_Control.h"
#include "dll_info_texts.h"
#include "export_log.h"

namespace {

enum { Support_Flag_Count = 9 };
const int Support_Flags[Support_Flag_Count] = {0, 0, 0, 0, 0, 0, 1, 0, 1};

DUT_BOOL Info(const char *, char *Desc, char *PNum, char *VNum) {
    // The bound is the constant's own size: the text and its NUL, no byte more.
    memcpy(Desc, DLL_DESC, sizeof DLL_DESC);
    memcpy(PNum, DLL_PNUM, sizeof DLL_PNUM);
    memcpy(VNum, DLL_VNUM, sizeof DLL_VNUM);
    return 1;
}

DUT_BOOL Support_Info(const char *, int *SupportFlags) {
    for (int index = 0; index < Support_Flag_Count; ++index)
        SupportFlags[index] = Support_Flags[index];
    return 1;
}

} // namespace

DUT_RESULT DUT_CALL DLL_Info(char *Desc, char *PNum, char *VNum) {
    return Export_Call<Info>(Export_DLL_Info, Desc, PNum, VNum);
}

DUT_RESULT DUT_CALL DUT_Support_Info(int *SupportFlags) {
    // Nine integers are written through the one pointer.
    return Export_Call<Support_Info>(Export_DUT_Support_Info,
                                     Ints_Out(SupportFlags, Support_Flag_Count));
}
