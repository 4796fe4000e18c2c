// Scenarios of the plug-in core: the exports themselves, open and close with
// the settings file, test mode, the settings file path and identification.
#include <windows.h>

#include <string.h>

#include "scenarios.h"

namespace host {

namespace {

const char Default_Path[] = "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt";

// Scratch memory every pointer argument of the export walk points into. Its
// address has a non-zero low byte, so as a boolean argument it reads true.
alignas(256) char scratch_area[8192];

} // namespace

// Every export, called once in the list's order with every argument slot
// pointing into scratch memory: each must pop exactly its own arguments and
// answer 0 or 1 in the whole of EAX. The path argument of DUT_Settings_File_Path
// (a set) is the scratch text, the run folder's settings file.
void Run_Exports(const char *) {
    Sim_Setup sim;
    sim.strict = false; // the walk passes addresses as channels and rates
    if (!Load_Plugin(sim, "exports"))
        return;
    std::string settings = Run_Path("settings.txt");
    CHECK(Write_File(settings, Settings_Text(false, 0, 0, 0)));
    char *scratch = scratch_area + 1;
    strcpy(scratch, settings.c_str());
    for (int i = 0; i < Export_Count; ++i) {
        Step("%s(%s)", Exports[i].name, Exports[i].params);
        Word words[8];
        int count = Exports[i].bytes / 4;
        for (int w = 0; w < count; ++w)
            words[w] = To_Word(scratch);
        Call_Words((Id)i, words, count);
    }
    Step("boxes and device calls of the walk");
    // Only DLL_Test_Mode's own box: the settings file turned debug off again.
    EXPECT_BOXES({"DUT Control DLL Test Message|Test Mode Enabled"});
    // The arguments are addresses; the names and statuses are fixed.
    std::vector<std::string> calls;
    for (const std::string &call : Take_Calls())
        calls.push_back(call.substr(0, call.find('(')) + call.substr(call.rfind(" = ")));
    Check_Lines_At(
        calls,
        {"wlmApiInit = 1",         "wlmSelectInterface = 1",      "wlmMinPowerConsumption = 1",
         "wlmMacAddrGet = 1",      "wlmEnableAdapterUp = 1",      "wlmApiCleanup = 1",
         "wlmBandSet = 1",         "wlmChannelSet = 1",           "wlmRateSet = 1",
         "wlmPreambleSet = 1",     "wlmTxPowerSet = 1",           "wlmTxPacketStart = 1",
         "wlmTxPacketStop = 1",    "wlmEnableAdapterUp = 1",      "wlmMacAddrSet = 1",
         "wlmEnableAdapterUp = 1", "wlmRxGetReceivedPackets = 1", "wlmRxPacketStart = 1",
         "wlmRxPacketStop = 1",    "wlmRxGetReceivedPackets = 1"},
        "device calls of the walk", __FILE__, __LINE__);
}

void Run_Open_Missing_Settings(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "open_missing"))
        return;
    Step("DUT_Open creates the missing file");
    std::string path = Open_Creating_Settings("fresh");

    Step("DUT_Close after the open");
    CHECK(DUT(DUT_Close) == 1);
    EXPECT_CALLS(Close_Calls);
    EXPECT_BOXES({});

    Step("the next DUT_Open reads the file and never rewrites it");
    const char edited[] = "DEBUG,TRUE\n"; // LF only, no other key
    CHECK(Write_File(path, edited));
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_CALLS(Open_Calls());
    EXPECT_BOXES(Open_Boxes());
    CHECK(Read_File(path) == edited);
}

void Run_Open_Debug(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "open_debug"))
        return;
    Step("DLL_Test_Mode switches debug mode on");
    CHECK(DUT(DLL_Test_Mode, Flag{1}) == 1);
    EXPECT_BOXES({"DUT Control DLL Test Message|Test Mode Enabled"});

    Step("DUT_Close before any DUT_Open");
    CHECK(DUT(DUT_Close) == 1);
    EXPECT_BOXES({"DUT_Close|No Params"});
    EXPECT_CALLS({});

    Step("DUT_Open with DEBUG,FALSE overrides test mode");
    Use_Settings("quiet.txt", Settings_Text(false, 0, 0, 0));
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES({});
    EXPECT_CALLS(Open_Calls());

    Step("DUT_Open again with DEBUG,TRUE: every trace box, in order");
    Use_Settings("debug.txt", Settings_Text(true, 0, 0, 0));
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES(Open_Boxes());
    EXPECT_CALLS(Open_Calls()); // wlmApiInit again, with no cleanup before it

    Step("DUT_Close in debug mode");
    CHECK(DUT(DUT_Close) == 1);
    EXPECT_BOXES(Close_Boxes);
    EXPECT_CALLS(Close_Calls);

    Step("a second DUT_Close: closed already");
    CHECK(DUT(DUT_Close) == 1);
    EXPECT_BOXES({"DUT_Close|No Params"});
    EXPECT_CALLS({});

    Step("DLL_Test_Mode switches debug mode off, with its box");
    CHECK(DUT(DLL_Test_Mode, Flag{0}) == 0);
    EXPECT_BOXES({"DUT Control DLL Test Message|Test Mode Disabled"});
    CHECK(DUT(DUT_Close) == 1);
    EXPECT_BOXES({});
}

void Run_Settings_Path(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "settings_path"))
        return;
    Step("get hands out the default path, 56 bytes");
    char got[80];
    memset(got, 0x7E, sizeof got);
    CHECK(DUT(DUT_Settings_File_Path, got, Flag{0}) == 1);
    CHECK(memcmp(got, Default_Path, sizeof Default_Path) == 0);
    CHECK_EQ((unsigned char)got[sizeof Default_Path], 0x7E);

    Step("set: the next DUT_Open reads the chosen file");
    Use_Settings("chosen.txt", "DEBUG,TRUE\r\n");
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES(Open_Boxes());
    EXPECT_CALLS(Open_Calls());

    Step("get after a set still hands out the default path");
    memset(got, 0x7E, sizeof got);
    CHECK(DUT(DUT_Settings_File_Path, got, Flag{0}) == 1);
    CHECK(strcmp(got, Default_Path) == 0);

    Step("Set_nGet 2 is a set: the buffer is left alone, the next DUT_Open reads that file");
    Use_Settings("quiet.txt", "DEBUG,FALSE\r\n");
    std::string chosen = Run_Path("chosen_by_two.txt");
    CHECK(Write_File(chosen, "DEBUG,TRUE\r\n"));
    char given[256] = {};
    CHECK(chosen.size() < sizeof given);
    memcpy(given, chosen.c_str(), chosen.size());
    CHECK(DUT(DUT_Settings_File_Path, given, Flag{2}) == 1);
    CHECK(chosen == given);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES(Open_Boxes());
    EXPECT_CALLS(Open_Calls());

    Step("set with the empty text restores the default path");
    char empty[4] = "";
    CHECK(DUT(DUT_Settings_File_Path, empty, Flag{1}) == 1);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES({}); // C:\Program Files\Tessaron does not exist: defaults, nothing written
    EXPECT_CALLS(Open_Calls());
    CHECK(GetFileAttributesA(Default_Path) == INVALID_FILE_ATTRIBUTES);

    Step("a path of 199 characters");
    std::string path = Run_Path("long_");
    path.append(199 - path.size() - 4, 'x');
    path += ".txt";
    CHECK_EQ(path.size(), 199);
    CHECK(DUT(DUT_Settings_File_Path, &path[0], Flag{1}) == 1);
    CHECK(DUT(DUT_Open) == 1);
    CHECK(Read_File(path) == Created_Settings);
    CHECK(Write_File(path, "DEBUG,TRUE"));
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES(Open_Boxes());
    Take_Calls();
}

// How the Windows C runtime's text mode reads the file: each row's content
// either switches debug mode on (the six trace boxes of DUT_Open) or not.
void Run_Settings_Text(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "settings_text"))
        return;
    struct Row {
        const char *label;
        std::string content;
        bool debug;
    };
    const Row rows[] = {
        {"LF line ends", Settings_Text(true, 0, 0, 0, "\n"), true},
        {"CR LF line ends", Settings_Text(true, 0, 0, 0, "\r\n"), true},
        {"DEBUG last, without a line end", "TX_DELAY,0\r\nDEBUG,TRUE", true},
        {"a CR before CR LF stays in the value", "DEBUG,TRUE\r\r\n", false},
        {"Ctrl-Z ends the file", std::string("TX_DELAY,0\r\n\x1A\r\nDEBUG,TRUE\r\n"), false},
        {"Ctrl-Z right after the value", std::string("DEBUG,TRUE\x1A,junk\r\n"), true},
        {"control: the same lines without Ctrl-Z", "TX_DELAY,0\r\n\r\nDEBUG,TRUE\r\n", true},
    };
    int index = 0;
    for (const Row &row : rows) {
        Step("%s", row.label);
        std::string path = Use_Settings("text_" + std::to_string(index++) + ".txt", row.content);
        CHECK(DUT(DUT_Open) == 1);
        EXPECT_BOXES(row.debug ? Open_Boxes() : std::vector<std::string>{});
        EXPECT_CALLS(Open_Calls());
        CHECK(Read_File(path) == row.content);
    }

    // A settings file that exists but cannot be read keeps every byte: open
    // runs on the defaults and writes nothing.
    Step("unreadable: the host holds the file open with no sharing");
    const char content[] = "DEBUG,TRUE\r\nTX_DELAY,7\r\n";
    std::string locked = Use_Settings("locked.txt", content);
    HANDLE handle = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(handle != INVALID_HANDLE_VALUE);
    CHECK(DUT(DUT_Open) == 1);
    CloseHandle(handle);
    EXPECT_BOXES({});
    EXPECT_CALLS(Open_Calls());
    CHECK(Read_File(locked) == content);

    Step("unreadable: a folder at the path");
    std::string folder = Run_Path("folder.txt");
    CHECK(CreateDirectoryA(folder.c_str(), nullptr));
    CHECK(DUT(DUT_Settings_File_Path, &folder[0], Flag{1}) == 1);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_BOXES({});
    EXPECT_CALLS(Open_Calls());
    DWORD attributes = GetFileAttributesA(folder.c_str());
    CHECK(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

void Run_Identification(const char *) {
    if (!Load_Plugin(Sim_Setup{}, "identification"))
        return;
    CHECK(DUT(DLL_Test_Mode, Flag{1}) == 1);
    EXPECT_BOXES({"DUT Control DLL Test Message|Test Mode Enabled"});
    // Before any open, and again while open in debug mode: the same answers.
    for (int pass = 0; pass < 2; ++pass) {
        Step(pass == 0 ? "before DUT_Open" : "open, in debug mode");
        char desc[16], pnum[16], vnum[16];
        memset(desc, 0x7E, sizeof desc);
        memset(pnum, 0x7E, sizeof pnum);
        memset(vnum, 0x7E, sizeof vnum);
        CHECK(DUT(DLL_Info, desc, pnum, vnum) == 1);
        CHECK(memcmp(desc, "Tessaron", 9) == 0 && desc[9] == 0x7E);
        CHECK(memcmp(pnum, "40731", 6) == 0 && pnum[6] == 0x7E);
        CHECK(memcmp(vnum, "0.02", 5) == 0 && vnum[5] == 0x7E);

        int flags[10];
        for (int &flag : flags)
            flag = 0x5A5A5A5A;
        CHECK(DUT(DUT_Support_Info, flags) == 1);
        const int expected[9] = {0, 0, 0, 0, 0, 0, 1, 0, 1};
        CHECK(memcmp(flags, expected, sizeof expected) == 0);
        CHECK_EQ(flags[9], 0x5A5A5A5A);
        EXPECT_BOXES({});
        EXPECT_CALLS({});
        if (pass == 0) {
            Use_Settings("debug.txt", Settings_Text(true, 0, 0, 0));
            CHECK(DUT(DUT_Open) == 1);
            Take_Boxes();
            Take_Calls();
        }
    }
}

} // namespace host
