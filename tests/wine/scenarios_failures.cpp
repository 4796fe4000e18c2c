// One injected device failure per kind of call: the error box naming the
// function, a false result at once, no call after the failing one and no
// wait. Each row runs in a child process of its own, since the simulator
// takes its faults from the environment at its first call.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "scenarios.h"

namespace host {

namespace {

struct Failure_Row {
    bool radio;       // needs the radio functions, else open and close only
    const char *fail; // WLM_SIM_FAIL
    const char *wlm_function;
    bool open_first;
    DUT_BOOL (*act)();
    std::vector<std::string> calls; // of act, in order
    void (*after)();                // further checks, or null
};

// Written as all three waits: a failing call must return long before.
const unsigned Long_Delay_Ms = 3000;

const Failure_Row Rows[] = {
    {false,
     "wlmApiInit=0:once",
     "wlmApiInit",
     false,
     [] { return DUT(DUT_Open); },
     {"wlmApiInit() = 0"},
     [] {
         CHECK(DUT(DUT_Close) == 1); // never opened: no device call
         EXPECT_CALLS({});
         EXPECT_BOXES({});
     }},
    {false,
     "wlmSelectInterface=2:once",
     "wlmSelectInterface",
     false,
     [] { return DUT(DUT_Open); },
     {"wlmApiInit() = 1", "wlmSelectInterface(0, NULL, 0, 2) = 2"},
     [] {
         CHECK(DUT(DUT_Close) == 1);
         EXPECT_CALLS({});
         CHECK(DUT(DUT_Open) == 1); // the next open starts again at wlmApiInit
         EXPECT_CALLS(Open_Calls());
     }},
    {false,
     "wlmMinPowerConsumption=-1:once",
     "wlmMinPowerConsumption",
     false,
     [] { return DUT(DUT_Open); },
     {"wlmApiInit() = 1", "wlmSelectInterface(0, NULL, 0, 2) = 1",
      "wlmMinPowerConsumption(0) = -1"},
     [] {
         CHECK(DUT(DUT_Close) == 1);
         EXPECT_CALLS({});
     }},
    {false,
     "wlmMacAddrGet=0:once",
     "wlmMacAddrGet",
     false,
     [] { return DUT(DUT_Open); },
     {"wlmApiInit() = 1", "wlmSelectInterface(0, NULL, 0, 2) = 1", "wlmMinPowerConsumption(0) = 1",
      "wlmMacAddrGet(macAddr, 20) = 0"},
     [] {
         CHECK(DUT(DUT_Close) == 1);
         EXPECT_CALLS({});
     }},
    {false,
     "wlmEnableAdapterUp=0:once",
     "wlmEnableAdapterUp",
     true,
     [] { return DUT(DUT_Close); },
     {"wlmEnableAdapterUp(0) = 0"},
     [] {
         CHECK(DUT(DUT_Close) == 1); // marked closed before the failing call
         EXPECT_CALLS({});
     }},
    {false,
     "wlmApiCleanup=2:once",
     "wlmApiCleanup",
     true,
     [] { return DUT(DUT_Close); },
     {"wlmEnableAdapterUp(0) = 1", "wlmApiCleanup() = 2"},
     nullptr},

    {true,
     "wlmBandSet=0:once",
     "wlmBandSet",
     true,
     [] { return DUT(DUT_Set_WLAN_Std, 3); },
     {"wlmBandSet(1) = 0"},
     nullptr},
    {true,
     "wlmChannelSet=0:once",
     "wlmChannelSet",
     true,
     [] { return DUT(DUT_Set_Channel, 6); },
     {"wlmChannelSet(6) = 0"},
     nullptr},
    {true,
     "wlmRateSet=2:once",
     "wlmRateSet",
     true,
     [] { return DUT(DUT_Set_Data_Rate, 54.0f); },
     {"wlmRateSet(108) = 2"},
     nullptr},
    {true,
     "wlmPreambleSet=-1:once",
     "wlmPreambleSet",
     true,
     [] { return DUT(DUT_Set_DSSS_Preamble, 2); },
     {"wlmPreambleSet(0) = -1"},
     nullptr},
    {true,
     "wlmTxPowerSet=0:once",
     "wlmTxPowerSet",
     true,
     [] { return DUT(DUT_Set_Power_Level, 0.5f); },
     {"wlmTxPowerSet(500) = 0"},
     nullptr},
    {true,
     "wlmTxPacketStart=0:once",
     "wlmTxPacketStart",
     true,
     [] { return DUT(DUT_Start_Tx); },
     {"wlmTxPacketStart(100, 0, 0, \"20:22:22:22:22:02\", 0, 0) = 0"},
     nullptr},
    {true,
     "wlmTxPacketStop=0:once",
     "wlmTxPacketStop",
     true,
     [] { return DUT(DUT_Stop_Tx); },
     {"wlmTxPacketStop() = 0"},
     nullptr},
    {true,
     "wlmEnableAdapterUp=0:once",
     "wlmEnableAdapterUp",
     true,
     [] { return DUT(DUT_Set_Rx_MAC_Filter, "00904c1a2b3c"); },
     {"wlmEnableAdapterUp(0) = 0"},
     nullptr},
    {true,
     "wlmMacAddrSet=0:once",
     "wlmMacAddrSet",
     true,
     [] { return DUT(DUT_Set_Rx_MAC_Filter, "00904c1a2b3c"); },
     {"wlmEnableAdapterUp(0) = 1", "wlmMacAddrSet(\"00:90:4C:1A:2B:3C\") = 0"},
     [] {
         // The adapter stays down and the filter is not kept.
         CHECK(DUT(DUT_Start_Rx) == 1);
         EXPECT_CALLS(
             {"wlmRxGetReceivedPackets(count) -> 0 = 1", "wlmRxPacketStart(\"\", 1, 0, 0, 0) = 1"});
     }},
    {true,
     "wlmRxGetReceivedPackets=0:once",
     "wlmRxGetReceivedPackets",
     true,
     [] { return DUT(DUT_Start_Rx); },
     {"wlmRxGetReceivedPackets(count) = 0"},
     nullptr},
    {true,
     "wlmRxPacketStart=0:once",
     "wlmRxPacketStart",
     true,
     [] { return DUT(DUT_Start_Rx); },
     {"wlmRxGetReceivedPackets(count) -> 0 = 1", "wlmRxPacketStart(\"\", 1, 0, 0, 0) = 0"},
     nullptr},
    {true,
     "wlmRxPacketStop=0:once",
     "wlmRxPacketStop",
     true,
     [] { return DUT(DUT_Stop_Rx); },
     {"wlmRxPacketStop() = 0"},
     nullptr},
    {true,
     "wlmRxGetReceivedPackets=-1:once",
     "wlmRxGetReceivedPackets",
     true,
     [] {
         int packets = 77;
         DUT_BOOL result = DUT(DUT_Get_Packet_Count, &packets);
         CHECK_EQ(packets, 0); // stored before the error box
         return result;
     },
     {"wlmRxGetReceivedPackets(count) = -1"},
     nullptr},
};

const int Row_Count = (int)(sizeof Rows / sizeof Rows[0]);

void Run_Group(bool radio) {
    for (int i = 0; i < Row_Count; ++i) {
        if (Rows[i].radio != radio)
            continue;
        Step("row %d: %s", i, Rows[i].fail);
        std::string command = "failure_row "; // not literal + temporary: GCC 12 -Wrestrict
        command += std::to_string(i);
        int code = Run_Child(command, 30000);
        if (code != 0)
            Fail("row %d (%s) failed with exit code %d", i, Rows[i].fail, code);
    }
}

} // namespace

void Run_Failures_Open_Close(const char *) {
    Run_Group(false);
}
void Run_Failures_Radio(const char *) {
    Run_Group(true);
}

void Run_Failure_Row(const char *index) {
    int i = index != nullptr ? atoi(index) : -1;
    if (i < 0 || i >= Row_Count) {
        Fail("no failure row %s", index != nullptr ? index : "(none)");
        return;
    }
    const Failure_Row &row = Rows[i];
    Sim_Setup sim;
    sim.strict = false;
    sim.fail = row.fail;
    if (!Load_Plugin(sim, "failure_" + std::to_string(i)))
        return;
    Step("%s", row.fail);
    Use_Settings("settings.txt", Settings_Text(false, Long_Delay_Ms, Long_Delay_Ms, Long_Delay_Ms));
    if (row.open_first) {
        CHECK(DUT(DUT_Open) == 1);
        EXPECT_CALLS(Open_Calls());
        EXPECT_BOXES({});
    }
    double start = Now_Ms();
    CHECK(row.act() == 0);
    double elapsed = Now_Ms() - start;
    CHECK(elapsed < Long_Delay_Ms / 2); // no wait after a failure
    EXPECT_CALLS(row.calls);
    EXPECT_BOXES({Error_Box(row.wlm_function)});
    if (row.after != nullptr) {
        Step("%s: afterwards", row.fail);
        row.after();
    }
}

// The guard itself: a child whose box nobody closes must be ended by its
// watchdog, with the watchdog's exit code, well within the time limit.
void Run_Watchdog(const char *) {
    double elapsed = 0;
    int code = Run_Child("hang --watchdog-ms=1500", 20000, &elapsed);
    CHECK_EQ(code, Watchdog_Exit_Code);
    CHECK(elapsed < 10000);
}

void Run_Hang(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "hang"))
        return;
    printf("  (this child must hang until its watchdog ends it)\n");
    Remove_Box_Capture();
    DUT(DLL_Test_Mode, Flag{1}); // its box stays open: only the watchdog ends this
    Fail("DLL_Test_Mode returned although its box was never closed");
}

} // namespace host
