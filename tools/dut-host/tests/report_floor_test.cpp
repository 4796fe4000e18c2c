// The report's counting without files: session parts fed as the log's
// reader would feed them, joined and counted. Retests, a session over two
// files given in either order, a session without DUT_Close, stations named
// in two cases, and the times the report orders and narrows by.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "report_floor.h"
#include "report_output.h"
#include "report_time.h"
#include "trace_read.h"
#include "trace_read_quick.h"

namespace dut_host {
namespace {

Log_Time At(const char *text) {
    Log_Time time;
    EXPECT_TRUE(Log_Time_Of(text, strlen(text), &time)) << text;
    return time;
}

// A session's lines in one file, in the order written.
struct Part_Builder {
    File_Tally *tally;
    int file;
    std::string tag;
    long long line = 0;
    Session_Part *Next(const char *time) {
        ++line;
        return Part_Of(tally, tag.data(), tag.size(), file, line, time);
    }
    void Header(const char *time, const char *station) {
        Take_Format(Next(time), 3);
        Take_Station(Next(time), station);
    }
    void Call(const char *time, int seq, const char *name, bool result = true) {
        Take_Call(Next(time), seq, name, strlen(name), result, nullptr, time);
    }
    void Serial(const char *time, int seq, const std::string &serial) {
        Take_Call(Next(time), seq, "DUT_Set_Serial_Number", 21, false, &serial, time);
    }
    void Device(const char *time, int seq, const char *function, int status) {
        Session_Part *part = Next(time);
        Take_Device(part, seq, function, status, Log_Line_Place{file, line}, time);
    }
    void Close(const char *time, int seq, long long failed) {
        Take_End(Next(time), time, seq, 0, failed, 0);
        Call(time, seq, "DUT_Close");
    }
};

// One whole session in one file: opened, serial set, the given failures in
// DUT_Start_Tx, closed or not.
void Session(File_Tally *tally, int file, const std::string &tag, const char *start,
             const char *station, const char *serial,
             std::vector<std::pair<const char *, int>> failures, bool closed) {
    Part_Builder part{tally, file, tag};
    part.Header(start, station);
    part.Call(start, 1, "DUT_Open");
    if (serial != nullptr)
        part.Serial(start, 2, serial);
    for (const auto &failure : failures)
        part.Device(start, 3, failure.first, failure.second);
    part.Call(start, 3, "DUT_Start_Tx", failures.empty());
    if (closed)
        part.Close(start, 4, (long long)failures.size());
}

TEST(ReportFloor, UnitsRetestsAndFirstPassYield) {
    std::vector<File_Tally> files(2);
    // Station A: SN1 fails, then passes its retest on station B; SN2 passes.
    Session(&files[0], 0, "100.6770a1b3.1", "2026-12-25T10:00:00.000+01:00", "LINE-A", "SN1",
            {{"wlmTxPacketStart", 0}}, true);
    Session(&files[0], 0, "100.6770a1b3.2", "2026-12-25T10:05:00.000+01:00", "LINE-A", "SN2", {},
            true);
    Session(&files[1], 1, "200.6770a1c0.1", "2026-12-25T09:10:00.000+00:00", "line-a", "SN1", {},
            true);
    // SN3's first session fails twice in one call and is never closed.
    Session(&files[1], 1, "200.6770a1c0.2", "2026-12-25T09:20:00.000+00:00", "LINE-B", "SN3",
            {{"wlmTxPacketStart", 0}, {"wlmChannelSet", -7}}, false);
    // No serial logged: the session is its own unit.
    Session(&files[1], 1, "200.6770a1c0.3", "2026-12-25T09:30:00.000+00:00", "LINE-B", nullptr,
            {{"wlmTxPacketStart", 0}}, true);
    Joined_Sessions joined = Join_Sessions(&files);
    const std::vector<const Report_Session *> &sessions = joined.in_order;
    ASSERT_EQ(sessions.size(), 5u);
    // In time order across time zones: 10:05+01:00 is before 09:10+00:00.
    EXPECT_EQ(sessions[1]->tag, "100.6770a1b3.2");
    EXPECT_EQ(sessions[2]->tag, "200.6770a1c0.1");
    std::vector<const Report_Session *> all;
    for (const Report_Session *session : sessions)
        all.push_back(session);
    Floor floor = Count_Floor(all);
    EXPECT_EQ(floor.sessions, 5);
    EXPECT_EQ(floor.units, 4);        // SN1, SN2, SN3, the unnamed one
    EXPECT_EQ(floor.units_failed, 3); // SN1 (first session), SN3, the unnamed one
    EXPECT_EQ(floor.first_pass_units, 1);
    EXPECT_EQ(floor.unclosed, 1);
    ASSERT_EQ(floor.failures.size(), 2u);
    EXPECT_EQ(floor.failures[0].function, "wlmTxPacketStart");
    EXPECT_EQ(floor.failures[0].count, 3);
    EXPECT_EQ(floor.failures[0].units, 3);
    ASSERT_EQ(floor.failures[0].calls.size(), 1u);
    EXPECT_EQ(floor.failures[0].calls[0].first, "DUT_Start_Tx");
    EXPECT_EQ(floor.failures[1].status, -7);
    // LINE-A and line-a are one station.
    ASSERT_EQ(floor.stations.size(), 2u);
    EXPECT_EQ(floor.stations[0].station, "LINE-A");
    EXPECT_EQ(floor.stations[0].sessions, 3);
    EXPECT_EQ(floor.stations[0].units, 2);
    EXPECT_EQ(floor.stations[0].units_failed, 1);
    EXPECT_EQ(floor.stations[1].units_failed, 2);
    EXPECT_EQ(floor.stations[1].unclosed, 1);
}

// A session that rolled over into a second file: its older lines in .1,
// the call under way at the rollover finished in the newer file. Given in
// either order, it is one session with its serial, failure and end.
TEST(ReportFloor, SessionOverTwoFilesInEitherOrder) {
    for (bool newer_first : {false, true}) {
        std::vector<File_Tally> files(2);
        int older = newer_first ? 1 : 0, newer = newer_first ? 0 : 1;
        Part_Builder old_part{&files[(size_t)older], older, "7.6770a1b3.1"};
        old_part.Header("2026-12-25T10:00:00.000+01:00", "LINE-A");
        old_part.Call("2026-12-25T10:00:00.000+01:00", 1, "DUT_Open");
        old_part.Serial("2026-12-25T10:00:01.000+01:00", 2, "OLD");
        old_part.Device("2026-12-25T10:00:02.000+01:00", 3, "wlmChannelSet", 2);
        Part_Builder new_part{&files[(size_t)newer], newer, "7.6770a1b3.1"};
        new_part.Header("2026-12-25T10:00:02.000+01:00", "LINE-A");
        new_part.Call("2026-12-25T10:00:02.000+01:00", 3, "DUT_Set_Channel", false);
        new_part.Serial("2026-12-25T10:00:03.000+01:00", 4, "NEW");
        new_part.Close("2026-12-25T10:00:04.000+01:00", 5, 1);
        Joined_Sessions joined = Join_Sessions(&files);
        const std::vector<const Report_Session *> &sessions = joined.in_order;
        ASSERT_EQ(sessions.size(), 1u) << newer_first;
        const Report_Session &session = *sessions[0];
        EXPECT_EQ(session.serial, "NEW") << newer_first; // the last one logged
        EXPECT_TRUE(session.closed);
        EXPECT_EQ(Time_Text(session.end), "2026-12-25T10:00:04.000+01:00");
        EXPECT_EQ(session.calls, 5); // from its end line
        EXPECT_EQ(Time_Text(session.start), "2026-12-25T10:00:00.000+01:00");
        EXPECT_EQ(session.files, (std::vector<int>{older, newer}));
        ASSERT_EQ(session.failures.size(), 1u);
        EXPECT_EQ(session.failures[0].call, "DUT_Set_Channel");
        EXPECT_EQ(session.failures[0].where.file, older);
        ASSERT_EQ(session.tallies.size(), 1u);
        EXPECT_EQ(session.tallies[0].call, "DUT_Set_Channel");
    }
}

// Killed mid-call: no end line, no call line for the failing device call.
// Counted as unclosed, with its calls as read; a session that goes on in
// the same file after it (another process) is reported in full.
TEST(ReportFloor, KilledSessionAndTheOneAfter) {
    std::vector<File_Tally> files(1);
    Part_Builder killed{&files[0], 0, "11.6770a1b3.1"};
    killed.Header("2026-12-25T10:00:00.000+01:00", "LINE-A");
    killed.Call("2026-12-25T10:00:00.000+01:00", 1, "DUT_Open");
    killed.Device("2026-12-25T10:00:01.000+01:00", 2, "wlmChannelSet", 0);
    Session(&files[0], 0, "12.6770a1b4.1", "2026-12-25T10:00:05.000+01:00", "LINE-A", "SN9", {},
            true);
    Joined_Sessions joined = Join_Sessions(&files);
    const std::vector<const Report_Session *> &sessions = joined.in_order;
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_FALSE(sessions[0]->closed);
    EXPECT_EQ(sessions[0]->calls, 1);
    EXPECT_EQ(sessions[0]->failure_count, 1);
    ASSERT_EQ(sessions[0]->failures.size(), 1u);
    EXPECT_EQ(sessions[0]->failures[0].call, ""); // the call never returned
    EXPECT_TRUE(sessions[1]->closed);
    EXPECT_EQ(sessions[1]->calls, 4);
    EXPECT_EQ(sessions[1]->serial, "SN9");
}

// The first 16 failures of a session are listed; every one is counted.
TEST(ReportFloor, ListsTheFirstFailuresCountsThemAll) {
    std::vector<File_Tally> files(1);
    Part_Builder part{&files[0], 0, "13.6770a1b3.1"};
    part.Header("2026-12-25T10:00:00.000+01:00", "LINE-A");
    for (int seq = 1; seq <= 40; ++seq) {
        part.Device("2026-12-25T10:00:00.000+01:00", seq,
                    seq % 2 ? "wlmChannelSet" : "wlmRxPacketStart", -seq % 3);
        part.Call("2026-12-25T10:00:00.000+01:00", seq,
                  seq % 2 ? "DUT_Set_Channel" : "DUT_Start_Rx", false);
    }
    Joined_Sessions joined = Join_Sessions(&files);
    const std::vector<const Report_Session *> &sessions = joined.in_order;
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->failures.size(), 16u);
    EXPECT_EQ(sessions[0]->failure_count, 40);
    EXPECT_EQ(sessions[0]->failures[15].call, "DUT_Start_Rx");
    long long tallied = 0;
    for (const Failure_Tally &tally : sessions[0]->tallies)
        tallied += tally.count;
    EXPECT_EQ(tallied, 40);
}

struct Time_Case {
    const char *text;
    bool valid;
    long long utc_ms;
};

TEST(ReportTime, LogTimes) {
    const Time_Case cases[] = {
        {"1970-01-01T00:00:00.000+00:00", true, 0},
        {"1970-01-01T01:00:00.001+01:00", true, 1},
        {"1969-12-31T23:30:00.000-00:30", true, 0},
        {"2026-12-25T10:15:01.902+01:00", true, 1798190101902LL},
        {"2024-02-29T12:00:00.000+00:00", true, 1709208000000LL},
        {"2026-12-25T10:15:01.902", false, 0},
        {"2026-12-25T10:15:01.902Z", false, 0},
        {"2026-13-25T10:15:01.902+01:00", false, 0},
        {"2026-12-25 10:15:01.902+01:00", false, 0},
        {"2026-12-25T10:15:01.90x+01:00", false, 0},
    };
    for (const Time_Case &c : cases) {
        Log_Time time;
        ASSERT_EQ(Log_Time_Of(c.text, strlen(c.text), &time), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(time.utc_ms, c.utc_ms) << c.text;
            EXPECT_EQ(Time_Text(time), c.text); // written back as it was
        }
    }
}

struct Since_Case {
    const char *since;
    bool valid;
    bool began; // whether a session begun at 2026-12-25T10:15:01.902+01:00 counts
};

TEST(ReportTime, Since) {
    const Since_Case cases[] = {
        {"2026-12-25", true, true},
        {"2026-12-26", true, false},
        {"2026-12-25T10:15", true, true}, // the station's clock
        {"2026-12-25T10:16", true, false},
        {"2026-12-25T10:15:01.902", true, true},
        {"2026-12-25T10:15:01.903", true, false},
        {"2026-12-25T09:15:01.902Z", true, true}, // the same instant
        {"2026-12-25T09:15:01.903Z", true, false},
        {"2026-12-25T10:00+00:00", true, false}, // 11:00 on the station's clock
        {"2026-12-25T10", false, false},
        {"25.12.2026", false, false},
        {"2026-12-25T10:15+1", false, false},
        {"", false, false},
    };
    Log_Time start = At("2026-12-25T10:15:01.902+01:00");
    for (const Since_Case &c : cases) {
        Since_Time since;
        ASSERT_EQ(Read_Since(c.since, &since), c.valid) << c.since;
        if (c.valid) {
            EXPECT_EQ(Began_Since(start, since), c.began) << c.since;
        }
    }
}

// The JSON records carry the names a factory's pipeline reads, and texts
// from a log that are not UTF-8 never break a line.
TEST(ReportJson, RecordsAndTheirNames) {
    std::vector<File_Tally> files(1);
    Session(&files[0], 0, "100.6770a1b3.1", "2026-12-25T10:00:00.000+01:00", "LINE-\xff", "SN\"1",
            {{"wlmTxPacketStart", 0}}, true);
    Session(&files[0], 0, "100.6770a1b3.2", "2026-12-25T10:05:00.000+01:00", "LINE-A", nullptr, {},
            false);
    Joined_Sessions joined = Join_Sessions(&files);
    const std::vector<const Report_Session *> &sessions = joined.in_order;
    std::vector<std::string> names{"a/station.log"};
    Report_View view{&names, {sessions[0], sessions[1]}, {}};
    view.floor = Count_Floor(view.sessions);
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    Write_Report_Json(view, out);
    fclose(out);
    std::string text(buffer, size);
    free(buffer);
    std::vector<nlohmann::json> records;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        records.push_back(nlohmann::json::parse(text.substr(at, end - at)));
        at = end + 1;
    }
    ASSERT_EQ(records.size(), 3u);
    const nlohmann::json &first = records[0];
    for (const char *key :
         {"kind", "format", "tag", "station", "serial", "start", "end", "closed", "calls",
          "false_results", "device_failures", "device_failures_count", "files"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_EQ(first["kind"], "session");
    EXPECT_EQ(first["format"], 1);
    EXPECT_EQ(first["serial"], "SN\"1");
    EXPECT_EQ(first["station"], "LINE-\xef\xbf\xbd");
    EXPECT_EQ(first["device_failures"][0]["call"], "DUT_Start_Tx");
    EXPECT_EQ(first["device_failures"][0]["function"], "wlmTxPacketStart");
    EXPECT_EQ(first["device_failures"][0]["status"], 0);
    EXPECT_EQ(first["device_failures"][0]["where"], "a/station.log:5");
    EXPECT_EQ(first["files"], nlohmann::json::array({"a/station.log"}));
    EXPECT_TRUE(records[1]["serial"].is_null());
    EXPECT_TRUE(records[1]["end"].is_null());
    EXPECT_EQ(records[1]["closed"], false);
    const nlohmann::json &floor = records[2];
    for (const char *key : {"kind", "format", "sessions", "units", "units_failed",
                            "first_pass_yield", "unclosed", "failures", "stations", "unread_lines"})
        EXPECT_TRUE(floor.contains(key)) << key;
    EXPECT_EQ(floor["kind"], "floor");
    EXPECT_EQ(floor["units"], 2);
    EXPECT_DOUBLE_EQ(floor["first_pass_yield"].get<double>(), 0.5);
    EXPECT_EQ(floor["failures"][0]["units"], 1);
    EXPECT_EQ(floor["stations"].size(), 2u);
}

TEST(ReportJson, NoUnitsNoYield) {
    std::vector<std::string> names{"empty.log"};
    Report_View view{&names, {}, {}};
    view.floor = Count_Floor(view.sessions);
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    Write_Report_Json(view, out);
    fclose(out);
    nlohmann::json floor = nlohmann::json::parse(std::string(buffer, size));
    free(buffer);
    EXPECT_TRUE(floor["first_pass_yield"].is_null());
    EXPECT_EQ(floor["sessions"], 0);
}

} // namespace
} // namespace dut_host

namespace dut_host {
namespace {

// The quick looks at call and device lines agree with their body readers
// on every line either accepts: texts holding ") -> false", escapes,
// negative statuses, cut texts.
TEST(ReportPeek, AgreesWithTheBodyReaders) {
    const char *calls[] = {
        "DUT_Open() -> true [1.10 ms]",
        "DUT_Set_Channel(6) -> false [400.21 ms]",
        "DUT_Set_Serial_Number(\"a) -> false\") -> true [0.00 ms]",
        "DUT_Set_Serial_Number(\"q\\\") -> false\") -> false [0.00 ms]",
        "DUT_Set_Serial_Number(\"back\\\\\") -> true [0.00 ms]",
        "DUT_Set_Serial_Number("
        "\"0123456789012345678901234567890123456789012345678901234567890123\"...) -> false [0.00 "
        "ms]",
        "DUT_Get_MAC_Address(buf) -> true MACAddress=\"0) -> false\" [0.01 ms]",
        "DUT_Set_Data_Rate(54.0) -> true [0.02 ms]",
        "DUT_Get_Packet_Count(&Num_Pkts) -> true Num_Pkts=250 [0.03 ms]",
    };
    for (const char *body : calls) {
        tracelog::Call_Line line;
        tracelog::Trace_Problem problem;
        ASSERT_TRUE(tracelog::Read_Call_Line(body, strlen(body), &line, &problem))
            << body << ": " << problem.message;
        size_t name_length = 0;
        bool result = !line.result;
        ASSERT_TRUE(tracelog::Peek_Call_Result(body, strlen(body), &name_length, &result)) << body;
        EXPECT_EQ(std::string(body, name_length), line.name) << body;
        EXPECT_EQ(result, line.result) << body;
    }
    const char *devices[] = {
        "wlmApiInit() = 1 [0.02 ms]",
        "wlmChannelSet(6) = -7 [0.00 ms]",
        "wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 0 [0.02 ms]",
        "wlmMacAddrGet(macAddr, 20) -> \"02:54:45:53:53:01\" = 1 [0.01 ms]",
        "wlmChannelSet(6) = -2147483648 [0.00 ms]",
        "wlmChannelSet(6) = 2147483647 [12345.67 ms]",
    };
    for (const char *body : devices) {
        tracelog::Device_Line line;
        tracelog::Trace_Problem problem;
        ASSERT_TRUE(tracelog::Read_Device_Line(body, strlen(body), &line, &problem))
            << body << ": " << problem.message;
        // Anything but the status, so that a peek that writes nothing is seen.
        int status = line.call.status == 0 ? 1 : 0;
        ASSERT_TRUE(tracelog::Peek_Device_Status(body, strlen(body), &status)) << body;
        EXPECT_EQ(status, line.call.status) << body;
    }
    // What neither takes.
    const char *not_calls[] = {"DUT_Open() -> maybe [1.10 ms]", "(6) -> true [0.00 ms]",
                               "DUT_Set_Channel(\"6) -> true [0.00 ms]", "DUT_Open -> true"};
    for (const char *body : not_calls) {
        size_t name_length = 0;
        bool result = false;
        EXPECT_FALSE(tracelog::Peek_Call_Result(body, strlen(body), &name_length, &result)) << body;
    }
    const char *not_devices[] = {"wlmApiInit() = [0.02 ms]", "wlmApiInit() = 01 [0.02 ms]",
                                 "wlmApiInit() = 1", "wlmApiInit() 1 [0.02 ms]",
                                 "wlmApiInit() = 4294967296 [0.02 ms]"};
    for (const char *body : not_devices) {
        int status = 0;
        EXPECT_FALSE(tracelog::Peek_Device_Status(body, strlen(body), &status)) << body;
    }
}

} // namespace
} // namespace dut_host
