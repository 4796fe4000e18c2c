// Every 32-bit float pattern through DUT_Set_Data_Rate and DUT_Set_Power_Level
// of the plug-in DLL, with one x87 control word in force for the calls,
// against the IEEE results of the two rules:
//   rate:  the float widened to double, truncated toward zero; the key
//          selects the code, anything else (NaN, beyond 32 bits) code 22;
//   power: the float widened to double, times 1000.0, rounded to float
//          (nearest, ties to even), truncated toward zero; NaN gives 0,
//          beyond the 32-bit range its nearest end.
// The expected values are computed in SSE2 under the default MXCSR, whose
// operations are correctly rounded, so the model is exact.
//
//   float_exhaustive.exe CONTROL_WORD|default [FIRST LAST [STEP]]
// FIRST and LAST are hexadecimal bit patterns (inclusive; all by default);
// with STEP (decimal) only every STEP-th pattern from FIRST is passed.
// Prints one summary line; exit code 0 when nothing differed.
#include <windows.h>

#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fpu_state.h"

namespace {

using Bits_Export = unsigned char(__stdcall *)(uint32_t);

int Rate_Code(int key) {
    static const int Codes[][2] = {{1, 2},   {2, 4},   {5, 11},  {6, 12},  {9, 18},  {11, 22},
                                   {12, 24}, {18, 36}, {24, 48}, {36, 72}, {48, 96}, {54, 108}};
    for (const auto &row : Codes)
        if (row[0] == key)
            return row[1];
    return 22;
}

int Expected_Rate(uint32_t bits) {
    float value;
    memcpy(&value, &bits, sizeof value);
    double wide = value;
    if (!(wide > -2147483649.0 && wide < 2147483648.0))
        return 22;
    return Rate_Code((int)wide);
}

int Expected_Power(uint32_t bits) {
    float value;
    memcpy(&value, &bits, sizeof value);
    volatile float stored = (float)((double)value * 1000.0);
    double wide = stored;
    if (wide != wide)
        return 0;
    if (wide >= 2147483648.0)
        return INT_MAX;
    if (wide <= -2147483649.0)
        return INT_MIN;
    return (int)wide;
}

volatile LONG exceptions_in_call = 0;

// A floating-point exception inside the plug-in: counted, then the call
// goes on with every exception masked (the result is whatever follows).
LONG CALLBACK On_Exception(EXCEPTION_POINTERS *info) {
    DWORD code = info->ExceptionRecord->ExceptionCode;
    bool x87 = code >= EXCEPTION_FLT_DENORMAL_OPERAND && code <= EXCEPTION_FLT_UNDERFLOW;
    bool sse = code == 0xC00002B4u || code == 0xC00002B5u;
    if (!x87 && !sse)
        return EXCEPTION_CONTINUE_SEARCH;
    ++exceptions_in_call;
    CONTEXT *context = info->ContextRecord;
    context->FloatSave.ControlWord |= 0x3Fu;
    context->FloatSave.StatusWord &= ~0x80FFu;
    uint32_t *mxcsr = (uint32_t *)(context->ExtendedRegisters + 24);
    *mxcsr = (*mxcsr | 0x1F80u) & ~0x3Fu;
    return EXCEPTION_CONTINUE_EXECUTION;
}

struct Tally {
    unsigned long long rate_wrong = 0, power_wrong = 0, exceptions = 0, control_changed = 0;
};

void Example(const char *what, uint32_t bits, int got, int want, unsigned long long count) {
    if (count <= 3)
        printf("  %s %08lX: got %d, want %d\n", what, (unsigned long)bits, got, want);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        fprintf(stderr, "usage: float_exhaustive CONTROL_WORD|default [FIRST LAST [STEP]]\n");
        return 2;
    }
    Load_Mxcsr(0x1F80u); // the model's arithmetic: IEEE defaults
    const uint16_t process_default = Read_Control_Word();
    const bool host_default = strcmp(argv[1], "default") == 0;
    const uint16_t control_word =
        host_default ? Read_Control_Word() : (uint16_t)strtoul(argv[1], nullptr, 16);
    uint64_t first = 0, last = 0xFFFFFFFFull, step = 1;
    if (argc >= 4) {
        first = strtoull(argv[2], nullptr, 16);
        last = strtoull(argv[3], nullptr, 16);
    }
    if (argc == 5)
        step = strtoull(argv[4], nullptr, 10);
    if (step == 0)
        step = 1;

    HMODULE plugin = LoadLibraryA("Tessaron_DUT_Control.dll");
    HMODULE device = GetModuleHandleA("wlm.dll");
    if (plugin == nullptr || device == nullptr) {
        fprintf(stderr, "cannot load Tessaron_DUT_Control.dll with the recording wlm.dll\n");
        return 2;
    }
    Bits_Export set_rate = (Bits_Export)(void *)GetProcAddress(plugin, "DUT_Set_Data_Rate");
    Bits_Export set_power = (Bits_Export)(void *)GetProcAddress(plugin, "DUT_Set_Power_Level");
    volatile int *rate = (volatile int *)(void *)GetProcAddress(device, "Recorded_Rate");
    volatile int *power = (volatile int *)(void *)GetProcAddress(device, "Recorded_Power");
    if (set_rate == nullptr || set_power == nullptr || rate == nullptr || power == nullptr) {
        fprintf(stderr, "an export is missing\n");
        return 2;
    }
    AddVectoredExceptionHandler(1, On_Exception);

    Tally tally;
    const int Unset = 0x5EEDBEEF;
    Load_Control_Word(control_word);
    const uint16_t in_force = Read_Control_Word(); // bit 6 reads as 1
    for (uint64_t pattern = first; pattern <= last; pattern += step) {
        uint32_t bits = (uint32_t)pattern;
        exceptions_in_call = 0;
        *rate = Unset;
        set_rate(bits);
        int got_rate = *rate;
        *power = Unset;
        set_power(bits);
        int got_power = *power;
        if (exceptions_in_call != 0)
            ++tally.exceptions;
        if (Read_Control_Word() != in_force || exceptions_in_call != 0) {
            if (Read_Control_Word() != in_force)
                ++tally.control_changed;
            Reset_Fpu(control_word);
        }
        int want_rate = Expected_Rate(bits);
        if (got_rate != want_rate)
            Example("rate", bits, got_rate, want_rate, ++tally.rate_wrong);
        int want_power = Expected_Power(bits);
        if (got_power != want_power)
            Example("power", bits, got_power, want_power, ++tally.power_wrong);
        if (((pattern - first) / step) % (0x10000000u / step + 1) == 0) {
            fprintf(stderr, "control word 0x%04X: at %08lX\n", control_word, (unsigned long)bits);
            fflush(stderr);
        }
    }
    Reset_Fpu(process_default); // the runtime's formatter below uses x87
    unsigned long long patterns = (last - first) / step + 1;
    printf("control word 0x%04X%s: %llu patterns %08llX..%08llX step %llu: rate wrong %llu, power "
           "wrong %llu (%.3f%%), with a floating-point exception %llu, control word changed %llu\n",
           control_word, host_default ? " (the process's default)" : "", patterns, first, last,
           step, tally.rate_wrong, tally.power_wrong, 100.0 * (double)tally.power_wrong / patterns,
           tally.exceptions, tally.control_changed);
    return tally.rate_wrong + tally.power_wrong + tally.exceptions + tally.control_changed == 0 ? 0
                                                                                                : 1;
}
