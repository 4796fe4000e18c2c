// The trace log (LOG_FILE): the lines of a session and its header, a log
// that cannot be written, the rollover, and that nothing happens without the
// key.
#include "fixture.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>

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
        Log_Set_Rollover_Size(0);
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
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "- session format 2",
                         "- session file first",
                         "- session plugin \"/station/Tessaron_DUT_Control.so\" version \"0.02\" "
                         "info \"Tessaron\" \"40731\" \"0.02\"",
                         "- session host \"/station/host\" pid 4242",
                         "- session device \"/station/libwlm.so\" device",
                         "- session settings \"" + settings + "\" read",
                         "- session setting DEBUG true",
                         "- session setting TX_DELAY 200",
                         "- session setting RX_DELAY 0",
                         "- session setting CHANNEL_SETTLING_DELAY 400",
                         "- session setting UNATTENDED false",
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
        EXPECT_FALSE(Settings.Log_On);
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
    Log_Set_Rollover_Size(limit);
    Use_Settings(Settings_With("LOG_FILE," + Path("trace.log") + "\n"));
    Run_Session();
    EXPECT_EQ(Files(), (std::vector<std::string>{"settings.txt", "trace.log", "trace.log.1"}));
    for (const char *name : {"trace.log", "trace.log.1"}) {
        SCOPED_TRACE(name);
        std::string text = Read_File(Path(name));
        EXPECT_LE(text.size(), limit);
        std::vector<std::string> lines = log_line::Without_Time_And_Tag(Lines_Of(text));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "- session format 2");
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
        EXPECT_EQ(Settings.Log_On, c.log != nullptr);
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
