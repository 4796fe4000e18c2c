// The receive filter's host text is read no further than its terminator, and
// no further than its 19 characters when it has none: each text ends right
// before a page the process may not touch, so a read of one byte more ends
// the process. Debug mode and the trace log are both
// on, so that the trace text and the log line read it too.
#include <windows.h>

#include <string.h>

#include "scenarios.h"

namespace host {

void Run_Filter_Guard_Page(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "guard_page"))
        return;
    unsigned long page = 0;
    char *area = Guarded_Pages(&page, "no guard page");
    if (area == nullptr)
        return;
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

    // Without a terminator, its 19th character the last byte before the guard
    // page: the plug-in's copy, the log and, in debug mode, the trace read at
    // most those 19 bytes.
    const char unended[] = "00904c1a2b3c0123456";
    char *host_text = area + page - (sizeof unended - 1);
    memcpy(host_text, unended, sizeof unended - 1);
    for (bool debug : {false, true}) {
        Step("a filter of 19 characters without a terminator, debug %s", debug ? "on" : "off");
        Use_Settings("settings.txt", Settings_Text(debug, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
        CHECK(DUT(DUT_Open) == 1);
        Take_Boxes();
        Take_Calls();
        CHECK(DUT(DUT_Set_Rx_MAC_Filter, host_text) == 1);
        std::vector<Box> boxes = Take_Boxes();
        CHECK(debug ? !boxes.empty() &&
                          boxes[0].text == std::string("Rx Filter MAC Address: ") + unended
                    : boxes.empty());
        EXPECT_CALLS({"wlmEnableAdapterUp(0) = 1", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\") = 1",
                      "wlmEnableAdapterUp(1) = 1"});
        CHECK(Read_File(log).find(std::string("DUT_Set_Rx_MAC_Filter(\"") + unended) !=
              std::string::npos);
    }
    VirtualFree(area, 0, MEM_RELEASE);
}

} // namespace host
