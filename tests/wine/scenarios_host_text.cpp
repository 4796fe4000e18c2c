// The receive filter's host text is read no further than its terminator:
// each text ends right before a page the process may not touch, so a read
// of one byte more ends the process. Debug mode and the trace log are both
// on, so that the trace text and the log line read it too.
#include <windows.h>

#include <string.h>

#include "scenarios.h"

namespace host {

void Run_Filter_Guard_Page(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "guard_page"))
        return;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const DWORD page = system.dwPageSize;
    char *area = (char *)VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD previous = 0;
    if (area == nullptr || !VirtualProtect(area + page, page, PAGE_NOACCESS, &previous)) {
        Fail("no guard page");
        return;
    }
    std::string log = Run_Path("guard_page.log");
    Use_Settings("settings.txt", Settings_Text(true, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    Take_Boxes();
    Take_Calls();

    const char *const Texts[] = {"00904c1a2b3c", "00904c1a2b3c0123456"}; // 12 and 19 characters
    for (const char *text : Texts) {
        Step("a filter of %u characters and its terminator before the guard page",
             (unsigned)strlen(text));
        char *host_text = area + page - (strlen(text) + 1);
        memcpy(host_text, text, strlen(text) + 1);
        CHECK(DUT(DUT_Set_Rx_MAC_Filter, host_text) == 1);
        std::vector<Box> boxes = Take_Boxes();
        CHECK(!boxes.empty() && boxes[0].text == std::string("Rx Filter MAC Address: ") + text);
        EXPECT_CALLS({"wlmEnableAdapterUp(0) = 1", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\") = 1",
                      "wlmEnableAdapterUp(1) = 1"});
        CHECK(Read_File(log).find(std::string("DUT_Set_Rx_MAC_Filter(\"") + text + "\") -> true") !=
              std::string::npos);
    }

    // Debug off: only the plug-in's copy and the log read the text, each at
    // most its 19 bytes.
    Step("a filter of 19 characters without a terminator, its last byte before the guard page");
    Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    Take_Calls();
    const char unended[] = "00904c1a2b3c0123456";
    char *host_text = area + page - (sizeof unended - 1);
    memcpy(host_text, unended, sizeof unended - 1);
    CHECK(DUT(DUT_Set_Rx_MAC_Filter, host_text) == 1);
    EXPECT_CALLS({"wlmEnableAdapterUp(0) = 1", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\") = 1",
                  "wlmEnableAdapterUp(1) = 1"});
    CHECK(Read_File(log).find(std::string("DUT_Set_Rx_MAC_Filter(\"") + unended) !=
          std::string::npos);
    VirtualFree(area, 0, MEM_RELEASE);
}

} // namespace host
