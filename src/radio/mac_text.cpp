// Not yet built: every function answers false.
#include "Tessaron_DUT_Control.h"

DUT_BOOL DUT_CALL DUT_Get_MAC_Address(char *) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_MAC_Address(const char *) { return 0; }
