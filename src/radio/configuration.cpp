// Not yet built: every function answers false.
#include "Tessaron_DUT_Control.h"

DUT_BOOL DUT_CALL DUT_Set_WLAN_Std(int) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Channel(int) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Data_Rate(float) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_DSSS_Preamble(int) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Power_Level(float) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Packet_Length(int) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Payload(int) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Encryption_Mode(int) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Tx_Mode(int) { return 0; }
