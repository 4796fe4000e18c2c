// Every export's result in the whole of EAX: each export on its true path
// and on each of its false paths (every device failure, injected through the
// simulator's control entry, and the falses that make no device call), with
// debug mode off, with it on, and with the trace log on. Every call goes
// through the thunk of checked_call.cpp, which enters the export with junk
// in EAX and fails the call unless EAX comes back 0 or 1; the rows check
// which of the two.
#include <windows.h>

#include <string>

#include "scenarios.h"

namespace host {

namespace {

using Sim_Control = int (*)(const char *command);
Sim_Control sim_control = nullptr;

// Outputs the calls write into.
char text_a[256], text_b[256], text_c[256];
int ints[16];
float reals[4];

// The settings file in force, for the set of DUT_Settings_File_Path.
std::string settings_path;

struct Result_Row {
    const char *what;
    const char *fail;      // the simulator's fault for the call, or null
    DUT_BOOL (*prepare)(); // run before the fault is set, or null
    DUT_BOOL (*act)();
    DUT_BOOL expected;
};

DUT_BOOL Open() {
    return DUT(DUT_Open);
}

const Result_Row Rows[] = {
    {"DUT_Open", nullptr, nullptr, Open, 1},
    {"DUT_Open, wlmApiInit fails", "wlmApiInit=0:once", nullptr, Open, 0},
    {"DUT_Open, wlmSelectInterface fails", "wlmSelectInterface=2:once", nullptr, Open, 0},
    {"DUT_Open, wlmMinPowerConsumption fails", "wlmMinPowerConsumption=-1:once", nullptr, Open, 0},
    {"DUT_Open, wlmMacAddrGet fails", "wlmMacAddrGet=0:once", nullptr, Open, 0},
    {"DUT_Close", nullptr, Open, [] { return DUT(DUT_Close); }, 1},
    {"DUT_Close, closed already", nullptr, nullptr, [] { return DUT(DUT_Close); }, 1},
    {"DUT_Close, wlmEnableAdapterUp fails", "wlmEnableAdapterUp=0:once", Open,
     [] { return DUT(DUT_Close); }, 0},
    {"DUT_Close, wlmApiCleanup fails", "wlmApiCleanup=0:once", Open, [] { return DUT(DUT_Close); },
     0},

    {"DUT_Settings_File_Path get", nullptr, nullptr,
     [] { return DUT(DUT_Settings_File_Path, text_a, Flag{0}); }, 1},
    {"DUT_Settings_File_Path set", nullptr, nullptr,
     [] { return DUT(DUT_Settings_File_Path, &settings_path[0], Flag{1}); }, 1},
    {"DUT_Settings_File_Path set, a path that does not fit", nullptr, nullptr,
     [] {
         static std::string too_long(200, 'p');
         return DUT(DUT_Settings_File_Path, &too_long[0], Flag{1});
     },
     0},
    {"DLL_Info", nullptr, nullptr, [] { return DUT(DLL_Info, text_a, text_b, text_c); }, 1},
    {"DUT_Support_Info", nullptr, nullptr, [] { return DUT(DUT_Support_Info, ints); }, 1},

    {"DUT_Set_WLAN_Std", nullptr, nullptr, [] { return DUT(DUT_Set_WLAN_Std, 2); }, 1},
    {"DUT_Set_WLAN_Std, wlmBandSet fails", "wlmBandSet=0:once", nullptr,
     [] { return DUT(DUT_Set_WLAN_Std, 2); }, 0},
    {"DUT_Set_Channel", nullptr, nullptr, [] { return DUT(DUT_Set_Channel, 6); }, 1},
    {"DUT_Set_Channel, wlmChannelSet fails", "wlmChannelSet=0:once", nullptr,
     [] { return DUT(DUT_Set_Channel, 6); }, 0},
    {"DUT_Set_Data_Rate", nullptr, nullptr, [] { return DUT(DUT_Set_Data_Rate, 54.0f); }, 1},
    {"DUT_Set_Data_Rate, wlmRateSet fails", "wlmRateSet=2:once", nullptr,
     [] { return DUT(DUT_Set_Data_Rate, 54.0f); }, 0},
    {"DUT_Set_DSSS_Preamble", nullptr, nullptr, [] { return DUT(DUT_Set_DSSS_Preamble, 1); }, 1},
    {"DUT_Set_DSSS_Preamble, wlmPreambleSet fails", "wlmPreambleSet=-1:once", nullptr,
     [] { return DUT(DUT_Set_DSSS_Preamble, 1); }, 0},
    {"DUT_Set_Power_Level", nullptr, nullptr, [] { return DUT(DUT_Set_Power_Level, 5.5f); }, 1},
    {"DUT_Set_Power_Level, wlmTxPowerSet fails", "wlmTxPowerSet=0:once", nullptr,
     [] { return DUT(DUT_Set_Power_Level, 5.5f); }, 0},
    {"DUT_Set_Packet_Length", nullptr, nullptr, [] { return DUT(DUT_Set_Packet_Length, 1024); }, 1},
    {"DUT_Set_Payload", nullptr, nullptr, [] { return DUT(DUT_Set_Payload, 3); }, 1},
    {"DUT_Set_Encryption_Mode", nullptr, nullptr, [] { return DUT(DUT_Set_Encryption_Mode, 2); },
     1},
    {"DUT_Set_Tx_Mode", nullptr, nullptr, [] { return DUT(DUT_Set_Tx_Mode, 1); }, 1},

    {"DUT_Get_MAC_Address", nullptr, nullptr, [] { return DUT(DUT_Get_MAC_Address, text_a); }, 1},
    {"DUT_Set_MAC_Address", nullptr, nullptr,
     [] { return DUT(DUT_Set_MAC_Address, "00904c1a2b3c"); }, 1},

    {"DUT_Start_Tx", nullptr, nullptr, [] { return DUT(DUT_Start_Tx); }, 1},
    {"DUT_Start_Tx, wlmTxPacketStart fails", "wlmTxPacketStart=0:once", nullptr,
     [] { return DUT(DUT_Start_Tx); }, 0},
    {"DUT_Stop_Tx", nullptr, nullptr, [] { return DUT(DUT_Stop_Tx); }, 1},
    {"DUT_Stop_Tx, wlmTxPacketStop fails", "wlmTxPacketStop=0:once", nullptr,
     [] { return DUT(DUT_Stop_Tx); }, 0},

    {"DUT_Set_Rx_MAC_Filter", nullptr, nullptr,
     [] { return DUT(DUT_Set_Rx_MAC_Filter, "00904c1a2b3c"); }, 1},
    {"DUT_Set_Rx_MAC_Filter, wlmEnableAdapterUp fails", "wlmEnableAdapterUp=0:once", nullptr,
     [] { return DUT(DUT_Set_Rx_MAC_Filter, "00904c1a2b3c"); }, 0},
    {"DUT_Set_Rx_MAC_Filter, wlmMacAddrSet fails", "wlmMacAddrSet=0:once", nullptr,
     [] { return DUT(DUT_Set_Rx_MAC_Filter, "00904c1a2b3c"); }, 0},
    {"DUT_Start_Rx", nullptr, nullptr, [] { return DUT(DUT_Start_Rx); }, 1},
    {"DUT_Start_Rx, wlmRxGetReceivedPackets fails", "wlmRxGetReceivedPackets=0:once", nullptr,
     [] { return DUT(DUT_Start_Rx); }, 0},
    {"DUT_Start_Rx, wlmRxPacketStart fails", "wlmRxPacketStart=0:once", nullptr,
     [] { return DUT(DUT_Start_Rx); }, 0},
    {"DUT_Get_Packet_Count", nullptr, nullptr, [] { return DUT(DUT_Get_Packet_Count, ints); }, 1},
    {"DUT_Get_Packet_Count, wlmRxGetReceivedPackets fails", "wlmRxGetReceivedPackets=-1:once",
     nullptr, [] { return DUT(DUT_Get_Packet_Count, ints); }, 0},
    {"DUT_Stop_Rx", nullptr, nullptr, [] { return DUT(DUT_Stop_Rx); }, 1},
    {"DUT_Stop_Rx, wlmRxPacketStop fails", "wlmRxPacketStop=0:once", nullptr,
     [] { return DUT(DUT_Stop_Rx); }, 0},

    {"DUT_Cal_Start", nullptr, nullptr, [] { return DUT(DUT_Cal_Start, reals); }, 0},
    {"DUT_Cal_Stop", nullptr, nullptr, [] { return DUT(DUT_Cal_Stop); }, 0},
    {"DUT_Get_Pwr_Cal_Sig_Type", nullptr, nullptr,
     [] { return DUT(DUT_Get_Pwr_Cal_Sig_Type, reals, ints, ints + 1); }, 0},
    {"DUT_Pwr_Cal_Start", nullptr, nullptr, [] { return DUT(DUT_Pwr_Cal_Start, 1, 15.5f, 0.5f); },
     0},
    {"DUT_Pwr_Cal_Search", nullptr, nullptr, [] { return DUT(DUT_Pwr_Cal_Search, -0.25f); }, 0},
    {"DUT_Pwr_Cal_Stop", nullptr, nullptr, [] { return DUT(DUT_Pwr_Cal_Stop); }, 0},
    {"DUT_Get_Freq_Cal_Sig_Type", nullptr, nullptr,
     [] { return DUT(DUT_Get_Freq_Cal_Sig_Type, reals, ints, ints + 1); }, 0},
    {"DUT_Freq_Cal_Start", nullptr, nullptr, [] { return DUT(DUT_Freq_Cal_Start, 2, 6, 0.5f); }, 0},
    {"DUT_Freq_Cal_Search", nullptr, nullptr, [] { return DUT(DUT_Freq_Cal_Search, 1.5f); }, 0},
    {"DUT_Freq_Cal_Stop", nullptr, nullptr, [] { return DUT(DUT_Freq_Cal_Stop); }, 0},
    {"DUT_Get_TxIQ_Cal_Sig_Type", nullptr, nullptr,
     [] { return DUT(DUT_Get_TxIQ_Cal_Sig_Type, reals, ints, ints + 1, reals + 1); }, 0},
    {"DUT_TxIQ_Cal_Start", nullptr, nullptr, [] { return DUT(DUT_TxIQ_Cal_Start, 3, 10.0f); }, 0},
    {"DUT_TxIQ_Cal_Search", nullptr, nullptr, [] { return DUT(DUT_TxIQ_Cal_Search, 0.75f); }, 0},
    {"DUT_TxIQ_Cal_Stop", nullptr, nullptr, [] { return DUT(DUT_TxIQ_Cal_Stop); }, 0},
    {"DUT_Get_RSSI_Cal_Sig_Type", nullptr, nullptr,
     [] { return DUT(DUT_Get_RSSI_Cal_Sig_Type, ints, ints + 1, ints + 2, ints + 3, ints + 4); },
     1},
    {"DUT_RSSI_Cal_Start", nullptr, nullptr, [] { return DUT(DUT_RSSI_Cal_Start, 1, -40.0f); }, 1},
    {"DUT_RSSI_Cal_Search", nullptr, nullptr, [] { return DUT(DUT_RSSI_Cal_Search, reals); }, 1},
    {"DUT_RSSI_Cal_Stop", nullptr, nullptr, [] { return DUT(DUT_RSSI_Cal_Stop); }, 1},
    {"DUT_Set_Serial_Number", nullptr, nullptr, [] { return DUT(DUT_Set_Serial_Number, "SN0001"); },
     0},
    {"DUT_Update_NonVol_Store", nullptr, nullptr, [] { return DUT(DUT_Update_NonVol_Store, 1); },
     0},

    // Last: each leaves debug mode as its argument says until the next open.
    {"DLL_Test_Mode(false)", nullptr, nullptr, [] { return DUT(DLL_Test_Mode, Flag{0}); }, 0},
    {"DLL_Test_Mode(true)", nullptr, nullptr, [] { return DUT(DLL_Test_Mode, Flag{1}); }, 1},
};

struct Mode {
    const char *name;
    bool debug;
    bool log;
};
const Mode Modes[] = {
    {"debug off", false, false},
    {"debug on", true, false},
    {"trace log on", false, true},
};

} // namespace

void Run_Results(const char *) {
    Sim_Setup sim;
    sim.strict = false; // each row's call is served in any adapter state
    if (!Load_Plugin(sim, "results"))
        return;
    sim_control = (Sim_Control)(void *)GetProcAddress(GetModuleHandleA("wlm.dll"), "wlmSimControl");
    if (sim_control == nullptr) {
        Fail("wlm.dll exports no wlmSimControl");
        return;
    }
    for (const Mode &mode : Modes) {
        std::string text = Settings_Text(mode.debug, 0, 0, 0);
        if (mode.log)
            text += "LOG_FILE," + Run_Path("results.log") + "\r\n";
        settings_path = Use_Settings("settings.txt", text);
        for (const Result_Row &row : Rows) {
            Step("%s: %s", mode.name, row.what);
            CHECK(row.prepare == nullptr || row.prepare() == 1);
            if (row.fail != nullptr)
                CHECK(sim_control((std::string("fail ") + row.fail).c_str()) == 1);
            CHECK_EQ(row.act(), row.expected);
            CHECK(sim_control("clear") == 1);
            // Boxes and device calls are checked by the other scenarios.
            Take_Boxes();
            Take_Calls();
        }
    }
    Step("the trace log was written");
    CHECK(Read_File(Run_Path("results.log")).find("DUT_Update_NonVol_Store(1) -> false") !=
          std::string::npos);
}

} // namespace host
