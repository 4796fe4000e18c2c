// The log's reader on its own: lines out of files, the heads of lines, the
// log's numbers and the body of every kind, each against lines the plug-in
// writes and lines it could not have written.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "trace_read.h"

using namespace tracelog;

namespace {

std::string Temp_File(const std::string &name, const std::string &content) {
    std::string path = ::testing::TempDir() + "trace_read_" + name;
    FILE *file = fopen(path.c_str(), "wb");
    fwrite(content.data(), 1, content.size(), file);
    fclose(file);
    return path;
}

struct Read_Line {
    std::string text;
    size_t file;
    long number;
    bool unended;
    bool too_long;
};

std::vector<Read_Line> All_Lines(const std::vector<std::string> &paths, size_t block,
                                 std::vector<size_t> *unreadable = nullptr) {
    Trace_Lines lines;
    Open_Trace_Lines(&lines, paths, block);
    std::vector<Read_Line> read;
    Trace_Line line;
    std::string problem;
    for (;;) {
        Lines_Status status = Next_Trace_Line(&lines, &line, &problem);
        if (status == Lines_Status::Done)
            break;
        if (status == Lines_Status::Unreadable_File) {
            if (unreadable != nullptr)
                unreadable->push_back(line.file);
            continue;
        }
        read.push_back({std::string(line.text, line.length), line.file, line.number, line.unended,
                        line.too_long});
    }
    Close_Trace_Lines(&lines);
    return read;
}

const char Head_Prefix[] = "2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 ";

} // namespace

TEST(Trace_Read_Lines, SplitsLinesOfEveryEndingAtAnyBlockSize) {
    std::string first = Temp_File("lines_a", "one\r\ntwo\n\nthree\r\nlast without end");
    std::string second = Temp_File("lines_b", "b1\nb2\r\n");
    std::string empty = Temp_File("lines_empty", "");
    for (size_t block : {64u, 65u, 4096u, 1u << 20}) {
        SCOPED_TRACE(block);
        std::vector<size_t> unreadable;
        std::vector<Read_Line> read = All_Lines(
            {first, empty, ::testing::TempDir() + "no such file", second}, block, &unreadable);
        ASSERT_EQ(read.size(), 7u);
        const char *texts[] = {"one", "two", "", "three", "last without end", "b1", "b2"};
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].text, texts[i]) << i;
        EXPECT_EQ(read[4].number, 5);
        EXPECT_TRUE(read[4].unended);
        EXPECT_FALSE(read[3].unended);
        EXPECT_EQ(read[5].file, 3u);
        EXPECT_EQ(read[5].number, 1);
        EXPECT_EQ(unreadable, std::vector<size_t>{2});
    }
}

TEST(Trace_Read_Lines, ALineLongerThanTheBlockIsHandedOutOnceAndTheRestGoesOn) {
    std::string long_line(300, 'x');
    std::string path = Temp_File("lines_long", "a\n" + long_line + "\nb\n" + long_line);
    std::vector<Read_Line> read = All_Lines({path}, 128);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].text, "a");
    EXPECT_TRUE(read[1].too_long);
    EXPECT_EQ(read[1].text, std::string(128, 'x'));
    EXPECT_EQ(read[2].text, "b");
    EXPECT_EQ(read[2].number, 3);
    EXPECT_TRUE(read[3].too_long);
}

TEST(Trace_Read_Lines, FilesComeOldestFirstByTheirFirstLinesTime) {
    // The .1 was begun earlier though it is named later; a zone's offset
    // counts (09:30+00:00 is after 10:15+01:00).
    std::string newer =
        Temp_File("order_log", "2026-12-25T09:30:00.000+00:00 1.6770a1b3.1 - session format 3\n");
    std::string older =
        Temp_File("order_log.1", "2026-12-25T10:15:00.000+01:00 1.6770a1b3.1 - session format 3\n");
    std::string foreign = Temp_File("order_other", "not a log\n");
    std::vector<std::string> order = Oldest_First({foreign, newer, older});
    EXPECT_EQ(order, (std::vector<std::string>{older, newer, foreign}));
    // Begun in the same millisecond: the file a rollover began (its header
    // continues a session) is the newer.
    std::string same = "2026-12-25T10:15:00.000+01:00 1.6770a1b3.1 - session format 3\n"
                       "2026-12-25T10:15:00.000+01:00 1.6770a1b3.1 - session file ";
    std::string rolled = Temp_File("same_log", same + "continued\n");
    std::string first = Temp_File("same_log.1", same + "first\n");
    EXPECT_EQ(Oldest_First({rolled, first}), (std::vector<std::string>{first, rolled}));
    EXPECT_EQ(Oldest_First({first, rolled}), (std::vector<std::string>{first, rolled}));
}

TEST(Trace_Read_Head, ReadsTheFirstFieldsOfEveryKind) {
    struct Case {
        const char *rest;
        long seq;
        Trace_Kind kind;
        const char *body;
    };
    const Case cases[] = {
        {"- session format 3", 0, Trace_Kind::Session, "format 3"},
        {"12 call DUT_Open() -> true [1.10 ms]", 12, Trace_Kind::Call,
         "DUT_Open() -> true [1.10 ms]"},
        {"1 device wlmApiInit() = 1 [0.02 ms]", 1, Trace_Kind::Device,
         "wlmApiInit() = 1 [0.02 ms]"},
        {"4 box \"Error\" \"x\"", 4, Trace_Kind::Box, "\"Error\" \"x\""},
        {"4 unshown \"Error\" \"x\"", 4, Trace_Kind::Unshown, "\"Error\" \"x\""},
        {"2 wait 400 ms", 2, Trace_Kind::Wait, "400 ms"},
        {"999999999 end calls 1 false 0 failed 0 unshown 0 [0.00 ms]", 999999999, Trace_Kind::End,
         "calls 1 false 0 failed 0 unshown 0 [0.00 ms]"},
    };
    for (const Case &c : cases) {
        std::string line = std::string(Head_Prefix) + c.rest;
        SCOPED_TRACE(line);
        Trace_Head head;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Trace_Head(line.data(), line.size(), &head, &problem)) << problem.message;
        EXPECT_EQ(std::string(head.time, Time_Length), "2026-12-25T10:15:01.902+01:00");
        EXPECT_EQ(std::string(head.tag, head.tag_length), "4242.6770a1b3.1");
        EXPECT_EQ(head.seq, c.seq);
        EXPECT_EQ(head.kind, c.kind);
        EXPECT_EQ(std::string(head.body, head.body_length), c.body);
    }
}

TEST(Trace_Read_Head, RefusesWhatThePlugInNeverWritesAtTheFieldThatIsWrong) {
    struct Case {
        const char *line;
        size_t column;
    };
    const Case cases[] = {
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 4 call DUT_Start_Tx(...", 66},
        {"2026-12-25 10:15:01.902+01:00 4242.6770a1b3.1 - session format 3", 0},
        {"2026-12-25T10:15:01.902*01:00 4242.6770a1b3.1 - session format 3", 0},
        {"2026-12-25T10:15:01.90+01:00 4242.6770a1b3.1 - session format 3", 0},
        {"2026-12-25T10:15:01.902+01:00 4242.6770A1B3.1 - session format 3", 30},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b.1 - session format 3", 30},
        {"2026-12-25T10:15:01.902+01:00 04242.6770a1b3.1 - session format 3", 30},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.0 - session format 3", 30},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 0 call DUT_Open() -> true [1.10 ms]", 46},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 01 call DUT_Open() -> true [1.10 ms]", 46},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 - call DUT_Open() -> true [1.10 ms]", 46},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 1 session format 3", 46},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 1 calls DUT_Open() -> true [1.10 ms]", 48},
        {"2026-12-25T10:15:01.902+01:00 4242.6770a1b3.1 1", 46},
        {"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Trace_Head head;
        Trace_Problem problem;
        EXPECT_FALSE(Read_Trace_Head(c.line, strlen(c.line), &head, &problem));
        EXPECT_EQ(problem.column, c.column) << problem.message;
        EXPECT_FALSE(problem.message.empty());
    }
}

TEST(Trace_Read_Head, TimesCompareAcrossZones) {
    EXPECT_EQ(Time_Utc_Ms("1970-01-01T00:00:00.000+00:00"), 0);
    EXPECT_EQ(Time_Utc_Ms("1970-01-01T05:30:00.001+05:30"), 1);
    EXPECT_EQ(Time_Utc_Ms("1969-12-31T19:00:00.000-05:00"), 0);
    EXPECT_EQ(Time_Utc_Ms("2024-03-01T00:00:00.000+00:00") -
                  Time_Utc_Ms("2024-02-28T00:00:00.000+00:00"),
              2 * 86400000LL); // a leap day between
    EXPECT_EQ(Time_Utc_Ms("2026-12-25T10:15:01.902+01:00"), 1798190101902LL);
}

TEST(Trace_Read_Values, FloatsOnlyInTheSpellingThePlugInWrites) {
    struct Case {
        const char *text;
        bool read;
        float value;
    };
    const Case cases[] = {
        {"54.0", true, 54.0f},
        {"5.5", true, 5.5f},
        {"0.1", true, 0.1f},
        {"-0.0", true, -0.0f},
        {"0.0", true, 0.0f},
        {"0.000001", true, 1e-6f},
        {"1e+30", true, 1e30f},
        {"1.5e-07", true, 1.5e-7f},
        {"1e-45", true, 1e-45f},
        {"3.4028235e+38", true, 3.4028235e38f},
        {"100.0", true, 100.0f},
        {"16777216.0", true, 16777216.0f},
        {"inf", true, INFINITY},
        {"-inf", true, -INFINITY},
        {"-5.25", true, -5.25f},
        {"444444.44", true, 444444.44f},
        {"444444.45", false, 0}, // the same float: the writer writes the nearer digits
        {"1.", false, 0},
        {"00.5", false, 0},
        {"1.0e+38", false, 0},
        {"0.50", false, 0},
        {"54", false, 0},
        {".5", false, 0},
        {"+5.5", false, 0},
        {"1e30", false, 0},
        {"1e+030", false, 0},
        {"10e+30", false, 0},
        {"0.1000000001", false, 0},
        {"1e+05", false, 0},
        {"100000.0e+00", false, 0},
        {"0.0000001", false, 0},
        {"0.00", false, 0},
        {"-nan", false, 0},
        {"NaN", false, 0},
        {"Infinity", false, 0},
        {"1e+39", false, 0},
        {"5.5 ", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x1p3", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        float value = 12345.0f;
        EXPECT_EQ(Read_Trace_Float(c.text, strlen(c.text), &value), c.read);
        if (c.read) {
            EXPECT_EQ(memcmp(&value, &c.value, sizeof value), 0) << value;
        }
    }
    float value = 0;
    ASSERT_TRUE(Read_Trace_Float("nan", 3, &value));
    EXPECT_TRUE(isnan(value));
}

TEST(Trace_Read_Values, IntegersAndDurations) {
    struct Case {
        const char *text;
        bool read;
        long long value;
    };
    const Case ints[] = {{"0", true, 0},
                         {"-1", true, -1},
                         {"2147483647", true, 2147483647},
                         {"-2147483648", true, -2147483648LL},
                         {"4294967295", true, 4294967295LL},
                         {"-0", false, 0},
                         {"01", false, 0},
                         {"4294967296", false, 0},
                         {"-2147483649", false, 0},
                         {"1 ", false, 0},
                         {"+1", false, 0},
                         {"", false, 0}};
    for (const Case &c : ints) {
        SCOPED_TRACE(c.text);
        long long value = 7;
        EXPECT_EQ(Read_Trace_Integer(c.text, strlen(c.text), -2147483648LL, 4294967295LL, &value),
                  c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
    }
    const Case durations[] = {{"x [0.00 ms]", true, 0}, {"x [99364.12 ms]", true, 9936412},
                              {"x [1.1 ms]", false, 0}, {"x [01.10 ms]", false, 0},
                              {"x [.10 ms]", false, 0}, {"x [1.10ms]", false, 0},
                              {"x[1.10 ms]", false, 0}, {"x [1.10 ms] ", false, 0}};
    for (const Case &c : durations) {
        SCOPED_TRACE(c.text);
        long long hundredths = 0;
        size_t before = 0;
        EXPECT_EQ(Read_Trace_Duration(c.text, strlen(c.text), &hundredths, &before), c.read);
        if (c.read) {
            EXPECT_EQ(hundredths, c.value);
            EXPECT_EQ(before, 1u);
        }
    }
}

TEST(Trace_Read_Call, ReadsArgumentsResultOutputsAndDuration) {
    const char body[] = "DUT_Example(-5, 5.5, true, \"a\\\"b\\x01\", \"0123456789\"..., buf, "
                        "&Count, NULL) -> true Count=[1, -2, 3] Rssi=-0.0 MAC=\"02:54\" One=7 "
                        "[12.34 ms]";
    Call_Line call;
    Trace_Problem problem;
    ASSERT_TRUE(Read_Call_Line(body, strlen(body), &call, &problem))
        << problem.column << ": " << problem.message;
    EXPECT_EQ(call.name, "DUT_Example");
    ASSERT_EQ(call.arguments.size(), 8u);
    EXPECT_EQ(call.arguments[0].kind, Value_Kind::Integer);
    EXPECT_EQ(call.arguments[0].integer, -5);
    EXPECT_EQ(call.arguments[1].kind, Value_Kind::Float);
    EXPECT_EQ(call.arguments[1].real, 5.5f);
    EXPECT_EQ(call.arguments[2].kind, Value_Kind::Boolean);
    EXPECT_TRUE(call.arguments[2].flag);
    EXPECT_EQ(call.arguments[3].kind, Value_Kind::Text);
    EXPECT_EQ(call.arguments[3].text, "a\"b\x01");
    EXPECT_FALSE(call.arguments[3].cut);
    EXPECT_TRUE(call.arguments[4].cut);
    EXPECT_EQ(call.arguments[5].kind, Value_Kind::Buf);
    EXPECT_EQ(call.arguments[6].kind, Value_Kind::Address);
    EXPECT_EQ(call.arguments[6].text, "Count");
    EXPECT_EQ(call.arguments[7].kind, Value_Kind::Null);
    EXPECT_TRUE(call.result);
    ASSERT_EQ(call.outputs.size(), 4u);
    EXPECT_EQ(call.outputs[0].name, "Count");
    EXPECT_TRUE(call.outputs[0].array);
    ASSERT_EQ(call.outputs[0].values.size(), 3u);
    EXPECT_EQ(call.outputs[0].values[1].integer, -2);
    EXPECT_TRUE(signbit(call.outputs[1].values[0].real));
    EXPECT_EQ(call.outputs[2].values[0].text, "02:54");
    EXPECT_FALSE(call.outputs[3].array);
    EXPECT_EQ(call.outputs[3].values[0].integer, 7);
    EXPECT_EQ(call.hundredths, 1234);

    const char none[] = "DUT_Open() -> false [1.10 ms]";
    ASSERT_TRUE(Read_Call_Line(none, strlen(none), &call, &problem)) << problem.message;
    EXPECT_TRUE(call.arguments.empty());
    EXPECT_FALSE(call.result);
    EXPECT_TRUE(call.outputs.empty());
}

TEST(Trace_Read_Call, RefusesBrokenCallLinesWhereTheyGoWrong) {
    struct Case {
        const char *body;
        size_t column;
    };
    const Case cases[] = {
        {"DUT_Open() -> true", 18},
        {"DUT_Open -> true [1.10 ms]", 0},
        {"DUT_Set_Channel(6 -> true [1.10 ms]", 16},
        {"DUT_Set_Channel(6,7) -> true [1.10 ms]", 17},
        {"DUT_Set_Channel(06) -> true [1.10 ms]", 16},
        {"DUT_Set_Power_Level(1.) -> true [1.10 ms]", 20},
        {"DUT_Set_Power_Level(1.0e+38) -> true [1.10 ms]", 20},
        {"DUT_Set_Mode(\"unended) -> true [1.10 ms]", 30},
        {"DUT_Set_Channel(6) -> maybe [1.10 ms]", 22},
        {"DUT_Set_Channel(6) ->true [1.10 ms]", 18},
        {"DUT_Get(&Count) -> false Count=1 [1.10 ms]", 24},
        {"DUT_Get(&Count) -> true Count= [1.10 ms]", 30},
        {"DUT_Get(&Count) -> true Count=[1, 2 [1.10 ms]", 35},
        {"DUT_Get(&Count) -> true Count=buf [1.10 ms]", 30},
        {"DUT_Get(&Count) -> true  Count=1 [1.10 ms]", 24},
        {"DUT_Get(&) -> true [1.10 ms]", 8},
        {"DUT_Get(&Count) -> true Count=00.5 [1.10 ms]", 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        Call_Line call;
        Trace_Problem problem;
        EXPECT_FALSE(Read_Call_Line(c.body, strlen(c.body), &call, &problem));
        EXPECT_EQ(problem.column, c.column) << problem.message;
    }
    // Names only as the plug-in writes them: a NUL or another byte in an
    // export's or an output's name is refused, not read as a name.
    const std::string bad_names[] = {
        std::string("DUT_\0Level(5.5) -> true [2.60 ms]", 33),
        std::string("DUT-Open() -> true [1.10 ms]"),
        std::string("DUT_Get(&Count) -> true Co\0unt=1 [1.10 ms]", 42),
        std::string("DUT_Get(&Count) -> true Co.nt=1 [1.10 ms]"),
    };
    for (const std::string &body : bad_names) {
        SCOPED_TRACE(body.size());
        Call_Line call;
        Trace_Problem problem;
        EXPECT_FALSE(Read_Call_Line(body.data(), body.size(), &call, &problem));
    }
}

TEST(Trace_Read_Session, ReadsEveryHeaderLineOfBothFormats) {
    struct Case {
        const char *body;
        Session_Field field;
    };
    const Case good[] = {
        {"format 2", Session_Field::Format},
        {"format 3", Session_Field::Format},
        {"file first", Session_Field::File},
        {"file continued", Session_Field::File},
        {"plugin \"C:\\\\T\\\\x.dll\" version \"0.2.1\" info \"A\" \"B\" \"0.02\"",
         Session_Field::Plugin},
        {"host \"C:\\\\host.exe\" pid 4242", Session_Field::Host},
        {"station \"BENCH-07\"", Session_Field::Station},
        {"device \"C:\\\\wlm.dll\" simulator", Session_Field::Device},
        {"settings \"s.txt\" read cut", Session_Field::Settings},
        {"setting LOG_KEEP 99", Session_Field::Setting},
    };
    for (const Case &c : good) {
        SCOPED_TRACE(c.body);
        Session_Line line;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Session_Line(c.body, strlen(c.body), &line, &problem)) << problem.message;
        EXPECT_EQ(line.field, c.field);
    }
    Session_Line line;
    Trace_Problem problem;
    const char plugin[] = "plugin \"x.dll\" version \"0.2.1\" info \"A\" \"B\" \"0.02\"";
    ASSERT_TRUE(Read_Session_Line(plugin, strlen(plugin), &line, &problem));
    EXPECT_EQ(line.path, "x.dll");
    EXPECT_EQ(line.version, "0.2.1");
    EXPECT_EQ(line.info[2], "0.02");
    const char settings[] = "settings \"s.txt\" read cut";
    ASSERT_TRUE(Read_Session_Line(settings, strlen(settings), &line, &problem));
    EXPECT_TRUE(line.read_cut);
    EXPECT_EQ(line.source, Settings_Source::Read);
    const char created[] = "settings \"s.txt\" created";
    ASSERT_TRUE(Read_Session_Line(created, strlen(created), &line, &problem));
    EXPECT_FALSE(line.read_cut);
    EXPECT_EQ(line.source, Settings_Source::Created);
    const char device[] = "device \"libwlm.so\" device";
    ASSERT_TRUE(Read_Session_Line(device, strlen(device), &line, &problem));
    EXPECT_FALSE(line.simulator);
    struct Setting_Case {
        const char *body;
        Setting_Key key;
        bool flag;
        long long number;
        const char *text;
    };
    const Setting_Case settings_read[] = {
        {"setting DEBUG true", Setting_Key::Debug, true, 0, ""},
        {"setting TX_DELAY 4294967295", Setting_Key::Tx_Delay, false, 4294967295LL, ""},
        {"setting RX_DELAY 0", Setting_Key::Rx_Delay, false, 0, ""},
        {"setting CHANNEL_SETTLING_DELAY 400", Setting_Key::Channel_Settling_Delay, false, 400, ""},
        {"setting UNATTENDED false", Setting_Key::Unattended, false, 0, ""},
        {"setting LOG_SERIAL true", Setting_Key::Log_Serial, true, 0, ""},
        {"setting LOG_KEEP 1", Setting_Key::Log_Keep, false, 1, ""},
        {"setting LOG_FILE \"C:\\\\station.log\"", Setting_Key::Log_File, false, 0,
         "C:\\station.log"},
    };
    for (const Setting_Case &c : settings_read) {
        SCOPED_TRACE(c.body);
        Session_Line setting;
        ASSERT_TRUE(Read_Session_Line(c.body, strlen(c.body), &setting, &problem))
            << problem.message;
        EXPECT_EQ(setting.key, c.key);
        EXPECT_EQ(setting.flag, c.flag);
        EXPECT_EQ(setting.number, c.number);
        EXPECT_EQ(setting.text, c.text);
        EXPECT_EQ(std::string(c.body + 8).substr(0, strlen(Setting_Name(c.key)) + 1),
                  std::string(Setting_Name(c.key)) + " ");
    }
}

TEST(Trace_Read_Session, RefusesHeaderLinesThePlugInNeverWrites) {
    const char *const bad[] = {
        "format 1",
        "format 4",
        "format 03",
        "format",
        "file last",
        "plugin \"x.dll\" version \"0.2.1\" info \"A\" \"B\"",
        "host \"h.exe\" pid -1",
        "station BENCH",
        "device \"w.dll\" emulator",
        "settings \"s.txt\" read twice",
        "settings \"s.txt\" cut",
        "setting DEBUG yes",
        "setting TX_DELAY -1",
        "setting TX_DELAY 4294967296",
        "setting LOG_KEEP 0",
        "setting LOG_KEEP 100",
        "setting LOG_FILE station.log",
        "setting VERBOSE true",
        "setting DEBUG true extra",
        "station \"A\" \"B\"",
        "sessions format 3",
    };
    for (const char *body : bad) {
        SCOPED_TRACE(body);
        Session_Line line;
        Trace_Problem problem;
        EXPECT_FALSE(Read_Session_Line(body, strlen(body), &line, &problem));
        EXPECT_FALSE(problem.message.empty());
    }
    // A NUL byte is a byte of the line like any other, not its end.
    const std::string with_nul[] = {
        std::string("format 3\0", 9),
        std::string("format 3\0\0\0\0\0\0\0\1", 16),
        std::string("setting DEBUG\0 true", 19),
        std::string("file first\0", 11),
    };
    for (const std::string &body : with_nul) {
        SCOPED_TRACE(body.size());
        Session_Line line;
        Trace_Problem problem;
        EXPECT_FALSE(Read_Session_Line(body.data(), body.size(), &line, &problem));
    }
}

TEST(Trace_Read_Kinds, DeviceBoxWaitAndEndLines) {
    Trace_Problem problem;
    const char device[] = "wlmMacAddrGet(macAddr, 20) -> \"02:54:45:53:53:01\" = 1 [0.01 ms]";
    Device_Line call;
    ASSERT_TRUE(Read_Device_Line(device, strlen(device), &call, &problem)) << problem.message;
    EXPECT_STREQ(call.call.function->name, "wlmMacAddrGet");
    EXPECT_EQ(call.call.status, 1);
    EXPECT_EQ(call.rendered_length, strlen(device) - strlen(" [0.01 ms]"));
    EXPECT_EQ(call.hundredths, 1);
    const char *const bad_devices[] = {"wlmApiInit() = 1", "wlmApiInit() = 1 [0.01 ms] x",
                                       "wlmNoSuch() = 1 [0.01 ms]", "wlmApiInit() = 1  [0.01 ms]"};
    for (const char *bad : bad_devices)
        EXPECT_FALSE(Read_Device_Line(bad, strlen(bad), &call, &problem)) << bad;

    Box_Line box;
    const char shown[] = "\"Error\" \"Tessaron WLM API Error (wlmTxPacketStart)\\n\"";
    ASSERT_TRUE(Read_Box_Line(shown, strlen(shown), &box, &problem)) << problem.message;
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Tessaron WLM API Error (wlmTxPacketStart)\n");
    for (const char *bad : {"\"Error\"", "\"Error\" \"x\" \"y\"", "\"Error\"  \"x\"", "Error x"})
        EXPECT_FALSE(Read_Box_Line(bad, strlen(bad), &box, &problem)) << bad;

    long long ms = 0;
    ASSERT_TRUE(Read_Wait_Line("400 ms", 6, &ms, &problem));
    EXPECT_EQ(ms, 400);
    for (const char *bad : {"400", "0400 ms", "-1 ms", "400 s", " ms", "4294967296 ms"})
        EXPECT_FALSE(Read_Wait_Line(bad, strlen(bad), &ms, &problem)) << bad;

    End_Line end;
    const char closing[] = "calls 12 false 3 failed 2 unshown 1 [1234.56 ms]";
    ASSERT_TRUE(Read_End_Line(closing, strlen(closing), &end, &problem)) << problem.message;
    EXPECT_EQ(end.calls, 12);
    EXPECT_EQ(end.false_results, 3);
    EXPECT_EQ(end.failed, 2);
    EXPECT_EQ(end.unshown, 1);
    EXPECT_EQ(end.hundredths, 123456);
    for (const char *bad :
         {"calls 12 false 3 failed 2 unshown 1", "calls 12 false 3 failed 2 [1.00 ms]",
          "calls 12 false 3 unshown 1 failed 2 [1.00 ms]",
          "calls 012 false 3 failed 2 unshown 1 [1.00 ms]",
          "calls 12 false 3 failed 2 unshown 1 more [1.00 ms]"})
        EXPECT_FALSE(Read_End_Line(bad, strlen(bad), &end, &problem)) << bad;
}
