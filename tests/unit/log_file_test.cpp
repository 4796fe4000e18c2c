// The trace log's file: the chain of numbered files kept to LOG_KEEP's
// count, a rollover the system refuses, a file gone while open that cannot
// be made again at once, a line the system took only in part, the lock's
// wait per call, the tag and number of a call made from inside a box, and
// the paths a log may have.
#include "fixture.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/trace_log.h"
#include "log_line.h"
#include "text_lines.h"

// The system's local time, as the console platform reads it.
void Platform_Posix_Local_Time(LOCAL_TIME_STRUCT *Time);

namespace {

std::vector<std::string> Lines_Of(const std::string &text) {
    return text_lines::Lines(text, false);
}

std::string Settings_With(const std::string &more, bool debug = false) {
    return std::string("DEBUG,") + (debug ? "TRUE" : "FALSE") +
           "\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\n" + more;
}

// The kind and body of a file's last line.
std::string Last_Rest(const std::string &text) {
    std::vector<std::string> lines = Lines_Of(text);
    return lines.empty() ? "(no line)" : log_line::Split(lines.back()).rest;
}

// What the scripted platform calls below do; each test sets what it needs.
struct SCRIPT {
    std::function<PLATFORM_RENAME(const char *, const char *)> rename;
    std::function<PLATFORM_RENAME(const char *)> discard;
    std::function<PLATFORM_LOCK(PLATFORM_WRITE_FILE, unsigned int)> lock;
    std::function<PLATFORM_WRITE_FILE(const char *, uint64_t *)> open_append;
    std::vector<long> writes; // bytes each write takes in turn (-1: all); then all
    size_t write_at = 0;
};
SCRIPT Script;

PLATFORM_RENAME Scripted_Rename(const char *From, const char *To) {
    return Script.rename(From, To);
}
PLATFORM_RENAME Scripted_Discard(const char *Path) {
    return Script.discard(Path);
}
PLATFORM_LOCK Scripted_Lock(PLATFORM_WRITE_FILE File, unsigned int Wait) {
    return Script.lock(File, Wait);
}
PLATFORM_WRITE_FILE Scripted_Open_Append(const char *Path, uint64_t *Size) {
    return Script.open_append(Path, Size);
}
size_t Scripted_Write(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length) {
    long take = Script.write_at < Script.writes.size() ? Script.writes[Script.write_at++] : -1;
    if (take < 0 || (size_t)take > Length)
        take = (long)Length;
    return take == 0 ? 0 : Platform_Target_Calls.Write(File, Bytes, (size_t)take);
}

} // namespace

class Log_File_Test : public Plugin_Test {
  protected:
    void SetUp() override {
        Plugin_Test::SetUp();
        Script = SCRIPT{};
        Script.rename = Platform_Target_Calls.Rename;
        Script.discard = Platform_Target_Calls.Discard;
        Script.lock = Platform_Target_Calls.Lock;
        Script.open_append = Platform_Target_Calls.Open_Append;
        Platform_Calls.Rename = Scripted_Rename;
        Platform_Calls.Discard = Scripted_Discard;
        Platform_Calls.Lock = Scripted_Lock;
        Platform_Calls.Open_Append = Scripted_Open_Append;
        Platform_Calls.Write = Scripted_Write;
        log_ = Path("trace.log");
    }
    void TearDown() override {
        Platform_Restore_Calls();
        Log_File_Set_Rollover_Size(0);
        Plugin_Test::TearDown();
    }
    // Every file of the folder whose name begins with `prefix`, sorted.
    std::vector<std::string> Files(const std::string &prefix = "trace.log") const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder_)) {
            std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void Remove_Logs() {
        for (const std::string &name : Files())
            std::filesystem::remove(Path(name));
    }
    // DUT_Open with the log at log_ and LOG_KEEP,`keep`.
    void Open_Keeping(unsigned int keep) {
        Use_Settings(
            Settings_With("LOG_KEEP," + std::to_string(keep) + "\nLOG_FILE," + log_ + "\n"));
        ASSERT_TRUE(DUT_Open());
        ASSERT_TRUE(Log_Wanted());
    }
    std::string log_;
};

// Rolled over again and again, the log keeps exactly `keep` numbered files,
// newest first: ".1" holds the lines just before the file at the path, ".N"
// the oldest kept. A LOG_KEEP outside 1 to 99 keeps one.
TEST_F(Log_File_Test, ChainKeepsItsCountAcrossRollovers) {
    struct Case {
        unsigned int keep, kept;
    };
    const Case cases[] = {{1, 1}, {3, 3}, {99, 99}, {0, 1}, {100, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keep);
        Remove_Logs();
        Open_Keeping(c.keep);
        Log_File_Set_Rollover_Size(1); // every line but a header's rolls the file over
        const unsigned int rollovers = c.kept + 2;
        for (unsigned int wait = 1; wait <= rollovers; ++wait)
            Log_Wait(wait);
        Log_File_Set_Rollover_Size(0);
        std::vector<std::string> want = {"trace.log"};
        for (unsigned int number = 1; number <= c.kept; ++number)
            want.push_back("trace.log." + std::to_string(number));
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Files(), want);
        EXPECT_EQ(Last_Rest(Read_File(log_)), "wait " + std::to_string(rollovers) + " ms");
        for (unsigned int number = 1; number <= c.kept; ++number) {
            std::vector<std::string> lines =
                Lines_Of(Read_File(log_ + "." + std::to_string(number)));
            ASSERT_FALSE(lines.empty()) << number;
            EXPECT_EQ(log_line::Split(lines[0]).rest, "session format 3") << number;
            EXPECT_EQ(log_line::Split(lines.back()).rest,
                      "wait " + std::to_string(rollovers - number) + " ms")
                << number;
        }
    }
}

// A rollover the system refuses, at any step of the chain, or whose lock is
// not had in time: the log goes on in its file past the size, tries once
// more at each later exported call (not at each line), moves no kept file
// onto another, and rolls over once the system allows it. (A numbered file
// that cannot move on is found only once the oldest, which the rollover lets
// go anyway, is gone.)
TEST_F(Log_File_Test, RefusedRolloverGoesOnInTheFileAndIsTriedAtTheNextCall) {
    struct Case {
        const char *what;
        std::function<void(bool refuse, int &tries)> script;
        bool oldest_kept = true;
    };
    const Case cases[] = {
        {"the file itself cannot be renamed",
         [this](bool refuse, int &tries) {
             Script.rename = [this, refuse, &tries](const char *from, const char *to) {
                 if (from == log_) {
                     ++tries;
                     if (refuse)
                         return PLATFORM_RENAME::Refused;
                 }
                 return Platform_Target_Calls.Rename(from, to);
             };
         },
         false},
        {"the .1 file cannot move on (a viewer holds it)",
         [this](bool refuse, int &tries) {
             Script.rename = [this, refuse, &tries](const char *from, const char *to) {
                 if (from == log_ + ".1") {
                     ++tries;
                     if (refuse)
                         return PLATFORM_RENAME::Refused;
                 }
                 return Platform_Target_Calls.Rename(from, to);
             };
         },
         false},
        {"the oldest kept cannot be let go",
         [](bool refuse, int &tries) {
             Script.discard = [refuse, &tries](const char *path) {
                 ++tries;
                 return refuse ? PLATFORM_RENAME::Refused : Platform_Target_Calls.Discard(path);
             };
         }},
        {"the lock is not had in time",
         [](bool refuse, int &tries) {
             Script.lock = [refuse, &tries](PLATFORM_WRITE_FILE file, unsigned int wait) {
                 if (wait > 0)
                     ++tries;
                 return refuse ? PLATFORM_LOCK::None : Platform_Target_Calls.Lock(file, wait);
             };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The calls as they are: an earlier case's script holds its own
        // count of tries, gone with that case.
        Script.rename = Platform_Target_Calls.Rename;
        Script.discard = Platform_Target_Calls.Discard;
        Script.lock = Platform_Target_Calls.Lock;
        Remove_Logs();
        Open_Keeping(2);
        // An older pair of files, as an earlier rollover leaves them.
        Log_File_Set_Rollover_Size(1);
        Log_Wait(1);
        Log_Wait(2);
        Log_File_Set_Rollover_Size(0);
        ASSERT_EQ(Files(), (std::vector<std::string>{"trace.log", "trace.log.1", "trace.log.2"}));
        std::string one = Read_File(log_ + ".1"), two = Read_File(log_ + ".2");
        int tries = 0;
        c.script(true, tries);
        uint64_t size = Read_File(log_).size();
        Log_File_Set_Rollover_Size(size + 1);
        EXPECT_EQ(DUT_Set_Channel(6), 1); // three lines, each past the size
        int in_one_call = tries;
        EXPECT_EQ(DUT_Set_Payload(3), 1);
        EXPECT_EQ(in_one_call, 1);
        EXPECT_EQ(tries, 2);
        std::vector<std::string> steps = log_line::Steps(Lines_Of(Read_File(log_)));
        ASSERT_GE(steps.size(), 4u);
        EXPECT_EQ(steps[steps.size() - 4], "2 device wlmChannelSet(6) = 1 [0.00 ms]");
        EXPECT_EQ(steps[steps.size() - 2], "2 call DUT_Set_Channel(6) -> true [0.00 ms]");
        EXPECT_EQ(steps.back(), "3 call DUT_Set_Payload(3) -> true [0.00 ms]");
        // Kept files may have moved on by one, the oldest may be gone; no
        // other is lost.
        std::vector<std::string> kept;
        for (const char *number : {".1", ".2"})
            if (File_Exists(log_ + number))
                kept.push_back(Read_File(log_ + number));
        EXPECT_EQ(std::count(kept.begin(), kept.end(), one), 1);
        EXPECT_EQ(std::count(kept.begin(), kept.end(), two), c.oldest_kept ? 1 : 0);
        EXPECT_EQ(kept.size(), c.oldest_kept ? 2u : 1u);

        std::string grown = Read_File(log_);
        c.script(false, tries);
        EXPECT_EQ(DUT_Set_Payload(4), 1);
        EXPECT_EQ(Read_File(log_ + ".1"), grown);
        EXPECT_EQ(Read_File(log_ + ".2"), one);
        EXPECT_EQ(Last_Rest(Read_File(log_)), "call DUT_Set_Payload(4) -> true [0.00 ms]");
        Log_File_Set_Rollover_Size(0);
    }
}

// The file moved away or deleted while a new one cannot be made at the path
// yet (Windows refuses one while the old file's deletion is pending): the
// lines go on in the open file, and from the first call after the system
// allows it, into a new file at the path, begun with the header.
TEST_F(Log_File_Test, FileGoneGoesOnInTheOpenOneUntilANewOneCanBeMade) {
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
    ASSERT_TRUE(DUT_Open());
    std::filesystem::rename(log_, Path("moved.log"));
    bool refuse = true;
    Script.open_append = [&refuse](const char *path, uint64_t *size) {
        return refuse ? PLATFORM_WRITE_FILE::None : Platform_Target_Calls.Open_Append(path, size);
    };
    EXPECT_EQ(DUT_Set_Payload(3), 1);
    EXPECT_EQ(DUT_Set_Payload(4), 1);
    EXPECT_FALSE(File_Exists(log_));
    std::vector<std::string> moved = log_line::Steps(Lines_Of(Read_File(Path("moved.log"))));
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved[moved.size() - 2], "2 call DUT_Set_Payload(3) -> true [0.00 ms]");
    EXPECT_EQ(moved.back(), "3 call DUT_Set_Payload(4) -> true [0.00 ms]");

    refuse = false;
    std::string before = Read_File(Path("moved.log"));
    EXPECT_EQ(DUT_Set_Payload(5), 1);
    EXPECT_EQ(Read_File(Path("moved.log")), before);
    std::vector<std::string> lines = log_line::Without_Time_And_Tag(Lines_Of(Read_File(log_)));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "- session format 3");
    EXPECT_EQ(lines[1], "- session file continued");
    EXPECT_EQ(lines.back(), "4 call DUT_Set_Payload(5) -> true [0.00 ms]");
}

// A log that cannot be opened at DUT_Open leaves that session without a log
// to its end, even once the path could be opened: no session begins in the
// middle of a call.
TEST_F(Log_File_Test, LogNotOpenedAtOpenNeverBeginsLater) {
    int opens = 0;
    Script.open_append = [this, &opens](const char *path, uint64_t *size) {
        if (path == log_ && opens++ == 0)
            return PLATFORM_WRITE_FILE::None;
        return Platform_Target_Calls.Open_Append(path, size);
    };
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
    EXPECT_EQ(DUT_Open(), 1);
    EXPECT_EQ(DUT_Set_Channel(6), 1);
    EXPECT_EQ(DUT_Close(), 1);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(File_Exists(log_));
}

// A line the system took only in part (a full disk): the fragment is ended
// with a line end before anything else is written, at once when the system
// takes it, else at the start of the next line written, so that the next
// line and the next session's header each begin a line of their own. A line
// the system took nothing of leaves no trace.
TEST_F(Log_File_Test, LineTakenInPartIsEndedBeforeTheNextLine) {
    struct Case {
        const char *what;
        std::vector<long> writes; // from the line of DUT_Set_Payload(3) on
        bool payload_4_logged;
    };
    const Case cases[] = {
        {"its line end taken at once", {10, -1}, true},
        {"the line end only with the next line", {10, 0, -1}, true},
        {"the next line lost too", {10, 0, 0, -1}, false},
        {"nothing of it taken", {0, -1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Remove_Logs();
        Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
        ASSERT_TRUE(DUT_Open());
        std::string before = Read_File(log_);
        Script.writes = c.writes;
        Script.write_at = 0;
        EXPECT_EQ(DUT_Set_Payload(3), 1);
        EXPECT_EQ(DUT_Set_Payload(4), 1);
        ASSERT_TRUE(DUT_Open()); // the next session's header
        std::string text = Read_File(log_);
        ASSERT_EQ(text.compare(0, before.size(), before), 0);
        std::vector<std::string> lines = Lines_Of(text.substr(before.size()));
        size_t at = 0;
        if (c.writes[0] > 0) {
            ASSERT_GT(lines.size(), at);
            EXPECT_EQ(lines[at].size(), (size_t)c.writes[0]);
            EXPECT_FALSE(log_line::Split(lines[at]).ok) << lines[at];
            ++at;
        }
        if (c.payload_4_logged) {
            ASSERT_GT(lines.size(), at);
            EXPECT_EQ(log_line::Split(lines[at]).rest, "call DUT_Set_Payload(4) -> true [0.00 ms]");
            ++at;
        }
        ASSERT_GT(lines.size(), at);
        EXPECT_EQ(log_line::Split(lines[at]).rest, "session format 3");
        for (; at < lines.size(); ++at)
            EXPECT_TRUE(log_line::Split(lines[at]).ok) << lines[at];
        EXPECT_EQ(text.back(), '\n');
    }
}

// The lock held by another process throughout: each exported call waits for
// it at most 100 ms in all, whatever number of lines it writes, and writes
// every line all the same; the next call may wait again.
TEST_F(Log_File_Test, LockIsWaitedForAtMost100MsPerCall) {
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
    ASSERT_TRUE(DUT_Open());
    std::vector<unsigned int> asked;
    Script.lock = [&asked](PLATFORM_WRITE_FILE, unsigned int wait) {
        asked.push_back(wait);
        Platform_Target_Calls.Wait(wait); // the recording clock moves on by the wait
        return PLATFORM_LOCK::None;
    };
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        asked.clear();
        EXPECT_EQ(DUT_Set_Channel(6), 1); // a device line, a wait and the call's line
        EXPECT_EQ(asked, (std::vector<unsigned int>{0, 100}));
        std::vector<std::string> steps = log_line::Steps(Lines_Of(Read_File(log_)));
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps[steps.size() - 3].substr(steps[steps.size() - 3].find(' ')),
                  " device wlmChannelSet(6) = 1 [0.00 ms]");
        EXPECT_EQ(steps.back().substr(steps.back().find(' ')),
                  " call DUT_Set_Channel(6) -> true [100.00 ms]");
    }
}

// A DUT_Open made from inside a box of another call (a host's window
// procedure), in debug mode so that the outer call has lines after it: they
// keep the outer session's tag and the outer call's number, and the inner
// session's lines have neither.
TEST_F(Log_File_Test, CallFromInsideABoxKeepsItsSessionAcrossAnInnerOpen) {
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n", true));
    ASSERT_TRUE(DUT_Open());
    std::string before = Read_File(log_);
    std::string outer_tag = log_line::Split(Lines_Of(before).back()).tag;
    int boxes = 0;
    recording::Set_Box_Hook([&boxes](const Recorded_Box &) {
        if (boxes++ == 0) {
            EXPECT_EQ(DUT_Open(), 1);
        }
    });
    EXPECT_EQ(DUT_Set_Channel(6), 1);
    recording::Set_Box_Hook(nullptr);
    std::vector<std::string> lines = Lines_Of(Read_File(log_).substr(before.size()));
    std::string inner_tag;
    size_t outer_after_inner = 0;
    bool outer_call_line = false;
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        ASSERT_TRUE(fields.ok) << line;
        if (fields.tag == outer_tag) {
            EXPECT_EQ(fields.call, "2") << line;
            if (!inner_tag.empty())
                ++outer_after_inner;
            if (fields.rest.compare(0, 21, "call DUT_Set_Channel(") == 0)
                outer_call_line = true;
        } else {
            if (inner_tag.empty())
                inner_tag = fields.tag;
            EXPECT_EQ(fields.tag, inner_tag) << line;
            EXPECT_EQ(fields.rest.find("DUT_Set_Channel"), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(inner_tag.empty());
    EXPECT_GE(outer_after_inner, 3u); // its later trace boxes, device call, wait and call line
    EXPECT_TRUE(outer_call_line);
}

// The tallies when a DUT_Open is made from the first box of a call: the
// call's own false result and failed device call count into its session,
// not the one begun inside it; a DUT_Close so interrupted ends its own
// session, with its tag and tally, before its own line.
TEST_F(Log_File_Test, EachSessionKeepsItsTallyAcrossAnOpenFromInsideABox) {
    struct Case {
        const char *what;
        bool close_opens;      // DUT_Close's box opens anew; else the failing DUT_Start_Tx's
        bool outer_tag;        // the one end line carries the first session's tag
        const char *end;       // its number and body, duration masked
        const char *close_end; // DUT_Close's line
    };
    const Case cases[] = {
        {"the outer call fails after the inner DUT_Open", false, false,
         "2 end calls 2 false 0 failed 0 unshown 0 [ms]", "2 call DUT_Close() -> true [ms]"},
        {"DUT_Close's first box opens anew", true, true,
         "3 end calls 3 false 1 failed 1 unshown 0 [ms]", "3 call DUT_Close() -> true [ms]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wlm_sim::Reset();
        wlm_sim::Set_Strict(false);
        recording::Clear();
        Use_Settings(Settings_With("LOG_FILE," + log_ + "\n", true));
        std::filesystem::remove(log_);
        wlm_sim::Inject_Fault("wlmTxPacketStart", 0, true);
        ASSERT_TRUE(DUT_Open());
        std::string outer = log_line::Split(Lines_Of(Read_File(log_)).back()).tag;
        int boxes = 0;
        auto open_at_first_box = [&boxes](const Recorded_Box &) {
            if (boxes++ == 0) {
                EXPECT_EQ(DUT_Open(), 1);
            }
        };
        if (!c.close_opens)
            recording::Set_Box_Hook(open_at_first_box);
        EXPECT_EQ(DUT_Start_Tx(), 0);
        recording::Set_Box_Hook(open_at_first_box);
        EXPECT_EQ(DUT_Close(), 1);
        recording::Set_Box_Hook(nullptr);
        EXPECT_GE(boxes, 1);

        std::vector<std::string> lines = Lines_Of(Read_File(log_));
        std::vector<std::string> ends; // each end line and the line after it
        std::string end_tag;
        for (size_t at = 0; at < lines.size(); ++at) {
            log_line::Fields fields = log_line::Split(lines[at]);
            ASSERT_TRUE(fields.ok) << lines[at];
            if (fields.rest.compare(0, 4, "end ") != 0)
                continue;
            end_tag = fields.tag;
            ends.push_back(fields.call + " " + log_line::Without_Duration(fields.rest));
            ASSERT_LT(at + 1, lines.size());
            log_line::Fields next = log_line::Split(lines[at + 1]);
            EXPECT_EQ(next.tag, fields.tag);
            ends.push_back(next.call + " " + log_line::Without_Duration(next.rest));
        }
        EXPECT_EQ(ends, (std::vector<std::string>{c.end, c.close_end}));
        EXPECT_EQ(end_tag == outer, c.outer_tag) << end_tag << " against " << outer;
    }
}

// The tag counts every DUT_Open of the process, also one without a log, and
// keeps the process's start field whatever the clock says later.
TEST_F(Log_File_Test, TagCountsUnloggedOpensAndKeepsOneStart) {
    auto tag_of = [this](const std::string &name) {
        std::vector<std::string> lines = Lines_Of(Read_File(Path(name)));
        return lines.empty() ? std::string() : log_line::Split(lines.back()).tag;
    };
    Use_Settings(Settings_With("LOG_FILE," + Path("a.log") + "\n"), "a.txt");
    ASSERT_TRUE(DUT_Open());
    std::string first = tag_of("a.log");
    LOCAL_TIME_STRUCT later = {2027, 3, 4, 5, 6, 7, 8, 60, 1804136767u};
    recording::Set_Local_Time(later);
    Use_Settings(Settings_With(""), "plain.txt");
    ASSERT_TRUE(DUT_Open());
    Use_Settings(Settings_With("LOG_FILE," + Path("b.log") + "\n"), "b.txt");
    ASSERT_TRUE(DUT_Open());
    std::string second = tag_of("b.log");
    size_t dot = first.rfind('.');
    ASSERT_NE(dot, std::string::npos);
    EXPECT_EQ(second.substr(0, dot + 1), first.substr(0, dot + 1));
    EXPECT_EQ(second.substr(dot + 1), std::to_string(std::stoul(first.substr(dot + 1)) + 2));
}

// A rollover's numbered names come from the session's own path, also after
// an earlier session of the process had a longer one.
TEST_F(Log_File_Test, NumberedNamesAfterALongerPath) {
    std::filesystem::create_directory(Path("d"));
    Use_Settings(Settings_With("LOG_FILE," + Path("d/long-name.log") + "\n"));
    ASSERT_TRUE(DUT_Open());
    Log_File_Set_Rollover_Size(1);
    Log_Wait(1);
    Log_File_Set_Rollover_Size(0);
    Use_Settings(Settings_With("LOG_FILE," + Path("d/a.log") + "\n"), "short.txt");
    ASSERT_TRUE(DUT_Open());
    Log_File_Set_Rollover_Size(1);
    Log_Wait(2);
    Log_File_Set_Rollover_Size(0);
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(Path("d")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"a.log", "a.log.1", "long-name.log", "long-name.log.1"}));
    EXPECT_EQ(Last_Rest(Read_File(Path("d/a.log"))), "wait 2 ms");
}

// The log's path once joined to the current folder: one character short of
// the limit is logged (and rolls over to its numbered name), the limit
// itself is refused without a file.
TEST_F(Log_File_Test, PathOfTheLengthLimitIsRefused) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string name(150, 'n');
    struct Case {
        size_t whole; // the joined path's length
        bool logged;
    };
    const Case cases[] = {{Log_Path_Size - 1, true}, {Log_Path_Size, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.whole);
        // folder + '/' + name is `whole` characters.
        size_t folder_length = c.whole - 1 - name.size();
        std::string folder = Path(std::string(folder_length - folder_.size() - 1, 'f'));
        ASSERT_EQ(folder.size(), folder_length);
        std::filesystem::create_directory(folder);
        Use_Settings(Settings_With("LOG_FILE," + name + "\n"));
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_TRUE(DUT_Open());
        Log_File_Set_Rollover_Size(1);
        Log_Wait(1);
        Log_File_Set_Rollover_Size(0);
        EXPECT_EQ(Log_Wanted(), c.logged);
        ASSERT_EQ(chdir(cwd), 0);
        EXPECT_EQ(File_Exists(folder + "/" + name), c.logged);
        EXPECT_EQ(File_Exists(folder + "/" + name + ".1"), c.logged);
    }
}

// Another process holds the log's lock (as it does while it rolls the file
// over): a line past the size here does not roll the file, but goes into it,
// so that the chain never moves twice for one rollover; with the lock free
// again, the next call rolls it.
TEST_F(Log_File_Test, RolloverWaitsForTheLockAnotherProcessHolds) {
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
    ASSERT_TRUE(DUT_Open());
    int other = open(log_.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    Log_File_Set_Rollover_Size(Read_File(log_).size() + 1);
    EXPECT_EQ(DUT_Set_Payload(3), 1);
    EXPECT_FALSE(File_Exists(log_ + ".1"));
    EXPECT_EQ(Last_Rest(Read_File(log_)), "call DUT_Set_Payload(3) -> true [0.00 ms]");
    flock(other, LOCK_UN);
    close(other);
    std::string grown = Read_File(log_);
    EXPECT_EQ(DUT_Set_Payload(4), 1);
    EXPECT_EQ(Read_File(log_ + ".1"), grown);
    EXPECT_EQ(Last_Rest(Read_File(log_)), "call DUT_Set_Payload(4) -> true [0.00 ms]");
}

// The time stamp through the system's clock: the offset's sign, hours and
// minutes as the zone in force has them, and the milliseconds of the moment
// between the readings taken before and after the line.
TEST_F(Log_File_Test, TimeStampFollowsTheSystemClockAndZone) {
    struct Case {
        const char *zone; // POSIX TZ text, needing no zone files
        const char *offset;
    };
    const Case cases[] = {
        {"<+0530>-5:30", "+05:30"},
        {"<-0500>5", "-05:00"},
        {"<-0330>3:30", "-03:30"},
        {"UTC0", "+00:00"},
    };
    const char *saved = getenv("TZ");
    std::string saved_zone = saved != nullptr ? saved : "";
    Platform_Calls.Local_Time = Platform_Posix_Local_Time;
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
    ASSERT_TRUE(DUT_Open());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        tzset();
        struct timespec before, after;
        clock_gettime(CLOCK_REALTIME, &before);
        Log_Wait(1);
        clock_gettime(CLOCK_REALTIME, &after);
        std::string time = log_line::Split(Lines_Of(Read_File(log_)).back()).time;
        ASSERT_EQ(time.size(), 29u) << time;
        EXPECT_EQ(time.substr(23), c.offset);
        // The local fields of both readings, with the line's between them.
        auto local = [](const struct timespec &at) {
            struct tm fields;
            localtime_r(&at.tv_sec, &fields);
            char text[96];
            snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ld",
                     fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                     fields.tm_min, fields.tm_sec, at.tv_nsec / 1000000L);
            return std::string(text);
        };
        EXPECT_LE(local(before), time.substr(0, 23));
        EXPECT_GE(local(after), time.substr(0, 23));
    }
    if (saved != nullptr)
        setenv("TZ", saved_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A real full disk: the log on a 64 KiB tmpfs that another file fills up.
// The line the disk takes only in part is ended before the next line once
// space is freed, and the next session's header begins a line of its own.
// (Where no tmpfs can be mounted, the scripted writes above stand for it.)
TEST_F(Log_File_Test, FullDiskLeavesEveryOtherLineWhole) {
    std::string small = Path("small");
    std::filesystem::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    log_ = small + "/trace.log";
    Use_Settings(Settings_With("LOG_FILE," + log_ + "\n"));
    ASSERT_TRUE(DUT_Open());
    {
        std::ofstream filler(small + "/filler", std::ios::binary);
        std::string block(1024, 'f');
        for (int blocks = 0; blocks < 128 && filler.write(block.data(), block.size()); ++blocks)
            filler.flush();
    }
    for (int payload = 1; payload <= 80; ++payload)
        DUT_Set_Payload(payload);
    std::filesystem::remove(small + "/filler");
    EXPECT_EQ(DUT_Set_Payload(999), 1);
    ASSERT_TRUE(DUT_Open());
    std::string text = Read_File(log_);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> lines = Lines_Of(text);
    size_t fragments = 0, headers = 0;
    bool after_fragment_whole = true;
    for (size_t at = 0; at < lines.size(); ++at) {
        log_line::Fields fields = log_line::Split(lines[at]);
        bool whole = fields.ok && (fields.rest.compare(0, 8, "session ") == 0 ||
                                   fields.rest.find(" ms]") == fields.rest.size() - 4);
        if (!whole) {
            ++fragments;
            after_fragment_whole =
                after_fragment_whole && at + 1 < lines.size() && log_line::Split(lines[at + 1]).ok;
        }
        if (fields.ok && fields.rest == "session format 3")
            ++headers;
    }
    EXPECT_EQ(fragments, 1u) << text;
    EXPECT_TRUE(after_fragment_whole);
    EXPECT_EQ(headers, 2u);
    EXPECT_NE(text.find("call DUT_Set_Payload(999) -> true"), std::string::npos);
}
