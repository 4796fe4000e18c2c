// The keys of the settings file as the settings reader takes them and the
// log's header names them: each key's name, its place and the kind of value
// it takes. Plain constants only, so that the plug-in, the log's reader, the
// host tool and the benchmarks share one list.
#ifndef TESSARON_SETTING_KEYS_H
#define TESSARON_SETTING_KEYS_H

#include <stddef.h>

inline constexpr char Debug_Tag[] = "DEBUG";
inline constexpr char Tx_Delay_Tag[] = "TX_DELAY";
inline constexpr char Rx_Delay_Tag[] = "RX_DELAY";
inline constexpr char Channel_Settling_Delay_Tag[] = "CHANNEL_SETTLING_DELAY";
inline constexpr char Unattended_Tag[] = "UNATTENDED";
inline constexpr char Log_Serial_Tag[] = "LOG_SERIAL";
inline constexpr char Log_Keep_Tag[] = "LOG_KEEP";
inline constexpr char Log_File_Tag[] = "LOG_FILE";

// A key's place in Setting_Keys.
enum SETTING_ID {
    Setting_Debug,
    Setting_Tx_Delay,
    Setting_Rx_Delay,
    Setting_Channel_Settling_Delay,
    Setting_Unattended,
    Setting_Log_Serial,
    Setting_Log_Keep,
    Setting_Log_File,
    Setting_Count,
};

// What a key's value is: a switch, on only when the value is exactly TRUE; a
// decimal number; a text taken as it stands.
enum SETTING_VALUE { Setting_Switch, Setting_Number, Setting_Text };

struct SETTING_KEY_STRUCT {
    const char *Tag;
    size_t Length; // of Tag, without its terminator
    SETTING_VALUE Value;
};

// Every key the plug-in reads, by SETTING_ID; the trace log's header names
// them in this order. A new settings file holds the first
// Settings_Written_Count of them; the others are read only, never written.
inline constexpr SETTING_KEY_STRUCT Setting_Keys[Setting_Count] = {
    {Debug_Tag, sizeof Debug_Tag - 1, Setting_Switch},       // trace boxes
    {Tx_Delay_Tag, sizeof Tx_Delay_Tag - 1, Setting_Number}, // ms after a transmit start
    {Rx_Delay_Tag, sizeof Rx_Delay_Tag - 1, Setting_Number}, // ms after a receive start
    {Channel_Settling_Delay_Tag, sizeof Channel_Settling_Delay_Tag - 1,
     Setting_Number},                                            // ms after a channel change
    {Unattended_Tag, sizeof Unattended_Tag - 1, Setting_Switch}, // boxes logged, not shown
    {Log_Serial_Tag, sizeof Log_Serial_Tag - 1, Setting_Switch}, // serial numbers logged
    {Log_Keep_Tag, sizeof Log_Keep_Tag - 1, Setting_Number},     // numbered log files kept
    {Log_File_Tag, sizeof Log_File_Tag - 1, Setting_Text},       // the trace log's path
};
inline constexpr size_t Settings_Written_Count = Setting_Channel_Settling_Delay + 1;

// Numbered log files LOG_KEEP may ask for; any other value keeps the one.
enum { Log_Keep_Default = 1, Log_Keep_Most = 99 };

#endif
