// The session's state: three global records, one instance each, alive for
// as long as the library is loaded. Loading zero-fills them; DUT_Open gives
// them their defaults through Init_Structures. (The settings file's path,
// the trace log's file and the platform's table of calls are kept beside
// the code that owns them.)
#ifndef TESSARON_STATE_H
#define TESSARON_STATE_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

enum { MAC_Text_Size = 20 };

struct CTRL_STATUS_STRUCT {
    bool DUT_Opened;
};

struct CTRL_SETTINGS_STRUCT {
    bool Debug_Mode;
    bool Log_On;                // the trace log is being written (trace_log.h)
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

// Debug_Mode and Log_On, the record's first two bytes, read with one load.
// Every test of either goes through this word, so that once an exported call
// has found both off, the compiler drops the tests that follow in its plain
// path.
inline uint16_t Reporting_Switches() {
    static_assert(offsetof(CTRL_SETTINGS_STRUCT, Log_On) == 1, "the two switches side by side");
    uint16_t switches;
    memcpy(&switches, &Settings, sizeof switches);
    return switches;
}

// True when trace texts are wanted: shown as boxes in debug mode, or written
// to the trace log.
inline bool Trace_Wanted() {
    return Reporting_Switches() != 0;
}

// True while the trace log is written: Log_On, the word's second byte (read
// as a byte, never as a bool, whatever a test has put into the record).
inline bool Log_Wanted() {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Log_On is the high byte");
    return (Reporting_Switches() & 0xFF00u) != 0;
}

// Gives every field of the three records its default. The settings file path
// is not part of the records and is left alone.
void Init_Structures();

#endif
