#include "export_calls.h"

#include <stdio.h>
#include <string.h>

#include "Tessaron_DUT_Control.h"
#include "core/settings.h"
#include "core/state.h"
#include "dut_export_names.h"
#include "wlm.h"

namespace {

// The host's buffers.
char Host_Path[200];
char Host_Desc[16], Host_PNum[16], Host_VNum[16];
int Host_Flags[9];
char Host_MAC[20];
int Host_Ints[5];
float Host_Floats[4];
unsigned int Floor_Count;
char Floor_MAC[20];
const char Host_Filter[] = "00904c1a2b3c";
const char Colon_Filter[] = "00:90:4C:1A:2B:3C";
const char Colon_Destination[] = "20:22:22:22:22:02";

void Nothing() {}
void Mark_Open() {
    Ctrl_Status.DUT_Opened = true;
}
// DUT_Open takes the debug switch from the file, whatever it was before.
void Debug_On_Before_Open() {
    DLL_Test_Mode(1);
}

void Floor_Open() {
    wlmApiInit();
    wlmSelectInterface(WLM_DUT_LOCAL, nullptr, WLM_DUT_SERVER_PORT_NONE, WLM_DUT_OS_WIN32);
    wlmMinPowerConsumption(0);
    wlmMacAddrGet(Floor_MAC, 20);
}
void Floor_Close() {
    wlmEnableAdapterUp(0);
    wlmApiCleanup();
}
void Floor_Band() {
    wlmBandSet(WLM_BAND_2G4);
}
void Floor_Channel() {
    wlmChannelSet(6);
}
void Floor_Rate() {
    wlmRateSet(WLM_RATE_54M);
}
void Floor_Preamble() {
    wlmPreambleSet(WLM_PREAMBLE_LONG);
}
void Floor_Power() {
    wlmTxPowerSet(500);
}
void Floor_Start_Tx() {
    wlmTxPacketStart(100, 0, 1024, Colon_Destination, 0, 0);
}
void Floor_Stop_Tx() {
    wlmTxPacketStop();
}
void Floor_Rx_Filter() {
    wlmEnableAdapterUp(0);
    wlmMacAddrSet(Colon_Filter);
    wlmEnableAdapterUp(1);
}
void Floor_Start_Rx() {
    wlmRxGetReceivedPackets(&Floor_Count);
    wlmRxPacketStart(Colon_Filter, 1, 0, 0, 0);
}
void Floor_Stop_Rx() {
    wlmRxPacketStop();
}
void Floor_Count_Packets() {
    wlmRxGetReceivedPackets(&Floor_Count);
}

#define CALL(expression) [] { return (unsigned char)(expression); }

} // namespace

const Export_Call Export_Calls[] = {
    {Export_DLL_Test_Mode.Name, Cost_Unbudgeted, 0, Nothing, CALL(DLL_Test_Mode(0)), nullptr},
    {Export_DUT_Settings_File_Path.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Settings_File_Path(Host_Path, 1)), nullptr},
    {Export_DLL_Info.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DLL_Info(Host_Desc, Host_PNum, Host_VNum)), nullptr},
    {Export_DUT_Support_Info.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Support_Info(Host_Flags)),
     nullptr},
    {Export_DUT_Open.Name, Cost_Open, 4, Debug_On_Before_Open, CALL(DUT_Open()), Floor_Open},
    {Export_DUT_Set_WLAN_Std.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Set_WLAN_Std(2)),
     Floor_Band},
    {Export_DUT_Set_Channel.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Set_Channel(6)),
     Floor_Channel},
    {Export_DUT_Set_Data_Rate.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Set_Data_Rate(54.0f)),
     Floor_Rate},
    {Export_DUT_Set_DSSS_Preamble.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Set_DSSS_Preamble(1)),
     Floor_Preamble},
    {Export_DUT_Set_Power_Level.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Set_Power_Level(0.5f)),
     Floor_Power},
    {Export_DUT_Set_Packet_Length.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Set_Packet_Length(1024)), nullptr},
    {Export_DUT_Set_Payload.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Set_Payload(1)), nullptr},
    {Export_DUT_Set_Encryption_Mode.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Set_Encryption_Mode(1)), nullptr},
    {Export_DUT_Set_Tx_Mode.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Set_Tx_Mode(2)), nullptr},
    {Export_DUT_Get_MAC_Address.Name, Cost_Converts_MAC, 0, Nothing,
     CALL(DUT_Get_MAC_Address(Host_MAC)), nullptr},
    {Export_DUT_Set_MAC_Address.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Set_MAC_Address(Host_Filter)), nullptr},
    {Export_DUT_Start_Tx.Name, Cost_Converts_MAC, 1, Nothing, CALL(DUT_Start_Tx()), Floor_Start_Tx},
    {Export_DUT_Stop_Tx.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Stop_Tx()), Floor_Stop_Tx},
    {Export_DUT_Set_Rx_MAC_Filter.Name, Cost_Converts_MAC, 3, Nothing,
     CALL(DUT_Set_Rx_MAC_Filter(Host_Filter)), Floor_Rx_Filter},
    {Export_DUT_Start_Rx.Name, Cost_Converts_MAC, 2, Nothing, CALL(DUT_Start_Rx()), Floor_Start_Rx},
    {Export_DUT_Get_Packet_Count.Name, Cost_One_Device, 1, Nothing,
     CALL(DUT_Get_Packet_Count(&Host_Ints[0])), Floor_Count_Packets},
    {Export_DUT_Stop_Rx.Name, Cost_One_Device, 1, Nothing, CALL(DUT_Stop_Rx()), Floor_Stop_Rx},
    {Export_DUT_Cal_Start.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Cal_Start(Host_Floats)),
     nullptr},
    {Export_DUT_Cal_Stop.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Cal_Stop()), nullptr},
    {Export_DUT_Get_Pwr_Cal_Sig_Type.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Get_Pwr_Cal_Sig_Type(&Host_Floats[0], &Host_Ints[0], &Host_Ints[1])), nullptr},
    {Export_DUT_Pwr_Cal_Start.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Pwr_Cal_Start(1, 15.0f, 0.5f)), nullptr},
    {Export_DUT_Pwr_Cal_Search.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Pwr_Cal_Search(0.25f)),
     nullptr},
    {Export_DUT_Pwr_Cal_Stop.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Pwr_Cal_Stop()), nullptr},
    {Export_DUT_Get_Freq_Cal_Sig_Type.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Get_Freq_Cal_Sig_Type(&Host_Floats[0], &Host_Ints[0], &Host_Ints[1])), nullptr},
    {Export_DUT_Freq_Cal_Start.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Freq_Cal_Start(1, 6, 0.5f)), nullptr},
    {Export_DUT_Freq_Cal_Search.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Freq_Cal_Search(0.25f)),
     nullptr},
    {Export_DUT_Freq_Cal_Stop.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_Freq_Cal_Stop()),
     nullptr},
    {Export_DUT_Get_TxIQ_Cal_Sig_Type.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(
         DUT_Get_TxIQ_Cal_Sig_Type(&Host_Floats[0], &Host_Ints[0], &Host_Ints[1], &Host_Floats[1])),
     nullptr},
    {Export_DUT_TxIQ_Cal_Start.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_TxIQ_Cal_Start(1, 15.0f)), nullptr},
    {Export_DUT_TxIQ_Cal_Search.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_TxIQ_Cal_Search(0.25f)),
     nullptr},
    {Export_DUT_TxIQ_Cal_Stop.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_TxIQ_Cal_Stop()),
     nullptr},
    {Export_DUT_Get_RSSI_Cal_Sig_Type.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Get_RSSI_Cal_Sig_Type(&Host_Ints[0], &Host_Ints[1], &Host_Ints[2], &Host_Ints[3],
                                    &Host_Ints[4])),
     nullptr},
    {Export_DUT_RSSI_Cal_Start.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_RSSI_Cal_Start(1, -65.5f)), nullptr},
    {Export_DUT_RSSI_Cal_Search.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_RSSI_Cal_Search(&Host_Floats[0])), nullptr},
    {Export_DUT_RSSI_Cal_Stop.Name, Cost_Unbudgeted, 0, Nothing, CALL(DUT_RSSI_Cal_Stop()),
     nullptr},
    {Export_DUT_Set_Serial_Number.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Set_Serial_Number("SN0001")), nullptr},
    {Export_DUT_Update_NonVol_Store.Name, Cost_Unbudgeted, 0, Nothing,
     CALL(DUT_Update_NonVol_Store(1)), nullptr},
    {Export_DUT_Close.Name, Cost_Unbudgeted, 2, Mark_Open, CALL(DUT_Close()), Floor_Close},
};

const size_t Export_Call_Count = sizeof Export_Calls / sizeof Export_Calls[0];

void Use_Settings_File(const char *path) {
    snprintf(Host_Path, sizeof Host_Path, "%s", path);
    DUT_Settings_File_Path(Host_Path, 1);
}

bool Write_Settings_File(const char *path, int lines, bool debug, bool log) {
    FILE *file = fopen(path, "wb");
    if (file == nullptr)
        return false;
    // The keys a new settings file holds, over and over: the switch, then
    // each delay at 0.
    for (int line = 0; line < lines; ++line) {
        size_t setting = (size_t)line % Settings_Written_Count;
        const char *value = setting != Setting_Debug ? "0" : debug ? "TRUE" : "FALSE";
        fprintf(file, "%s,%s\r\n", Setting_Keys[setting].Tag, value);
    }
    if (log)
        fprintf(file, "%s,%s.log\r\n", Log_File_Tag, path);
    return fclose(file) == 0;
}
