#include "state.h"

CTRL_STATUS_STRUCT Ctrl_Status;
CTRL_SETTINGS_STRUCT Settings;
GBL_STORE_STRUCT Gbl_Store;

void Init_Structures() {
    Ctrl_Status = CTRL_STATUS_STRUCT{};
    Ctrl_Status.DUT_Opened = false;

    Settings = CTRL_SETTINGS_STRUCT{};
    Settings.Debug_Mode = false;
    Settings.Log_On = false;
    Settings.Tx_Delay = 0;
    Settings.Rx_Delay = 0;
    Settings.Channel_Settling_Delay = Default_Channel_Settling_Delay;

    Gbl_Store = GBL_STORE_STRUCT{};
    Gbl_Store.Encryption_On = true;
    Gbl_Store.Tx_Power = 0.0f;
}
