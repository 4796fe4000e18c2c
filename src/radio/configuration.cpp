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

// WLAN standard (1 = 802.11b, 2 = 802.11g, 3 = 802.11a) to band; any other
// value selects 2.4 GHz.
int Band_Code(int WLAN_Standard) {
    return WLAN_Standard == 3 ? WLM_BAND_5G : WLM_BAND_2G4;
}

// Preamble 1 is the long one; every other value the short one.
int Preamble_Code(int Preamble) {
    return Preamble == 1 ? WLM_PREAMBLE_LONG : WLM_PREAMBLE_SHORT;
}

DUT_BOOL Set_WLAN_Std(const char *Caption, int WLAN_Standard) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "%d (1 = 802.11b, 2 = 802.11g, 3 = 802.11a)",
                 WLAN_Standard);
    Gbl_Store.Band = Band_Code(WLAN_Standard);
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
    FLOAT_FIELD rate;
    TRACE_FORMAT(Caption, Trace_Short_Size, "Data rate: %s", Float_Field(rate, Data_Rate, 2));
    Gbl_Store.Rate = Data_Rate_Code(Float_Bits(Data_Rate));
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmRateSet()\nrate: %d", Gbl_Store.Rate);
    return WLM_Result(WLM_CALL(wlmRateSet)(Gbl_Store.Rate));
}

DUT_BOOL Set_DSSS_Preamble(const char *Caption, int Preamble) {
    TRACE_FORMAT(Caption, Trace_Short_Size, "Preamble: %d (1 = Long, 2 = Short)", Preamble);
    Gbl_Store.Cur_Preamble = Preamble_Code(Preamble);
    TRACE_FORMAT(Caption, Trace_Short_Size, "wlmPreambleSet()\npreamble: %d",
                 Gbl_Store.Cur_Preamble);
    return WLM_Result(WLM_CALL(wlmPreambleSet)(Gbl_Store.Cur_Preamble));
}

DUT_BOOL Set_Power_Level(const char *Caption, const float &Pwr_Lvl) {
    FLOAT_FIELD level;
    TRACE_FORMAT(Caption, Trace_Short_Size, "Power Level: %s", Float_Field(level, Pwr_Lvl, 2));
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
    // Mode 1 is "disabled"; every other value turns encryption on.
    Gbl_Store.Encryption_On = Encrypt_Mode != 1;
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
    return Export_Call<Set_WLAN_Std>(Export_DUT_Set_WLAN_Std, WLAN_Standard);
}

DUT_RESULT DUT_CALL DUT_Set_Channel(int Channel) {
    return Export_Call<Set_Channel>(Export_DUT_Set_Channel, Channel);
}

DUT_RESULT DUT_CALL DUT_Set_Data_Rate(float Data_Rate) {
    return Export_Call<Set_Data_Rate>(Export_DUT_Set_Data_Rate, Data_Rate);
}

DUT_RESULT DUT_CALL DUT_Set_DSSS_Preamble(int Preamble) {
    return Export_Call<Set_DSSS_Preamble>(Export_DUT_Set_DSSS_Preamble, Preamble);
}

DUT_RESULT DUT_CALL DUT_Set_Power_Level(float Pwr_Lvl) {
    return Export_Call<Set_Power_Level>(Export_DUT_Set_Power_Level, Pwr_Lvl);
}

DUT_RESULT DUT_CALL DUT_Set_Packet_Length(int Packet_Length) {
    return Export_Call<Set_Packet_Length>(Export_DUT_Set_Packet_Length, Packet_Length);
}

DUT_RESULT DUT_CALL DUT_Set_Encryption_Mode(int Encrypt_Mode) {
    return Export_Call<Set_Encryption_Mode>(Export_DUT_Set_Encryption_Mode, Encrypt_Mode);
}

DUT_RESULT DUT_CALL DUT_Set_Payload(int Payload) {
    return Export_Call<Set_Payload>(Export_DUT_Set_Payload, Payload);
}

DUT_RESULT DUT_CALL DUT_Set_Tx_Mode(int Mode) {
    return Export_Call<Set_Tx_Mode>(Export_DUT_Set_Tx_Mode, Mode);
}
