#include "state.h"

CTRL_STATUS_STRUCT Ctrl_Status;
CTRL_SETTINGS_STRUCT Settings;
GBL_STORE_STRUCT Gbl_Store;

void Init_Structures() {
    // Zeros, false and empty texts, then the defaults that are not zero.
    Ctrl_Status = CTRL_STATUS_STRUCT{};
    Settings = CTRL_SETTINGS_STRUCT{};
    Settings.Channel_Settling_Delay = Default_Channel_Settling_Delay;
    Gbl_Store = GBL_STORE_STRUCT{};
    Gbl_Store.Encryption_On = true;
}
