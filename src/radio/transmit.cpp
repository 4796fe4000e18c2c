// Not yet built: every function answers false.
#include "Tessaron_DUT_Control.h"

DUT_BOOL DUT_CALL DUT_Start_Tx(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Stop_Tx(void) { return 0; }
