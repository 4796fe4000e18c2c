// Not yet built: every function answers false.
#include "Tessaron_DUT_Control.h"

DUT_BOOL DUT_CALL DUT_Cal_Start(float *) { return 0; }
DUT_BOOL DUT_CALL DUT_Cal_Stop(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Get_Pwr_Cal_Sig_Type(float *, int *, int *) { return 0; }
DUT_BOOL DUT_CALL DUT_Pwr_Cal_Start(int, float, float) { return 0; }
DUT_BOOL DUT_CALL DUT_Pwr_Cal_Search(float) { return 0; }
DUT_BOOL DUT_CALL DUT_Pwr_Cal_Stop(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Get_Freq_Cal_Sig_Type(float *, int *, int *) { return 0; }
DUT_BOOL DUT_CALL DUT_Freq_Cal_Start(int, int, float) { return 0; }
DUT_BOOL DUT_CALL DUT_Freq_Cal_Search(float) { return 0; }
DUT_BOOL DUT_CALL DUT_Freq_Cal_Stop(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Get_TxIQ_Cal_Sig_Type(float *, int *, int *, float *) { return 0; }
DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Start(int, float) { return 0; }
DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Search(float) { return 0; }
DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Stop(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Get_RSSI_Cal_Sig_Type(int *, int *, int *, int *, int *) { return 0; }
DUT_BOOL DUT_CALL DUT_RSSI_Cal_Start(int, float) { return 0; }
DUT_BOOL DUT_CALL DUT_RSSI_Cal_Search(float *) { return 0; }
DUT_BOOL DUT_CALL DUT_RSSI_Cal_Stop(void) { return 0; }
DUT_BOOL DUT_CALL DUT_Set_Serial_Number(const char *) { return 0; }
DUT_BOOL DUT_CALL DUT_Update_NonVol_Store(int) { return 0; }
