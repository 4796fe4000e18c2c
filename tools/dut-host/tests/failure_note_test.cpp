// What dut-host says stands behind a failed call, and what it reads from
// the plug-in's log to say it: the settings' LOG_FILE, the lines of its own
// process, and the tags of its sessions.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "failure_note.h"
#include "host_files.h"
#include "station_log.h"

namespace dut_host {
namespace {

Log_Line Line_Of(const std::string &text) {
    Log_Line line;
    EXPECT_TRUE(Read_Log_Line(text.data(), text.size(), 4242, &line)) << text;
    return line;
}

const char Failed_Start[] = "2026-12-25T10:15:02.538+01:00 4242.6770a1b3.1 4 device "
                            "wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = -7 "
                            "[0.02 ms]";
const char Unshown_Error[] = "2026-12-25T10:15:02.538+01:00 4242.6770a1b3.1 4 unshown \"Error\" "
                             "\"Tessaron WLM API Error (wlmTxPacketStart)\"";

TEST(Failure_Note, Names_Failed_Device_Calls_And_Boxes_Not_Shown_From_Where_They_Are_Known) {
    const std::vector<Event_Line> sim_events = {
        {false, "wlmChannelSet(6) = 1"},
        {false, "wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = -7"},
        {true, "box \"Error\": Tessaron WLM API Error (wlmTxPacketStart)"},
    };
    const std::vector<Log_Line> log = {
        Line_Of("2026-12-25T10:15:02.537+01:00 4242.6770a1b3.1 4 device wlmChannelSet(6) = 1 "
                "[0.02 ms]"),
        Line_Of(Failed_Start), Line_Of(Unshown_Error)};
    const std::vector<Log_Line> trace_unshown = {
        Line_Of("2026-12-25T10:15:02.538+01:00 4242.6770a1b3.1 4 unshown \"DUT_Start_Tx\" "
                "\"wlmTxPacketStart()\\nstatus: -7\"")};
    const struct {
        const char *what;
        bool returned_false;
        std::vector<Event_Line> events;
        std::vector<Log_Line> log_lines;
        Failure_Sources sources;
        const char *note;
    } Cases[] = {
        {"the simulator's calls", true, sim_events, {}, {true, false}, "wlmTxPacketStart = -7"},
        {"the log alone",
         true,
         {},
         log,
         {false, true},
         "wlmTxPacketStart = -7; error box not shown: \"Tessaron WLM API Error "
         "(wlmTxPacketStart)\""},
        // The simulator's record first; the log adds the box not shown.
        {"both",
         true,
         sim_events,
         log,
         {true, true},
         "wlmTxPacketStart = -7; error box not shown: \"Tessaron WLM API Error "
         "(wlmTxPacketStart)\""},
        {"neither", true, {}, {}, {false, false}, "status not known (no LOG_FILE)"},
        {"neither, the call true", false, {}, {}, {false, false}, ""},
        {"every device call returned 1",
         true,
         {{false, "wlmChannelSet(6) = 1"}},
         {},
         {true, false},
         ""},
        {"a trace box not shown",
         false,
         {},
         trace_unshown,
         {false, true},
         "box \"DUT_Start_Tx\" not shown: \"wlmTxPacketStart()\\nstatus: -7\""},
        {"a status of 0 is a failure too",
         true,
         {{false, "wlmChannelSet(6) = 0"}},
         {},
         {true, false},
         "wlmChannelSet = 0"},
    };
    for (const auto &test : Cases)
        EXPECT_EQ(Failure_Note(test.returned_false, test.events, test.log_lines, test.sources),
                  test.note)
            << test.what;
}

TEST(Station_Log, Log_File_Read_From_The_Settings_As_The_Plug_In_Reads_It) {
    const struct {
        const char *settings;
        const char *log;
    } Cases[] = {
        {"DEBUG,FALSE\r\nLOG_FILE,station.log\r\n", "station.log"},
        {"LOG_FILE,C:\\Tessaron\\station.log", "C:\\Tessaron\\station.log"},
        {"LOG_FILE,a.log\nLOG_FILE,b.log\n", "b.log"},    // the last line wins
        {"LOG_FILE,a.log\nLOG_FILE,\n", ""},              // nothing after the comma: no log
        {",,LOG_FILE,,my log.txt,extra\n", "my log.txt"}, // runs of commas; blanks kept
        {"log_file,a.log\n LOG_FILE,b.log\nLOG_FILE=c.log\n", ""},
        {"", ""},
    };
    for (const auto &test : Cases)
        EXPECT_EQ(Read_Box_Settings(test.settings).log_file, test.log) << test.settings;
}

TEST(Station_Log, Lines_Read_By_The_Logs_Reader_For_Their_Process_Only) {
    Log_Line device = Line_Of(Failed_Start);
    EXPECT_EQ(device.tag, "4242.6770a1b3.1");
    EXPECT_EQ(device.kind, tracelog::Trace_Kind::Device);
    EXPECT_EQ(device.device, "wlmTxPacketStart");
    EXPECT_EQ(device.status, -7);
    Log_Line unshown = Line_Of(Unshown_Error);
    EXPECT_EQ(unshown.kind, tracelog::Trace_Kind::Unshown);
    EXPECT_EQ(unshown.caption, "Error");
    EXPECT_EQ(unshown.text, "Tessaron WLM API Error (wlmTxPacketStart)");

    const char *Refused[] = {
        // another process, one whose id begins with this one's, and a shorter one
        "2026-12-25T10:15:02.538+01:00 42420.6770a1b3.1 4 device wlmChannelSet(6) = 0 [0.02 ms]",
        "2026-12-25T10:15:02.538+01:00 424.6770a1b3.1 4 device wlmChannelSet(6) = 0 [0.02 ms]",
        // a device line the reader does not take, a line the writer cut, no body
        "2026-12-25T10:15:02.538+01:00 4242.6770a1b3.1 4 device wlmChannelSet(6) = 0",
        "2026-12-25T10:15:02.538+01:00 4242.6770a1b3.1 4 device wlmChannelSet(6) = ...",
        "2026-12-25T10:15:02.538+01:00 4242.6770a1b3.1",
    };
    for (const char *text : Refused) {
        Log_Line line;
        EXPECT_FALSE(Read_Log_Line(text, strlen(text), 4242, &line)) << text;
    }
}

std::string Header(const std::string &tag, unsigned long pid) {
    return "2026-12-25T10:15:01.902+01:00 " + tag +
           " - session format 2\r\n2026-12-25T10:15:01.902+01:00 " + tag +
           " - session host \"C:\\\\Station\\\\host.exe\" pid " + std::to_string(pid) + "\r\n";
}

TEST(Station_Log, Session_Tags_Of_This_Process_From_The_Log_And_Its_Older_File) {
    namespace fs = std::filesystem;
    std::string path = (fs::temp_directory_path() / "dut-host-session-tags.log").string();
    std::string error;
    // The older file holds the first session; the newer its continuation,
    // another process's session and a second session of this process.
    ASSERT_TRUE(Write_File(path + ".1", Header("4242.6770a1b3.1", 4242), &error)) << error;
    ASSERT_TRUE(Write_File(path,
                           Header("4242.6770a1b3.1", 4242) + Header("42420.6770a1b4.1", 42420) +
                               Header("4242.6770a1b3.2", 4242) +
                               "2026-12-25T10:15:01.902+01:00 4242.6770a1b3.3 1 call x\r\n",
                           &error))
        << error;
    EXPECT_EQ(Session_Tags(path, 4242),
              (std::vector<std::string>{"4242.6770a1b3.1", "4242.6770a1b3.2"}));
    EXPECT_EQ(Session_Tags(path, 42420), std::vector<std::string>{"42420.6770a1b4.1"});
    EXPECT_TRUE(Session_Tags(path, 7).empty());

    // Following the log: only what this process added since, whole lines.
    Log_Watch watch{path, 0};
    Skip_To_End(&watch);
    FILE *file = fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    fputs(
        "2026-12-25T10:15:03.000+01:00 42420.6770a1b4.1 2 device wlmChannelSet(1) = 1 [0.01 ms]\r\n"
        "2026-12-25T10:15:03.000+01:00 4242.6770a1b3.2 2 device wlmChannelSet(6) = 0 [0.01 ms]\r\n"
        "2026-12-25T10:15:03.000+01:00 4242.6770a1b3.2 2 call DUT_Set_Chan",
        file);
    fclose(file);
    std::vector<Log_Line> lines = New_Log_Lines(&watch, 4242);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].device, "wlmChannelSet");
    EXPECT_EQ(lines[0].status, 0);
    file = fopen(path.c_str(), "ab");
    fputs("nel(6) -> false [0.05 ms]\r\n", file);
    fclose(file);
    lines = New_Log_Lines(&watch, 4242);
    ASSERT_EQ(lines.size(), 1u) << "the line written in two parts, read once whole";
    EXPECT_EQ(lines[0].kind, tracelog::Trace_Kind::Call);
    EXPECT_TRUE(New_Log_Lines(&watch, 4242).empty());
    fs::remove(path);
    fs::remove(path + ".1");
}

} // namespace
} // namespace dut_host
