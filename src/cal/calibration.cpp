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

// An entry point answered with false: its one trace box, nothing written and
// no host buffer read.
constexpr auto Not_Supported = [](const char *Caption, auto...) -> DUT_BOOL {
    Trace_Box(Caption, No_Params);
    return 0;
};

// Received signal strength: fixed answers. The trace box comes before any
// output is written, so while it is up the host's values are still in place.
DUT_BOOL Get_RSSI_Cal_Sig_Type(const char *Caption, int *Mode, int *Length, int *Payload,
                               int *Preamble, int *Interval) {
    TRACE_FORMAT(Caption, Sig_Type_Trace_Size,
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

DUT_BOOL RSSI_Cal_Start(const char *Caption, int Index, const float &Power) {
    FLOAT_FIELD power;
    TRACE_FORMAT(Caption, Cal_Start_Trace_Size, "Index: %d  Power: %s", Index,
                 Float_Field(power, Power, 6));
    return 1;
}

DUT_BOOL RSSI_Cal_Search(const char *Caption, float *Offset) {
    TRACE_FORMAT(Caption, Cal_Search_Trace_Size, "Offset ptr: %x", Address_Bits(Offset));
    memcpy(Offset, &RSSI_Offset_Bits, sizeof RSSI_Offset_Bits);
    return 1;
}

DUT_BOOL RSSI_Cal_Stop(const char *Caption) {
    Trace_Box(Caption, No_Params);
    return 1;
}

} // namespace

// Framing, transmit power, frequency, transmit I/Q, production data: not supported.
DUT_RESULT DUT_CALL DUT_Cal_Start(float *CalProcDescArr) {
    return Export_Call<Not_Supported>(Export_DUT_Cal_Start, CalProcDescArr);
}
DUT_RESULT DUT_CALL DUT_Cal_Stop(void) {
    return Export_Call<Not_Supported>(Export_DUT_Cal_Stop);
}

DUT_RESULT DUT_CALL DUT_Get_Pwr_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength) {
    return Export_Call<Not_Supported>(Export_DUT_Get_Pwr_Cal_Sig_Type, Power, Mode, FrameLength);
}
DUT_RESULT DUT_CALL DUT_Pwr_Cal_Start(int Index, float Target, float Tolerance) {
    return Export_Call<Not_Supported>(Export_DUT_Pwr_Cal_Start, Index, Target, Tolerance);
}
DUT_RESULT DUT_CALL DUT_Pwr_Cal_Search(float Error) {
    return Export_Call<Not_Supported>(Export_DUT_Pwr_Cal_Search, Error);
}
DUT_RESULT DUT_CALL DUT_Pwr_Cal_Stop(void) {
    return Export_Call<Not_Supported>(Export_DUT_Pwr_Cal_Stop);
}

DUT_RESULT DUT_CALL DUT_Get_Freq_Cal_Sig_Type(float *Power, int *Mode, int *FrameLength) {
    return Export_Call<Not_Supported>(Export_DUT_Get_Freq_Cal_Sig_Type, Power, Mode, FrameLength);
}
DUT_RESULT DUT_CALL DUT_Freq_Cal_Start(int Index, int TargetChan, float Tolerance) {
    return Export_Call<Not_Supported>(Export_DUT_Freq_Cal_Start, Index, TargetChan, Tolerance);
}
DUT_RESULT DUT_CALL DUT_Freq_Cal_Search(float Error) {
    return Export_Call<Not_Supported>(Export_DUT_Freq_Cal_Search, Error);
}
DUT_RESULT DUT_CALL DUT_Freq_Cal_Stop(void) {
    return Export_Call<Not_Supported>(Export_DUT_Freq_Cal_Stop);
}

DUT_RESULT DUT_CALL DUT_Get_TxIQ_Cal_Sig_Type(float *Power, int *Mode, int *Length,
                                              float *ToneFreq) {
    return Export_Call<Not_Supported>(Export_DUT_Get_TxIQ_Cal_Sig_Type, Power, Mode, Length,
                                      ToneFreq);
}
DUT_RESULT DUT_CALL DUT_TxIQ_Cal_Start(int Index, float Target) {
    return Export_Call<Not_Supported>(Export_DUT_TxIQ_Cal_Start, Index, Target);
}
DUT_RESULT DUT_CALL DUT_TxIQ_Cal_Search(float dPwr) {
    return Export_Call<Not_Supported>(Export_DUT_TxIQ_Cal_Search, dPwr);
}
DUT_RESULT DUT_CALL DUT_TxIQ_Cal_Stop(void) {
    return Export_Call<Not_Supported>(Export_DUT_TxIQ_Cal_Stop);
}

DUT_RESULT DUT_CALL DUT_Set_Serial_Number(const char *SerNum) {
    // Read for the log alone, and only with LOG_SERIAL,TRUE; may be null.
    return Export_Call<Not_Supported>(Export_DUT_Set_Serial_Number, Serial_Text(SerNum));
}
DUT_RESULT DUT_CALL DUT_Update_NonVol_Store(int Mode) {
    return Export_Call<Not_Supported>(Export_DUT_Update_NonVol_Store, Mode);
}

DUT_RESULT DUT_CALL DUT_Get_RSSI_Cal_Sig_Type(int *Mode, int *Length, int *Payload, int *Preamble,
                                              int *Interval) {
    return Export_Call<Get_RSSI_Cal_Sig_Type>(Export_DUT_Get_RSSI_Cal_Sig_Type, Mode, Length,
                                              Payload, Preamble, Interval);
}

DUT_RESULT DUT_CALL DUT_RSSI_Cal_Start(int Index, float Power) {
    return Export_Call<RSSI_Cal_Start>(Export_DUT_RSSI_Cal_Start, Index, Power);
}

DUT_RESULT DUT_CALL DUT_RSSI_Cal_Search(float *Offset) {
    return Export_Call<RSSI_Cal_Search>(Export_DUT_RSSI_Cal_Search, Offset);
}

DUT_RESULT DUT_CALL DUT_RSSI_Cal_Stop(void) {
    return Export_Call<RSSI_Cal_Stop>(Export_DUT_RSSI_Cal_Stop);
}
