// The reader of the renderer's device-call lines: every line the renderer
// writes reads back to a call that renders the same line again, and a line
// the renderer could not have written is refused where it goes wrong.
#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

#include <string>
#include <vector>

#include "wlm_parse.h"
#include "wlm_render.h"
#include "wlm_records.h"

TEST(Wlm_Parse, EveryRenderedCallReadsBackToTheSameLine) {
    char mac[20] = "02:54:45:53:53:01";
    char unterminated[20];
    memset(unterminated, 'A', sizeof unterminated);
    char escapes[20] = "a\"b\\c\nd\x01\xff";
    unsigned int count = 4294967295u;
    std::string long_text(70, 'x');
    std::string exactly_shown(WLM_RENDER_TEXT_MAX, 'y');
    const WLM_CALL_RECORD calls[] = {
        Record("wlmApiInit", {}, 1, 0),
        Record("wlmTxPacketStart",
               {WLM_Uint_Arg(100), WLM_Uint_Arg(0), WLM_Uint_Arg(4294967295u),
                WLM_Text_Arg("20:22:22:22:22:02"), WLM_Int_Arg(0), WLM_Int_Arg(0)},
               0, 0),
        Record("wlmSelectInterface",
               {WLM_Int_Arg(0), WLM_Text_Arg(nullptr), WLM_Int_Arg(0), WLM_Int_Arg(2)}, -1, 0),
        Record("wlmChannelSet", {WLM_Int_Arg(INT_MIN)}, INT_MAX, 0),
        Record("wlmChannelSet", {WLM_Int_Arg(0)}, INT_MIN, 0),
        Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(20)}, 1, 1),
        Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(20)}, 0, 0),
        Record("wlmMacAddrGet", {WLM_Text_Arg(unterminated), WLM_Int_Arg(20)}, 1, 1),
        Record("wlmMacAddrGet", {WLM_Text_Arg(escapes), WLM_Int_Arg(20)}, 1, 1),
        Record("wlmMacAddrGet", {WLM_Text_Arg(mac), WLM_Int_Arg(0)}, 1, 1),
        Record("wlmMacAddrGet", {WLM_Text_Arg(long_text.c_str()), WLM_Int_Arg(64)}, 1, 1),
        Record("wlmMacAddrGet", {WLM_Text_Arg(long_text.c_str()), WLM_Int_Arg(65)}, 1, 1),
        Record("wlmRxGetReceivedPackets", {WLM_Count_Arg(&count)}, 1, 1),
        Record("wlmRxGetReceivedPackets", {WLM_Count_Arg(nullptr)}, 1, 1),
        Record("wlmRxGetReceivedPackets", {WLM_Count_Arg(&count)}, 7, 0),
        Record("wlmMacAddrSet", {WLM_Text_Arg(escapes)}, 1, 0),
        Record("wlmMacAddrSet", {WLM_Text_Arg("")}, 1, 0),
        Record("wlmMacAddrSet", {WLM_Text_Arg(long_text.c_str())}, 1, 0),
        Record("wlmMacAddrSet", {WLM_Text_Arg(exactly_shown.c_str())}, 1, 0),
        Record("wlmRxPacketStart",
               {WLM_Text_Arg(long_text.c_str()), WLM_Int_Arg(1), WLM_Int_Arg(0), WLM_Uint_Arg(0),
                WLM_Uint_Arg(0)},
               1, 0),
    };
    for (const WLM_CALL_RECORD &original : calls) {
        std::string line = Rendered(original);
        SCOPED_TRACE(line);
        WLM_PARSED_CALL parsed;
        ASSERT_EQ(WLM_Parse_Call(line.data(), line.size(), &parsed, nullptr, nullptr), line.size());
        EXPECT_EQ(parsed.function, original.function);
        EXPECT_EQ(parsed.status, original.status);
        EXPECT_EQ(parsed.cut, line.find("\"...") != std::string::npos);
        WLM_CALL_RECORD again;
        WLM_Parsed_Record(&parsed, &again);
        EXPECT_EQ(Rendered(again), line);
    }
}

TEST(Wlm_Parse, ValuesAsTheCallHadThem) {
    const char line[] = "wlmMacAddrGet(macAddr, 20) -> \"0a:\\\"\\\\\\n\\x01\" = 1 [0.01 ms]";
    WLM_PARSED_CALL parsed;
    size_t used = WLM_Parse_Call(line, strlen(line), &parsed, nullptr, nullptr);
    EXPECT_EQ(std::string(line, used), std::string(line, strlen(line) - strlen(" [0.01 ms]")));
    EXPECT_EQ(parsed.integers[1], 20);
    EXPECT_TRUE(parsed.outputs_written);
    EXPECT_EQ(std::string(parsed.texts[0].bytes, parsed.texts[0].length), "0a:\"\\\n\x01");

    const char count[] = "wlmRxGetReceivedPackets(count) -> 4294967295 = -5";
    ASSERT_EQ(WLM_Parse_Call(count, strlen(count), &parsed, nullptr, nullptr), strlen(count));
    EXPECT_EQ(parsed.counts[0], 4294967295u);
    EXPECT_EQ(parsed.status, -5);

    const char text_null[] = "wlmSelectInterface(0, NULL, 0, 2) = 1";
    ASSERT_EQ(WLM_Parse_Call(text_null, strlen(text_null), &parsed, nullptr, nullptr),
              strlen(text_null));
    EXPECT_TRUE(parsed.texts[1].is_null);
    EXPECT_EQ(parsed.integers[3], 2);
}

TEST(Wlm_Parse, LinesTheRendererCannotWriteAreRefusedWhereTheyGoWrong) {
    struct Case {
        std::string line;
        size_t error_at;
    };
    const std::string sixty_five(WLM_RENDER_TEXT_MAX + 1, 'z');
    const Case cases[] = {
        {"", 0},
        {"wlmNothing() = 1", 0},
        {"wlmapiinit() = 1", 0},
        {std::string("wlmApiInit\0() = 1", 16), 0},
        {"wlmApiInit = 1", 0},
        {"wlmApiInit() = ", 15},
        {"wlmApiInit() =1", 12},
        {"wlmApiInit()", 12},
        {"wlmApiInit(1) = 1", 11},
        {"wlmChannelSet(6, 7) = 1", 15},
        {"wlmChannelSet() = 1", 14},
        {"wlmChannelSet(06) = 1", 15},
        {"wlmChannelSet(-0) = 1", 16},
        {"wlmChannelSet(2147483648) = 1", 23},
        {"wlmChannelSet(-2147483649) = 1", 24},
        {"wlmChannelSet(6) = 4294967295", 28},
        {"wlmChannelSet(6) -> 1 = 1", 20},
        {"wlmChannelSet(6) ->  = 1", 20},
        {"wlmMacAddrGet(macAddr, 20) ->  = 1", 30},
        {"wlmRxGetReceivedPackets(count) ->  = 1", 34},
        {"wlmTxPacketStart(4294967296, 0, 0, NULL, 0, 0) = 1", 26},
        {"wlmTxPacketStart(-1, 0, 0, NULL, 0, 0) = 1", 17},
        {"wlmTxPacketStart(1,0, 0, NULL, 0, 0) = 1", 18},
        {"wlmMacAddrSet(abc) = 1", 14},
        {"wlmMacAddrSet(\"abc) = 1", 23},
        {"wlmMacAddrSet(\"a\tb\") = 1", 16},
        {"wlmMacAddrSet(\"a\\tb\") = 1", 16},
        {"wlmMacAddrSet(\"a\\x0ab\") = 1", 16},
        {"wlmMacAddrSet(\"a\\x41b\") = 1", 16},
        {"wlmMacAddrSet(\"a\\x00b\") = 1", 16},
        {"wlmMacAddrSet(\"a\\xFFb\") = 1", 16},
        {"wlmMacAddrSet(\"a\\x1\") = 1", 16},
        {"wlmMacAddrSet(\"a\x7f\") = 1", 16},
        {"wlmMacAddrSet(\"abc\"...) = 1", 19},
        {"wlmMacAddrSet(\"" + sixty_five + "\") = 1", 15 + WLM_RENDER_TEXT_MAX},
        {"wlmMacAddrGet(buffer, 20) = 1", 14},
        {"wlmMacAddrGet(macAddr, 20) -> \"02:54:45:53:53:01\" 1", 49},
        // The device never shows more bytes than its length let it write,
        // and a text it could write whole is never cut.
        {"wlmMacAddrGet(macAddr, 3) -> \"abcd\" = 1", 33},
        {"wlmMacAddrGet(macAddr, 64) -> \"" + std::string(64, 'c') + "\"... = 1", 32 + 64},
        {"wlmRxGetReceivedPackets(count) -> -1 = 1", 34},
        {"wlmRxGetReceivedPackets(count) ->  1 = 1", 34},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        WLM_PARSED_CALL parsed;
        size_t error_at = 999;
        const char *expected = nullptr;
        EXPECT_EQ(WLM_Parse_Call(c.line.data(), c.line.size(), &parsed, &error_at, &expected), 0u);
        EXPECT_EQ(error_at, c.error_at);
        EXPECT_NE(expected, nullptr);
    }
}

TEST(Wlm_Parse, ReadsNoFurtherThanTheBytesGiven) {
    // The same line, its length cut before each of its bytes: never a call,
    // and (under AddressSanitizer) never a read past the copy's end.
    const std::string line = "wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 10";
    for (size_t length = 0; length < line.size(); ++length) {
        std::vector<char> copy(line.begin(), line.begin() + (long)length);
        WLM_PARSED_CALL parsed;
        size_t used = WLM_Parse_Call(copy.data(), length, &parsed, nullptr, nullptr);
        if (length == line.size() - 1)
            EXPECT_EQ(used, length) << "status 1 is a call too";
        else
            EXPECT_EQ(used, 0u) << length;
    }
}

TEST(Wlm_Parse, SameArgumentsLooksAtArgumentsOnly) {
    struct Case {
        const char *one;
        const char *other;
        bool same;
    };
    const std::string shown = std::string(WLM_RENDER_TEXT_MAX, 'x');
    const std::string whole = "wlmMacAddrSet(\"" + shown + "\") = 1";
    const std::string cut = "wlmMacAddrSet(\"" + shown + "\"...) = 1";
    const Case cases[] = {
        {whole.c_str(), cut.c_str(), false}, // only the cut mark tells them apart
        {"wlmChannelSet(6) = 1", "wlmChannelSet(6) = 0", true},
        {"wlmChannelSet(6) = 1", "wlmChannelSet(7) = 1", false},
        {"wlmChannelSet(6) = 1", "wlmBandSet(6) = 1", false},
        {"wlmMacAddrGet(macAddr, 20) -> \"a\" = 1", "wlmMacAddrGet(macAddr, 20) = 0", true},
        {"wlmMacAddrGet(macAddr, 20) = 1", "wlmMacAddrGet(macAddr, 19) = 1", false},
        {"wlmMacAddrSet(\"a\") = 1", "wlmMacAddrSet(\"b\") = 1", false},
        {"wlmMacAddrSet(\"a\") = 1", "wlmMacAddrSet(\"a\\x01\") = 1", false},
        {"wlmSelectInterface(0, NULL, 0, 2) = 1", "wlmSelectInterface(0, \"\", 0, 2) = 1", false},
        {"wlmTxPacketStart(100, 0, 1024, \"x\", 0, 0) = 1",
         "wlmTxPacketStart(100, 0, 1023, \"x\", 0, 0) = 1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.one) + " / " + c.other);
        WLM_PARSED_CALL one, other;
        ASSERT_NE(WLM_Parse_Call(c.one, strlen(c.one), &one, nullptr, nullptr), 0u);
        ASSERT_NE(WLM_Parse_Call(c.other, strlen(c.other), &other, nullptr, nullptr), 0u);
        EXPECT_EQ(WLM_Same_Arguments(&one, &other) != 0, c.same);
    }
}
