// The trace log's file under the real DLL: a rollover onto a ".1" that a
// viewer or an idle second station holds open, the chain kept to LOG_KEEP at
// the real size, the log deleted or replaced while open, and the lock held
// by another process.
#include <windows.h>

#include <stdio.h>

#include <algorithm>

#include "box_capture.h"
#include "box_hook.h"
#include "log_files.h"
#include "platform/log_lock_name.h"

namespace host {

namespace {

std::string Settings_Keeping(unsigned keep, const std::string &log) {
    return Settings_Text(false, 0, 0, 0) + "LOG_KEEP," + std::to_string(keep) + "\r\nLOG_FILE," +
           log + "\r\n";
}

// The names in the run folder that begin with `prefix`, sorted.
std::vector<std::string> Files_Named(const std::string &prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Run_Path(prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Waits up to 30 s for a file to appear.
bool Wait_For(const std::string &path) {
    for (int tries = 0; tries < 3000; ++tries) {
        if (Exists(path))
            return true;
        Sleep(10);
    }
    return false;
}

// The numbers of the call lines of `name` in the files, in order.
std::vector<int> Call_Numbers(const std::vector<std::string> &paths, const std::string &name) {
    std::vector<int> numbers;
    for (const std::string &path : paths)
        for (const std::string &line : Log_File_Lines(path)) {
            log_line::Fields fields = log_line::Split(line);
            if (fields.ok && fields.rest.compare(0, 5 + name.size(), "call " + name) == 0)
                numbers.push_back(atoi(fields.call.c_str()));
        }
    return numbers;
}

// Brings the file at `log` to `left` bytes short of the rollover size with
// another writer's filler.
bool Fill_To_Near_Size(const std::string &log, uint64_t left) {
    uint64_t size = File_Size(log);
    return size + left < Rollover_Size && Append_To(log, Filler(Rollover_Size - left - size));
}

} // namespace

// A viewer holds ".1" open for reading without letting others delete it:
// the rollover is refused, every line goes on in the file past 8 MiB, and
// the first call after the viewer lets go rolls the file over.
// Then a second station, idle between calls, holds the file that becomes
// ".1" (its own log): the next rollover replaces (LOG_KEEP,1) or moves on
// (LOG_KEEP,2) that ".1" all the same, and the idle station, at its next
// call, goes on in a new file at the path.
void Run_Log_Held(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "held"))
        return;
    {
        Step("a viewer holds .1");
        std::string log = Run_Path("viewed.log");
        CHECK(Write_File(log + ".1", "an older file\r\n"));
        HANDLE viewer =
            CreateFileA((log + ".1").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        CHECK(viewer != INVALID_HANDLE_VALUE);
        Use_Settings("viewed.txt", Settings_Keeping(1, log));
        CHECK(DUT(DUT_Open) == 1);
        CHECK(Fill_To_Near_Size(log, 200));
        const int calls = 20;
        for (int payload = 1; payload <= calls; ++payload)
            DUT(DUT_Set_Payload, payload);
        Take_Calls();
        CHECK(File_Size(log) > Rollover_Size);
        CHECK(Read_File(log + ".1") == "an older file\r\n");
        std::vector<int> numbers = Call_Numbers({log}, "DUT_Set_Payload(");
        CHECK_EQ(numbers.size(), (size_t)calls);
        CloseHandle(viewer);
        uint64_t grown = File_Size(log);
        CHECK(DUT(DUT_Set_Payload, 99) == 1);
        Take_Calls();
        CHECK_EQ(File_Size(log + ".1"), grown);
        CHECK(Log_File_Lines(log).size() < 30);
        CHECK(Call_Numbers({log}, "DUT_Set_Payload(99)").size() == 1);
        CHECK(DUT(DUT_Close) == 1);
        Take_Calls();
    }
    for (unsigned keep : {1u, 2u}) {
        Step("an idle station holds the file that becomes .1, LOG_KEEP,%u", keep);
        std::string name = "held_" + std::to_string(keep);
        std::string log = Run_Path(name + ".log");
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child = {};
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string command = std::string("\"") + self + "\" held_station " + std::to_string(keep);
        CHECK(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &child));
        CHECK(Wait_For(Run_Path(name + ".ready")));
        // Our DUT_Open rolls the station's file to ".1"; the filler then
        // brings ours near the size, and our payloads roll it over onto it.
        CHECK(Fill_To_Near_Size(log, 200));
        Use_Settings(name + ".txt", Settings_Keeping(keep, log));
        CHECK(DUT(DUT_Open) == 1);
        CHECK(Exists(log + ".1"));
        CHECK(Fill_To_Near_Size(log, 200));
        for (int payload = 1; payload <= 5; ++payload)
            DUT(DUT_Set_Payload, payload);
        Take_Calls();
        std::vector<std::string> older = Log_File_Lines(log + ".1");
        CHECK(!older.empty() && log_line::Split(older.front()).rest == "session format 3");
        CHECK(File_Size(log) < 8192);
        if (keep == 2) {
            std::vector<std::string> oldest = Log_File_Lines(log + ".2");
            CHECK(oldest.size() > 2 && log_line::Split(oldest[1]).rest == "session file first");
        }
        CHECK_EQ(Call_Numbers({log + ".1", log}, "DUT_Set_Payload(").size(), 5u);
        CHECK(Write_File(Run_Path(name + ".go"), ""));
        CHECK(WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(child.hProcess, &code);
        CHECK_EQ(code, 0);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
        // The station's call went to a file at the path, not to the one let
        // go; nothing else is left in the folder.
        CHECK(Call_Numbers({log}, "DUT_Set_Payload(7)").size() == 1);
        std::vector<std::string> want = {name + ".go", name + ".log", name + ".log.1",
                                         name + ".ready", name + ".txt"};
        if (keep == 2)
            want.push_back(name + ".log.2");
        std::sort(want.begin(), want.end());
        std::vector<std::string> files = Files_Named(name + ".");
        if (files != want)
            for (const std::string &file : files)
                Fail("in the folder: %s", file.c_str());
        CHECK(DUT(DUT_Close) == 1);
        Take_Calls();
    }
}

// The idle second station: opens its log, waits for the word, makes one call.
void Run_Held_Station(const char *argument) {
    std::string keep = argument != nullptr ? argument : "1";
    std::string name = "held_" + keep;
    if (!Load_Plugin(Sim_Setup{}, name + "_station"))
        return;
    Use_Settings(name + "_station.txt",
                 Settings_Keeping((unsigned)atoi(keep.c_str()), Run_Path(name + ".log")));
    CHECK(DUT(DUT_Open) == 1);
    CHECK(Write_File(Run_Path(name + ".ready"), ""));
    CHECK(Wait_For(Run_Path(name + ".go")));
    CHECK(DUT(DUT_Set_Payload, 7) == 1);
    Take_Calls();
}

// LOG_KEEP at the real size: the numbered files an earlier rollover left
// each move on by one, the oldest kept is let go, and no file past the
// count appears.
void Run_Log_Keep(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "keep"))
        return;
    for (unsigned keep : {1u, 3u, 99u}) {
        Step("LOG_KEEP,%u", keep);
        std::string name = "keep_" + std::to_string(keep);
        std::string log = Run_Path(name + ".log");
        for (unsigned number = 1; number <= keep; ++number)
            CHECK(Write_File(log + "." + std::to_string(number),
                             "kept " + std::to_string(number) + "\r\n"));
        Use_Settings(name + ".txt", Settings_Keeping(keep, log));
        CHECK(DUT(DUT_Open) == 1);
        CHECK(Fill_To_Near_Size(log, 200));
        uint64_t before = File_Size(log);
        for (int payload = 1; payload <= 3; ++payload)
            DUT(DUT_Set_Payload, payload);
        Take_Calls();
        CHECK(File_Size(log + ".1") >= before);
        for (unsigned number = 2; number <= keep; ++number)
            CHECK(Read_File(log + "." + std::to_string(number)) ==
                  "kept " + std::to_string(number - 1) + "\r\n");
        std::vector<std::string> files = Files_Named(name + ".log");
        CHECK_EQ(files.size(), (size_t)keep + 1);
        CHECK(!Exists(log + "." + std::to_string(keep + 1)));
        CHECK_EQ(Call_Numbers({log + ".1", log}, "DUT_Set_Payload(").size(), 3u);
        CHECK(DUT(DUT_Close) == 1);
        Take_Calls();
    }
}

// The log moved away and replaced by a file of the same size: from the next
// call, the lines go to the new file at the path, begun with the header.
// (A log deleted while held open cannot be told from one still there under
// Wine: it reports no pending deletion and opens the same file again, so
// that case is left to Windows itself.)
void Run_Log_Gone(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "gone"))
        return;
    auto check_begun_again = [](const std::string &log, const std::string &last,
                                size_t skip_lines) {
        std::vector<std::string> lines = Log_File_Lines(log);
        if (lines.size() < skip_lines + 3) {
            Fail("%s: %u lines", log.c_str(), (unsigned)lines.size());
            return;
        }
        CHECK(log_line::Split(lines[skip_lines]).rest == "session format 3");
        CHECK(log_line::Split(lines[skip_lines + 1]).rest == "session file continued");
        std::string rest = log_line::Without_Duration(log_line::Split(lines.back()).rest);
        if (rest != last)
            Fail("last line %s, not %s", rest.c_str(), last.c_str());
    };
    {
        Step("moved away and replaced by a file of the same size");
        std::string log = Run_Path("replaced.log");
        std::string moved = Run_Path("replaced-away.log");
        Use_Settings("replaced.txt", Settings_Keeping(1, log));
        CHECK(DUT(DUT_Open) == 1);
        Take_Calls();
        CHECK(MoveFileA(log.c_str(), moved.c_str()));
        std::string kept = Read_File(moved);
        CHECK(kept.size() > 2);
        std::string same_size(kept.size() - 2, 'x');
        same_size += "\r\n";
        CHECK(Write_File(log, same_size));
        CHECK(DUT(DUT_Set_Payload, 3) == 1);
        Take_Calls();
        CHECK(Read_File(moved) == kept);
        CHECK(Read_File(log).compare(0, same_size.size(), same_size) == 0);
        check_begun_again(log, "call DUT_Set_Payload(3) -> true [ms]", 1);
        CHECK(DUT(DUT_Close) == 1);
        Take_Calls();
    }
}

// The log's lock (a word of shared memory named after the log's path) as
// another process holds it; nullptr when it cannot be mapped.
volatile LONG *Shared_Lock(const std::string &log, HANDLE *section) {
    char full[MAX_PATH];
    GetFullPathNameA(log.c_str(), sizeof full, full, nullptr);
    char name[Log_Lock_Name_Size];
    Log_Lock_Name(name, Log_Lock_Key(full));
    *section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name);
    if (*section == nullptr)
        return nullptr;
    return (volatile LONG *)MapViewOfFile(*section, FILE_MAP_ALL_ACCESS, 0, 0, 4096);
}

// The log's lock held by another process throughout: every call still
// writes all its lines, waiting for the lock at most 100 ms in all (a wait
// per line would take three times that for each of these calls). Held by a
// process that has ended, the lock is taken over and left free again.
void Run_Log_Lock_Held(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "lock_held"))
        return;
    std::string log = Run_Path("locked.log");
    Use_Settings("locked.txt", Settings_Keeping(1, log));
    CHECK(DUT(DUT_Open) == 1);
    Take_Calls();
    HANDLE section = nullptr;
    volatile LONG *holder = Shared_Lock(log, &section);
    CHECK(holder != nullptr);
    if (holder == nullptr)
        return;
    CHECK_EQ(InterlockedCompareExchange(holder, (LONG)GetCurrentProcessId(), 0), 0);
    const int calls = 5;
    double began = Now_Ms();
    for (int call = 0; call < calls; ++call)
        DUT(DUT_Set_Channel, 6); // a device line, a wait line and the call's line
    double took = Now_Ms() - began;
    CHECK_EQ(InterlockedExchange(holder, 0), (LONG)GetCurrentProcessId());
    Take_Calls();
    CHECK_EQ(Call_Numbers({log}, "DUT_Set_Channel(6)").size(), (size_t)calls);
    if (took < calls * 90.0 || took > calls * 200.0)
        Fail("%d calls took %.0f ms with the lock held elsewhere", calls, took);

    Step("the lock left by a process that has ended");
    DWORD ended = 0;
    {
        // A process id just used and ended: the child's own.
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child = {};
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string command = std::string("\"") + self + "\" no_such_scenario";
        CHECK(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &child));
        WaitForSingleObject(child.hProcess, 30000);
        ended = child.dwProcessId;
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    InterlockedExchange(holder, (LONG)ended);
    CHECK(DUT(DUT_Set_Channel, 6) == 1);
    CHECK(DUT(DUT_Set_Channel, 6) == 1);
    Take_Calls();
    CHECK_EQ(*holder, 0);
    CHECK_EQ(Call_Numbers({log}, "DUT_Set_Channel(6)").size(), (size_t)calls + 2);
    UnmapViewOfFile((void *)holder);
    CloseHandle(section);
    CHECK(DUT(DUT_Close) == 1);
    Take_Calls();
}

// Run in the zone of India (TZ=Asia/Kolkata, set by the test): the time
// stamps as the log-time scenario checks them, each with +05:30.
void Run_Log_Time_Zone(const char *) {
    Run_Log_Time(nullptr);
    std::vector<std::string> lines = Log_File_Lines(Run_Path("time.log"));
    CHECK(!lines.empty());
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        if (!fields.ok || fields.time.substr(23) != "+05:30") {
            Fail("not at +05:30: %s", line.c_str());
            break;
        }
    }
}

namespace {

// The inner open's box handler: the outer call's error box stays up while a
// timer of its message loop opens a new session, then is closed.
HWND outer_box;
long long inner_open = -1;

void CALLBACK Open_From_Box(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    inner_open = DUT(DUT_Open);
    PostMessageA(outer_box, WM_COMMAND, IDOK, 0);
}

bool Open_While_Up(void *window, const char *, const char *) {
    outer_box = (HWND)window;
    SetTimer(outer_box, 1, 20, Open_From_Box);
    return false;
}

} // namespace

// A DUT_Open made from a window procedure while another call's box is up:
// the outer call's line keeps its own session's tag and number, and goes to
// the file open at its return; the inner session's lines carry its new tag.
void Run_Log_Nested_Open(const char *) {
    Sim_Setup sim;
    sim.fail = "wlmTxPacketStart:once";
    if (!Load_Plugin(sim, "nested_open"))
        return;
    std::string log = Run_Path("nested_open.log");
    Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    std::string outer_tag = log_line::Split(Log_File_Lines(log).back()).tag;
    Remove_Box_Capture();
    CHECK(box_hook::Install(Open_While_Up));
    CHECK(DUT(DUT_Start_Tx) == 0);
    box_hook::Remove();
    Install_Box_Capture();
    Take_Calls();
    CHECK_EQ(inner_open, 1);
    std::vector<std::string> lines = Log_File_Lines(log);
    CHECK(!lines.empty());
    if (lines.empty())
        return;
    log_line::Fields last = log_line::Split(lines.back());
    CHECK(last.tag == outer_tag);
    CHECK(last.call == "2");
    CHECK(log_line::Without_Duration(last.rest) == "call DUT_Start_Tx() -> false [ms]");
    size_t inner_lines = 0;
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        CHECK(fields.ok);
        if (fields.tag != outer_tag) {
            ++inner_lines;
            CHECK(fields.rest.find("DUT_Start_Tx") == std::string::npos);
        }
    }
    CHECK(inner_lines > 10); // the inner session's header and its DUT_Open
    CHECK(DUT(DUT_Close) == 1);
    Take_Calls();
    // The inner session's tally holds its own two calls, not the outer
    // call's false result.
    lines = Log_File_Lines(log);
    CHECK(lines.size() >= 2);
    if (lines.size() < 2)
        return;
    log_line::Fields end = log_line::Split(lines[lines.size() - 2]);
    CHECK(end.tag != outer_tag);
    CHECK(end.call == "2");
    CHECK(log_line::Without_Duration(end.rest) == "end calls 2 false 0 failed 0 unshown 0 [ms]");
}

} // namespace host
