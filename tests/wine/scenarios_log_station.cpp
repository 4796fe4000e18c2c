// The trace log as a station record under the real DLL: the unattended mode
// with nothing to answer a box, a call made from inside a box, a host killed
// in the middle of a session, the rollover's edges at the real size, paths
// that are not files and the longest path, two processes sharing one file, the time stamps
// against the system's clock, and the handles a thousand sessions leave.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <map>

#include "box_hook.h"
#include "log_files.h"
#include "log_line.h"
#include "scenarios.h"
#include "text_lines.h"

namespace host {

namespace {

// The session of the unattended scenario: debug on, a refused transmit
// start, a test mode box; the results in order.
std::vector<long long> Station_Session() {
    int packets = -1;
    std::vector<long long> results = {
        DUT(DUT_Open),
        DUT(DUT_Set_Channel, 6),
        DUT(DUT_Set_Packet_Length, 1024),
        DUT(DUT_Start_Tx),
        DUT(DUT_Get_Packet_Count, &packets),
        DUT(DLL_Test_Mode, Flag{1}),
        DUT(DUT_Close),
    };
    results.push_back(packets);
    return results;
}

std::string Station_Settings(bool unattended, const std::string &log) {
    return Settings_Text(true, 0, 0, 0) + "LOG_FILE," + log + "\r\n" +
           (unattended ? "UNATTENDED,TRUE\r\n" : "");
}

std::string Joined(const std::vector<long long> &values) {
    std::string text;
    for (long long value : values)
        text += std::to_string(value) + "\n";
    return text;
}

} // namespace

// With nothing to answer a box: the unattended session runs to its end in a
// child; its log holds every box as not shown, and its results, device
// calls and waits are those of the same session with its boxes answered.
void Run_Log_Unattended(const char *) {
    double elapsed = 0;
    int code = Run_Child("unattended_session --watchdog-ms=8000", 20000, &elapsed);
    CHECK_EQ(code, 0);

    Sim_Setup sim;
    sim.fail = "wlmTxPacketStart";
    if (!Load_Plugin(sim, "answered"))
        return;
    Step("the same session with its boxes answered");
    std::string log = Run_Path("answered.log");
    Use_Settings("answered.txt", Station_Settings(false, log));
    std::vector<long long> answered = Station_Session();
    std::vector<std::string> calls = Take_Calls();
    std::vector<std::string> boxes = Box_Lines(Take_Boxes());
    CHECK(!boxes.empty());

    Step("the unattended child: the same results and device calls, no box");
    CHECK(Read_File(Run_Path("unattended_results.txt")) == Joined(answered));
    CHECK(text_lines::Lines(Read_File(Run_Path("unattended_calls.txt")), false) == calls);
    CHECK(Read_File(Run_Path("unattended_boxes.txt")) == "");

    Step("its log: every box as not shown, and otherwise the answered session's lines");
    std::vector<std::string> kept_off = Masked_Steps(Run_Path("unattended.log"));
    size_t unshown = 0;
    for (std::string &line : kept_off) {
        size_t at = line.find(" unshown ");
        if (at != std::string::npos && at == line.find(' ')) {
            line.replace(at, 9, " box ");
            ++unshown;
        }
    }
    CHECK_EQ(unshown, boxes.size());
    // DUT_Close's end line counts them; the answered session's counts none.
    const std::string counted = " unshown " + std::to_string(unshown) + " [";
    size_t ends = 0;
    for (std::string &line : kept_off) {
        size_t at = line.find(" end ");
        if (at == std::string::npos || at != line.find(' '))
            continue;
        ++ends;
        size_t tally = line.find(counted);
        CHECK(tally != std::string::npos);
        if (tally != std::string::npos)
            line.replace(tally, counted.size(), " unshown 0 [");
    }
    CHECK_EQ(ends, 1u);
    Check_Lines_At(kept_off, Masked_Steps(log), "unattended log", __FILE__, __LINE__);
    std::vector<std::string> header =
        log_line::Without_Time_And_Tag(Log_File_Lines(Run_Path("unattended.log")));
    CHECK(std::find(header.begin(), header.end(), "- session setting UNATTENDED true") !=
          header.end());
}

// The child: no box capture at all, so a box shown would wait for ever and
// the watchdog would end the child.
void Run_Unattended_Session(const char *) {
    Sim_Setup sim;
    sim.fail = "wlmTxPacketStart";
    if (!Load_Plugin(sim, "unattended"))
        return;
    Remove_Box_Capture();
    Use_Settings("unattended.txt", Station_Settings(true, Run_Path("unattended.log")));
    std::vector<long long> results = Station_Session();
    std::string calls;
    for (const std::string &call : Take_Calls())
        calls += call + "\n";
    CHECK(Write_File(Run_Path("unattended_results.txt"), Joined(results)));
    CHECK(Write_File(Run_Path("unattended_calls.txt"), calls));
    CHECK(Write_File(Run_Path("unattended_boxes.txt"), ""));
}

namespace {

// The nested scenario's box handler: the error box stays up while a timer
// of its message loop calls the plug-in, then is closed.
std::vector<std::string> nested_boxes;
HWND nested_box;
long long nested_result = -1;

void CALLBACK Nested_Timer(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    nested_result = DUT(DUT_Set_Channel, 11);
    PostMessageA(nested_box, WM_COMMAND, IDOK, 0);
}

bool Leave_Box_Up(void *window, const char *caption, const char *text) {
    nested_boxes.push_back(std::string(caption) + "|" + (text != nullptr ? text : ""));
    nested_box = (HWND)window;
    SetTimer(nested_box, 1, 20, Nested_Timer);
    return false;
}

} // namespace

// A call made from a window procedure while a box is up: both logged, each
// with its own number, the inner one's lines inside the outer one's.
void Run_Log_Nested(const char *) {
    Sim_Setup sim;
    sim.fail = "wlmTxPacketStart";
    if (!Load_Plugin(sim, "nested"))
        return;
    std::string log = Run_Path("nested.log");
    Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    Remove_Box_Capture();
    CHECK(box_hook::Install(Leave_Box_Up));
    CHECK(DUT(DUT_Start_Tx) == 0);
    box_hook::Remove();
    CHECK_EQ(nested_result, 1);
    CHECK(nested_boxes == std::vector<std::string>{Error_Box("wlmTxPacketStart")});
    Take_Calls();
    Install_Box_Capture();
    std::vector<std::string> steps = Masked_Steps(log);
    std::vector<std::string> last(steps.end() - std::min<size_t>(steps.size(), 6), steps.end());
    Check_Lines_At(last,
                   {
                       "2 device wlmTxPacketStart(100, 0, 0, \"20:22:22:22:22:02\", 0, 0) = 0 [ms]",
                       "2 box \"Error\" \"Tessaron WLM API Error (wlmTxPacketStart)\"",
                       "3 device wlmChannelSet(11) = 1 [ms]",
                       "3 wait 0 ms",
                       "3 call DUT_Set_Channel(11) -> true [ms]",
                       "2 call DUT_Start_Tx() -> false [ms]",
                   },
                   "nested calls", __FILE__, __LINE__);
}

// A host killed in the middle of its session loses no line written before:
// the child logs its calls and is ended with a box up.
void Run_Log_Killed(const char *) {
    int code = Run_Child("killed_session", 3000);
    CHECK_EQ(code, -1);
    std::vector<std::string> steps = Masked_Steps(Run_Path("killed.log"));
    const int calls = 200;
    CHECK_EQ(steps.size(), 5u + calls + 1); // the open's, the payloads', the box
    if (steps.size() < 2u)
        return;
    CHECK(steps.back() == "202 box \"DUT Control DLL Test Message\" \"Test Mode Enabled\"");
    CHECK(steps[steps.size() - 2] == "201 call DUT_Set_Payload(200) -> true [ms]");
}

void Run_Killed_Session(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "killed"))
        return;
    Use_Settings("settings.txt",
                 Settings_Text(false, 0, 0, 0) + "LOG_FILE," + Run_Path("killed.log") + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    for (int payload = 1; payload <= 200; ++payload)
        DUT(DUT_Set_Payload, payload);
    Remove_Box_Capture();
    printf("  (this child must hang with its box up until it is ended)\n");
    fflush(stdout);
    DUT(DLL_Test_Mode, Flag{1});
    Fail("DLL_Test_Mode returned although its box was never closed");
}

namespace {

// Opens a session logging into `log` (debug off, no waits), its open's calls
// taken.
bool Open_Logging(const std::string &log) {
    Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    bool opened = DUT(DUT_Open) == 1;
    Take_Calls();
    return opened;
}

// The length of the line `DLL_Test_Mode(false)`'s box is logged with, as
// the call numbered `call` of the session whose last line is `last`.
uint64_t Test_Box_Line_Length(const std::string &last, unsigned call) {
    log_line::Fields fields = log_line::Split(last);
    std::string line = fields.time + " " + fields.tag + " " + std::to_string(call) +
                       " box \"DUT Control DLL Test Message\" \"Test Mode Disabled\"\r\n";
    return line.size();
}

} // namespace

// The rollover at its real size: a line that brings the file to exactly
// 8 MiB stays in it, one byte more and the file is renamed to ".1" first; a
// second rollover replaces the older ".1". Another writer's filler brings
// the file near the size.
void Run_Log_Rollover(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "rollover"))
        return;
    std::string log = Run_Path("station.log");
    struct Row {
        int past; // bytes by which the box line would pass 8 MiB
        bool rolls;
    };
    const Row rows[] = {{0, false}, {1, true}};
    unsigned call = 1;
    for (const Row &row : rows) {
        Step("a box line %d byte(s) past 8 MiB", row.past);
        DeleteFileA(log.c_str());
        DeleteFileA((log + ".1").c_str());
        CHECK(Open_Logging(log));
        call = 2; // the settings path was set before the log began
        std::vector<std::string> lines = Log_File_Lines(log);
        if (lines.empty())
            return;
        uint64_t box = Test_Box_Line_Length(lines.back(), call);
        uint64_t size = File_Size(log);
        CHECK(Append_To(log, Filler(Rollover_Size - size - box + row.past)));
        CHECK(DUT(DLL_Test_Mode, Flag{0}) == 0);
        EXPECT_BOXES({"DUT Control DLL Test Message|Test Mode Disabled"});
        bool rolled = GetFileAttributesA((log + ".1").c_str()) != INVALID_FILE_ATTRIBUTES;
        CHECK(rolled);
        std::vector<std::string> older = Log_File_Lines(log + ".1");
        std::vector<std::string> newer = log_line::Without_Time_And_Tag(Log_File_Lines(log));
        if (older.empty() || newer.size() < 2)
            continue;
        CHECK(newer[1] == "- session file continued");
        if (row.rolls) {
            CHECK_EQ(File_Size(log + ".1"), Rollover_Size - box + 1);
            CHECK(older.back().compare(0, 1, "f") == 0);
            CHECK(newer.end()[-2] ==
                  "2 box \"DUT Control DLL Test Message\" \"Test Mode Disabled\"");
        } else {
            // The box's line took the file to its size; the call's rolled it.
            CHECK_EQ(File_Size(log + ".1"), Rollover_Size);
            CHECK(log_line::Split(older.back()).rest ==
                  "box \"DUT Control DLL Test Message\" \"Test Mode Disabled\"");
        }
        CHECK(log_line::Without_Duration(newer.back()) ==
              "2 call DLL_Test_Mode(false) -> false [ms]");
    }

    Step("a second rollover replaces the older .1");
    CHECK(Append_To(log, Filler(Rollover_Size - File_Size(log))));
    CHECK(DUT(DLL_Test_Mode, Flag{0}) == 0);
    EXPECT_BOXES({"DUT Control DLL Test Message|Test Mode Disabled"});
    std::vector<std::string> older = log_line::Without_Time_And_Tag(Log_File_Lines(log + ".1"));
    CHECK(older.size() > 2 && older[1] == "- session file continued");
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Run_Path("station.log*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            files.push_back(found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(files.begin(), files.end());
    CHECK(files == (std::vector<std::string>{"station.log", "station.log.1"}));
    Take_Calls();
}

// Names that are no files (devices, a pipe): DUT_Open returns at once,
// without a log, and writes nothing into them.
void Run_Log_Not_Files(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "not_files"))
        return;
    const char pipe_name[] = "\\\\.\\pipe\\tessaron-log-test";
    HANDLE pipe = CreateNamedPipeA(pipe_name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                   4096, 4096, 0, nullptr);
    CHECK(pipe != INVALID_HANDLE_VALUE);
    const char *const names[] = {"COM1",    "AUX",   "NUL", pipe_name, "\\\\.\\pipe\\no-such-pipe",
                                 "CONOUT$", "CONIN$"};
    for (const char *name : names) {
        Step("LOG_FILE,%s", name);
        Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + name + "\r\n");
        double began = Now_Ms();
        CHECK(DUT(DUT_Open) == 1);
        CHECK(Now_Ms() - began < 1000);
        CHECK(DUT(DUT_Close) == 1);
        Take_Calls();
    }
    DWORD waiting = 0;
    CHECK(PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0);
    CHECK_EQ(waiting, 0);
    CloseHandle(pipe);
    // Nor was any of them taken as a file's name in the current folder.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Run_Path("*").c_str(), &found);
    CHECK(search != INVALID_HANDLE_VALUE);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        for (const char *name : names)
            CHECK(lstrcmpiA(found.cFileName, name) != 0);
    while (FindNextFileA(search, &found));
    FindClose(search);
}

// The log's name joined to the current folder: the longest path the DLL can
// open (MAX_PATH - 1 characters) is logged, one character more is refused
// without a file, and DUT_Open goes on without a log.
void Run_Log_Path_Limit(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "path_limit"))
        return;
    const std::string name(40, 'n');
    const size_t wholes[] = {MAX_PATH - 1, MAX_PATH};
    for (size_t whole : wholes) {
        Step("folder and name %u characters", (unsigned)whole);
        // Folders of at most 100 characters each, until folder + '\\' + name
        // is `whole` characters.
        std::string folder = Run_Path(whole == MAX_PATH ? "refused" : "logged");
        size_t wanted = whole - 1 - name.size();
        CHECK(CreateDirectoryA(folder.c_str(), nullptr));
        while (folder.size() < wanted) {
            size_t part = std::min<size_t>(100, wanted - folder.size() - 1);
            folder += "\\" + std::string(part, 'f');
            CHECK(CreateDirectoryA(folder.c_str(), nullptr));
        }
        CHECK_EQ(folder.size(), wanted);
        Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + name + "\r\n");
        char before[MAX_PATH];
        GetCurrentDirectoryA(sizeof before, before);
        CHECK(SetCurrentDirectoryA(folder.c_str()));
        CHECK(DUT(DUT_Open) == 1);
        CHECK(DUT(DUT_Close) == 1);
        CHECK(SetCurrentDirectoryA(before));
        std::string log = folder + "\\" + name;
        CHECK_EQ(log.size(), whole);
        bool logged = GetFileAttributesA(log.c_str()) != INVALID_FILE_ATTRIBUTES;
        CHECK_EQ(logged, whole < MAX_PATH);
        if (logged)
            CHECK(Log_File_Lines(log).size() > 1);
        Take_Calls();
    }
}

// Two processes logging into one file across its rollover at the real size
// (another writer's filler brings it near): every line whole, and each
// process's calls all there once, before or after the rollover.
void Run_Log_Shared(const char *) {
    const int calls = 1500;
    std::string log = Run_Path("shared.log");
    CHECK(Write_File(log, Filler(Rollover_Size - 150000)));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION children[2];
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    for (int child = 0; child < 2; ++child) {
        std::string command =
            std::string("\"") + self + "\" shared_writer " + std::to_string(child);
        CHECK(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &children[child]));
    }
    for (PROCESS_INFORMATION &child : children) {
        CHECK(WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(child.hProcess, &code);
        CHECK_EQ(code, 0);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    std::vector<std::string> lines = Log_File_Lines(log + ".1");
    std::vector<std::string> newer = Log_File_Lines(log);
    // One rollover: the filler and the first lines in ".1", the rest in a
    // file begun with a header.
    CHECK(!lines.empty() && lines.front()[0] == 'f');
    CHECK(!newer.empty() && log_line::Split(newer.front()).rest == "session format 3");
    lines.insert(lines.end(), newer.begin(), newer.end());
    std::map<std::string, std::vector<int>> calls_of;
    size_t torn = 0;
    for (const std::string &line : lines) {
        if (!line.empty() && line[0] == 'f' && line.find_first_not_of('f') == std::string::npos)
            continue; // the filler
        log_line::Fields fields = log_line::Split(line);
        bool whole = fields.ok && (fields.rest.compare(0, 8, "session ") == 0 ||
                                   fields.rest.compare(0, 7, "device ") == 0 ||
                                   fields.rest.compare(0, 5, "wait ") == 0 ||
                                   log_line::Without_Duration(fields.rest) != fields.rest);
        if (!whole) {
            if (torn++ < 5)
                Fail("torn line: %s", line.c_str());
            continue;
        }
        if (fields.rest.compare(0, 5, "call ") == 0)
            calls_of[fields.tag].push_back(atoi(fields.call.c_str()));
    }
    CHECK_EQ(torn, 0);
    CHECK_EQ(calls_of.size(), 2u);
    for (auto &entry : calls_of) {
        std::vector<int> &numbers = entry.second;
        std::sort(numbers.begin(), numbers.end());
        bool every = numbers.size() == (size_t)calls + 1;
        for (size_t at = 0; every && at < numbers.size(); ++at)
            every = numbers[at] == (int)at + 1;
        if (!every)
            Fail("session %s: %u call lines, not calls 1 to %d", entry.first.c_str(),
                 (unsigned)numbers.size(), calls + 1);
    }
}

void Run_Shared_Writer(const char *argument) {
    if (!Load_Plugin(Sim_Setup{}, std::string("shared_") + (argument ? argument : "")))
        return;
    Use_Settings(std::string("shared_") + (argument ? argument : "") + ".txt",
                 Settings_Text(false, 0, 0, 0) + "LOG_FILE," + Run_Path("shared.log") + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    for (int call = 0; call < 1500; ++call)
        DUT(DUT_Set_Channel, 1 + call % 11);
    Take_Calls();
}

// The time stamps through the Win32 clock: each line's local time lies
// between the system's before and after the call, with the system's offset;
// the durations have two decimals.
void Run_Log_Time(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "time"))
        return;
    std::string log = Run_Path("time.log");
    SYSTEMTIME before_utc, after_utc;
    GetSystemTime(&before_utc);
    CHECK(Open_Logging(log));
    CHECK(DUT(DUT_Set_Channel, 6) == 1);
    GetSystemTime(&after_utc);
    Take_Calls();
    auto local_text = [](const SYSTEMTIME &utc) {
        FILETIME file_utc, file_local;
        SystemTimeToFileTime(&utc, &file_utc);
        FileTimeToLocalFileTime(&file_utc, &file_local);
        SYSTEMTIME local;
        FileTimeToSystemTime(&file_local, &local);
        char text[40];
        snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", local.wYear, local.wMonth,
                 local.wDay, local.wHour, local.wMinute, local.wSecond, local.wMilliseconds);
        int64_t offset =
            ((int64_t)(((uint64_t)file_local.dwHighDateTime << 32) | file_local.dwLowDateTime) -
             (int64_t)(((uint64_t)file_utc.dwHighDateTime << 32) | file_utc.dwLowDateTime)) /
            600000000;
        char zone[12];
        snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+',
                 (int)(offset < 0 ? -offset : offset) / 60,
                 (int)(offset < 0 ? -offset : offset) % 60);
        return std::string(text) + zone;
    };
    std::string earliest = local_text(before_utc), latest = local_text(after_utc);
    std::vector<std::string> lines = Log_File_Lines(log);
    CHECK(!lines.empty());
    for (const std::string &line : lines) {
        log_line::Fields fields = log_line::Split(line);
        CHECK(fields.ok);
        // Same offset; within the moments (the texts sort as times do within one offset).
        CHECK(fields.time.substr(23) == earliest.substr(23));
        if (fields.time < earliest.substr(0, 23) + fields.time.substr(23) || fields.time > latest)
            Fail("time %s not within %s .. %s", fields.time.c_str(), earliest.c_str(),
                 latest.c_str());
        std::string rest = fields.rest;
        if (rest.size() > 4 && rest.compare(rest.size() - 4, 4, " ms]") == 0) {
            size_t open = rest.rfind(" [");
            std::string number = rest.substr(open + 2, rest.size() - 4 - open - 2);
            size_t point = number.find('.');
            CHECK(point != std::string::npos && point > 0 && number.size() - point == 3);
        }
    }
}

// Every handle the log opens is closed again: a thousand sessions with the
// log on leave no more handles than ten. (Wine does not count a process's
// handles; the value of a new handle, the lowest free slot of the table,
// tells the same: every handle left open would push it up.)
void Run_Log_Handles(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "handles"))
        return;
    std::string log = Run_Path("handles.log");
    Use_Settings("settings.txt", Settings_Text(false, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    auto sessions = [](int count) {
        for (int session = 0; session < count; ++session) {
            DUT(DUT_Open);
            DUT(DUT_Close);
            Take_Calls();
        }
    };
    auto next_handle = [] {
        HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        CloseHandle(probe);
        return (uintptr_t)probe;
    };
    sessions(10);
    uintptr_t after_ten = next_handle();
    sessions(1000);
    CHECK_EQ(next_handle(), after_ten);
    // The probe does see a handle left open.
    HANDLE kept = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CHECK(next_handle() != after_ten);
    CloseHandle(kept);
}

} // namespace host

namespace host {

// Without LOG_SERIAL the serial number's pointer is never read, whatever it
// points at: one into a page that cannot be read is logged as buf, with the
// result and the trace box as ever, and no device call. The header names
// the computer as the system does.
void Run_Log_Serial_Unread(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "serial_unread"))
        return;
    unsigned long page = 0;
    char *area = Guarded_Pages(&page, "no page that cannot be read");
    if (area == nullptr)
        return;
    const char *unreadable = area + page;
    std::string log = Run_Path("serial.log");
    Use_Settings("settings.txt", Settings_Text(true, 0, 0, 0) + "LOG_FILE," + log + "\r\n");
    CHECK(DUT(DUT_Open) == 1);
    Take_Boxes();
    Take_Calls();

    Step("DUT_Set_Serial_Number with a pointer into a page that cannot be read");
    CHECK(DUT(DUT_Set_Serial_Number, unreadable) == 0);
    EXPECT_BOXES({"DUT_Set_Serial_Number|No Params"});
    EXPECT_CALLS({});
    std::vector<std::string> lines = log_line::Without_Time_And_Tag(Log_File_Lines(log));
    CHECK(!lines.empty() && log_line::Without_Duration(lines.back()) ==
                                "2 call DUT_Set_Serial_Number(buf) -> false [ms]");

    Step("the header: LOG_SERIAL false, and the station the system names");
    CHECK(std::find(lines.begin(), lines.end(), "- session setting LOG_SERIAL false") !=
          lines.end());
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = sizeof name;
    CHECK(GetComputerNameA(name, &length) != 0);
    const std::string station = std::string("- session station \"") + name + "\"";
    auto found = std::find_if(lines.begin(), lines.end(), [&station](const std::string &line) {
        return line.size() == station.size() &&
               CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, line.c_str(), (int)line.size(),
                              station.c_str(), (int)station.size()) == CSTR_EQUAL;
    });
    CHECK(found != lines.end());
    VirtualFree(area, 0, MEM_RELEASE);
}

} // namespace host
