// DLL_Test_Mode: debug mode switched by the host until the next DUT_Open.
#include "Tessaron_DUT_Control.h"
#include "diagnostics.h"
#include "export_log.h"
#include "state.h"

namespace {

DUT_BOOL Test_Mode(const char *, DUT_BOOL Mode) {
    Settings.Debug_Mode = Mode != 0;
    Show_Box("DUT Control DLL Test Message",
             Settings.Debug_Mode ? "Test Mode Enabled" : "Test Mode Disabled");
    return Settings.Debug_Mode ? 1 : 0;
}

} // namespace

DUT_RESULT DUT_CALL DLL_Test_Mode(DUT_BOOL Mode) {
    return Export_Call<Test_Mode>(Export_DLL_Test_Mode, Mode);
}
