// The box capture itself, on boxes the host shows: each is seen, read and
// closed, and a box of another form than the plug-in's (owner window, other
// buttons, an icon) shows up as different.
#include <windows.h>

#include "scenarios.h"

namespace host {

void Run_Box_Capture(const char *) {
    if (!Install_Box_Capture()) {
        Fail("the WH_CBT hook could not be installed");
        return;
    }
    HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    CHECK(MessageBoxA(nullptr, "line 1\nline 2\n", "plain", 0) == IDOK);
    CHECK(MessageBoxA(nullptr, "two buttons", "other buttons", MB_OKCANCEL) == IDOK);
    CHECK(MessageBoxA(nullptr, "with icon", "icon", MB_ICONERROR) == IDOK);
    CHECK(MessageBoxA(owner, "with owner", "owned", 0) == IDOK);
    EXPECT_BOXES({"plain|line 1\nline 2\n", "other buttons|two buttons [buttons OK,Cancel]",
                  "icon|with icon [icon]", "owned|with owner [owned]"});
    DestroyWindow(owner);
}

} // namespace host
