// Scenarios of a host that has set process-wide state before calling the
// plug-in: the C runtime's default file mode, the x87 control word and
// MXCSR, the C locale, and a settings file saved with a UTF-8 byte-order
// mark. The host sets each state just before the calls and restores it
// after; every call must give the results of a clean process and leave the
// state as the host set it.
#include <windows.h>

#include <fcntl.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>

#include "fpu_state.h"
#include "scenarios.h"

namespace host {
namespace {

// ---- the C runtime's state, msvcrt's own (the plug-in shares it) ----

HMODULE Msvcrt() {
    return GetModuleHandleA("msvcrt.dll");
}

int *File_Mode() {
    using Getter = int *(__cdecl *)();
    Getter getter = (Getter)(void *)GetProcAddress(Msvcrt(), "__p__fmode");
    return getter != nullptr ? getter() : nullptr;
}

// What msvcrt's own formatter makes of 5.5 with "%.2f" in the locale in force.
std::string Runtime_Text_Of_Five_And_A_Half() {
    using Formatter = int(__cdecl *)(char *, const char *, ...);
    Formatter format = (Formatter)(void *)GetProcAddress(Msvcrt(), "sprintf");
    char text[32] = "";
    if (format != nullptr)
        format(text, "%.2f", 5.5);
    return text;
}

std::string Current_Folder() {
    char folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder, length);
}

// ---- the floating-point unit's state around one call ----

struct Fpu_State {
    uint16_t control_word;
    uint32_t mxcsr;
};
Fpu_State host_default;
Fpu_State in_force;

// A floating-point exception anywhere in the process while a host state is
// set ends the scenario with a failure instead of a crash dialog.
LONG CALLBACK On_Exception(EXCEPTION_POINTERS *info) {
    DWORD code = info->ExceptionRecord->ExceptionCode;
    bool floating = (code >= EXCEPTION_FLT_DENORMAL_OPERAND && code <= EXCEPTION_FLT_UNDERFLOW) ||
                    code == 0xC00002B4u || code == 0xC00002B5u; // SSE multiple faults, traps
    if (!floating)
        return EXCEPTION_CONTINUE_SEARCH;
    const char *call = Current_Call;
    printf("FAIL floating-point exception 0x%08lX in %s under control word 0x%04X\n", code,
           call != nullptr ? call : "the host itself", in_force.control_word);
    fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Calls the export with the given x87 control word and MXCSR in force and
// checks that both are still in force when it returns; the host's defaults
// come back after.
DUT_BOOL Call_Under(const Fpu_State &state, Id id, const Word *words, int count) {
    in_force = state;
    Load_Control_Word(state.control_word);
    Load_Mxcsr(state.mxcsr);
    // As the processor holds them (bit 6 of the control word reads as 1).
    const uint16_t control_set = Read_Control_Word();
    const uint32_t mxcsr_set = Read_Mxcsr() & 0xFFC0u;
    DUT_BOOL result = Call_Words(id, words, count);
    uint16_t control_after = Read_Control_Word();
    uint32_t mxcsr_after = Read_Mxcsr() & 0xFFC0u; // without the sticky flags
    Load_Control_Word(host_default.control_word);
    Load_Mxcsr(host_default.mxcsr);
    if (control_after != control_set)
        Fail("%s: the x87 control word was 0x%04X after the call, the host had set 0x%04X",
             Exports[(int)id].name, control_after, control_set);
    if (mxcsr_after != mxcsr_set)
        Fail("%s: MXCSR was 0x%04lX after the call, the host had set 0x%04lX",
             Exports[(int)id].name, (unsigned long)mxcsr_after, (unsigned long)mxcsr_set);
    return result;
}

// One value for both float functions: its bits, the trace field, the rate
// code and the power value.
struct Float_Row {
    uint32_t bits;
    const char *text;
    int rate;
    const char *power;
};

const char Plus_1e30[] = "1000000015047466219876688855040.00";
const char Minus_1e30[] = "-1000000015047466219876688855040.00";

const Float_Row Float_Rows[] = {
    {0x40B00000u, "5.50", 11, "5500"},            // 5.5
    {0x40BFAE14u, "5.99", 11, "5990"},            // 5.99
    {0x425B999Au, "54.90", 108, "54900"},         // 54.9
    {0x3E947AE1u, "0.29", 22, "290"},             // 0.29: 289.99999... rounds to 290.0
    {0x3F801062u, "1.00", 2, "1000"},             // 1.0005
    {0x3F8016F0u, "1.00", 2, "1000"},             // 1.0007
    {0xBF8016F0u, "-1.00", 22, "-1000"},          // -1.0007
    {0xC040068Eu, "-3.00", 22, "-3000"},          // -3.0004
    {0x7FC00000u, "nan", 22, "0"},                // quiet NaN
    {0xFFC00000u, "nan", 22, "0"},                // quiet NaN, sign set
    {0x7F800001u, "nan", 22, "0"},                // signalling NaN
    {0x7F800000u, "inf", 22, "2147483647"},       // +inf
    {0xFF800000u, "-inf", 22, "-2147483648"},     // -inf
    {0x7149F2CAu, Plus_1e30, 22, "2147483647"},   // 1e30
    {0xF149F2CAu, Minus_1e30, 22, "-2147483648"}, // -1e30
    {0x00000001u, "0.00", 22, "0"},               // the least subnormal
    {0x807FFFFFu, "-0.00", 22, "0"},              // the largest negative subnormal
};

// The control words of real hosts: Delphi's default (invalid, zero-divide
// and overflow unmasked), MSVC's (53-bit), 24-bit precision, rounding toward
// zero and rounding down.
const uint16_t Host_Control_Words[] = {0x1332, 0x027F, 0x007F, 0x0F7F, 0x077F};

void Check_Float_Table(const Fpu_State &state, bool debug) {
    for (const Float_Row &row : Float_Rows) {
        Step("control word 0x%04X, debug %s: DUT_Set_Data_Rate with bits %08lX", state.control_word,
             debug ? "on" : "off", (unsigned long)row.bits);
        Word word{row.bits};
        CHECK(Call_Under(state, Id::DUT_Set_Data_Rate, &word, 1) == 1);
        std::string rate = std::to_string(row.rate);
        EXPECT_CALLS({"wlmRateSet(" + rate + ") = 1"});
        EXPECT_BOXES(
            debug
                ? std::vector<std::string>{"DUT_Set_Data_Rate|Data rate: " + std::string(row.text),
                                           "DUT_Set_Data_Rate|wlmRateSet()\nrate: " + rate}
                : std::vector<std::string>{});

        Step("control word 0x%04X, debug %s: DUT_Set_Power_Level with bits %08lX",
             state.control_word, debug ? "on" : "off", (unsigned long)row.bits);
        CHECK(Call_Under(state, Id::DUT_Set_Power_Level, &word, 1) == 1);
        EXPECT_CALLS({"wlmTxPowerSet(" + std::string(row.power) + ") = 1"});
        EXPECT_BOXES(debug ? std::vector<std::string>{"DUT_Set_Power_Level|Power Level: " +
                                                          std::string(row.text),
                                                      "DUT_Set_Power_Level|wlmTxPowerSet()\n"
                                                      "powerValue: " +
                                                          std::string(row.power)}
                           : std::vector<std::string>{});
    }
    Step("control word 0x%04X, debug %s: DUT_RSSI_Cal_Start and DUT_RSSI_Cal_Search",
         state.control_word, debug ? "on" : "off");
    Word words[2] = {To_Word(-7), Word{0xC2830000u}}; // -65.5
    CHECK(Call_Under(state, Id::DUT_RSSI_Cal_Start, words, 2) == 1);
    uint32_t offset = 0;
    Word pointer = To_Word(&offset);
    CHECK(Call_Under(state, Id::DUT_RSSI_Cal_Search, &pointer, 1) == 1);
    CHECK_EQ(offset, 0x3FA00000u); // 1.25
    char search_text[40];
    snprintf(search_text, sizeof search_text, "DUT_RSSI_Cal_Search|Offset ptr: %x",
             (unsigned)(uintptr_t)&offset);
    EXPECT_BOXES(debug ? std::vector<std::string>{"DUT_RSSI_Cal_Start|Index: -7  Power: -65.500000",
                                                  search_text}
                       : std::vector<std::string>{});
    EXPECT_CALLS({});
}

// Opens with the host state in force for DUT_Open too.
void Open_Under(const Fpu_State &state, bool debug) {
    Use_Settings("settings.txt", Settings_Text(debug, 0, 0, 0));
    CHECK(Call_Under(state, Id::DUT_Open, nullptr, 0) == 1);
    EXPECT_CALLS(Open_Calls());
    EXPECT_BOXES(debug ? Open_Boxes() : std::vector<std::string>{});
}

// Opens with `content` as the settings file; returns whether debug mode came
// on (the open's trace boxes), after checking the open's device calls.
bool Debug_After_Open(const std::string &name, const std::string &content) {
    Use_Settings(name, content);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_CALLS(Open_Calls());
    std::vector<std::string> boxes = Box_Lines(Take_Boxes());
    if (boxes.empty())
        return false;
    Check_Lines_At(boxes, Open_Boxes(), "message boxes", __FILE__, __LINE__);
    return true;
}

} // namespace

// A host whose default file mode is binary (_fmode = _O_BINARY): the
// settings file is still read as text, and created with its 65 bytes.
void Run_Host_File_Mode(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "host_file_mode"))
        return;
    int *mode = File_Mode();
    if (mode == nullptr) {
        Fail("msvcrt.dll exports no __p__fmode");
        return;
    }
    const int host_mode = *mode;
    const std::string folder = Current_Folder();
    *mode = _O_BINARY;
    Step("the binary default is in force: the host's own fopen \"r\" keeps CR");
    std::string probe = Run_Path("probe.txt");
    CHECK(Write_File(probe, "A\r\n"));
    FILE *file = fopen(probe.c_str(), "r");
    CHECK(file != nullptr);
    if (file != nullptr) {
        char bytes[8] = "";
        CHECK_EQ(fread(bytes, 1, sizeof bytes, file), 3);
        fclose(file);
    }

    Step("_fmode binary: DEBUG,TRUE with CR LF line ends turns debug mode on");
    CHECK(Debug_After_Open("crlf.txt", "DEBUG,TRUE\r\nTX_DELAY,0\r\n"));
    CHECK(DUT(DUT_Close) == 1);
    Take_Calls();
    Take_Boxes();

    // LF alone after the Ctrl-Z: read in binary, the DEBUG line would count.
    Step("_fmode binary: a Ctrl-Z ends the file, the DEBUG line after it is not read");
    CHECK(!Debug_After_Open("ctrl_z.txt", "TX_DELAY,0\r\n\x1A\nDEBUG,TRUE\n"));

    Step("_fmode binary: the missing file is created with its 65 bytes, CR LF");
    Open_Creating_Settings("fresh");

    Step("the plug-in left the file mode and the current folder as the host set them");
    CHECK_EQ(*mode, _O_BINARY);
    CHECK(Current_Folder() == folder);
    *mode = host_mode;
}

// Hosts with other x87 control words (and the matching MXCSR): every float
// argument, with debug mode off and on, gives what it gives under the IEEE
// defaults, raises nothing, and leaves the host's state in force.
// With an argument (say 0x0F7F), that control word alone.
void Run_Host_Control_Words(const char *argument) {
    if (!Load_Plugin(Sim_Setup{}, "host_control_words"))
        return;
    host_default = Fpu_State{Read_Control_Word(), Read_Mxcsr() & 0xFFC0u};
    AddVectoredExceptionHandler(1, On_Exception);
    std::vector<uint16_t> words(std::begin(Host_Control_Words), std::end(Host_Control_Words));
    if (argument != nullptr)
        words = {(uint16_t)strtoul(argument, nullptr, 16)};
    for (uint16_t control_word : words) {
        Fpu_State state{control_word, Mxcsr_For(control_word)};
        for (bool debug : {false, true}) {
            Step("control word 0x%04X, debug %s: open", control_word, debug ? "on" : "off");
            Open_Under(state, debug);
            Check_Float_Table(state, debug);
        }
    }
    CHECK_EQ(Read_Control_Word(), host_default.control_word);
}

// A host that chose a German locale: the decimal point of the trace texts
// stays '.', and the plug-in leaves the locale as the host set it.
void Run_Host_Locale(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "host_locale"))
        return;
    Step("German locale: msvcrt's own formatter writes a decimal comma");
    const char *chosen = setlocale(LC_ALL, "German_Germany.1252");
    if (chosen == nullptr)
        chosen = setlocale(LC_ALL, "de-DE");
    CHECK(chosen != nullptr);
    std::string locale = chosen != nullptr ? chosen : "";
    CHECK(Runtime_Text_Of_Five_And_A_Half() == "5,50");

    Step("German locale, debug on: the float trace fields");
    Open_With(true);
    CHECK(DUT(DUT_Set_Data_Rate, 5.5f) == 1);
    CHECK(DUT(DUT_Set_Power_Level, 0.29f) == 1);
    CHECK(DUT(DUT_RSSI_Cal_Start, 3, -65.5f) == 1);
    EXPECT_CALLS({"wlmRateSet(11) = 1", "wlmTxPowerSet(290) = 1"});
    EXPECT_BOXES({"DUT_Set_Data_Rate|Data rate: 5.50", "DUT_Set_Data_Rate|wlmRateSet()\nrate: 11",
                  "DUT_Set_Power_Level|Power Level: 0.29",
                  "DUT_Set_Power_Level|wlmTxPowerSet()\npowerValue: 290",
                  "DUT_RSSI_Cal_Start|Index: 3  Power: -65.500000"});

    Step("the plug-in left the locale as the host set it");
    const char *now = setlocale(LC_ALL, nullptr);
    CHECK(now != nullptr && locale == now);
    setlocale(LC_ALL, "C");
}

// A settings file saved with a UTF-8 byte-order mark: skipped at the very
// start, text anywhere else.
void Run_Host_Byte_Order_Mark(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "host_bom"))
        return;
    Step("a byte-order mark before the first key: the key is read");
    CHECK(Debug_After_Open("bom_first.txt", "\xEF\xBB\xBF"
                                            "DEBUG,TRUE\r\nTX_DELAY,0\r\n"));
    CHECK(DUT(DUT_Close) == 1);
    Take_Calls();
    Take_Boxes();

    Step("the same bytes at the start of a later line are part of its key");
    CHECK(Debug_After_Open("bom_later.txt", "DEBUG,TRUE\r\n\xEF\xBB\xBF"
                                            "DEBUG,FALSE\r\n"));
}

} // namespace host
