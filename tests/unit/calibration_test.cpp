// The twenty calibration and production-data entry points: result, what they
// write into the host's memory, their trace box, in every phase of the
// device and in both debug modes.
#include <float.h>
#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "phases.h"

namespace {

// The host's memory that output pointers point into. Global, so that the
// addresses (and with them the pointer trace texts) are known when the table
// of cases is built.
enum { Host_Words = 6 };
union Host_Memory {
    int32_t ints[Host_Words];
    float floats[Host_Words];
};
Host_Memory host;

uint32_t Marker(int index) {
    return 0xA5A5A500u + (uint32_t)index;
}

void Fill_Markers() {
    for (int index = 0; index < Host_Words; ++index) {
        uint32_t marker = Marker(index);
        memcpy(&host.ints[index], &marker, sizeof marker);
    }
}

uint32_t Word(int index) {
    uint32_t word;
    memcpy(&word, &host.ints[index], sizeof word);
    return word;
}

int *I(int index) {
    return &host.ints[index];
}
float *F(int index) {
    return &host.floats[index];
}

// What "%x" of an address must show: its low 32 bits in lowercase hex.
std::string Hex32(const void *pointer) {
    std::ostringstream text;
    text << std::hex << (uint32_t)(uintptr_t)pointer;
    return text.str();
}

const uint32_t Bits_Of_1_25 = 0x3FA00000u;

struct Cal_Case {
    std::string name;
    std::function<DUT_BOOL()> call;
    DUT_BOOL result;
    std::string trace;
    std::map<int, uint32_t> writes; // word index -> bits; every other word keeps its marker
};

std::vector<Cal_Case> Cal_Cases() {
    const std::string none = "No Params";
    return {
        {"DUT_Cal_Start", [] { return DUT_Cal_Start(F(0)); }, 0, none, {}},
        {"DUT_Cal_Stop", [] { return DUT_Cal_Stop(); }, 0, none, {}},
        {"DUT_Get_Pwr_Cal_Sig_Type",
         [] { return DUT_Get_Pwr_Cal_Sig_Type(F(0), I(1), I(2)); },
         0,
         none,
         {}},
        {"DUT_Pwr_Cal_Start", [] { return DUT_Pwr_Cal_Start(3, -10.5f, 0.5f); }, 0, none, {}},
        {"DUT_Pwr_Cal_Search", [] { return DUT_Pwr_Cal_Search(1.5f); }, 0, none, {}},
        {"DUT_Pwr_Cal_Stop", [] { return DUT_Pwr_Cal_Stop(); }, 0, none, {}},
        {"DUT_Get_Freq_Cal_Sig_Type",
         [] { return DUT_Get_Freq_Cal_Sig_Type(F(0), I(1), I(2)); },
         0,
         none,
         {}},
        {"DUT_Freq_Cal_Start", [] { return DUT_Freq_Cal_Start(3, 11, 0.5f); }, 0, none, {}},
        {"DUT_Freq_Cal_Search", [] { return DUT_Freq_Cal_Search(-2.0f); }, 0, none, {}},
        {"DUT_Freq_Cal_Stop", [] { return DUT_Freq_Cal_Stop(); }, 0, none, {}},
        {"DUT_Get_TxIQ_Cal_Sig_Type",
         [] { return DUT_Get_TxIQ_Cal_Sig_Type(F(0), I(1), I(2), F(3)); },
         0,
         none,
         {}},
        {"DUT_TxIQ_Cal_Start", [] { return DUT_TxIQ_Cal_Start(2, 7.5f); }, 0, none, {}},
        {"DUT_TxIQ_Cal_Search", [] { return DUT_TxIQ_Cal_Search(0.25f); }, 0, none, {}},
        {"DUT_TxIQ_Cal_Stop", [] { return DUT_TxIQ_Cal_Stop(); }, 0, none, {}},
        {"DUT_Get_RSSI_Cal_Sig_Type",
         [] { return DUT_Get_RSSI_Cal_Sig_Type(I(0), I(1), I(2), I(3), I(4)); },
         1,
         "Mode ptr: " + Hex32(I(0)) + "  Length ptr: " + Hex32(I(1)) + "  Payload ptr:" +
             Hex32(I(2)) + "  Preamble ptr:" + Hex32(I(3)) + "  Interval ptr:" + Hex32(I(4)),
         {{0, 2}, {1, 1024}, {2, 0}, {3, 1}, {4, 5}}},
        {"DUT_RSSI_Cal_Start",
         [] { return DUT_RSSI_Cal_Start(-3, -65.5f); },
         1,
         "Index: -3  Power: -65.500000",
         {}},
        {"DUT_RSSI_Cal_Search",
         [] { return DUT_RSSI_Cal_Search(F(0)); },
         1,
         "Offset ptr: " + Hex32(F(0)),
         {{0, Bits_Of_1_25}}},
        {"DUT_RSSI_Cal_Stop", [] { return DUT_RSSI_Cal_Stop(); }, 1, none, {}},
        {"DUT_Set_Serial_Number", [] { return DUT_Set_Serial_Number("SN-000123"); }, 0, none, {}},
        {"DUT_Update_NonVol_Store", [] { return DUT_Update_NonVol_Store(1); }, 0, none, {}},
    };
}

const std::vector<Cal_Case> &All_Cases() {
    static const std::vector<Cal_Case> cases = Cal_Cases();
    return cases;
}

class Calibration_Entry : public Phase_Test,
                          public ::testing::WithParamInterface<std::tuple<size_t, Phase, bool>> {};

TEST_P(Calibration_Entry, AnswersWritesAndTracesAlike) {
    const Cal_Case &entry = All_Cases()[std::get<0>(GetParam())];
    const Phase phase = std::get<1>(GetParam());
    const bool debug = std::get<2>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Enter(phase, debug));
    Fill_Markers();
    Records_Snapshot before = Records_Snapshot::Take();

    EXPECT_EQ(entry.call(), entry.result);

    for (int index = 0; index < Host_Words; ++index) {
        auto written = entry.writes.find(index);
        uint32_t expected = written != entry.writes.end() ? written->second : Marker(index);
        EXPECT_EQ(Word(index), expected) << "host word " << index;
    }
    // The trace box is the only box, in debug mode only: never an error box.
    std::vector<std::string> expected_boxes;
    if (debug)
        expected_boxes.push_back(entry.name + "|" + entry.trace);
    EXPECT_EQ(Boxes(), expected_boxes);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(before.Unchanged());
    EXPECT_TRUE(recording::Waits().empty());
}

std::string Case_Name(const ::testing::TestParamInfo<std::tuple<size_t, Phase, bool>> &info) {
    return All_Cases()[std::get<0>(info.param)].name + "_" + Phase_Name(std::get<1>(info.param)) +
           (std::get<2>(info.param) ? "_Debug" : "_Quiet");
}

INSTANTIATE_TEST_SUITE_P(AllTwenty, Calibration_Entry,
                         ::testing::Combine(::testing::Range<size_t>(0, All_Cases().size()),
                                            ::testing::Values(Phase::Before_Open, Phase::While_Open,
                                                              Phase::After_Close),
                                            ::testing::Bool()),
                         Case_Name);

using RSSI = Plugin_Test;

// Parameters of DUT_Get_RSSI_Cal_Sig_Type, in their order.
enum { Mode, Length, Payload, Preamble, Interval, Parameter_Count };

// Two parameters sharing one address: the later write of the order Mode,
// Payload, Preamble, Length, Interval decides what the host reads there.
TEST_F(RSSI, SharedAddressesShowTheWriteOrder) {
    struct Shared {
        int first, second;
        int32_t value;
    };
    const Shared cases[] = {
        {Payload, Length, 1024}, {Mode, Length, 1024},   {Mode, Payload, 0},
        {Mode, Preamble, 1},     {Mode, Interval, 5},    {Length, Preamble, 1024},
        {Length, Interval, 5},   {Payload, Preamble, 1}, {Payload, Interval, 5},
        {Preamble, Interval, 5},
    };
    for (const Shared &shared : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "parameters " << shared.first << " and " << shared.second);
        Fill_Markers();
        int *pointers[Parameter_Count];
        for (int parameter = 0; parameter < Parameter_Count; ++parameter)
            pointers[parameter] = I(parameter);
        pointers[shared.second] = pointers[shared.first];
        EXPECT_TRUE(DUT_Get_RSSI_Cal_Sig_Type(pointers[Mode], pointers[Length], pointers[Payload],
                                              pointers[Preamble], pointers[Interval]));
        EXPECT_EQ(*pointers[shared.first], shared.value);
        EXPECT_EQ(Word(shared.second), Marker(shared.second)); // its own word is not used
    }
}

// While the trace box is on screen the host's values are still in place.
TEST_F(RSSI, TraceBoxComesBeforeAnyWrite) {
    struct Writer {
        const char *name;
        std::function<void()> call;
        int words;
    };
    const Writer writers[] = {
        {"DUT_Get_RSSI_Cal_Sig_Type",
         [] { DUT_Get_RSSI_Cal_Sig_Type(I(0), I(1), I(2), I(3), I(4)); }, 5},
        {"DUT_RSSI_Cal_Search", [] { DUT_RSSI_Cal_Search(F(0)); }, 1},
    };
    DLL_Test_Mode(1);
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        recording::Clear();
        Fill_Markers();
        std::vector<uint32_t> seen;
        recording::Set_Box_Hook([&seen](const Recorded_Box &) {
            for (int index = 0; index < Host_Words; ++index)
                seen.push_back(Word(index));
        });
        writer.call();
        ASSERT_EQ(recording::Boxes().size(), 1u);
        EXPECT_EQ(recording::Boxes()[0].caption, writer.name);
        ASSERT_EQ(seen.size(), (size_t)Host_Words);
        for (int index = 0; index < Host_Words; ++index)
            EXPECT_EQ(seen[(size_t)index], Marker(index)) << "host word " << index;
        for (int index = 0; index < writer.words; ++index)
            EXPECT_NE(Word(index), Marker(index)) << "host word " << index;
    }
}

TEST_F(RSSI, SearchWritesExactlyOnePointTwoFiveEveryTime) {
    for (int round = 0; round < 3; ++round) {
        Fill_Markers();
        host.floats[0] = -1.0f;
        EXPECT_TRUE(DUT_RSSI_Cal_Search(F(0)));
        EXPECT_EQ(Word(0), Bits_Of_1_25);
        EXPECT_EQ(host.floats[0], 1.25f);
        EXPECT_EQ(Word(1), Marker(1));
    }
}

// "Index: %d  Power: %f" in 70 bytes: the widest index with any power below
// 1e34 fits exactly; a wider power is cut at 69 characters, never overrun.
TEST_F(RSSI, CalStartTraceTextAndItsBound) {
    struct Start {
        int index;
        float power;
        const char *text;
    };
    const Start cases[] = {
        {0, 0.0f, "Index: 0  Power: 0.000000"},
        {2147483647, 12.25f, "Index: 2147483647  Power: 12.250000"},
        {INT_MIN, -9.99e33f,
         "Index: -2147483648  Power: -9989999710577420651746759362478080.000000"},
        {INT_MIN, -FLT_MAX,
         "Index: -2147483648  Power: -340282346638528859811704183484516925440.0"},
    };
    DLL_Test_Mode(1);
    for (const Start &start : cases) {
        recording::Clear();
        EXPECT_TRUE(DUT_RSSI_Cal_Start(start.index, start.power));
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{std::string("DUT_RSSI_Cal_Start|") + start.text});
    }
}

} // namespace
