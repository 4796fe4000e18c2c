// The log's writer and its reader hold each other to one grammar: every
// kind of line built by the writer with edge values reads back to the same
// values, and a session calling every export through the plug-in reads back
// line by line, each call with the arguments it was given.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "text_lines.h"
#include "trace_read.h"
#include "trace_write.h"
#include "wlm_records.h"

using namespace tracelog;

namespace {

const char Tag[] = "4294967295.ffffffff.4294967295";

LOG_LINE Begin(LOG_KIND kind, unsigned int call = 7) {
    LOG_LINE line{};
    LOG_TIME_STRUCT time{2026, 12, 31, 23, 59, 59, 999, -(9 * 60 + 30)};
    Log_Line_Head(line, time, Tag, strlen(Tag), call, kind);
    return line;
}

// The finished line read back through the head reader.
Trace_Head Read_Back(LOG_LINE &line, std::string *text) {
    Log_Line_Finish(line, "\r\n");
    text->assign(line.Text, line.Length);
    EXPECT_EQ(text->substr(text->size() - 2), "\r\n");
    text->resize(text->size() - 2);
    Trace_Head head;
    Trace_Problem problem;
    EXPECT_TRUE(Read_Trace_Head(text->data(), text->size(), &head, &problem))
        << *text << "\n"
        << problem.column << ": " << problem.message;
    return head;
}

std::string Every_Byte() {
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

uint32_t Bits(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(Trace_Round_Trip, HeadsWithTheirEdgeValues) {
    struct Case {
        LOG_TIME_STRUCT time;
        unsigned int call;
        LOG_KIND kind;
        const char *time_text;
    };
    const Case cases[] = {
        {{2026, 1, 2, 3, 4, 5, 6, 60},
         Log_No_Call,
         Log_Kind_Session,
         "2026-01-02T03:04:05.006+01:00"},
        {{1999, 12, 31, 23, 59, 59, 999, -300},
         4294967295u,
         Log_Kind_Call,
         "1999-12-31T23:59:59.999-05:00"},
        {{2026, 6, 30, 0, 0, 0, 0, 330}, 1, Log_Kind_Wait, "2026-06-30T00:00:00.000+05:30"},
        {{2026, 6, 30, 0, 0, 0, 0, 0}, 12, Log_Kind_End, "2026-06-30T00:00:00.000+00:00"},
    };
    for (const Case &c : cases) {
        LOG_LINE line{};
        Log_Line_Head(line, c.time, Tag, strlen(Tag), c.call, c.kind);
        Log_Put(line, "x");
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        EXPECT_EQ(std::string(head.time, Time_Length), c.time_text);
        EXPECT_EQ(std::string(head.tag, head.tag_length), Tag);
        EXPECT_EQ(head.seq, static_cast<long long>(c.call));
        Trace_Tag parts;
        ASSERT_TRUE(Read_Trace_Tag(head.tag, head.tag_length, &parts));
        EXPECT_EQ(parts.pid, 4294967295LL);
        EXPECT_EQ(parts.start, 0xffffffffu);
        EXPECT_EQ(parts.opens, 4294967295LL);
    }
    char tag[Log_Tag_Size];
    size_t length = Log_Tag_Text(tag, 1, 0, 1);
    Trace_Tag parts;
    ASSERT_TRUE(Read_Trace_Tag(tag, length, &parts)) << std::string(tag, length);
    EXPECT_EQ(parts.pid, 1);
    EXPECT_EQ(parts.start, 0u);
}

TEST(Trace_Round_Trip, EverySessionLine) {
    std::string bytes = Every_Byte();
    struct Case {
        std::function<void(LOG_LINE &)> put;
        std::function<void(const Session_Line &)> check;
    };
    const Case cases[] = {
        {[](LOG_LINE &l) { Log_Put_Format(l); },
         [](const Session_Line &s) { EXPECT_EQ(s.format, 3); }},
        {[](LOG_LINE &l) { Log_Put_File(l, true); },
         [](const Session_Line &s) { EXPECT_TRUE(s.first); }},
        {[](LOG_LINE &l) { Log_Put_File(l, false); },
         [](const Session_Line &s) { EXPECT_FALSE(s.first); }},
        {[&](LOG_LINE &l) {
             Log_Put_Plugin(l, "C:\\p \"q\".dll", "0.2.1", "", "\x01\xff", "0.02");
         },
         [&](const Session_Line &s) {
             EXPECT_EQ(s.path, "C:\\p \"q\".dll");
             EXPECT_EQ(s.version, "0.2.1");
             EXPECT_EQ(s.info[0], "");
             EXPECT_EQ(s.info[1], "\x01\xff");
             EXPECT_EQ(s.info[2], "0.02");
         }},
        {[](LOG_LINE &l) { Log_Put_Host(l, "", 4294967295u); },
         [](const Session_Line &s) { EXPECT_EQ(s.pid, 4294967295LL); }},
        {[](LOG_LINE &l) { Log_Put_Host(l, "h", 0); },
         [](const Session_Line &s) { EXPECT_EQ(s.pid, 0); }},
        {[&](LOG_LINE &l) { Log_Put_Station(l, bytes.c_str()); },
         [&](const Session_Line &s) { EXPECT_EQ(s.station, bytes); }},
        {[](LOG_LINE &l) { Log_Put_Device(l, "wlm.dll", true); },
         [](const Session_Line &s) { EXPECT_TRUE(s.simulator); }},
        {[](LOG_LINE &l) { Log_Put_Device(l, "wlm.dll", false); },
         [](const Session_Line &s) { EXPECT_FALSE(s.simulator); }},
        {[](LOG_LINE &l) { Log_Put_Settings(l, "s.txt", Log_Settings_Read, true); },
         [](const Session_Line &s) {
             EXPECT_EQ(s.source, Settings_Source::Read);
             EXPECT_TRUE(s.read_cut);
         }},
        {[](LOG_LINE &l) { Log_Put_Settings(l, "s.txt", Log_Settings_Read, false); },
         [](const Session_Line &s) { EXPECT_FALSE(s.read_cut); }},
        {[](LOG_LINE &l) { Log_Put_Settings(l, "s.txt", Log_Settings_Created, false); },
         [](const Session_Line &s) { EXPECT_EQ(s.source, Settings_Source::Created); }},
        {[](LOG_LINE &l) { Log_Put_Settings(l, "s.txt", Log_Settings_Defaults, false); },
         [](const Session_Line &s) { EXPECT_EQ(s.source, Settings_Source::Defaults); }},
        {[](LOG_LINE &l) { Log_Put_Setting_Flag(l, "LOG_SERIAL", true); },
         [](const Session_Line &s) {
             EXPECT_EQ(s.key, Setting_Key::Log_Serial);
             EXPECT_TRUE(s.flag);
         }},
        {[](LOG_LINE &l) { Log_Put_Setting_Number(l, "TX_DELAY", 4294967295LL); },
         [](const Session_Line &s) { EXPECT_EQ(s.number, 4294967295LL); }},
        {[](LOG_LINE &l) { Log_Put_Setting_Number(l, "LOG_KEEP", 99); },
         [](const Session_Line &s) { EXPECT_EQ(s.number, 99); }},
        {[](LOG_LINE &l) { Log_Put_Setting_Text(l, "LOG_FILE", "C:\\a \"b\"\\c.log"); },
         [](const Session_Line &s) { EXPECT_EQ(s.text, "C:\\a \"b\"\\c.log"); }},
    };
    for (const Case &c : cases) {
        LOG_LINE line = Begin(Log_Kind_Session, Log_No_Call);
        c.put(line);
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        SCOPED_TRACE(text);
        ASSERT_EQ(head.kind, Trace_Kind::Session);
        Session_Line read;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Session_Line(head.body, head.body_length, &read, &problem))
            << problem.column << ": " << problem.message;
        c.check(read);
    }
}

TEST(Trace_Round_Trip, CallLinesWithEdgeValues) {
    const float floats[] = {-0.0f,         0.0f,     1e-45f,   1.17549435e-38f, 1e-6f, 9.99999e-7f,
                            0.1f,          5.5f,     54.0f,    16777216.0f,     1e21f, 9.999999e20f,
                            3.4028235e38f, -1.5e-7f, INFINITY, -INFINITY,       NAN};
    const int ints[] = {INT_MIN, -1, 0, 1, INT_MAX};
    std::string long_serial(100, 's');
    const char *const serials[] = {nullptr, "", "A1700042", long_serial.c_str(), "\"\\\n\x7f"};
    for (float value : floats)
        for (int number : ints) {
            LOG_LINE line = Begin(Log_Kind_Call);
            Log_Put_Call_Name(line, "DUT_Example");
            Log_Put_Int(line, number);
            Log_Put_Next_Argument(line);
            Log_Put_Float(line, Bits(value));
            Log_Put_Next_Argument(line);
            Log_Put_Bool(line, number > 0);
            Log_Put_Next_Argument(line);
            Log_Put_Pointer(line, "Num_Pkts", 8);
            Log_Put_Next_Argument(line);
            Log_Put_Unread(line);
            Log_Put_Result(line, true);
            Log_Put_Output_Name(line, "Num_Pkts", 8);
            Log_Put_Ints(line, ints, 5);
            Log_Put_Output_Name(line, "One", 3);
            Log_Put_Ints(line, &number, 1);
            Log_Put_Output_Name(line, "Offset", 6);
            Log_Put_Float(line, Bits(value));
            Log_Put_Output_Name(line, "Text", 4);
            Log_Put_Quoted(line, "a) -> b", Log_Whole_Text);
            Log_Put_Duration(line, 123456789);
            std::string text;
            Trace_Head head = Read_Back(line, &text);
            SCOPED_TRACE(text);
            Call_Line call;
            Trace_Problem problem;
            ASSERT_TRUE(Read_Call_Line(head.body, head.body_length, &call, &problem))
                << problem.column << ": " << problem.message;
            ASSERT_EQ(call.arguments.size(), 5u);
            EXPECT_EQ(call.arguments[0].integer, number);
            ASSERT_EQ(call.arguments[1].kind, Value_Kind::Float);
            if (isnan(value))
                EXPECT_TRUE(isnan(call.arguments[1].real));
            else
                EXPECT_EQ(Bits(call.arguments[1].real), Bits(value));
            EXPECT_EQ(call.arguments[2].flag, number > 0);
            EXPECT_EQ(call.arguments[3].kind, Value_Kind::Address);
            EXPECT_EQ(call.arguments[3].text, "Num_Pkts");
            EXPECT_EQ(call.arguments[4].kind, Value_Kind::Buf);
            ASSERT_EQ(call.outputs.size(), 4u);
            ASSERT_EQ(call.outputs[0].values.size(), 5u);
            EXPECT_TRUE(call.outputs[0].array);
            for (size_t i = 0; i < 5; ++i)
                EXPECT_EQ(call.outputs[0].values[i].integer, ints[i]);
            EXPECT_FALSE(call.outputs[1].array);
            EXPECT_EQ(call.outputs[3].values[0].text, "a) -> b");
            EXPECT_EQ(call.hundredths, 12345679); // 123456.789 ms, half up
        }
    for (const char *serial : serials) {
        LOG_LINE line = Begin(Log_Kind_Call);
        Log_Put_Call_Name(line, "DUT_Set_Serial_Number");
        Log_Put_Serial(line, serial);
        Log_Put_Result(line, false);
        Log_Put_Duration(line, 0);
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        SCOPED_TRACE(text);
        Call_Line call;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Call_Line(head.body, head.body_length, &call, &problem))
            << problem.column << ": " << problem.message;
        ASSERT_EQ(call.arguments.size(), 1u);
        const Trace_Value &value = call.arguments[0];
        if (serial == nullptr) {
            EXPECT_EQ(value.kind, Value_Kind::Null);
            continue;
        }
        ASSERT_EQ(value.kind, Value_Kind::Text);
        size_t limit = Log_Serial_Limit;
        size_t shown = strlen(serial) < limit ? strlen(serial) : limit;
        EXPECT_EQ(value.text, std::string(serial, shown));
        EXPECT_EQ(value.cut, strlen(serial) >= limit);
    }
}

TEST(Trace_Round_Trip, DeviceBoxWaitEndAndCutLines) {
    std::string bytes = Every_Byte();
    unsigned int count = 4294967295u;
    const WLM_CALL_RECORD devices[] = {
        Record("wlmApiInit", {}, 1, 0),
        Record("wlmChannelSet", {WLM_Int_Arg(INT_MIN)}, INT_MAX, 0),
        Record("wlmRxGetReceivedPackets", {WLM_Count_Arg(&count)}, 1, 1),
        Record("wlmMacAddrSet", {WLM_Text_Arg(bytes.c_str())}, -12, 0),
    };
    for (const WLM_CALL_RECORD &device : devices) {
        LOG_LINE line = Begin(Log_Kind_Device);
        Log_Took(line, WLM_Render_Call(line.Text + line.Length, Log_Room(line) + 1, &device));
        Log_Put_Duration(line, 5);
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        SCOPED_TRACE(text);
        Device_Line read;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Device_Line(head.body, head.body_length, &read, &problem))
            << problem.column << ": " << problem.message;
        EXPECT_EQ(read.call.function, device.function);
        EXPECT_EQ(read.call.status, device.status);
        EXPECT_EQ(read.hundredths, 1); // 5 microseconds, half up
    }
    for (LOG_KIND kind : {Log_Kind_Box, Log_Kind_Unshown}) {
        LOG_LINE line = Begin(kind);
        Log_Put_Captioned(line, "Error", bytes.c_str());
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        SCOPED_TRACE(text);
        EXPECT_EQ(head.kind, kind == Log_Kind_Box ? Trace_Kind::Box : Trace_Kind::Unshown);
        Box_Line box;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Box_Line(head.body, head.body_length, &box, &problem)) << problem.message;
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, bytes);
    }
    for (unsigned int ms : {0u, 400u, 4294967295u}) {
        LOG_LINE line = Begin(Log_Kind_Wait);
        Log_Put_Wait(line, ms);
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        long long read = -1;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Wait_Line(head.body, head.body_length, &read, &problem)) << text;
        EXPECT_EQ(read, static_cast<long long>(ms));
    }
    for (unsigned int n : {0u, 4294967295u}) {
        LOG_LINE line = Begin(Log_Kind_End);
        Log_Put_End(line, LOG_TALLY_STRUCT{n, n / 2, n / 3, n / 5}, 99999994);
        std::string text;
        Trace_Head head = Read_Back(line, &text);
        End_Line end;
        Trace_Problem problem;
        ASSERT_TRUE(Read_End_Line(head.body, head.body_length, &end, &problem)) << text;
        EXPECT_EQ(end.calls, n);
        EXPECT_EQ(end.false_results, n / 2);
        EXPECT_EQ(end.failed, n / 3);
        EXPECT_EQ(end.unshown, n / 5);
        EXPECT_EQ(end.hundredths, 9999999);
    }
    // A line past the limit is cut by the writer, and the reader refuses it
    // as cut, not as a malformed line.
    LOG_LINE line = Begin(Log_Kind_Box);
    std::string long_text(2000, 'x');
    Log_Put_Captioned(line, "Error", long_text.c_str());
    Log_Line_Finish(line, "\n");
    Trace_Head head;
    Trace_Problem problem;
    EXPECT_FALSE(Read_Trace_Head(line.Text, line.Length - 1, &head, &problem));
    EXPECT_EQ(problem.message.compare(0, 10, "a cut line"), 0) << problem.message;
}

// Every export called once through the plug-in with the log on: each line
// of the log reads back through the reader, and each call line names its
// export with the arguments it was given.
class Trace_Round_Trip_Exports : public Plugin_Test {};

TEST_F(Trace_Round_Trip_Exports, EveryExportReadsBack) {
    std::string log = Path("round.log");
    Use_Settings("DEBUG,FALSE\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\n"
                 "LOG_FILE," +
                 log + "\n");
    char text[256] = {};
    char desc[256] = {}, pnum[256] = {}, vnum[256] = {};
    int ints[16] = {};
    float reals[16] = {};
    std::string settings = Path("settings.txt");
    struct Call {
        const char *name;
        std::function<void()> make;
        std::vector<std::string> arguments; // as the reader gives them
    };
    const std::vector<Call> calls = {
        {"DUT_Open", [] { DUT_Open(); }, {}},
        {"DLL_Test_Mode", [] { DLL_Test_Mode(0); }, {"false"}},
        {"DUT_Settings_File_Path", [&] { DUT_Settings_File_Path(text, 0); }, {"buf", "false"}},
        {"DLL_Info", [&] { DLL_Info(desc, pnum, vnum); }, {"buf", "buf", "buf"}},
        {"DUT_Support_Info", [&] { DUT_Support_Info(ints); }, {"&SupportFlags"}},
        {"DUT_Set_WLAN_Std", [] { DUT_Set_WLAN_Std(INT_MIN); }, {"-2147483648"}},
        {"DUT_Set_Channel", [] { DUT_Set_Channel(INT_MAX); }, {"2147483647"}},
        {"DUT_Set_Data_Rate", [] { DUT_Set_Data_Rate(-0.0f); }, {"-0.0"}},
        {"DUT_Set_DSSS_Preamble", [] { DUT_Set_DSSS_Preamble(0); }, {"0"}},
        {"DUT_Set_Power_Level", [] { DUT_Set_Power_Level(NAN); }, {"nan"}},
        {"DUT_Set_Packet_Length", [] { DUT_Set_Packet_Length(-1); }, {"-1"}},
        {"DUT_Set_Payload", [] { DUT_Set_Payload(1); }, {"1"}},
        {"DUT_Set_Encryption_Mode", [] { DUT_Set_Encryption_Mode(2); }, {"2"}},
        {"DUT_Set_Tx_Mode", [] { DUT_Set_Tx_Mode(3); }, {"3"}},
        {"DUT_Get_MAC_Address", [&] { DUT_Get_MAC_Address(text); }, {"buf"}},
        {"DUT_Set_MAC_Address", [] { DUT_Set_MAC_Address("00:11:22:33:44:55"); }, {"buf"}},
        {"DUT_Start_Tx", [] { DUT_Start_Tx(); }, {}},
        {"DUT_Stop_Tx", [] { DUT_Stop_Tx(); }, {}},
        {"DUT_Set_Rx_MAC_Filter",
         [] { DUT_Set_Rx_MAC_Filter("00904c1a2b3c"); },
         {"\"00904c1a2b3c\""}},
        {"DUT_Start_Rx", [] { DUT_Start_Rx(); }, {}},
        {"DUT_Stop_Rx", [] { DUT_Stop_Rx(); }, {}},
        {"DUT_Get_Packet_Count", [&] { DUT_Get_Packet_Count(ints); }, {"&Num_Pkts"}},
        {"DUT_Cal_Start", [&] { DUT_Cal_Start(reals); }, {"&CalProcDescArr"}},
        {"DUT_Cal_Stop", [] { DUT_Cal_Stop(); }, {}},
        {"DUT_Get_Pwr_Cal_Sig_Type",
         [&] { DUT_Get_Pwr_Cal_Sig_Type(reals, ints, ints + 1); },
         {"&Power", "&Mode", "&FrameLength"}},
        {"DUT_Pwr_Cal_Start",
         [] { DUT_Pwr_Cal_Start(1, 3.4028235e38f, 1e-45f); },
         {"1", "3.4028235e+38", "1e-45"}},
        {"DUT_Pwr_Cal_Search", [] { DUT_Pwr_Cal_Search(-INFINITY); }, {"-inf"}},
        {"DUT_Pwr_Cal_Stop", [] { DUT_Pwr_Cal_Stop(); }, {}},
        {"DUT_Get_Freq_Cal_Sig_Type",
         [&] { DUT_Get_Freq_Cal_Sig_Type(reals, ints, ints + 1); },
         {"&Power", "&Mode", "&FrameLength"}},
        {"DUT_Freq_Cal_Start",
         [] { DUT_Freq_Cal_Start(1, -6, 0.000001f); },
         {"1", "-6", "0.000001"}},
        {"DUT_Freq_Cal_Search", [] { DUT_Freq_Cal_Search(1e21f); }, {"1e+21"}},
        {"DUT_Freq_Cal_Stop", [] { DUT_Freq_Cal_Stop(); }, {}},
        {"DUT_Get_TxIQ_Cal_Sig_Type",
         [&] { DUT_Get_TxIQ_Cal_Sig_Type(reals, ints, ints + 1, reals + 1); },
         {"&Power", "&Mode", "&Length", "&ToneFreq"}},
        {"DUT_TxIQ_Cal_Start", [] { DUT_TxIQ_Cal_Start(2, 0.1f); }, {"2", "0.1"}},
        {"DUT_TxIQ_Cal_Search", [] { DUT_TxIQ_Cal_Search(INFINITY); }, {"inf"}},
        {"DUT_TxIQ_Cal_Stop", [] { DUT_TxIQ_Cal_Stop(); }, {}},
        {"DUT_Get_RSSI_Cal_Sig_Type",
         [&] { DUT_Get_RSSI_Cal_Sig_Type(ints, ints + 1, ints + 2, ints + 3, ints + 4); },
         {"&Mode", "&Length", "&Payload", "&Preamble", "&Interval"}},
        {"DUT_RSSI_Cal_Start", [] { DUT_RSSI_Cal_Start(5, -30.5f); }, {"5", "-30.5"}},
        {"DUT_RSSI_Cal_Search", [&] { DUT_RSSI_Cal_Search(reals); }, {"&Offset"}},
        {"DUT_RSSI_Cal_Stop", [] { DUT_RSSI_Cal_Stop(); }, {}},
        // Without LOG_SERIAL the serial is never read (the writer's own
        // round trip above takes the logged texts).
        {"DUT_Set_Serial_Number", [] { DUT_Set_Serial_Number("SN 7"); }, {"buf"}},
        {"DUT_Update_NonVol_Store", [] { DUT_Update_NonVol_Store(1); }, {"1"}},
        {"DUT_Close", [] { DUT_Close(); }, {}},
    };
    std::set<std::string> names;
    for (const Call &call : calls) {
        call.make();
        names.insert(call.name);
    }
    EXPECT_EQ(names.size(), 43u);

    std::vector<std::string> lines = text_lines::Lines(Read_File(log), true);
    size_t call_index = 0;
    std::set<Trace_Kind> kinds;
    for (const std::string &line : lines) {
        SCOPED_TRACE(line);
        Trace_Head head;
        Trace_Problem problem;
        ASSERT_TRUE(Read_Trace_Head(line.data(), line.size(), &head, &problem)) << problem.message;
        kinds.insert(head.kind);
        bool read = false;
        switch (head.kind) {
        case Trace_Kind::Session: {
            Session_Line session;
            read = Read_Session_Line(head.body, head.body_length, &session, &problem);
            break;
        }
        case Trace_Kind::Device: {
            Device_Line device;
            read = Read_Device_Line(head.body, head.body_length, &device, &problem);
            break;
        }
        case Trace_Kind::Box:
        case Trace_Kind::Unshown: {
            Box_Line box;
            read = Read_Box_Line(head.body, head.body_length, &box, &problem);
            break;
        }
        case Trace_Kind::Wait: {
            long long ms = 0;
            read = Read_Wait_Line(head.body, head.body_length, &ms, &problem);
            break;
        }
        case Trace_Kind::End: {
            End_Line end;
            read = Read_End_Line(head.body, head.body_length, &end, &problem);
            EXPECT_EQ(end.calls, 43);
            break;
        }
        case Trace_Kind::Call: {
            Call_Line read_call;
            read = Read_Call_Line(head.body, head.body_length, &read_call, &problem);
            ASSERT_LT(call_index, calls.size());
            const Call &made = calls[call_index++];
            EXPECT_EQ(head.seq, static_cast<long long>(call_index));
            EXPECT_EQ(read_call.name, made.name);
            std::vector<std::string> shown;
            for (const Trace_Value &value : read_call.arguments)
                shown.emplace_back(head.body + value.column, value.end - value.column);
            EXPECT_EQ(shown, made.arguments);
            break;
        }
        }
        EXPECT_TRUE(read) << problem.column << ": " << problem.message;
    }
    EXPECT_EQ(call_index, calls.size());
    for (Trace_Kind kind : {Trace_Kind::Session, Trace_Kind::Call, Trace_Kind::Device,
                            Trace_Kind::Box, Trace_Kind::Wait, Trace_Kind::End})
        EXPECT_EQ(kinds.count(kind), 1u) << Kind_Name(kind);
}
