// Not yet built: every function answers false.
#include "Tessaron_DUT_Control.h"

DUT_BOOL DUT_CALL DUT_Set_Rx_MAC_Filter(const char *) { return 0; }
DUT_BOOL DUT_CALL DUT_Start_Rx(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Stop_Rx(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Get_Packet_Count(int *) { return 0; }
