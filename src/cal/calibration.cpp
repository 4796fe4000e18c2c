// Calibration and production-data entry points of the host interface.
//
// Only the received-signal-strength family is answered, with fixed values and
// without touching the device. Every other function answers false, writes
// nothing and reads none of its parameters. None of them calls the device
// library, and none ever shows the error box; in debug mode each shows one
// trace box captioned with its own name.
#include <stdint.h>
#include <string.h>

#include "Tessaron_DUT_Control.h"
#include "../core/diagnostics.h"
#include "../core/export_log.h"

namespace {

const char No_Params[] = "No Params";

// Fixed answers of the RSSI family.
const int RSSI_Mode = 2;
const int RSSI_Length = 1024;
const int RSSI_Payload = 0;
const int RSSI_Preamble = 1;
const int RSSI_Interval = 5;
const uint32_t RSSI_Offset_Bits = 0x3FA00000u; // 1.25f, stored without the FPU

// Trace buffer sizes of the RSSI functions.
enum {
    Sig_Type_Trace_Size = 150,
    Cal_Start_Trace_Size = 70,
    Cal_Search_Trace_Size = 32,
};

// An address as the 32-bit value that "%x" shows; a wider address shows its
// low 32 bits.
unsigned int Address_Bits(const void *Pointer) {
    return (unsigned int)(uintptr_t)Pointer;
}

void Show_No_Params(const char *Function) {
    Trace_Box(Function, No_Params);
}

// An entry point answered with false: its one trace box, nothing written and
// no host buffer read.
template <typename... Args> inline DUT_BOOL Not_Supported(const char *Function, Args... args) {
    if (Trace_Wanted())
        return Logged_Step(Function, Show_No_Params, args...);
    return 0;
}

// Received signal strength: fixed answers. The trace box comes before any
// output is written, so while it is up the host's values are still in place.
DUT_BOOL Get_RSSI_Cal_Sig_Type(int *Mode, int *Length, int *Payload, int *Preamble, int *Interval) {
    TRACE_FORMAT("DUT_Get_RSSI_Cal_Sig_Type", Sig_Type_Trace_Size,
                 "Mode ptr: %x  Length ptr: %x  Payload ptr:%x  Preamble ptr:%x  Interval ptr:%x",
                 Address_Bits(Mode), Address_Bits(Length), Address_Bits(Payload),
                 Address_Bits(Preamble), Address_Bits(Interval));
    // This order, not the parameters': a Length sharing Payload's address ends at 1024.
    *Mode = RSSI_Mode;
    *Payload = RSSI_Payload;
    *Preamble = RSSI_Preamble;
    *Length = RSSI_Length;
    *Interval = RSSI_Interval;
    return 1;
}

DUT_BOOL RSSI_Cal_Start(int Index, const float &Power) {
    FLOAT_FIELD power;
    TRACE_FORMAT("DUT_RSSI_Cal_Start", Cal_Start_Trace_Size, "Index: %d  Power: %s", Index,
                 Float_Field(power, Power, 6));
    return 1;
}

DUT_BOOL RSSI_Cal_Search(float *Offset) {
    TRACE_FORMAT("DUT_RSSI_Cal_Search", Cal_Search_Trace_Size, "Offset ptr: %x",
                 Address_Bits(Offset));
    memcpy(Offset, &RSSI_Offset_Bits, sizeof RSSI_Offset_Bits);
    return 1;
}

DUT_BOOL RSSI_Cal_Stop() {
    Trace_Box("DUT_RSSI_Cal_Stop", No_Params);
    return 1;
}

} // namespace

// Framing, transmit power, frequency, transmit I/Q, production data: not supported.
DUT_BOOL DUT_CALL DUT_Cal_Start(float *CalProcDescArr) {
    return Not_Supported(__func__, LOG_FLOAT_OUT{"CalProcDescArr", CalProcDescArr});
}
DUT_BOOL DUT_CALL DUT_Cal_Stop(void) {
    return Not_Supported(__func__);
}

DUT_BOOL DUT_CALL DUT_Get_Pwr_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength) {
    return Not_Supported(__func__, LOG_FLOAT_OUT{"Power", Power}, LOG_INT_OUT{"Mode", Mode},
                         LOG_INT_OUT{"FrameLength", FrameLength});
}
DUT_BOOL DUT_CALL DUT_Pwr_Cal_Start(int Index, float Target, float Tolerance) {
    return Not_Supported(__func__, LOG_INT{Index}, LOG_FLOAT{Target}, LOG_FLOAT{Tolerance});
}
DUT_BOOL DUT_CALL DUT_Pwr_Cal_Search(float Error) {
    return Not_Supported(__func__, LOG_FLOAT{Error});
}
DUT_BOOL DUT_CALL DUT_Pwr_Cal_Stop(void) {
    return Not_Supported(__func__);
}

DUT_BOOL DUT_CALL DUT_Get_Freq_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength) {
    return Not_Supported(__func__, LOG_FLOAT_OUT{"Power", Power}, LOG_INT_OUT{"Mode", Mode},
                         LOG_INT_OUT{"FrameLength", FrameLength});
}
DUT_BOOL DUT_CALL DUT_Freq_Cal_Start(int Index, int TargetChan, float Tolerance) {
    return Not_Supported(__func__, LOG_INT{Index}, LOG_INT{TargetChan}, LOG_FLOAT{Tolerance});
}
DUT_BOOL DUT_CALL DUT_Freq_Cal_Search(float Error) {
    return Not_Supported(__func__, LOG_FLOAT{Error});
}
DUT_BOOL DUT_CALL DUT_Freq_Cal_Stop(void) {
    return Not_Supported(__func__);
}

DUT_BOOL DUT_CALL DUT_Get_TxIQ_Cal_Sig_Type(float *Power, int *Mode, int *Length, float *ToneFreq) {
    return Not_Supported(__func__, LOG_FLOAT_OUT{"Power", Power}, LOG_INT_OUT{"Mode", Mode},
                         LOG_INT_OUT{"Length", Length}, LOG_FLOAT_OUT{"ToneFreq", ToneFreq});
}
DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Start(int Index, float Target) {
    return Not_Supported(__func__, LOG_INT{Index}, LOG_FLOAT{Target});
}
DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Search(float dPwr) {
    return Not_Supported(__func__, LOG_FLOAT{dPwr});
}
DUT_BOOL DUT_CALL DUT_TxIQ_Cal_Stop(void) {
    return Not_Supported(__func__);
}

DUT_BOOL DUT_CALL DUT_Set_Serial_Number(const char *SerNum) {
    return Not_Supported(__func__, LOG_UNREAD_TEXT{SerNum});
}
DUT_BOOL DUT_CALL DUT_Update_NonVol_Store(int Mode) {
    return Not_Supported(__func__, LOG_INT{Mode});
}

DUT_BOOL DUT_CALL DUT_Get_RSSI_Cal_Sig_Type(int *Mode, int *Length, int *Payload, int *Preamble,
                                            int *Interval) {
    return Export_Call<Get_RSSI_Cal_Sig_Type>(
        __func__, LOG_INT_OUT{"Mode", Mode}, LOG_INT_OUT{"Length", Length},
        LOG_INT_OUT{"Payload", Payload}, LOG_INT_OUT{"Preamble", Preamble},
        LOG_INT_OUT{"Interval", Interval});
}

DUT_BOOL DUT_CALL DUT_RSSI_Cal_Start(int Index, float Power) {
    return Export_Call<RSSI_Cal_Start>(__func__, LOG_INT{Index}, LOG_FLOAT{Power});
}

DUT_BOOL DUT_CALL DUT_RSSI_Cal_Search(float *Offset) {
    return Export_Call<RSSI_Cal_Search>(__func__, LOG_FLOAT_OUT{"Offset", Offset});
}

DUT_BOOL DUT_CALL DUT_RSSI_Cal_Stop(void) {
    return Export_Call<RSSI_Cal_Stop>(__func__);
}
