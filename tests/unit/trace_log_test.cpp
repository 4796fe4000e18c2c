// The trace log (LOG_FILE): the lines of a session and its header, a log
// that cannot be written, the rollover, and that nothing happens without the
// key.
#include "dut_version.h"
#include "fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <map>

#include "core/diagnostics.h"
#include "core/trace_log.h"
#include "log_line.h"
#include "text_lines.h"

namespace {

const char Stamp[] = "2026-01-02T03:04:05.006+01:00 "; // the recording platform's local time

std::vector<std::string> Lines_Of(const std::string &text) {
    return text_lines::Lines(text, false);
}

// Each line after the header as "N kind body", without time stamp and tag.
std::vector<std::string> Masked(const std::vector<std::string> &lines) {
    return log_line::Steps(lines);
}

// The last line's kind and body, without its call number.
std::string Last_Rest(const std::vector<std::string> &lines) {
    if (lines.empty())
        return "(no line)";
    return log_line::Split(lines.back()).rest;
}

std::string Settings_With(const std::string &log_line, bool debug = false) {
    return std::string("DEBUG,") + (debug ? "TRUE" : "FALSE") +
           "\nTX_DELAY,200\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,400\n" + log_line;
}

// What a session gave the host and the operator, apart from the log.
struct Outcome {
    std::vector<int> results;
    std::vector<std::string> boxes;
    std::vector<unsigned int> waits;
    std::vector<std::string> calls;
    int packets;
    bool operator==(const Outcome &other) const {
        return results == other.results && boxes == other.boxes && waits == other.waits &&
               calls == other.calls && packets == other.packets;
    }
};

// The recording platform's clock stands still; only the waits advance it.
std::string Elapsed(unsigned ms) {
    return "[" + std::to_string(ms) + ".00 ms]";
}

const std::vector<std::string> Session_Lines =
    expected::Session_Log("02:54:45:53:53:01", 400, Elapsed);

} // namespace

class Trace_Log : public Plugin_Test {
  protected:
    void TearDown() override {
        Log_File_Set_Rollover_Size(0);
        Platform_Restore_Calls();
        Plugin_Test::TearDown();
    }
    std::vector<std::string> Log_Lines(const std::string &name = "trace.log") const {
        return Masked(Lines_Of(Read_File(Path(name))));
    }
    // Open, configure, a transmit start that the device refuses, a packet
    // count, close.
    static Outcome Run_Session() {
        Outcome outcome;
        wlm_sim::Inject_Fault("wlmTxPacketStart", 0, true);
        outcome.packets = -1;
        outcome.results = {
            DUT_Open(),
            DUT_Set_WLAN_Std(2),
            DUT_Set_Channel(6),
            DUT_Set_Data_Rate(54.0f),
            DUT_Set_Power_Level(0.5f),
            DUT_Set_Packet_Length(1024),
            DUT_Start_Tx(),
            DUT_Get_Packet_Count(&outcome.packets),
            DUT_Close(),
        };
        outcome.boxes = Boxes();
        outcome.waits = recording::Waits();
        outcome.calls = Calls();
        return outcome;
    }
    // Every file of this test's folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Trace_Log, SessionWritesEveryCallDeviceCallTraceBoxAndWait) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    Outcome outcome = Run_Session();
    EXPECT_EQ(outcome.results, (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(Log_Lines(), Session_Lines);
    std::string text = Read_File(Path("trace.log"));
    EXPECT_EQ(text.compare(0, sizeof Stamp - 1, Stamp), 0) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos); // LF natively
    // Every line of the one session carries its one tag.
    std::vector<std::string> lines = Lines_Of(text);
    ASSERT_FALSE(lines.empty());
    std::string tag = log_line::Split(lines[0]).tag;
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        EXPECT_TRUE(fields.ok) << line;
        EXPECT_EQ(fields.time + " ", Stamp) << line;
        EXPECT_EQ(fields.tag, tag) << line;
    }
}

// A device call is timed around the call itself: one that the adapter holds
// for 50 ms logs about 50 ms, on a real clock in place of the still one.
TEST_F(Trace_Log, DeviceLineTimesTheCallOnARealClock) {
    Use_Settings(Fast_Settings(false) + "LOG_FILE," + Path("trace.log") + "\n");
    ASSERT_TRUE(DUT_Open());
    Platform_Calls.Microseconds = [] {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (uint64_t)now.tv_sec * 1000000u + (uint64_t)now.tv_nsec / 1000u;
    };
    wlm_sim::Set_Delay("wlmChannelSet", 50);
    EXPECT_EQ(DUT_Set_Channel(6), 1);
    std::vector<std::string> steps = Log_Lines();
    auto device = std::find_if(steps.begin(), steps.end(), [](const std::string &line) {
        return line.find(" device wlmChannelSet(6) = 1 [") != std::string::npos;
    });
    ASSERT_NE(device, steps.end());
    double logged = log_line::Duration_Milliseconds(*device);
    EXPECT_GE(logged, 45.0) << *device;
    EXPECT_LT(logged, 5000.0) << *device;
}

// The header at DUT_Open: what wrote the log, and every key's value in force.
TEST_F(Trace_Log, HeaderNamesPluginHostDeviceAndSettings) {
    std::string settings = Use_Settings(Settings_With("LOG_FILE,trace.log\n", true));
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    recording::Set_Device_Is_Simulator(false);
    bool opened = DUT_Open() == 1;
    ASSERT_EQ(chdir(before), 0);
    ASSERT_TRUE(opened);
    std::vector<std::string> lines =
        log_line::Without_Time_And_Tag(Lines_Of(Read_File(Path("trace.log"))));
    lines.resize(std::min(lines.size(), expected::Header_Kinds.size()));
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "- session format 3",
            "- session file first",
            "- session plugin \"/station/Tessaron_DUT_Control.so\" version \"" DUT_RELEASE_TEXT
            "\" "
            "info \"Tessaron\" \"40731\" \"0.02\"",
            "- session host \"/station/host\" pid 4242",
            "- session station \"BENCH-07\"",
            "- session device \"/station/libwlm.so\" device",
            "- session settings \"" + settings + "\" read",
            "- session setting DEBUG true",
            "- session setting TX_DELAY 200",
            "- session setting RX_DELAY 0",
            "- session setting CHANNEL_SETTLING_DELAY 400",
            "- session setting UNATTENDED false",
            "- session setting LOG_SERIAL false",
            "- session setting LOG_KEEP 1",
            "- session setting LOG_FILE \"trace.log\"",
        }));
}

TEST_F(Trace_Log, DebugModeLogsEachTraceAndTheBoxShown) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n", true));
    ASSERT_TRUE(DUT_Open());
    recording::Clear();
    ASSERT_TRUE(std::filesystem::remove(Path("trace.log")));
    EXPECT_EQ(DUT_Set_Channel(11), 1);
    EXPECT_EQ(DLL_Test_Mode(0), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "DUT_Set_Channel|11", "DUT_Set_Channel|wlmChannelSet()\nchannel: 11",
                           "DUT Control DLL Test Message|Test Mode Disabled"}));
    // The file was deleted: the next call begins it again with the header.
    std::vector<std::string> whole =
        log_line::Without_Time_And_Tag(Lines_Of(Read_File(Path("trace.log"))));
    ASSERT_GE(whole.size(), 2u);
    EXPECT_EQ(whole[1], "- session file continued");
    EXPECT_EQ(Log_Lines(), (std::vector<std::string>{
                               "2 box \"DUT_Set_Channel\" \"11\"",
                               "2 box \"DUT_Set_Channel\" \"wlmChannelSet()\\nchannel: 11\"",
                               "2 device wlmChannelSet(11) = 1 [0.00 ms]",
                               "2 wait 400 ms",
                               "2 call DUT_Set_Channel(11) -> true [400.00 ms]",
                               "3 box \"DUT Control DLL Test Message\" \"Test Mode Disabled\"",
                               "3 call DLL_Test_Mode(false) -> false [0.00 ms]",
                           }));
}

// A log that cannot be begun or written: the session gives the host and the
// operator exactly what it gives without a log.
TEST_F(Trace_Log, UnwritableLogChangesNothingElse) {
    Use_Settings(Settings_With(""));
    Outcome without_log = Run_Session();
    struct Case {
        const char *what;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", Path("missing/trace.log")},
        {"a folder", folder_},
        {"full disk", "/dev/full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wlm_sim::Reset();
        wlm_sim::Set_Strict(false);
        recording::Clear();
        Use_Settings(Settings_With("LOG_FILE," + c.path + "\n"));
        EXPECT_EQ(Run_Session(), without_log);
        EXPECT_FALSE(Log_Wanted());
        EXPECT_EQ(Files(), std::vector<std::string>{"settings.txt"});
    }
}

TEST_F(Trace_Log, PathThatFailedIsTriedAgainAtTheNextOpen) {
    std::string log = Path("later/trace.log");
    Use_Settings(Settings_With("LOG_FILE," + log + "\n"));
    ASSERT_TRUE(DUT_Open());
    EXPECT_FALSE(File_Exists(log));
    ASSERT_EQ(mkdir(Path("later").c_str(), 0755), 0);
    EXPECT_EQ(DUT_Set_Payload(3), 1); // the log stays off until the next DUT_Open
    EXPECT_FALSE(File_Exists(log));
    ASSERT_TRUE(DUT_Open());
    std::vector<std::string> lines = Masked(Lines_Of(Read_File(log)));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "1 call DUT_Open() -> true [0.00 ms]");
}

// With a small limit the session's log turns over several times: each file
// begins with the header, the steps in the two files are the session's
// newest, each file within the limit but for its header, and the oldest
// steps are gone.
TEST_F(Trace_Log, FileTurnsOverToDotOneAtTheLimit) {
    const uint64_t limit = 1800;
    Log_File_Set_Rollover_Size(limit);
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    Run_Session();
    EXPECT_EQ(Files(), (std::vector<std::string>{"settings.txt", "trace.log", "trace.log.1"}));
    for (const char *name : {"trace.log", "trace.log.1"}) {
        SCOPED_TRACE(name);
        std::string text = Read_File(Path(name));
        EXPECT_LE(text.size(), limit);
        std::vector<std::string> lines = log_line::Without_Time_And_Tag(Lines_Of(text));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "- session format 3");
        EXPECT_EQ(lines[1], "- session file continued");
    }
    EXPECT_GT(Read_File(Path("trace.log.1")).size(), limit / 2);
    std::vector<std::string> kept = Log_Lines("trace.log.1");
    std::vector<std::string> newest = Log_Lines("trace.log");
    kept.insert(kept.end(), newest.begin(), newest.end());
    ASSERT_LT(kept.size(), Session_Lines.size());
    EXPECT_EQ(kept, std::vector<std::string>(Session_Lines.end() - (long)kept.size(),
                                             Session_Lines.end()));
}

TEST_F(Trace_Log, WithoutTheKeyNoFileAndNothingFormatted) {
    Use_Settings(Settings_With(""));
    Run_Session();
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.txt"});
    // A settings file the plug-in creates does not name a log either.
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(Path("created.txt").c_str()), 1));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(Path("created.txt")), expected::Created_Settings);
    EXPECT_EQ(Files(), (std::vector<std::string>{"created.txt", "settings.txt"}));
}

// A trace text is built when debug mode shows it, and only then; the log
// holds it as the box shown, never as a trace text of its own.
TEST_F(Trace_Log, TraceTextsAreFormattedOnlyForTheBox) {
    struct Case {
        bool debug;
        bool log;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("debug ") + (c.debug ? "on" : "off") + ", log " +
                     (c.log ? "on" : "off"));
        std::filesystem::remove(Path("trace.log"));
        Use_Settings(Settings_With(c.log ? "LOG_FILE," + Path("trace.log") + "\n" : "", c.debug));
        ASSERT_TRUE(DUT_Open());
        recording::Clear();
        int evaluated = 0;
        auto count = [&evaluated]() { return ++evaluated; };
        TRACE_FORMAT("Cap", 128, "%d", count());
        EXPECT_EQ(evaluated, c.debug ? 1 : 0);
        EXPECT_EQ(recording::Boxes().size(), c.debug ? 1u : 0u);
        std::vector<std::string> lines =
            log_line::Without_Time_And_Tag(Lines_Of(Read_File(Path("trace.log"))));
        bool logged = std::find(lines.begin(), lines.end(), "- box \"Cap\" \"1\"") != lines.end();
        EXPECT_EQ(logged, c.log && c.debug);
    }
}

// LOG_FILE is read like the other keys: exact, last line wins, the value is
// the item after the key.
TEST_F(Trace_Log, KeyIsReadLikeTheOthers) {
    std::string a = Path("a.log"), b = Path("b.log");
    struct Case {
        std::string lines;
        const char *log; // "a", "b" or none
    };
    const Case cases[] = {
        {"LOG_FILE," + a + "\n", "a"},
        {"LOG_FILE," + a + "\r\n", "a"},
        {"LOG_FILE," + a + "\nLOG_FILE," + b + "\n", "b"},
        {"LOG_FILE," + a + ",," + b + "\n", "a"},
        {",LOG_FILE,," + a, "a"},
        {"LOG_FILE," + a + "\nLOG_FILE,\n", nullptr},
        {"log_file," + a + "\n", nullptr},
        {"LOG_FILE ," + a + "\n", nullptr},
        {"LOG_FILE=" + a + "\n", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        Use_Settings(Settings_With(c.lines)); // logged by the case before
        std::filesystem::remove(a);
        std::filesystem::remove(b);
        ASSERT_TRUE(DUT_Open());
        EXPECT_EQ(File_Exists(a), c.log != nullptr && std::string(c.log) == "a");
        EXPECT_EQ(File_Exists(b), c.log != nullptr && std::string(c.log) == "b");
        EXPECT_EQ(Log_Wanted(), c.log != nullptr);
        EXPECT_EQ(Settings.Channel_Settling_Delay, 400); // the other keys still apply
    }
}

// A relative path is taken against the current folder of DUT_Open, and
// stays that file when the host changes its folder afterwards.
TEST_F(Trace_Log, RelativePathIsTakenAtOpen) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(mkdir(Path("elsewhere").c_str(), 0755), 0);
    Use_Settings(Settings_With("LOG_FILE,relative.log\n"));
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    bool opened = DUT_Open() == 1;
    ASSERT_EQ(chdir(Path("elsewhere").c_str()), 0);
    bool closed = DUT_Close() == 1;
    ASSERT_EQ(chdir(before), 0);
    EXPECT_TRUE(opened && closed);
    EXPECT_FALSE(File_Exists(Path("elsewhere/relative.log")));
    std::vector<std::string> lines = Lines_Of(Read_File(Path("relative.log")));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Last_Rest(lines), "call DUT_Close() -> true [0.00 ms]");
}

// The exported call's line: each kind of parameter, outputs after a true
// result only, and host texts read no further than the function reads them.
TEST_F(Trace_Log, ExportLineShowsArgumentsResultAndOutputs) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    char text[256] = {};
    int ints[9] = {};
    float real = 0.0f;
    // 31 characters: the first 19 are what the function keeps and shows.
    char filter[32];
    memset(filter, 'a', sizeof filter);
    filter[31] = '\0';
    filter[0] = '"';
    filter[1] = '\n';
    filter[2] = (char)0xE9;
    std::string path = Path("settings.txt");
    struct Case {
        std::function<DUT_BOOL()> call;
        std::string line;
    };
    const Case cases[] = {
        {[&] { return DUT_Settings_File_Path(text, 0); },
         "DUT_Settings_File_Path(buf, false) -> true "
         "FilePath=\"C:\\\\Program Files\\\\Tessaron\\\\Tessaron_Control_Settings.txt\""},
        {[&] { return DUT_Settings_File_Path(&path[0], 1); },
         "DUT_Settings_File_Path(\"" + path + "\", true) -> true"},
        {[&] { return DLL_Info(text, text + 100, text + 200); },
         "DLL_Info(buf, buf, buf) -> true Desc=\"Tessaron\" PNum=\"40731\" VNum=\"0.02\""},
        {[&] { return DUT_Support_Info(ints); },
         "DUT_Support_Info(&SupportFlags) -> true SupportFlags=[0, 0, 0, 0, 0, 0, 1, 0, 1]"},
        {[&] { return DUT_Get_MAC_Address(text); },
         "DUT_Get_MAC_Address(buf) -> true MACAddress=\"025445535301\""},
        {[&] { return DUT_Set_MAC_Address(nullptr); }, "DUT_Set_MAC_Address(buf) -> true"},
        {[&] { return DUT_Set_Serial_Number(nullptr); }, "DUT_Set_Serial_Number(buf) -> false"},
        {[&] { return DUT_Get_RSSI_Cal_Sig_Type(ints, ints + 1, ints + 2, ints + 3, ints + 4); },
         "DUT_Get_RSSI_Cal_Sig_Type(&Mode, &Length, &Payload, &Preamble, &Interval) -> true "
         "Mode=2 Length=1024 Payload=0 Preamble=1 Interval=5"},
        {[&] { return DUT_RSSI_Cal_Search(&real); },
         "DUT_RSSI_Cal_Search(&Offset) -> true Offset=1.25"},
        {[&] { return DUT_Get_Pwr_Cal_Sig_Type(nullptr, nullptr, nullptr); },
         "DUT_Get_Pwr_Cal_Sig_Type(&Power, &Mode, &FrameLength) -> false"},
        {[&] { return DUT_Freq_Cal_Start(1, -6, 0.25f); },
         "DUT_Freq_Cal_Start(1, -6, 0.25) -> false"},
        {[&] { return DLL_Test_Mode(2); }, "DLL_Test_Mode(true) -> true"},
        {[&] { return DUT_Set_Rx_MAC_Filter(filter); },
         "DUT_Set_Rx_MAC_Filter(\"\\\"\\n\\xe9aaaaaaaaaaaaaaaa\") -> true"},
    };
    for (const Case &c : cases) {
        c.call();
        EXPECT_EQ(Last_Rest(Lines_Of(Read_File(Path("trace.log")))),
                  "call " + c.line + " [0.00 ms]");
    }
}

// Floats without any locale or floating-point instruction: the shortest
// digits that read back to the same float.
TEST_F(Trace_Log, FloatArgumentsAreWrittenFromTheirBits) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    struct Case {
        float value;
        const char *text;
    };
    const Case cases[] = {
        {54.0f, "54.0"},
        {5.5f, "5.5"},
        {0.29f, "0.29"},
        {1.0005f, "1.0005"},
        {-0.125f, "-0.125"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {0.0000005f, "5e-07"}, // 4.99999987e-7
        {0.000001f, "0.000001"},
        {1e30f, "1e+30"},
        {123456789.0f, "123456790.0"}, // 123456792 exactly
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case &c : cases) {
        DUT_Set_Data_Rate(c.value);
        EXPECT_EQ(Last_Rest(Lines_Of(Read_File(Path("trace.log")))),
                  std::string("call DUT_Set_Data_Rate(") + c.text + ") -> true [0.00 ms]");
    }
}

// A line of exactly the limit is written whole; one character more and it is
// cut to the limit, ending in the cut mark.
TEST_F(Trace_Log, LongLineIsCutAtItsLimitAndMarked) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    Log_Box("Cap", "");
    std::string empty_box = Lines_Of(Read_File(Path("trace.log"))).back();
    const size_t room = (size_t)Log_Line_Limit - empty_box.size();
    struct Case {
        size_t text; // characters of the box's text
        size_t line; // of the line as written
        bool cut;
    };
    const Case cases[] = {
        {room - 1, Log_Line_Limit - 1, false},
        {room, Log_Line_Limit, false},
        {room + 1, Log_Line_Limit, true},
        {room + 400, Log_Line_Limit, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Log_Box("Cap", std::string(c.text, 'a').c_str());
        std::string text = Read_File(Path("trace.log"));
        ASSERT_EQ(text.back(), '\n');
        const std::string cut = Lines_Of(text).back();
        EXPECT_EQ(cut.size(), c.line);
        bool marked = cut.size() >= 3 && cut.compare(cut.size() - 3, 3, "...") == 0;
        EXPECT_EQ(marked, c.cut) << cut;
        EXPECT_EQ(cut.back() == '"', !c.cut) << cut;
    }
    // An escape that does not fit whole is left out, never split.
    Log_Box("Cap", std::string(400, '\x01').c_str());
    const std::string cut = Lines_Of(Read_File(Path("trace.log"))).back();
    EXPECT_LE(cut.size(), (size_t)Log_Line_Limit);
    EXPECT_GT(cut.size(), (size_t)Log_Line_Limit - 4);
    EXPECT_EQ(cut.compare(cut.size() - 7, 7, "\\x01..."), 0) << cut;
}

namespace {

// The step lines of a log file, in order, as "N kind body".
std::vector<std::string> Steps_Of(const std::string &text) {
    return log_line::Steps(text_lines::Lines(text, false));
}

// The fields of the log's last line.
log_line::Fields Last_Fields(const std::string &text) {
    std::vector<std::string> lines = text_lines::Lines(text, false);
    return lines.empty() ? log_line::Fields{} : log_line::Split(lines.back());
}

} // namespace

// A call made while a box of another is up (a host's window procedure runs
// in the box's message loop) gets the next number; its lines carry it, and
// the outer call's later lines carry the outer one.
TEST_F(Trace_Log, CallFromInsideABoxGetsItsOwnNumber) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    wlm_sim::Inject_Fault("wlmTxPacketStart", 0, true);
    int inner = 0;
    recording::Set_Box_Hook([&inner](const Recorded_Box &) {
        if (inner++ == 0) {
            EXPECT_EQ(DUT_Set_Channel(11), 1);
        }
    });
    EXPECT_EQ(DUT_Start_Tx(), 0);
    EXPECT_EQ(DUT_Set_Payload(3), 1);
    EXPECT_EQ(Log_Lines(),
              (std::vector<std::string>{
                  "1 device wlmApiInit() = 1 [0.00 ms]",
                  "1 device wlmSelectInterface(0, NULL, 0, 2) = 1 [0.00 ms]",
                  "1 device wlmMinPowerConsumption(0) = 1 [0.00 ms]",
                  "1 device wlmMacAddrGet(macAddr, 20) -> \"02:54:45:53:53:01\" = 1 "
                  "[0.00 ms]",
                  "1 call DUT_Open() -> true [0.00 ms]",
                  "2 device wlmTxPacketStart(100, 0, 0, \"20:22:22:22:22:02\", 0, 0) = 0 "
                  "[0.00 ms]",
                  "2 box \"Error\" \"Tessaron WLM API Error (wlmTxPacketStart)\"",
                  "3 device wlmChannelSet(11) = 1 [0.00 ms]",
                  "3 wait 400 ms",
                  "3 call DUT_Set_Channel(11) -> true [400.00 ms]",
                  "2 call DUT_Start_Tx() -> false [400.00 ms]",
                  "4 call DUT_Set_Payload(3) -> true [0.00 ms]",
              }));
}

// From one DUT_Open to the next: a new tag whose count of opens goes up, the
// numbers begin again at 1, the header again; each call's line shows its own
// arguments only; a settings file without LOG_FILE ends the log.
TEST_F(Trace_Log, EachOpenBeginsANewSession) {
    std::string log = Path("trace.log");
    Use_Settings(Settings_With("LOG_FILE," + log + "\n"));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(DUT_Set_Channel(6), 1);
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(DUT_Close(), 1);
    std::vector<std::string> lines = text_lines::Lines(Read_File(log), false);
    std::vector<std::string> tags;
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        ASSERT_TRUE(fields.ok) << line;
        if (tags.empty() || tags.back() != fields.tag)
            tags.push_back(fields.tag);
    }
    ASSERT_EQ(tags.size(), 2u);
    size_t dot = tags[0].rfind('.');
    EXPECT_EQ(tags[1].substr(0, dot + 1), tags[0].substr(0, dot + 1)); // process and start
    EXPECT_EQ(std::stoul(tags[1].substr(dot + 1)), std::stoul(tags[0].substr(dot + 1)) + 1);
    std::vector<std::string> steps = Steps_Of(Read_File(log));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 3], "2 device wlmApiCleanup() = 1 [0.00 ms]");
    EXPECT_EQ(steps[steps.size() - 2], "2 end calls 2 false 0 failed 0 unshown 0 [0.00 ms]");
    EXPECT_EQ(steps.back(), "2 call DUT_Close() -> true [0.00 ms]");
    size_t headers = std::count(lines.begin(), lines.end(), lines[0]) +
                     std::count_if(lines.begin(), lines.end(), [](const std::string &line) {
                         return log_line::Split(line).rest == "session file first";
                     });
    EXPECT_EQ(headers, 3u); // the first line itself, and two "file first"

    std::string before = Read_File(log);
    Use_Settings(Settings_With(""), "plain.txt");
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(DUT_Set_Channel(6), 1);
    EXPECT_FALSE(Log_State.On);
    // Only the path's call, made while the log still ran, was added.
    std::string after = Read_File(log);
    ASSERT_EQ(after.compare(0, before.size(), before), 0);
    std::vector<std::string> added = Lines_Of(after.substr(before.size()));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(log_line::Split(added[0]).rest,
              "call DUT_Settings_File_Path(\"" + Path("plain.txt") + "\", true) -> true [0.00 ms]");
}

// A device call that fails: its line shows the status and none of the
// outputs, and so does the exported call's.
TEST_F(Trace_Log, FailedCallsShowNoOutputs) {
    struct Case {
        const char *function;
        int status;
        std::function<DUT_BOOL()> call;
        std::vector<std::string> last; // the last two lines' kind and body
    };
    int packets = 77;
    const Case cases[] = {
        {"wlmMacAddrGet",
         0,
         [] { return DUT_Open(); },
         {"device wlmMacAddrGet(macAddr, 20) = 0 [0.00 ms]", "call DUT_Open() -> false [0.00 ms]"}},
        {"wlmRxGetReceivedPackets",
         2,
         [&packets] { return DUT_Get_Packet_Count(&packets); },
         {"device wlmRxGetReceivedPackets(count) = 2 [0.00 ms]",
          "call DUT_Get_Packet_Count(&Num_Pkts) -> false [0.00 ms]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        std::filesystem::remove(Path("trace.log"));
        Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
        ASSERT_TRUE(DUT_Open());
        recording::Clear();
        wlm_sim::Inject_Fault(c.function, c.status, true);
        EXPECT_EQ(c.call(), 0);
        std::vector<std::string> lines = text_lines::Lines(Read_File(Path("trace.log")), false);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ((std::vector<std::string>{log_line::Split(lines[lines.size() - 3]).rest,
                                            log_line::Split(lines.back()).rest}),
                  c.last);
    }
}

// The time stamp's fields from the platform's local time and offset.
TEST_F(Trace_Log, TimeStampFieldsAndOffset) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    struct Case {
        LOCAL_TIME_STRUCT time;
        const char *text;
    };
    const Case cases[] = {
        {{2026, 12, 25, 10, 15, 1, 902, 60, 0}, "2026-12-25T10:15:01.902+01:00"},
        {{1999, 1, 2, 3, 4, 5, 7, -330, 0}, "1999-01-02T03:04:05.007-05:30"},
        {{2026, 6, 30, 23, 59, 59, 999, 0, 0}, "2026-06-30T23:59:59.999+00:00"},
        {{2030, 10, 9, 8, 7, 6, 50, 845, 0}, "2030-10-09T08:07:06.050+14:05"},
        {{2001, 11, 21, 0, 0, 0, 0, -720, 0}, "2001-11-21T00:00:00.000-12:00"},
    };
    for (const Case &c : cases) {
        recording::Set_Local_Time(c.time);
        Log_Wait(1);
        EXPECT_EQ(Last_Fields(Read_File(Path("trace.log"))).time, c.text);
    }
}

// A duration in hundredths of a millisecond, rounded half up from the
// microseconds the clock moved; a device call's around that call alone.
TEST_F(Trace_Log, DurationsAreRoundedHalfUp) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    struct Case {
        uint64_t step; // microseconds the clock moves at each reading
        const char *device;
        const char *call; // three steps: the call's start, the device call, its end
    };
    const Case cases[] = {
        {4, "0.00", "0.01"},        {5, "0.01", "0.02"},
        {14, "0.01", "0.04"},       {15, "0.02", "0.05"},
        {994, "0.99", "2.98"},      {995, "1.00", "2.99"},
        {33333, "33.33", "100.00"}, {99999995, "100000.00", "299999.99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        recording::Set_Clock_Step(c.step);
        EXPECT_EQ(DUT_Set_Power_Level(5.5f), 1);
        recording::Set_Clock_Step(0);
        std::vector<std::string> steps = Steps_Of(Read_File(Path("trace.log")));
        ASSERT_GE(steps.size(), 2u);
        std::string device = steps[steps.size() - 2], call = steps.back();
        EXPECT_EQ(device.substr(device.find(" device ")),
                  std::string(" device wlmTxPowerSet(5500) = 1 [") + c.device + " ms]");
        EXPECT_EQ(call.substr(call.find(" call ")),
                  std::string(" call DUT_Set_Power_Level(5.5) -> true [") + c.call + " ms]");
    }
}

// DUT_Open's duration runs from its start, the settings file's reading
// included; a box's line has the time the box appeared, the call's line the
// time it returned.
TEST_F(Trace_Log, OpenTimedWholeAndBoxStampedWhenItAppears) {
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    // DUT_Open's line with reading the settings file taking `read_ms` of the
    // clock, which also moves by 1 ms at each reading.
    static unsigned read_ms;
    static PLATFORM_READ_FILE (*const real_open_read)(const char *) = Platform_Calls.Open_Read;
    auto open_steps = [this](unsigned ms) {
        read_ms = ms;
        std::filesystem::remove(Path("trace.log"));
        Platform_Calls.Open_Read = [](const char *path) {
            Platform_Calls.Wait(read_ms);
            return real_open_read(path);
        };
        recording::Set_Clock_Step(1000);
        EXPECT_TRUE(DUT_Open());
        recording::Set_Clock_Step(0);
        Platform_Restore_Calls();
        return Steps_Of(Read_File(Path("trace.log")));
    };
    std::vector<std::string> quick = open_steps(0), slow = open_steps(50);
    ASSERT_EQ(quick.size(), 5u);
    ASSERT_EQ(slow.size(), 5u);
    EXPECT_EQ(slow[0], "1 device wlmApiInit() = 1 [1.00 ms]"); // the device call alone
    auto milliseconds = [](const std::string &line) {
        size_t open = line.rfind('[');
        return std::stod(line.substr(open + 1));
    };
    EXPECT_EQ(milliseconds(slow[4]) - milliseconds(quick[4]), 50.0) << slow[4] << quick[4];
    EXPECT_GT(milliseconds(quick[4]), 4 * 1.0); // and its four device calls

    const LOCAL_TIME_STRUCT later = {2026, 1, 2, 3, 5, 44, 906, 60, 0};
    recording::Set_Box_Hook([&later](const Recorded_Box &) { recording::Set_Local_Time(later); });
    wlm_sim::Inject_Fault("wlmTxPacketStart", 0, true);
    EXPECT_EQ(DUT_Start_Tx(), 0);
    std::vector<std::string> lines = text_lines::Lines(Read_File(Path("trace.log")), false);
    ASSERT_GE(lines.size(), 2u);
    log_line::Fields box = log_line::Split(lines[lines.size() - 2]);
    log_line::Fields call = log_line::Split(lines.back());
    EXPECT_EQ(box.rest.substr(0, 4), "box ");
    EXPECT_EQ(box.time + " ", Stamp);
    EXPECT_EQ(call.time, "2026-01-02T03:05:44.906+01:00");
}

// The file moved, deleted or replaced between two calls: the next call's
// lines go to a new file at the path, begun with the header; a moved file
// gets nothing more.
TEST_F(Trace_Log, FileMovedOrDeletedIsBegunAgain) {
    struct Case {
        const char *what;
        std::function<void(const std::string &log)> change;
    };
    const Case cases[] = {
        {"deleted", [](const std::string &log) { std::filesystem::remove(log); }},
        {"moved",
         [this](const std::string &log) { std::filesystem::rename(log, Path("moved.log")); }},
        {"replaced",
         [this](const std::string &log) {
             std::ofstream(Path("other.log")) << "another file\n";
             std::filesystem::rename(Path("other.log"), log);
         }},
    };
    std::string log = Path("trace.log");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(log);
        std::filesystem::remove(Path("moved.log"));
        Use_Settings(Settings_With("LOG_FILE," + log + "\n"));
        ASSERT_TRUE(DUT_Open());
        std::string old_text = Read_File(log);
        c.change(log);
        EXPECT_EQ(DUT_Set_Payload(3), 1);
        std::vector<std::string> lines =
            log_line::Without_Time_And_Tag(text_lines::Lines(Read_File(log), false));
        if (std::string(c.what) == "replaced") {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "(malformed) another file");
            lines.erase(lines.begin());
        }
        ASSERT_EQ(lines.size(), expected::Header_Kinds.size() + 1);
        EXPECT_EQ(lines[0], "- session format 3");
        EXPECT_EQ(lines[1], "- session file continued");
        EXPECT_EQ(lines.back(), "2 call DUT_Set_Payload(3) -> true [0.00 ms]");
        if (std::string(c.what) == "moved") {
            EXPECT_EQ(Read_File(Path("moved.log")), old_text);
        }
    }
}

// The size at which a file rolls over: a line that brings it exactly to the
// limit stays; one byte more and the file becomes ".1".
TEST_F(Trace_Log, FileRollsOnlyPastTheLimit) {
    std::string log = Path("trace.log");
    struct Case {
        int past; // the limit minus the size the next line brings the file to
        bool rolls;
    };
    const Case cases[] = {{1, false}, {0, false}, {-1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.past);
        std::filesystem::remove(log);
        std::filesystem::remove(log + ".1");
        Use_Settings(Settings_With("LOG_FILE," + log + "\n"));
        ASSERT_TRUE(DUT_Open());
        Log_Wait(7);
        uint64_t size = Read_File(log).size();
        uint64_t line = Lines_Of(Read_File(log)).back().size() + 1;
        Log_File_Set_Rollover_Size(size + line + c.past);
        Log_Wait(7);
        Log_File_Set_Rollover_Size(0);
        EXPECT_EQ(File_Exists(log + ".1"), c.rolls);
        EXPECT_EQ(Read_File(log).size() == size + line, !c.rolls);
    }
}

// A second rollover replaces the older ".1"; a file another process has
// rolled over already is not renamed again: the lines go on at the path.
TEST_F(Trace_Log, SecondRolloverReplacesTheOlderDotOne) {
    std::string log = Path("trace.log");
    Use_Settings(Settings_With("LOG_FILE," + log + "\n"));
    ASSERT_TRUE(DUT_Open());
    Log_File_Set_Rollover_Size(1); // every line but a header's rolls the file over
    Log_Wait(1);
    std::vector<std::string> first =
        log_line::Without_Time_And_Tag(Lines_Of(Read_File(log + ".1")));
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[1], "- session file first");
    EXPECT_EQ(first.back(), "1 call DUT_Open() -> true [0.00 ms]");
    Log_Wait(2);
    std::vector<std::string> second =
        log_line::Without_Time_And_Tag(Lines_Of(Read_File(log + ".1")));
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[1], "- session file continued");
    EXPECT_EQ(second.back(), "- wait 1 ms");
    std::vector<std::string> newest = log_line::Without_Time_And_Tag(Lines_Of(Read_File(log)));
    EXPECT_EQ(newest.size(), expected::Header_Kinds.size() + 1);
    EXPECT_EQ(newest.back(), "- wait 2 ms");
    EXPECT_EQ(Files(), (std::vector<std::string>{"settings.txt", "trace.log", "trace.log.1"}));

    // Another process rolls the file over and writes into the new one: the
    // next line here finds its own file gone from the path, and goes on in
    // the other's without renaming it.
    std::string ours = Read_File(log);
    std::filesystem::rename(log, log + ".1");
    const std::string theirs = "a line of another process\n";
    std::ofstream(log, std::ios::binary) << theirs;
    Log_Wait(3);
    EXPECT_EQ(Read_File(log + ".1"), ours);
    std::string text = Read_File(log);
    ASSERT_EQ(text.compare(0, theirs.size(), theirs), 0) << text;
    std::vector<std::string> after =
        log_line::Without_Time_And_Tag(Lines_Of(text.substr(theirs.size())));
    ASSERT_EQ(after.size(), expected::Header_Kinds.size() + 1);
    EXPECT_EQ(after[1], "- session file continued");
    EXPECT_EQ(after.back(), "- wait 3 ms");
}

// Every file the log opens is closed again.
TEST_F(Trace_Log, SessionsLeaveNoFileOpen) {
    auto open_descriptors = [] {
        size_t count = 0;
        for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            (void)entry;
            ++count;
        }
        return count;
    };
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    auto sessions = [](int count) {
        for (int session = 0; session < count; ++session) {
            ASSERT_TRUE(DUT_Open());
            ASSERT_TRUE(DUT_Close());
        }
    };
    sessions(10);
    size_t after_ten = open_descriptors();
    sessions(1000);
    EXPECT_EQ(open_descriptors(), after_ten);
}

namespace {

// Runs `work` in a child process; its exit code, or -1 when it had not
// ended within `limit_ms` (it is then killed).
int Run_In_Child(const std::function<int()> &work, unsigned limit_ms) {
    pid_t child = fork();
    if (child == 0)
        _exit(work());
    for (unsigned waited = 0; waited <= limit_ms; waited += 10) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

} // namespace

// A path that is not a regular file is never opened for the log, and never
// waited on: DUT_Open returns at once, without a log.
TEST_F(Trace_Log, PathsThatAreNotFilesAreSkippedAtOnce) {
    std::string fifo = Path("fifo");
    std::string read_fifo = Path("read-fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(read_fifo.c_str(), 0644), 0);
    // A reader is waiting on this one, so that an open for writing succeeds.
    int reader = open(read_fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        const char *what;
        std::string path;
    };
    const Case cases[] = {
        {"a FIFO without a reader", fifo},
        {"a FIFO with a reader", read_fifo},
        {"an endless device", "/dev/zero"},
        {"a device that takes anything", "/dev/null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Use_Settings(Settings_With("LOG_FILE," + c.path + "\n"));
        int code = Run_In_Child(
            [] { return DUT_Open() == 1 && !Log_State.On && DUT_Close() == 1 ? 0 : 1; }, 1000);
        EXPECT_EQ(code, 0);
    }
    char byte;
    EXPECT_LE(read(reader, &byte, 1), 0); // nothing was written into the FIFO
    close(reader);
}

// Two processes log into one file at once across its rollover: every line
// whole, and every call of each process's session there once, whether
// before or after the rollover.
TEST_F(Trace_Log, TwoProcessesShareOneFileAcrossRollover) {
    const int calls = 400;
    const uint64_t limit = 160 * 1024; // the two sessions write about 1.5 times this
    std::string log = Path("trace.log");
    Use_Settings("DEBUG,FALSE\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\nLOG_FILE," + log +
                 "\n");
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            char byte;
            (void)read(go[0], &byte, 1); // both start together
            Platform_Calls.Process_Id = [] { return (unsigned int)getpid(); };
            Log_File_Set_Rollover_Size(limit);
            bool fine = DUT_Open() == 1;
            for (int call = 0; call < calls; ++call)
                fine = DUT_Set_Channel(1 + call % 11) == 1 && fine;
            _exit(fine ? 0 : 1);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(File_Exists(log + ".1"));
    std::vector<std::string> lines = Lines_Of(Read_File(log + ".1"));
    std::vector<std::string> newer = Lines_Of(Read_File(log));
    lines.insert(lines.end(), newer.begin(), newer.end());
    std::map<std::string, std::vector<int>> calls_of; // tag: the numbers of its call lines
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        ASSERT_TRUE(fields.ok) << line;
        bool known = fields.rest.compare(0, 8, "session ") == 0 ||
                     fields.rest.compare(0, 7, "device ") == 0 ||
                     fields.rest.compare(0, 5, "wait ") == 0 ||
                     fields.rest.compare(0, 5, "call ") == 0;
        ASSERT_TRUE(known) << line;
        if (fields.rest.compare(0, 5, "call ") == 0) {
            ASSERT_EQ(fields.rest.substr(fields.rest.size() - 4), " ms]") << line;
            calls_of[fields.tag].push_back(std::stoi(fields.call));
        }
    }
    ASSERT_EQ(calls_of.size(), 2u);
    std::vector<int> every(calls + 1);
    for (int number = 1; number <= calls + 1; ++number)
        every[number - 1] = number;
    for (auto &[tag, numbers] : calls_of) {
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, every) << tag;
    }
}

// The unattended mode: no box at all, each logged as not shown, and the
// session otherwise exactly the one with its boxes answered.
TEST_F(Trace_Log, UnattendedShowsNoBoxAndChangesNothingElse) {
    struct Case {
        bool debug;
        const char *fail;
    };
    const Case cases[] = {
        {false, "wlmTxPacketStart"},
        {true, "wlmTxPacketStart"},
        {true, "wlmApiInit"},
        {false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.debug ? "debug, " : "") + (c.fail ? c.fail : "no failure"));
        auto session = [&c, this](bool unattended, const std::string &log) {
            wlm_sim::Reset();
            wlm_sim::Set_Strict(false);
            recording::Clear();
            Use_Settings(Settings_With("LOG_FILE," + log + "\n", c.debug) +
                         (unattended ? "UNATTENDED,TRUE\n" : ""));
            if (c.fail != nullptr)
                wlm_sim::Inject_Fault(c.fail, 0, false);
            int packets = -1;
            Outcome outcome;
            outcome.results = {DUT_Open(),
                               DUT_Set_Channel(6),
                               DUT_Set_Packet_Length(1024),
                               DUT_Start_Tx(),
                               DUT_Get_Packet_Count(&packets),
                               DLL_Test_Mode(1),
                               DUT_Close()};
            outcome.packets = packets;
            outcome.boxes = Boxes();
            outcome.waits = recording::Waits();
            outcome.calls = Calls();
            return outcome;
        };
        Outcome answered = session(false, Path("answered.log"));
        Outcome unattended = session(true, Path("unattended.log"));
        EXPECT_TRUE(unattended.boxes.empty());
        EXPECT_FALSE(answered.boxes.empty());
        unattended.boxes = answered.boxes;
        EXPECT_EQ(unattended, answered);
        // The log of each session's seven calls (the next session's path is
        // logged in it too): the same lines, "box" there for "unshown" here.
        auto session_lines = [this](const char *name) {
            std::vector<std::string> lines;
            for (const std::string &line : Log_Lines(name))
                if (std::stoi(line) <= 7)
                    lines.push_back(line);
            return lines;
        };
        std::vector<std::string> shown = session_lines("answered.log");
        std::vector<std::string> kept_off = session_lines("unattended.log");
        size_t boxes = 0;
        for (std::string &line : kept_off) {
            size_t at = line.find(" unshown ");
            if (at != std::string::npos && at == line.find(' ')) {
                line.replace(at, 9, " box ");
                ++boxes;
            }
        }
        // The end line counts the boxes kept off the screen: "unshown N"
        // there, "unshown 0" here.
        auto end_line = [](std::vector<std::string> &lines) {
            auto end = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
                return line.find(" end ") == line.find(' ');
            });
            std::string found = end == lines.end() ? "(no end line)" : *end;
            if (end != lines.end())
                *end = "(end)";
            return found;
        };
        std::string shown_end = end_line(shown), kept_off_end = end_line(kept_off);
        const std::string unshown = " unshown " + std::to_string(boxes) + " [";
        EXPECT_NE(kept_off_end.find(unshown), std::string::npos) << kept_off_end;
        EXPECT_NE(shown_end.find(" unshown 0 ["), std::string::npos) << shown_end;
        EXPECT_EQ(shown_end.substr(0, shown_end.find(" unshown ")),
                  kept_off_end.substr(0, kept_off_end.find(" unshown ")));
        EXPECT_EQ(kept_off, shown);
        EXPECT_EQ(boxes, answered.boxes.size());
        std::filesystem::remove(Path("answered.log"));
        std::filesystem::remove(Path("unattended.log"));
    }
}

// The mode is read at DUT_Open: a box before the first one is shown, and one
// after a DUT_Open whose file does not ask for the mode.
TEST_F(Trace_Log, UnattendedOnlyFromTheOpenThatReadsIt) {
    Unattended_Boxes = false; // as the plug-in is loaded
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\nUNATTENDED,TRUE\n"));
    EXPECT_EQ(DLL_Test_Mode(0), 0);
    EXPECT_EQ(Box_Texts(), std::vector<std::string>{"Test Mode Disabled"});
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(DLL_Test_Mode(0), 0);
    EXPECT_EQ(Box_Texts(), std::vector<std::string>{"Test Mode Disabled"});
    EXPECT_EQ(Log_Lines().back(), "2 call DLL_Test_Mode(false) -> false [0.00 ms]");
    EXPECT_EQ(Log_Lines().end()[-2],
              "2 unshown \"DUT Control DLL Test Message\" \"Test Mode Disabled\"");
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\nUNATTENDED,FALSE\n"));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(DLL_Test_Mode(0), 0);
    EXPECT_EQ(Box_Texts(), (std::vector<std::string>{"Test Mode Disabled", "Test Mode Disabled"}));
}
