// The calibration and production-data functions: the RSSI family's fixed
// answers, and false with no output written for every other one.
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "scenarios.h"

namespace host {

namespace {

// Outputs the host fills with a marker before each call.
struct Outputs {
    float power = -1234.5f;
    int mode = 0x5A5A5A5A;
    int length = 0x5A5A5A5A;
    float tone = -1234.5f;
    bool Untouched() const {
        return power == -1234.5f && mode == 0x5A5A5A5A && length == 0x5A5A5A5A && tone == -1234.5f;
    }
};

struct Unsupported {
    Id id;
    DUT_BOOL (*call)(Outputs &out);
};

const Unsupported Unsupported_Calls[] = {
    {Id::DUT_Cal_Start, [](Outputs &out) { return DUT(DUT_Cal_Start, &out.power); }},
    {Id::DUT_Cal_Stop, [](Outputs &) { return DUT(DUT_Cal_Stop); }},
    {Id::DUT_Get_Pwr_Cal_Sig_Type,
     [](Outputs &out) {
         return DUT(DUT_Get_Pwr_Cal_Sig_Type, &out.power, &out.mode, &out.length);
     }},
    {Id::DUT_Pwr_Cal_Start, [](Outputs &) { return DUT(DUT_Pwr_Cal_Start, 1, 15.5f, 0.5f); }},
    {Id::DUT_Pwr_Cal_Search, [](Outputs &) { return DUT(DUT_Pwr_Cal_Search, -0.25f); }},
    {Id::DUT_Pwr_Cal_Stop, [](Outputs &) { return DUT(DUT_Pwr_Cal_Stop); }},
    {Id::DUT_Get_Freq_Cal_Sig_Type,
     [](Outputs &out) {
         return DUT(DUT_Get_Freq_Cal_Sig_Type, &out.power, &out.mode, &out.length);
     }},
    {Id::DUT_Freq_Cal_Start, [](Outputs &) { return DUT(DUT_Freq_Cal_Start, 2, 6, 0.5f); }},
    {Id::DUT_Freq_Cal_Search, [](Outputs &) { return DUT(DUT_Freq_Cal_Search, 1.5f); }},
    {Id::DUT_Freq_Cal_Stop, [](Outputs &) { return DUT(DUT_Freq_Cal_Stop); }},
    {Id::DUT_Get_TxIQ_Cal_Sig_Type,
     [](Outputs &out) {
         return DUT(DUT_Get_TxIQ_Cal_Sig_Type, &out.power, &out.mode, &out.length, &out.tone);
     }},
    {Id::DUT_TxIQ_Cal_Start, [](Outputs &) { return DUT(DUT_TxIQ_Cal_Start, 3, 10.0f); }},
    {Id::DUT_TxIQ_Cal_Search, [](Outputs &) { return DUT(DUT_TxIQ_Cal_Search, 0.75f); }},
    {Id::DUT_TxIQ_Cal_Stop, [](Outputs &) { return DUT(DUT_TxIQ_Cal_Stop); }},
    {Id::DUT_Set_Serial_Number, [](Outputs &) { return DUT(DUT_Set_Serial_Number, "SN0001"); }},
    {Id::DUT_Update_NonVol_Store, [](Outputs &) { return DUT(DUT_Update_NonVol_Store, 1); }},
};

std::string Hex(const void *pointer) {
    char text[16];
    snprintf(text, sizeof text, "%x", (unsigned)(uintptr_t)pointer);
    return text;
}

} // namespace

void Run_Calibration(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "calibration"))
        return;
    for (bool debug : {true, false}) {
        CHECK(DUT(DLL_Test_Mode, Flag{debug}) == debug);
        Take_Boxes();
        for (const Unsupported &entry : Unsupported_Calls) {
            const char *name = Exports[(int)entry.id].name;
            Step("%s, debug %s", name, debug ? "on" : "off");
            Outputs out;
            CHECK(entry.call(out) == 0);
            CHECK(out.Untouched());
            EXPECT_BOXES(debug ? std::vector<std::string>{std::string(name) + "|No Params"}
                               : std::vector<std::string>{});
        }

        Step("DUT_Get_RSSI_Cal_Sig_Type, debug %s", debug ? "on" : "off");
        int mode = -1, length = -1, payload = -1, preamble = -1, interval = -1;
        CHECK(DUT(DUT_Get_RSSI_Cal_Sig_Type, &mode, &length, &payload, &preamble, &interval) == 1);
        CHECK(mode == 2 && length == 1024 && payload == 0 && preamble == 1 && interval == 5);
        std::string text = "DUT_Get_RSSI_Cal_Sig_Type|Mode ptr: " + Hex(&mode) +
                           "  Length ptr: " + Hex(&length) + "  Payload ptr:" + Hex(&payload) +
                           "  Preamble ptr:" + Hex(&preamble) + "  Interval ptr:" + Hex(&interval);
        EXPECT_BOXES(debug ? std::vector<std::string>{text} : std::vector<std::string>{});
        int shared = -1; // Length and Payload at one address: Length is written last
        CHECK(DUT(DUT_Get_RSSI_Cal_Sig_Type, &mode, &shared, &shared, &preamble, &interval) == 1);
        CHECK_EQ(shared, 1024);
        Take_Boxes();

        Step("DUT_RSSI_Cal_Start, debug %s", debug ? "on" : "off");
        CHECK(DUT(DUT_RSSI_Cal_Start, 3, -65.5f) == 1);
        EXPECT_BOXES(debug ? std::vector<std::string>{"DUT_RSSI_Cal_Start|Index: 3  Power: "
                                                      "-65.500000"}
                           : std::vector<std::string>{});

        Step("DUT_RSSI_Cal_Search, debug %s", debug ? "on" : "off");
        float offset = -1.0f;
        CHECK(DUT(DUT_RSSI_Cal_Search, &offset) == 1);
        uint32_t bits;
        memcpy(&bits, &offset, sizeof bits);
        CHECK_EQ(bits, 0x3FA00000u);
        EXPECT_BOXES(
            debug ? std::vector<std::string>{"DUT_RSSI_Cal_Search|Offset ptr: " + Hex(&offset)}
                  : std::vector<std::string>{});

        Step("DUT_RSSI_Cal_Stop, debug %s", debug ? "on" : "off");
        CHECK(DUT(DUT_RSSI_Cal_Stop) == 1);
        EXPECT_BOXES(debug ? std::vector<std::string>{"DUT_RSSI_Cal_Stop|No Params"}
                           : std::vector<std::string>{});
        EXPECT_CALLS({});
    }
}

} // namespace host
