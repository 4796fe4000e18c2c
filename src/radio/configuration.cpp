// Radio configuration: each function stores the host's value, translated into
// a WLM code where the device needs one, and the five with a device setter
// call it at once.
#include <string.h>

#include "../core/diagnostics.h"
#include "../core/export_log.h"
#include "../core/state.h"
#include "Tessaron_DUT_Control.h"
#include "conversions.h"
#include "wlm.h"

namespace {

// WLAN standard (1 = 802.11b, 2 = 802.11g, 3 = 802.11a) to band.
constexpr CODE_ENTRY Band_Entries[] = {
    {1, WLM_BAND_2G4},
    {2, WLM_BAND_2G4},
    {3, WLM_BAND_5G},
};
constexpr CODE_TABLE<1, 3> Band_Table = Make_Code_Table<1, 3>(Band_Entries, WLM_BAND_2G4);

// Preamble 1 is the long one; every other value the short one.
constexpr CODE_ENTRY Preamble_Entries[] = {
    {1, WLM_PREAMBLE_LONG},
};
constexpr CODE_TABLE<1, 1> Preamble_Table =
    Make_Code_Table<1, 1>(Preamble_Entries, WLM_PREAMBLE_SHORT);

// Encryption mode 1 is "disabled"; every other value turns encryption on.
constexpr CODE_ENTRY Encryption_Entries[] = {
    {1, 0},
};
constexpr CODE_TABLE<1, 1> Encryption_Table = Make_Code_Table<1, 1>(Encryption_Entries, 1);

DUT_BOOL Set_WLAN_Std(const char *Caption, int WLAN_Standard) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "%d (1 = 802.11b, 2 = 802.11g, 3 = 802.11a)",
                 WLAN_Standard);
    Gbl_Store.Band = Translate(Band_Table, WLAN_Standard);
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmBandSet()\nband: %d", Gbl_Store.Band);
    return WLM_Result(WLM_CALL(wlmBandSet)(Gbl_Store.Band));
}

DUT_BOOL Set_Channel(const char *Caption, int Channel) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "%d", Channel);
    Gbl_Store.Cur_Channel = Channel;
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmChannelSet()\nchannel: %d", Gbl_Store.Cur_Channel);
    if (!WLM_Succeeded(WLM_CALL(wlmChannelSet)(Gbl_Store.Cur_Channel)))
        return 0;
    Wait_Milliseconds(static_cast<unsigned int>(Settings.Channel_Settling_Delay));
    return 1;
}

DUT_BOOL Set_Data_Rate(const char *Caption, const float &Data_Rate) {
    TRACE_FLOAT(Caption, Trace_Short_Size, "Data rate: %s", Data_Rate, 2);
    Gbl_Store.Rate = Data_Rate_Code(Float_Bits(Data_Rate));
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmRateSet()\nrate: %d", Gbl_Store.Rate);
    return WLM_Result(WLM_CALL(wlmRateSet)(Gbl_Store.Rate));
}

DUT_BOOL Set_DSSS_Preamble(const char *Caption, int Preamble) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "Preamble: %d (1 = Long, 2 = Short)", Preamble);
    Gbl_Store.Cur_Preamble = Translate(Preamble_Table, Preamble);
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmPreambleSet()\npreamble: %d",
                 Gbl_Store.Cur_Preamble);
    return WLM_Result(WLM_CALL(wlmPreambleSet)(Gbl_Store.Cur_Preamble));
}

DUT_BOOL Set_Power_Level(const char *Caption, const float &Pwr_Lvl) {
    TRACE_FLOAT(Caption, Trace_Short_Size, "Power Level: %s", Pwr_Lvl, 2);
    POWER_CONVERSION power = Convert_Power(Float_Bits(Pwr_Lvl));
    memcpy(&Gbl_Store.Tx_Power, &power.Thousandths_Bits, sizeof Gbl_Store.Tx_Power);
    int power_thousandths = power.Value; // thousandths of a dBm, truncated
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmTxPowerSet()\npowerValue: %d", power_thousandths);
    return WLM_Result(WLM_CALL(wlmTxPowerSet)(power_thousandths));
}

DUT_BOOL Set_Packet_Length(const char *Caption, int Packet_Length) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "Packet Length: %d", Packet_Length);
    Gbl_Store.Tx_Packet_Length = Packet_Length;
    return 1;
}

DUT_BOOL Set_Encryption_Mode(const char *Caption, int Encrypt_Mode) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "Encryption: %d (1 = Disabled, 2 = Enabled)",
                 Encrypt_Mode);
    Gbl_Store.Encryption_On = Translate(Encryption_Table, Encrypt_Mode) != 0;
    return 1;
}

DUT_BOOL Set_Payload(const char *Caption, int Payload) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "%d (Not Used)", Payload);
    return 1;
}

DUT_BOOL Set_Tx_Mode(const char *Caption, int Mode) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "Mode: %d (1 = Continuous, 2 = Framed)", Mode);
    return 1;
}

} // namespace

DUT_RESULT DUT_CALL DUT_Set_WLAN_Std(int WLAN_Standard) {
    return Export_Call<Set_WLAN_Std>(__func__, WLAN_Standard);
}

DUT_RESULT DUT_CALL DUT_Set_Channel(int Channel) {
    return Export_Call<Set_Channel>(__func__, Channel);
}

DUT_RESULT DUT_CALL DUT_Set_Data_Rate(float Data_Rate) {
    return Export_Call<Set_Data_Rate>(__func__, Data_Rate);
}

DUT_RESULT DUT_CALL DUT_Set_DSSS_Preamble(int Preamble) {
    return Export_Call<Set_DSSS_Preamble>(__func__, Preamble);
}

DUT_RESULT DUT_CALL DUT_Set_Power_Level(float Pwr_Lvl) {
    return Export_Call<Set_Power_Level>(__func__, Pwr_Lvl);
}

DUT_RESULT DUT_CALL DUT_Set_Packet_Length(int Packet_Length) {
    return Export_Call<Set_Packet_Length>(__func__, Packet_Length);
}

DUT_RESULT DUT_CALL DUT_Set_Encryption_Mode(int Encrypt_Mode) {
    return Export_Call<Set_Encryption_Mode>(__func__, Encrypt_Mode);
}

DUT_RESULT DUT_CALL DUT_Set_Payload(int Payload) {
    return Export_Call<Set_Payload>(__func__, Payload);
}

DUT_RESULT DUT_CALL DUT_Set_Tx_Mode(int Mode) {
    return Export_Call<Set_Tx_Mode>(__func__, Mode);
}
