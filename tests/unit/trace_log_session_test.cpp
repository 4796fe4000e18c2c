// The station log's lines that name the unit and close the session: the
// station in the header, the settings only the log reads, DUT_Close's tally,
// and DUT_Set_Serial_Number's text under LOG_SERIAL.
#include "fixture.h"

#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/diagnostics.h"
#include "core/settings_file.h"
#include "core/trace_log.h"
#include "log_line.h"
#include "text_lines.h"

namespace {

// A readable page followed by one that cannot be read at all: a text placed
// against the end of the first is read past its end only by a fault.
class Guarded_Page {
  public:
    Guarded_Page() {
        size_ = (size_t)sysconf(_SC_PAGESIZE);
        void *pages =
            mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = pages == MAP_FAILED ? nullptr : static_cast<char *>(pages);
        if (base_ != nullptr && mprotect(base_ + size_, size_, PROT_NONE) != 0) {
            munmap(base_, 2 * size_);
            base_ = nullptr;
        }
    }
    ~Guarded_Page() {
        if (base_ != nullptr)
            munmap(base_, 2 * size_);
    }
    Guarded_Page(const Guarded_Page &) = delete;
    Guarded_Page &operator=(const Guarded_Page &) = delete;

    bool ok() const { return base_ != nullptr; }
    // The first byte that cannot be read.
    const char *Unreadable() const { return base_ + size_; }
    // `bytes` copied so that their last one is the readable page's last.
    const char *Against_The_End(const std::string &bytes) {
        char *at = base_ + size_ - bytes.size();
        memcpy(at, bytes.data(), bytes.size());
        return at;
    }

  private:
    char *base_ = nullptr;
    size_t size_ = 0;
};

} // namespace

class Trace_Log_Session : public Plugin_Test {
  protected:
    void TearDown() override {
        Platform_Restore_Calls();
        Plugin_Test::TearDown();
    }
    // Begins a session in `log` as a DUT_Open whose settings file gave these
    // values would.
    void Start_Log(const std::string &log, bool serial, unsigned int keep = 1, bool cut = false,
                   SETTINGS_SOURCE source = Settings_Read) {
        SETTINGS_LOADED_STRUCT loaded = {};
        loaded.Source = source;
        loaded.Settings_Path = Settings_FilePath;
        ASSERT_LT(log.size(), sizeof loaded.Log_File);
        memcpy(loaded.Log_File, log.c_str(), log.size() + 1);
        loaded.Log_Serial = serial;
        loaded.Log_Keep = keep;
        loaded.Read_Cut = cut;
        Log_Start(loaded, Platform_Calls.Microseconds());
    }
    // Every line of the log as "N kind body".
    std::vector<std::string> Lines(const std::string &name = "trace.log") const {
        return log_line::Without_Time_And_Tag(text_lines::Lines(Read_File(Path(name)), false));
    }
    std::string Last_Line() const {
        std::vector<std::string> lines = Lines();
        return lines.empty() ? "(no line)" : lines.back();
    }
    // The header's line that begins "- session WORD ".
    std::string Header_Line(const std::string &word) const {
        for (const std::string &line : Lines())
            if (line.compare(0, 11 + word.size(), "- session " + word + " ") == 0)
                return line;
        return "(no " + word + " line)";
    }
};

// The computer's name follows the host's line, quoted as any text; a name
// the system does not give is an empty text.
TEST_F(Trace_Log_Session, HeaderNamesTheStation) {
    struct Case {
        const char *what;
        std::function<void()> station;
        std::string line;
    };
    const Case cases[] = {
        {"the recording platform's", [] {}, "- session station \"BENCH-07\""},
        {"one that needs escapes", [] { recording::Set_Station_Name("Line \"3\"\\\xe9"); },
         "- session station \"Line \\\"3\\\"\\\\\\xe9\""},
        {"none to be had",
         [] { Platform_Calls.Station_Name = [](char *, size_t) { return false; }; },
         "- session station \"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path("trace.log"));
        recording::Clear();
        Platform_Restore_Calls();
        c.station();
        Start_Log(Path("trace.log"), false);
        std::vector<std::string> lines = Lines();
        auto host = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
            return line.compare(0, 15, "- session host ") == 0;
        });
        ASSERT_NE(host, lines.end());
        ASSERT_NE(host + 1, lines.end());
        EXPECT_EQ(host[1], c.line);
    }
}

// What the settings file gave that only the log reads: a file read only in
// part, LOG_SERIAL and LOG_KEEP, each in its place in the header.
TEST_F(Trace_Log_Session, HeaderCarriesTheLogsOwnSettings) {
    struct Case {
        bool serial;
        unsigned int keep;
        bool cut;
        SETTINGS_SOURCE source;
        const char *settings; // the settings line's end
    };
    const Case cases[] = {
        {false, 1, false, Settings_Read, "\" read"},
        {true, 7, true, Settings_Read, "\" read cut"},
        {false, 99, false, Settings_Created, "\" created"},
        {true, 1, false, Settings_Defaults, "\" defaults"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.keep) + (c.serial ? " serial" : "") + (c.cut ? " cut" : ""));
        std::filesystem::remove(Path("trace.log"));
        Start_Log(Path("trace.log"), c.serial, c.keep, c.cut, c.source);
        std::vector<std::string> lines = Lines();
        std::vector<std::string> tail(lines.end() - std::min<size_t>(lines.size(), 4), lines.end());
        EXPECT_EQ(tail,
                  (std::vector<std::string>{
                      "- session setting UNATTENDED false",
                      std::string("- session setting LOG_SERIAL ") + (c.serial ? "true" : "false"),
                      "- session setting LOG_KEEP " + std::to_string(c.keep),
                      "- session setting LOG_FILE \"" + Path("trace.log") + "\"",
                  }));
        std::string settings = Header_Line("settings");
        const std::string end = c.settings;
        ASSERT_GE(settings.size(), end.size());
        EXPECT_EQ(settings.substr(settings.size() - end.size()), end) << settings;
    }
}

// DUT_Close ends the session with its tally, just before its own line and
// with its number: calls so far, false results, device calls that failed,
// boxes kept off the screen (this DUT_Close's own included), and the time
// since the DUT_Open began. Each DUT_Close writes one; a new session counts
// from nothing.
TEST_F(Trace_Log_Session, CloseTalliesTheSession) {
    struct Case {
        const char *what;
        const char *fault; // a device function that fails once
        std::function<void()> calls;
        std::vector<std::string> ends; // each end line and the line after it
    };
    const Case cases[] = {
        {"a failed device call, unshown boxes, false results",
         "wlmTxPacketStart",
         [] {
             DUT_Open();
             DUT_Set_Channel(6);
             DUT_Start_Tx();
             DLL_Test_Mode(0);
             DUT_Close();
         },
         {"5 end calls 5 false 2 failed 1 unshown 2 [400.00 ms]",
          "5 call DUT_Close() -> true [0.00 ms]"}},
        {"DUT_Close's own failure",
         "wlmEnableAdapterUp",
         [] {
             DUT_Open();
             DUT_Close();
         },
         {"2 end calls 2 false 1 failed 1 unshown 1 [0.00 ms]",
          "2 call DUT_Close() -> false [0.00 ms]"}},
        {"closed twice",
         nullptr,
         [] {
             DUT_Open();
             DUT_Close();
             DUT_Close();
         },
         {"2 end calls 2 false 0 failed 0 unshown 0 [0.00 ms]",
          "2 call DUT_Close() -> true [0.00 ms]",
          "3 end calls 3 false 0 failed 0 unshown 0 [0.00 ms]",
          "3 call DUT_Close() -> true [0.00 ms]"}},
        {"a second session",
         "wlmTxPacketStart",
         [] {
             DUT_Open();
             DUT_Start_Tx();
             DUT_Open();
             DUT_Close();
         },
         {"2 end calls 2 false 0 failed 0 unshown 0 [0.00 ms]",
          "2 call DUT_Close() -> true [0.00 ms]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wlm_sim::Reset();
        wlm_sim::Set_Strict(false);
        recording::Clear();
        Use_Settings("DEBUG,FALSE\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,400\n"
                     "UNATTENDED,TRUE\nLOG_FILE," +
                     Path("trace.log") + "\n");
        std::filesystem::remove(Path("trace.log")); // after the session before's last call
        if (c.fault != nullptr)
            wlm_sim::Inject_Fault(c.fault, 0, true);
        c.calls();
        std::vector<std::string> lines = Lines();
        std::vector<std::string> ends;
        for (size_t at = 0; at < lines.size(); ++at)
            if (lines[at].find(" end ") == lines[at].find(' ')) {
                ends.push_back(lines[at]);
                ends.push_back(at + 1 < lines.size() ? lines[at + 1] : "(no line)");
            }
        EXPECT_EQ(ends, c.ends);
    }
}

// DUT_Set_Serial_Number's text is logged only under LOG_SERIAL,TRUE: up to
// its terminator and never past its 64th byte, cut as a device call's text
// is; NULL for a null pointer. Without it, or without an open log, the
// pointer is never read. The result, the box and the device stay as they
// are either way.
TEST_F(Trace_Log_Session, SerialNumberIsReadOnlyWhenLogged) {
    Guarded_Page page, other_page;
    ASSERT_TRUE(page.ok() && other_page.ok());
    const std::string hundred(100, 'x');
    const std::string sixty_four(64, 's');
    const std::string sixty_three = std::string(63, 't') + '\0';
    const std::string escaped = "A\"\\\n\x01\xe9";
    struct Case {
        const char *what;
        bool serial;
        bool log_open;
        const char *text;
        std::string shown; // "(none)": no line at all
    };
    const Case cases[] = {
        {"absent: an unreadable pointer", false, true, page.Unreadable(), "buf"},
        {"absent: a text", false, true, "A1700042", "buf"},
        {"no log open: an unreadable pointer", true, false, page.Unreadable(), "(none)"},
        {"a text", true, true, "A1700042", "\"A1700042\""},
        {"an empty text", true, true, "", "\"\""},
        {"100 bytes", true, true, hundred.c_str(), "\"" + std::string(64, 'x') + "\"..."},
        {"64 bytes and no terminator before the unreadable page", true, true,
         page.Against_The_End(sixty_four), "\"" + sixty_four + "\"..."},
        {"63 bytes and the terminator before the unreadable page", true, true,
         other_page.Against_The_End(sixty_three), "\"" + std::string(63, 't') + "\""},
        {"a null pointer", true, true, nullptr, "NULL"},
        {"bytes that need escapes", true, true, escaped.c_str(), "\"A\\\"\\\\\\n\\x01\\xe9\""},
    };
    Unattended_Boxes = false;
    for (bool debug : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (debug ? ", debug on" : ""));
            std::filesystem::remove(Path("trace.log"));
            Start_Log(c.log_open ? Path("trace.log") : Path("missing/trace.log"), c.serial);
            Settings.Debug_Mode = debug;
            recording::Clear();
            wlm_sim::Reset();
            EXPECT_EQ(DUT_Set_Serial_Number(c.text), 0u);
            EXPECT_EQ(Boxes(), debug ? std::vector<std::string>{"DUT_Set_Serial_Number|No Params"}
                                     : std::vector<std::string>{});
            EXPECT_EQ(Calls(), std::vector<std::string>{});
            if (!c.log_open) {
                EXPECT_FALSE(File_Exists(Path("trace.log")));
                continue;
            }
            EXPECT_EQ(Last_Line(),
                      "1 call DUT_Set_Serial_Number(" + c.shown + ") -> false [0.00 ms]");
        }
    }
    // DUT_Set_MAC_Address's text stays unread whatever LOG_SERIAL says.
    std::filesystem::remove(Path("trace.log"));
    Start_Log(Path("trace.log"), true);
    EXPECT_EQ(DUT_Set_MAC_Address(page.Unreadable()), 1u);
    EXPECT_EQ(Last_Line(), "1 call DUT_Set_MAC_Address(buf) -> true [0.00 ms]");
}

// LOG_SERIAL and LOG_KEEP come from the settings file that DUT_Open reads,
// into the header and into DUT_Set_Serial_Number's line.
TEST_F(Trace_Log_Session, SettingsFileSetsTheLogsOwnKeys) {
    struct Case {
        const char *lines;
        const char *serial; // the header's LOG_SERIAL
        const char *keep;   // the header's LOG_KEEP
        const char *shown;  // DUT_Set_Serial_Number's argument
    };
    const Case cases[] = {
        {"", "false", "1", "buf"},
        {"LOG_SERIAL,TRUE\nLOG_KEEP,5\n", "true", "5", "\"A17\""},
        {"LOG_SERIAL,true\nLOG_KEEP,100\n", "false", "1", "buf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        // Naming the settings file is a call of the session before: the
        // file goes after it.
        Use_Settings(Fast_Settings(false) + c.lines + "LOG_FILE," + Path("trace.log") + "\n");
        std::filesystem::remove(Path("trace.log"));
        ASSERT_EQ(DUT_Open(), 1u);
        EXPECT_EQ(Header_Line("setting LOG_SERIAL"),
                  std::string("- session setting LOG_SERIAL ") + c.serial);
        EXPECT_EQ(Header_Line("setting LOG_KEEP"),
                  std::string("- session setting LOG_KEEP ") + c.keep);
        EXPECT_EQ(DUT_Set_Serial_Number("A17"), 0u);
        EXPECT_EQ(Last_Line(),
                  std::string("2 call DUT_Set_Serial_Number(") + c.shown + ") -> false [0.00 ms]");
    }
}
