/*
 * Tessaron DUT control plug-in: the functions a wireless-LAN production test
 * host calls in Tessaron_DUT_Control.dll.
 *
 * Every function uses the Windows API calling convention (__stdcall) and is
 * exported under its plain name. Booleans are one byte: 1 is true, 0 false.
 * Host buffers carry no size; each comment states the bytes the host must
 * provide. Pointers are not tested for null.
 *
 * Usable from C and C++.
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

/* Test mode and settings file */
/* Switches debug mode (trace boxes) until the next DUT_Open; returns the new mode. */
DUT_API DUT_BOOL DUT_CALL DLL_Test_Mode(DUT_BOOL Mode);
/* Set_nGet true: use FilePath (at most 199 characters; empty restores the default)
 * from the next DUT_Open on. False: FilePath (56 bytes) receives the default path. */
DUT_API DUT_BOOL DUT_CALL DUT_Settings_File_Path(char *FilePath, DUT_BOOL Set_nGet);

/* Identification: Desc 9 bytes, PNum 6 bytes, VNum 5 bytes; SupportFlags 9 ints. */
DUT_API DUT_BOOL DUT_CALL DLL_Info(char *Desc, char *PNum, char *VNum);
DUT_API DUT_BOOL DUT_CALL DUT_Support_Info(int *SupportFlags);

/* Open and close */
DUT_API DUT_BOOL DUT_CALL DUT_Open(void);
DUT_API DUT_BOOL DUT_CALL DUT_Close(void);

/* Radio configuration */
/* 1 = 802.11b, 2 = 802.11g, 3 = 802.11a */
DUT_API DUT_BOOL DUT_CALL DUT_Set_WLAN_Std(int WLAN_Standard);
DUT_API DUT_BOOL DUT_CALL DUT_Set_Channel(int Channel);
/* Mbit/s: 1, 2, 5.5, 6, 9, 11, 12, 18, 24, 36, 48, 54 */
DUT_API DUT_BOOL DUT_CALL DUT_Set_Data_Rate(float Data_Rate);
/* 1 = long, any other value short */
DUT_API DUT_BOOL DUT_CALL DUT_Set_DSSS_Preamble(int Preamble);
/* dBm */
DUT_API DUT_BOOL DUT_CALL DUT_Set_Power_Level(float Pwr_Lvl);
DUT_API DUT_BOOL DUT_CALL DUT_Set_Packet_Length(int Packet_Length);
DUT_API DUT_BOOL DUT_CALL DUT_Set_Payload(int Payload);
/* 1 = disabled, 2 = enabled */
DUT_API DUT_BOOL DUT_CALL DUT_Set_Encryption_Mode(int Encrypt_Mode);
/* 1 = continuous, 2 = framed */
DUT_API DUT_BOOL DUT_CALL DUT_Set_Tx_Mode(int Mode);

/* Device MAC address, compact form (12 hex digits): MACAddress 13 bytes. */
DUT_API DUT_BOOL DUT_CALL DUT_Get_MAC_Address(char *MACAddress);
DUT_API DUT_BOOL DUT_CALL DUT_Set_MAC_Address(const char *MACAddress);

/* Transmission */
DUT_API DUT_BOOL DUT_CALL DUT_Start_Tx(void);
DUT_API DUT_BOOL DUT_CALL DUT_Stop_Tx(void);

/* Reception: filter in compact form, at least 12 readable bytes, at most 19 characters. */
DUT_API DUT_BOOL DUT_CALL DUT_Set_Rx_MAC_Filter(const char *MACAddress);
DUT_API DUT_BOOL DUT_CALL DUT_Start_Rx(void);
DUT_API DUT_BOOL DUT_CALL DUT_Stop_Rx(void);
DUT_API DUT_BOOL DUT_CALL DUT_Get_Packet_Count(int *Num_Pkts);

/* Calibration and production data */
DUT_API DUT_BOOL DUT_CALL DUT_Cal_Start(float *CalProcDescArr);
DUT_API DUT_BOOL DUT_CALL DUT_Cal_Stop(void);
DUT_API DUT_BOOL DUT_CALL DUT_Get_Pwr_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength);
DUT_API DUT_BOOL DUT_CALL DUT_Pwr_Cal_Start(int Index, float Target, float Tolerance);
DUT_API DUT_BOOL DUT_CALL DUT_Pwr_Cal_Search(float Error);
DUT_API DUT_BOOL DUT_CALL DUT_Pwr_Cal_Stop(void);
DUT_API DUT_BOOL DUT_CALL DUT_Get_Freq_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength);
DUT_API DUT_BOOL DUT_CALL DUT_Freq_Cal_Start(int Index, int TargetChan, float Tolerance);
DUT_API DUT_BOOL DUT_CALL DUT_Freq_Cal_Search(float Error);
DUT_API DUT_BOOL DUT_CALL DUT_Freq_Cal_Stop(void);
DUT_API DUT_BOOL DUT_CALL DUT_Get_TxIQ_Cal_Sig_Type(float *Power, int *Mode, int *Length,
                                                    float *ToneFreq);
DUT_API DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Start(int Index, float Target);
DUT_API DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Search(float dPwr);
DUT_API DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Stop(void);
DUT_API DUT_BOOL DUT_CALL DUT_Get_RSSI_Cal_Sig_Type(int *Mode, int *Length, int *Payload,
                                                    int *Preamble, int *Interval);
DUT_API DUT_BOOL DUT_CALL DUT_RSSI_Cal_Start(int Index, float Power);
DUT_API DUT_BOOL DUT_CALL DUT_RSSI_Cal_Search(float *Offset);
DUT_API DUT_BOOL DUT_CALL DUT_RSSI_Cal_Stop(void);
DUT_API DUT_BOOL DUT_CALL DUT_Set_Serial_Number(const char *SerNum);
DUT_API DUT_BOOL DUT_CALL DUT_Update_NonVol_Store(int Mode);

#ifdef __cplusplus
}
#endif

#endif /* TESSARON_DUT_CONTROL_H */
