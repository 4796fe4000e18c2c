/*
 * Tessaron DUT control plug-in: the functions a wireless-LAN production test
 * host calls in Tessaron_DUT_Control.dll.
 *
 * Calling convention: every function uses the Windows API calling convention
 * (__stdcall) and is exported under its plain name ("DUT_Open"). Booleans are
 * one byte: 1 is true, 0 false. Usable from C and C++.
 *
 * Results: every function returns 0 (false) or 1 (true) in the whole of the
 * 32-bit result register (EAX), on every path, so that a host reading the
 * result as one byte, as a 32-bit BOOL or as an int reads the same value.
 * This header declares the one-byte DUT_BOOL result; a host may declare it
 * as a 32-bit integer as well.
 *
 * Linking: either link with lib/Tessaron_DUT_Control.lib (it binds the
 * decorated names _DUT_Open@0 ... to the plain exports), or load the DLL at
 * run time and take each function with GetProcAddress(module, "DUT_Open"),
 * casting the result to its PFN_ type below (PFN_DUT_Open).
 *
 * One call at a time: the plug-in keeps its state in plain globals and takes
 * no locks. The host calls one function at a time, from one thread or from
 * several threads that never overlap; each call runs to completion on the
 * calling thread. The plug-in starts no threads.
 *
 * Blocking: message boxes are modal and hold the calling thread until the
 * operator dismisses them: trace boxes (debug mode only), the error box
 * "Tessaron WLM API Error (<wlm function>)" whenever a device call fails, and
 * the box of DLL_Test_Mode, shown whether it switches debug mode on or off.
 * DUT_Set_Channel, DUT_Start_Tx and DUT_Start_Rx wait the settings file's
 * delays after they succeed.
 *
 * Buffers: host buffers carry no size; each comment states the bytes the
 * host must provide. Pointers are not tested for null.
 */
#ifndef TESSARON_DUT_CONTROL_H
#define TESSARON_DUT_CONTROL_H

#if defined(_WIN32)
#define DUT_CALL __stdcall
#else
#define DUT_CALL
#endif

#if defined(TESSARON_DUT_BUILD) && !defined(_WIN32)
#define DUT_API __attribute__((visibility("default")))
#else
#define DUT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One-byte boolean of the host interface: 1 true, 0 false. */
typedef unsigned char DUT_BOOL;

/* The functions' result: DUT_BOOL for hosts. The plug-in's own definitions
 * return the same 0 or 1 as a 32-bit value, which fills the whole register. */
#if defined(TESSARON_DUT_BUILD)
typedef unsigned int DUT_RESULT;
#else
typedef DUT_BOOL DUT_RESULT;
#endif

/* Test mode */
/* Switches debug mode (trace boxes) until the next DUT_Open; returns the new mode.
 * Shows a box "Test Mode Enabled" or "Test Mode Disabled" in either case. */
DUT_API DUT_RESULT DUT_CALL DLL_Test_Mode(DUT_BOOL Mode);

/* Settings file */
/* Set_nGet true: use FilePath (at most 199 characters; empty restores the default)
 * from the next DUT_Open on. False: FilePath (56 bytes) receives the default path. */
DUT_API DUT_RESULT DUT_CALL DUT_Settings_File_Path(char *FilePath, DUT_BOOL Set_nGet);

/* Identification, answered from constants at any time, without a box.
 * DLL_Info: Desc receives "Tessaron" (9 bytes), PNum "40731" (6 bytes),
 * VNum the version "0.02" (5 bytes); no byte after each terminator is written.
 * DUT_Support_Info: SupportFlags receives 9 ints, indices 0 to 8, each 1 (the
 * plug-in supports the item) or 0 (it does not); which item each index stands
 * for is defined by the host's interface. The answer is always the same:
 *   index:  0  1  2  3  4  5  6  7  8
 *   value:  0  0  0  0  0  0  1  0  1 */
DUT_API DUT_RESULT DUT_CALL DLL_Info(char *Desc, char *PNum, char *VNum);
DUT_API DUT_RESULT DUT_CALL DUT_Support_Info(int *SupportFlags);
#define DUT_SUPPORT_FLAG_COUNT 9

/* Open and close. DUT_Open reads the settings file (creating it with the
 * defaults when it is missing), opens the device library and reads the
 * device's MAC address; true when every step succeeded. */
DUT_API DUT_RESULT DUT_CALL DUT_Open(void);
DUT_API DUT_RESULT DUT_CALL DUT_Close(void);

/* Radio configuration */
/* 1 = 802.11b, 2 = 802.11g, 3 = 802.11a */
DUT_API DUT_RESULT DUT_CALL DUT_Set_WLAN_Std(int WLAN_Standard);
DUT_API DUT_RESULT DUT_CALL DUT_Set_Channel(int Channel);
/* Mbit/s, truncated to a whole number first: 1, 2, 5.5 (any value from 5 up to
 * 6), 6, 9, 11, 12, 18, 24, 36, 48, 54; any other value selects 11 */
DUT_API DUT_RESULT DUT_CALL DUT_Set_Data_Rate(float Data_Rate);
/* 1 = long, any other value short */
DUT_API DUT_RESULT DUT_CALL DUT_Set_DSSS_Preamble(int Preamble);
/* dBm */
DUT_API DUT_RESULT DUT_CALL DUT_Set_Power_Level(float Pwr_Lvl);
DUT_API DUT_RESULT DUT_CALL DUT_Set_Packet_Length(int Packet_Length);
DUT_API DUT_RESULT DUT_CALL DUT_Set_Payload(int Payload);
/* 1 = disabled, 2 = enabled */
DUT_API DUT_RESULT DUT_CALL DUT_Set_Encryption_Mode(int Encrypt_Mode);
/* 1 = continuous, 2 = framed */
DUT_API DUT_RESULT DUT_CALL DUT_Set_Tx_Mode(int Mode);

/* Device MAC address, compact form (12 hex digits): DUT_Get_MAC_Address writes
 * 13 bytes into MACAddress (the address read at DUT_Open). DUT_Set_MAC_Address
 * reads nothing, changes nothing and returns true. */
DUT_API DUT_RESULT DUT_CALL DUT_Get_MAC_Address(char *MACAddress);
DUT_API DUT_RESULT DUT_CALL DUT_Set_MAC_Address(const char *MACAddress);

/* Transmission */
DUT_API DUT_RESULT DUT_CALL DUT_Start_Tx(void);
DUT_API DUT_RESULT DUT_CALL DUT_Stop_Tx(void);

/* Reception: filter in compact form, read up to its terminator and at most 19 characters.
 * Num_Pkts: one int, the packets received since DUT_Start_Rx. */
DUT_API DUT_RESULT DUT_CALL DUT_Set_Rx_MAC_Filter(const char *MACAddress);
DUT_API DUT_RESULT DUT_CALL DUT_Start_Rx(void);
DUT_API DUT_RESULT DUT_CALL DUT_Stop_Rx(void);
DUT_API DUT_RESULT DUT_CALL DUT_Get_Packet_Count(int *Num_Pkts);

/* Calibration and production data: the RSSI family answers true with fixed
 * values (DUT_Get_RSSI_Cal_Sig_Type writes one int through each of its five
 * pointers, DUT_RSSI_Cal_Search one float through Offset); every other
 * function here returns false and writes nothing. */
DUT_API DUT_RESULT DUT_CALL DUT_Cal_Start(float *CalProcDescArr);
DUT_API DUT_RESULT DUT_CALL DUT_Cal_Stop(void);
DUT_API DUT_RESULT DUT_CALL DUT_Get_Pwr_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength);
DUT_API DUT_RESULT DUT_CALL DUT_Pwr_Cal_Start(int Index, float Target, float Tolerance);
DUT_API DUT_RESULT DUT_CALL DUT_Pwr_Cal_Search(float Error);
DUT_API DUT_RESULT DUT_CALL DUT_Pwr_Cal_Stop(void);
DUT_API DUT_RESULT DUT_CALL DUT_Get_Freq_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength);
DUT_API DUT_RESULT DUT_CALL DUT_Freq_Cal_Start(int Index, int TargetChan, float Tolerance);
DUT_API DUT_RESULT DUT_CALL DUT_Freq_Cal_Search(float Error);
DUT_API DUT_RESULT DUT_CALL DUT_Freq_Cal_Stop(void);
DUT_API DUT_RESULT DUT_CALL DUT_Get_TxIQ_Cal_Sig_Type(float *Power, int *Mode, int *Length,
                                                      float *ToneFreq);
DUT_API DUT_RESULT DUT_CALL DUT_TxIQ_Cal_Start(int Index, float Target);
DUT_API DUT_RESULT DUT_CALL DUT_TxIQ_Cal_Search(float dPwr);
DUT_API DUT_RESULT DUT_CALL DUT_TxIQ_Cal_Stop(void);
DUT_API DUT_RESULT DUT_CALL DUT_Get_RSSI_Cal_Sig_Type(int *Mode, int *Length, int *Payload,
                                                      int *Preamble, int *Interval);
DUT_API DUT_RESULT DUT_CALL DUT_RSSI_Cal_Start(int Index, float Power);
DUT_API DUT_RESULT DUT_CALL DUT_RSSI_Cal_Search(float *Offset);
DUT_API DUT_RESULT DUT_CALL DUT_RSSI_Cal_Stop(void);
DUT_API DUT_RESULT DUT_CALL DUT_Set_Serial_Number(const char *SerNum);
DUT_API DUT_RESULT DUT_CALL DUT_Update_NonVol_Store(int Mode);

/* Function-pointer types for GetProcAddress, one per function:
 *   PFN_DUT_Open open = (PFN_DUT_Open)GetProcAddress(module, "DUT_Open"); */
typedef DUT_BOOL(DUT_CALL *PFN_DLL_Test_Mode)(DUT_BOOL Mode);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Settings_File_Path)(char *FilePath, DUT_BOOL Set_nGet);
typedef DUT_BOOL(DUT_CALL *PFN_DLL_Info)(char *Desc, char *PNum, char *VNum);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Support_Info)(int *SupportFlags);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Open)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Close)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_WLAN_Std)(int WLAN_Standard);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Channel)(int Channel);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Data_Rate)(float Data_Rate);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_DSSS_Preamble)(int Preamble);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Power_Level)(float Pwr_Lvl);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Packet_Length)(int Packet_Length);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Payload)(int Payload);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Encryption_Mode)(int Encrypt_Mode);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Tx_Mode)(int Mode);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Get_MAC_Address)(char *MACAddress);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_MAC_Address)(const char *MACAddress);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Start_Tx)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Stop_Tx)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Rx_MAC_Filter)(const char *MACAddress);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Start_Rx)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Stop_Rx)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Get_Packet_Count)(int *Num_Pkts);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Cal_Start)(float *CalProcDescArr);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Cal_Stop)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Get_Pwr_Cal_Sig_Type)(float *Power, int *Mode, int *FrameLength);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Pwr_Cal_Start)(int Index, float Target, float Tolerance);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Pwr_Cal_Search)(float Error);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Pwr_Cal_Stop)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Get_Freq_Cal_Sig_Type)(float *Power, int *Mode,
                                                          int *FrameLength);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Freq_Cal_Start)(int Index, int TargetChan, float Tolerance);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Freq_Cal_Search)(float Error);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Freq_Cal_Stop)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Get_TxIQ_Cal_Sig_Type)(float *Power, int *Mode, int *Length,
                                                          float *ToneFreq);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_TxIQ_Cal_Start)(int Index, float Target);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_TxIQ_Cal_Search)(float dPwr);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_TxIQ_Cal_Stop)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Get_RSSI_Cal_Sig_Type)(int *Mode, int *Length, int *Payload,
                                                          int *Preamble, int *Interval);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_RSSI_Cal_Start)(int Index, float Power);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_RSSI_Cal_Search)(float *Offset);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_RSSI_Cal_Stop)(void);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Set_Serial_Number)(const char *SerNum);
typedef DUT_BOOL(DUT_CALL *PFN_DUT_Update_NonVol_Store)(int Mode);

#ifdef __cplusplus
}
#endif

#endif /* TESSARON_DUT_CONTROL_H */
