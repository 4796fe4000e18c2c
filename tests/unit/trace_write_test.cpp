// The station log's writer on its own: a line's head (time with its UTC
// offset, tag, call number, kind) and the durations' rounding, which the
// plug-in's sessions (a clock that stands still) show only at whole values.
#include <gtest/gtest.h>

#include <string>

#include "trace_write.h"

namespace {

std::string Text_Of(const LOG_LINE &line) {
    return std::string(line.Text, line.Length);
}

} // namespace

TEST(Trace_Write, HeadGivesTimeOffsetTagCallAndKind) {
    struct Case {
        LOG_TIME_STRUCT time;
        unsigned int call;
        LOG_KIND kind;
        const char *head;
    };
    const Case cases[] = {
        {{2026, 12, 25, 10, 15, 2, 137, 60},
         2,
         Log_Kind_Wait,
         "2026-12-25T10:15:02.137+01:00 4242.6770a1b3.7 2 wait "},
        {{999, 1, 2, 3, 4, 5, 6, -(5 * 60 + 30)},
         Log_No_Call,
         Log_Kind_Session,
         "0999-01-02T03:04:05.006-05:30 4242.6770a1b3.7 - session "},
        {{2027, 2, 28, 23, 59, 59, 999, 0},
         4294967295u,
         Log_Kind_End,
         "2027-02-28T23:59:59.999+00:00 4242.6770a1b3.7 4294967295 end "},
        {{2026, 6, 1, 0, 0, 0, 0, 14 * 60},
         10,
         Log_Kind_Unshown,
         "2026-06-01T00:00:00.000+14:00 4242.6770a1b3.7 10 unshown "},
    };
    char tag[Log_Tag_Size];
    size_t tag_length = Log_Tag_Text(tag, 4242, 0x6770a1b3u, 7);
    ASSERT_EQ(std::string(tag, tag_length), "4242.6770a1b3.7");
    EXPECT_EQ(std::string(tag, Log_Tag_Text(tag, 4294967295u, 0x1u, 4294967295u)),
              "4294967295.00000001.4294967295");
    tag_length = Log_Tag_Text(tag, 4242, 0x6770a1b3u, 7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head);
        LOG_LINE line;
        Log_Line_Head(line, c.time, tag, tag_length, c.call, c.kind);
        EXPECT_EQ(Text_Of(line), c.head);
        EXPECT_FALSE(line.Cut);
    }
}

// Hundredths of a millisecond, rounded half up from microseconds, with
// every digit of the whole milliseconds.
TEST(Trace_Write, DurationRoundsToHundredthsHalfUp) {
    struct Case {
        uint64_t microseconds;
        const char *text;
    };
    const Case cases[] = {
        {0, " [0.00 ms]"},
        {4, " [0.00 ms]"},
        {5, " [0.01 ms]"},
        {94, " [0.09 ms]"},
        {95, " [0.10 ms]"},
        {994, " [0.99 ms]"},
        {995, " [1.00 ms]"},
        {400210, " [400.21 ms]"},
        {99364124, " [99364.12 ms]"},
        {18446744073709551610u, " [18446744073709551.61 ms]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.microseconds);
        LOG_LINE line = {};
        Log_Put_Duration(line, c.microseconds);
        EXPECT_EQ(Text_Of(line), c.text);
    }
}

// The end line's body, and the cut mark and line end that finish a line.
TEST(Trace_Write, EndLineAndFinish) {
    LOG_LINE line = {};
    Log_Put_End(line, LOG_TALLY_STRUCT{9, 1, 2, 3}, 400210);
    Log_Line_Finish(line, "\r\n");
    EXPECT_EQ(Text_Of(line), "calls 9 false 1 failed 2 unshown 3 [400.21 ms]\r\n");

    LOG_LINE cut = {};
    Log_Put(cut, std::string(Log_Line_Limit + 10, 'a').c_str());
    EXPECT_TRUE(cut.Cut);
    Log_Line_Finish(cut, "\n");
    EXPECT_EQ(Text_Of(cut), std::string(Log_Line_Limit - 3, 'a') + "...\n");
}
