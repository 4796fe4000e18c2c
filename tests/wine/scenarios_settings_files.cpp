// Scenarios of the settings file at its edges, with the real Windows
// runtime and file system: how its text reads (the runtime's own text mode,
// line reader and tokenizer as the judge), files other handles hold open, the
// handles the plug-in leaves behind, and paths that name a device or a pipe.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "scenarios.h"

namespace host {

namespace {

// Bytes the plug-in reads from the file at a time.
const size_t Read_Block_Size = 512;

// The DEBUG switch as the Windows C runtime reads the file: opened in text
// mode, read line by line into 200 bytes, each line split at commas and
// line feeds; the last DEBUG line decides.
bool Runtime_Reads_Debug(const std::string &path) {
    FILE *file = fopen(path.c_str(), "rt");
    if (file == nullptr) {
        Fail("the runtime cannot open %s", path.c_str());
        return false;
    }
    bool debug = false;
    char line[200];
    while (fgets(line, sizeof line, file) != nullptr) {
        char *key = strtok(line, ",\n");
        if (key == nullptr || strcmp(key, "DEBUG") != 0)
            continue;
        char *value = strtok(nullptr, ",\n");
        debug = value != nullptr && strcmp(value, "TRUE") == 0;
    }
    fclose(file);
    return debug;
}

// `line` then a CR as the last byte of the plug-in's first read block (at
// `block_end` bytes), then `after`.
std::string Cr_At(size_t block_end, const std::string &line, const std::string &after) {
    std::string content;
    while (content.size() + line.size() + 1 < block_end) {
        size_t room = block_end - content.size() - line.size() - 1;
        content += std::string(room - 1 < 100 ? room - 1 : 100, 'f') + "\n";
    }
    return content + line + "\r" + after;
}

// DUT_Open on a thread of its own, given `limit_ms` to return; false (with a
// failure recorded) when it did not. Its result goes to *opened.
struct Open_Run {
    DUT_BOOL result;
};

DWORD WINAPI Open_Thread(void *run) {
    static_cast<Open_Run *>(run)->result = DUT(DUT_Open);
    return 0;
}

bool Open_Within(DWORD limit_ms, DUT_BOOL *opened) {
    Open_Run run = {0xEE};
    HANDLE thread = CreateThread(nullptr, 0, Open_Thread, &run, 0, nullptr);
    if (thread == nullptr) {
        Fail("no thread for DUT_Open");
        return false;
    }
    bool returned = WaitForSingleObject(thread, limit_ms) == WAIT_OBJECT_0;
    CloseHandle(thread);
    if (!returned)
        Fail("DUT_Open did not return within %lu ms", limit_ms);
    *opened = run.result;
    return returned;
}

// A pipe server for a path the plug-in is given: it takes one client and
// sends it a settings line, then holds the pipe open without writing more,
// until the scenario ends.
DWORD WINAPI Pipe_Server(void *name) {
    HANDLE pipe = CreateNamedPipeA(static_cast<const char *>(name), PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return 1;
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
        DWORD written = 0;
        WriteFile(pipe, "DEBUG,TRUE\r\n", 12, &written, nullptr);
    }
    Sleep(INFINITE);
    return 0;
}

// The number of handles this process holds, from the system's table of
// handles (GetProcessHandleCount answers 0 under Wine); -1 when it cannot be
// read.
long Handles_Of_This_Process() {
    using Query = LONG(WINAPI *)(ULONG, void *, ULONG, ULONG *);
    const ULONG System_Handle_Information = 16;
    const LONG Info_Length_Mismatch = (LONG)0xC0000004;
    struct Handle_Entry {
        USHORT process_id;
        USHORT creator_back_trace_index;
        UCHAR object_type_index;
        UCHAR handle_attributes;
        USHORT handle_value;
        void *object;
        ULONG granted_access;
    };
    Query query =
        (Query)(void *)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation");
    if (query == nullptr)
        return -1;
    std::vector<char> table(1 << 20);
    ULONG needed = 0;
    LONG status;
    while ((status = query(System_Handle_Information, table.data(), (ULONG)table.size(),
                           &needed)) == Info_Length_Mismatch)
        table.resize(table.size() * 2);
    if (status != 0)
        return -1;
    ULONG count = 0;
    memcpy(&count, table.data(), sizeof count);
    const char *entries = table.data() + sizeof(ULONG_PTR);
    long mine = 0;
    for (ULONG at = 0; at < count; ++at) {
        Handle_Entry entry;
        memcpy(&entry, entries + at * sizeof entry, sizeof entry);
        mine += entry.process_id == (USHORT)GetCurrentProcessId();
    }
    return mine;
}

} // namespace

// Each row's text as the plug-in reads it and as the runtime's text mode,
// fgets and strtok read it: the plug-in's debug mode (its trace boxes) and
// the runtime's reading agree, and both give the row's value.
void Run_Settings_Text_Edges(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "settings_text_edges"))
        return;
    struct Row {
        const char *label;
        std::string content;
        bool debug;
    };
    const std::string past_a_block(Read_Block_Size + 100, 'z');
    const Row rows[] = {
        {"Ctrl-Z right before CR LF", "DEBUG,TRUE\x1A\r\n", true},
        {"Ctrl-Z right before LF", "DEBUG,TRUE\x1A\n", true},
        {"Ctrl-Z, more than a read block, then the key",
         "TX_DELAY,0\r\n\x1A" + past_a_block + "\r\nDEBUG,TRUE\r\n", false},
        {"a CR before the value", "DEBUG,\rTRUE\r\n", false},
        {"a lone CR as the last byte, after the value", "DEBUG,TRUE\r", false},
        {"a lone CR before Ctrl-Z", "DEBUG,TRUE\r\x1A\r\n", false},
        {"CR LF split by the end of a read block", Cr_At(Read_Block_Size, "DEBUG,TRUE", "\n"),
         true},
        {"a lone CR as the last byte of a read block",
         Cr_At(Read_Block_Size, "DEBUG,TRUE", "X\r\n"), false},
        {"a lone CR as the last byte of a read block and of the file",
         Cr_At(Read_Block_Size, "DEBUG,TRUE", ""), false},
        {"CR LF split by the end of a read block, then the key without a line end",
         Cr_At(Read_Block_Size, "TX_DELAY,4", "\nDEBUG,TRUE"), true},
        {"the key without a value or line end after the key and TRUE", "DEBUG,TRUE\r\nDEBUG",
         false},
        {"a NUL right after the value", std::string("DEBUG,TRUE\0junk\r\n", 17), true},
        {"a NUL inside the value", std::string("DEBUG,TR\0UE\r\n", 13), false},
        {"a NUL inside the key", std::string("DEB\0UG,TRUE\r\n", 13), false},
        {"0xE9 right after the value", "DEBUG,TRUE\xE9\r\n", false},
        {"0xE9 right after the key", "DEBUG\xE9,TRUE\r\n", false},
        {"the key's last letter differs", "DEBUF,TRUE\r\n", false},
        {"the value's last letter differs", "DEBUG,TRUF\r\n", false},
        {"UNATTENDED is not DEBUG", "UNATTENDED,TRUE\r\n", false},
        {"a line of 209 characters ending in the key", std::string(199, 'x') + "DEBUG,TRUE\r\n",
         true},
    };
    int index = 0;
    for (const Row &row : rows) {
        Step("%s", row.label);
        std::string path = Use_Settings("edge_" + std::to_string(index++) + ".txt", row.content);
        CHECK_EQ(Runtime_Reads_Debug(path), row.debug);
        CHECK(DUT(DUT_Open) == 1);
        EXPECT_BOXES(row.debug ? Open_Boxes() : std::vector<std::string>{});
        EXPECT_CALLS(Open_Calls());
        CHECK(Read_File(path) == row.content);
    }
}

// Files that other handles hold open, and the handles the plug-in keeps.
void Run_Settings_Shared(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "settings_shared"))
        return;
    const char content[] = "DEBUG,TRUE\r\nTX_DELAY,7\r\n";

    Step("held open by a handle that denies reading and allows writing: not read, not replaced");
    std::string denied = Use_Settings("denied.txt", content);
    HANDLE writer = CreateFileA(denied.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(writer != INVALID_HANDLE_VALUE);
    CHECK(DUT(DUT_Open) == 1);
    CloseHandle(writer);
    EXPECT_BOXES({});
    EXPECT_CALLS(Open_Calls());
    CHECK(Read_File(denied) == content);

    Step("held open for writing by a handle that shares reading: read");
    std::string shared = Use_Settings("shared.txt", content);
    writer = CreateFileA(shared.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(writer != INVALID_HANDLE_VALUE);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES(Open_Boxes());
    EXPECT_CALLS(Open_Calls());
    Step("and a line the other handle appends meanwhile is read at the next DUT_Open");
    SetFilePointer(writer, 0, nullptr, FILE_END);
    DWORD written = 0;
    CHECK(WriteFile(writer, "DEBUG,FALSE\r\n", 13, &written, nullptr) && written == 13);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES({});
    EXPECT_CALLS(Open_Calls());
    CloseHandle(writer);

    Step("every DUT_Open closes the settings file: the process's handles after 500 opens");
    std::string readable = Use_Settings("readable.txt", "DEBUG,FALSE\r\nTX_DELAY,0\r\n");
    std::string ctrl_z = Use_Settings("ctrl_z.txt", "TX_DELAY,0\r\n\x1A" + std::string(2000, 'z'));
    std::string created = Run_Path("created.txt");
    std::string folder = Run_Path("folder.txt");
    CHECK(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string paths[] = {readable, ctrl_z, created, folder, "NUL"};
    long before = Handles_Of_This_Process();
    CHECK(before > 0);
    for (int round = 0; round < 100; ++round) {
        for (const std::string &path : paths) {
            std::string given = path;
            DUT(DUT_Settings_File_Path, &given[0], Flag{1});
            if (DUT(DUT_Open) != 1)
                Fail("DUT_Open failed with %s", path.c_str());
        }
        DeleteFileA(created.c_str()); // created again in the next round
    }
    CHECK_EQ(Handles_Of_This_Process(), before);
    Take_Calls();
    Take_Boxes();
}

// Paths that name a device or a pipe: a file that cannot be read, so the
// defaults stand and nothing is written there; DUT_Open returns within a
// second each time.
void Run_Settings_Devices(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "settings_devices"))
        return;
    static char listening[] = "\\\\.\\pipe\\dut_settings_listening";
    static char connected[] = "\\\\.\\pipe\\dut_settings_connected";
    HANDLE server = CreateThread(nullptr, 0, Pipe_Server, listening, 0, nullptr);
    CHECK(server != nullptr);
    // A second pipe that another client has taken already: all its instances are busy.
    HANDLE busy = CreateThread(nullptr, 0, Pipe_Server, connected, 0, nullptr);
    CHECK(busy != nullptr);
    Sleep(200);
    HANDLE other_client =
        CreateFileA(connected, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(other_client != INVALID_HANDLE_VALUE);

    const char *paths[] = {"COM1",     "AUX",     "NUL",     "CON",
                           "COM1.txt", "NUL.txt", listening, connected};
    for (const char *path : paths) {
        Step("settings path %s", path);
        std::string given = path;
        CHECK(DUT(DUT_Settings_File_Path, &given[0], Flag{1}) == 1);
        DUT_BOOL opened = 0;
        double start = Now_Ms();
        if (!Open_Within(1000, &opened))
            return; // the thread is stuck in the plug-in: nothing more can be checked
        CHECK(Now_Ms() - start < 1000);
        CHECK_EQ(opened, 1);
        EXPECT_BOXES({}); // the pipe's DEBUG,TRUE line was not read
        EXPECT_CALLS(Open_Calls());
    }
    CloseHandle(other_client);
}

} // namespace host
