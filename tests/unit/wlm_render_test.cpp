// The device-call renderer shared by the trace log and the simulator: its
// table against wlm.h, and the text of each kind of argument and output.
#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

#include <string>
#include <vector>

#include "wlm.h"
#include "wlm_render.h"
#include "wlm_records.h"

namespace {

template <typename T> WLM_PARAM_KIND Kind_Of();
template <> WLM_PARAM_KIND Kind_Of<int>() {
    return WLM_PARAM_INT;
}
template <> WLM_PARAM_KIND Kind_Of<unsigned int>() {
    return WLM_PARAM_UINT;
}
template <> WLM_PARAM_KIND Kind_Of<const char *>() {
    return WLM_PARAM_TEXT;
}
template <> WLM_PARAM_KIND Kind_Of<char *>() {
    return WLM_PARAM_TEXT_OUT;
}
template <> WLM_PARAM_KIND Kind_Of<unsigned int *>() {
    return WLM_PARAM_UINT_OUT;
}

struct Declared {
    const char *name;
    std::vector<WLM_PARAM_KIND> kinds;
};

template <typename... Params> std::vector<WLM_PARAM_KIND> Kinds(int (*)(Params...)) {
    return {Kind_Of<Params>()...};
}

#define DECLARED(function)                                                                         \
    Declared {                                                                                     \
#function, Kinds(function)                                                                 \
    }

} // namespace

TEST(Wlm_Render, TableMatchesTheDeclarationsInOrder) {
    const Declared declared[] = {
        DECLARED(wlmApiInit),
        DECLARED(wlmSelectInterface),
        DECLARED(wlmMinPowerConsumption),
        DECLARED(wlmMacAddrGet),
        DECLARED(wlmEnableAdapterUp),
        DECLARED(wlmApiCleanup),
        DECLARED(wlmBandSet),
        DECLARED(wlmChannelSet),
        DECLARED(wlmRateSet),
        DECLARED(wlmPreambleSet),
        DECLARED(wlmTxPowerSet),
        DECLARED(wlmTxPacketStart),
        DECLARED(wlmTxPacketStop),
        DECLARED(wlmRxPacketStart),
        DECLARED(wlmRxPacketStop),
        DECLARED(wlmRxGetReceivedPackets),
        DECLARED(wlmMacAddrSet),
    };
    ASSERT_EQ(sizeof declared / sizeof declared[0], (size_t)WLM_FUNCTION_COUNT);
    for (int index = 0; index < WLM_FUNCTION_COUNT; ++index) {
        const WLM_FUNCTION_INFO &info = WLM_Functions[index];
        const Declared &expected = declared[index];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(info.name, expected.name);
        EXPECT_EQ(WLM_Function_Info(expected.name), &info);
        ASSERT_EQ((size_t)info.param_count, expected.kinds.size());
        for (int param = 0; param < info.param_count; ++param) {
            EXPECT_EQ(info.kinds[param], expected.kinds[(size_t)param]) << param;
            EXPECT_NE(info.param_names[param], nullptr);
        }
    }
    EXPECT_EQ(WLM_Function_Info("wlmNothing"), nullptr);
}

TEST(Wlm_Render, CallsAsTheLogsWriteThem) {
    char mac[20] = "02:54:45:53:53:01";
    char unterminated[20];
    memset(unterminated, 'A', sizeof unterminated);
    unsigned int count = 250;
    std::string long_text(70, 'x');
    struct Case {
        WLM_CALL_RECORD call;
        std::string text;
    };
    const Case cases[] = {
        {Record("wlmApiInit", {}, 1, 1), "wlmApiInit() = 1"},
        {Record("wlmTxPacketStart",
                {WLM_Uint_Arg(100), WLM_Uint_Arg(0), WLM_Uint_Arg(4294967295u),
                 WLM_Text_Arg("20:22:22:22:22:02"), WLM_Int_Arg(0), WLM_Int_Arg(0)},
                0, 0),
         "wlmTxPacketStart(100, 0, 4294967295, \"20:22:22:22:22:02\", 0, 0) = 0"},
        {Record("wlmSelectInterface",
                {WLM_Int_Arg(0), WLM_Text_Arg(nullptr), WLM_Int_Arg(0), WLM_Int_Arg(2)}, -1, 0),
         "wlmSelectInterface(0, NULL, 0, 2) = -1"},
        {Record("wlmChannelSet", {WLM_Int_Arg(INT_MIN)}, INT_MAX, 0),
         "wlmChannelSet(-2147483648) = 2147483647"},
        {Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(20)}, 1, 1),
         "wlmMacAddrGet(macAddr, 20) -> \"02:54:45:53:53:01\" = 1"},
        {Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(20)}, 0, 0),
         "wlmMacAddrGet(macAddr, 20) = 0"},
        // Never read past the length the device was given.
        {Record("wlmMacAddrGet", {WLM_Text_Arg(unterminated), WLM_Int_Arg(20)}, 1, 1),
         "wlmMacAddrGet(macAddr, 20) -> \"AAAAAAAAAAAAAAAAAAAA\" = 1"},
        {Record("wlmMacAddrGet", {WLM_Text_Arg(unterminated), WLM_Int_Arg(3)}, 1, 1),
         "wlmMacAddrGet(macAddr, 3) -> \"AAA\" = 1"},
        // A length that lets the device write nothing: the buffer is never read.
        {Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(-1)}, 1, 1),
         "wlmMacAddrGet(macAddr, -1) -> \"\" = 1"},
        {Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(0)}, 1, 1),
         "wlmMacAddrGet(macAddr, 0) -> \"\" = 1"},
        {Record("wlmRxGetReceivedPackets", {WLM_Count_Arg(&count)}, 1, 1),
         "wlmRxGetReceivedPackets(count) -> 250 = 1"},
        {Record("wlmMacAddrSet", {WLM_Text_Arg("a\"b\\c\nd\x01\xff")}, 1, 0),
         "wlmMacAddrSet(\"a\\\"b\\\\c\\nd\\x01\\xff\") = 1"},
        {Record("wlmMacAddrSet", {WLM_Text_Arg(long_text.c_str())}, 1, 0),
         "wlmMacAddrSet(\"" + std::string(WLM_RENDER_TEXT_MAX, 'x') + "\"...) = 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rendered(c.call), c.text);
}

TEST(Wlm_Render, CutsToTheSizeButNeverWithinAnEscapeOrNumber) {
    WLM_CALL_RECORD call = Record("wlmBandSet", {WLM_Int_Arg(12345)}, 1, 0);
    char text[16];
    memset(text, '#', sizeof text);
    // "wlmBandSet(12345) = 1" is 21 characters: the number does not fit.
    EXPECT_EQ(WLM_Render_Call(text, 14, &call), 21u);
    EXPECT_STREQ(text, "wlmBandSet(");
    EXPECT_EQ(text[15], '#');
    EXPECT_EQ(WLM_Render_Quoted(text, 4, "\x01", 1), 6u);
    EXPECT_STREQ(text, "\"");
    EXPECT_EQ(WLM_Render_Call(text, 0, &call), 21u);
    EXPECT_EQ(text[0], '"');
}
