// The session's state: three global records, one instance each, alive for
// as long as the library is loaded. Loading zero-fills them; DUT_Open gives
// them their defaults through Init_Structures. (The settings file's path,
// the trace log's state and the platform's table of calls are kept beside
// the code that owns them.)
#ifndef TESSARON_STATE_H
#define TESSARON_STATE_H

enum { MAC_Text_Size = 20 };

struct CTRL_STATUS_STRUCT {
    bool DUT_Opened;
};

struct CTRL_SETTINGS_STRUCT {
    bool Debug_Mode;
    int Tx_Delay;               // ms after a successful transmit start
    int Rx_Delay;               // ms after a successful receive start
    int Channel_Settling_Delay; // ms after a successful channel change
};

struct GBL_STORE_STRUCT {
    int Band; // WLM_BAND code
    int Cur_Channel;
    unsigned int Rx_Packet_Count;
    bool Encryption_On;
    float Tx_Power; // thousandths of a dBm
    int Tx_Packet_Length;
    char DUT_MAC_Address[MAC_Text_Size]; // colon form, as the device gave it
    char Rx_Filter_MAC[MAC_Text_Size];   // compact form, as the host gave it
    int Rate;                            // WLM_RATE code
    int Cur_Preamble;                    // WLM_PREAMBLE code
    unsigned int Rx_Base_Count;
};

extern CTRL_STATUS_STRUCT Ctrl_Status;
extern CTRL_SETTINGS_STRUCT Settings;
extern GBL_STORE_STRUCT Gbl_Store;

enum { Default_Channel_Settling_Delay = 400 };

// Gives every field of the three records its default. The settings file path
// is not part of the records and is left alone.
void Init_Structures();

#endif
