// What the scenarios share: loading the plug-in, child runs, settings files
// and the calls and boxes of open and close.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "scenarios.h"

namespace host {

namespace {

void Put_Environment(const char *name, const char *value) {
    std::string entry = std::string(name) + "=" + (value != nullptr ? value : "");
    _putenv(entry.c_str()); // the simulator reads the same C runtime's environment
}

std::string Folder_Of(HMODULE module) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, path, sizeof path);
    std::string folder(path, length);
    size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

} // namespace

bool Load_Plugin(const Sim_Setup &sim, const std::string &log_tag) {
    std::string log = Run_Path("wlm_calls_" + log_tag + ".log");
    Set_Call_Log(log);
    Put_Environment("WLM_SIM_LOG", log.c_str());
    Put_Environment("WLM_SIM_STRICT", sim.strict ? "1" : "0");
    Put_Environment("WLM_SIM_FAIL", sim.fail);
    Put_Environment("WLM_SIM_MAC", sim.mac);
    Put_Environment("WLM_SIM_RX_COUNTER", sim.rx_counter);

    if (!Install_Box_Capture()) {
        Fail("the WH_CBT hook could not be installed");
        return false;
    }
    HMODULE plugin = LoadLibraryA("Tessaron_DUT_Control.dll");
    if (plugin == nullptr) {
        Fail("LoadLibraryA(Tessaron_DUT_Control.dll) failed, error %lu", GetLastError());
        return false;
    }
    HMODULE device = GetModuleHandleA("wlm.dll");
    if (Folder_Of(plugin) != Run_Folder())
        Fail("the plug-in was loaded from %s, not the run folder", Folder_Of(plugin).c_str());
    if (device == nullptr || Folder_Of(device) != Run_Folder())
        Fail("wlm.dll was not loaded from the run folder");
    return Resolve_Exports(plugin);
}

int Run_Child(const std::string &arguments, unsigned limit_ms, double *elapsed_ms) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = std::string("\"") + self + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    fflush(stdout);
    double start = Now_Ms();
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child)) {
        Fail("could not start %s", command.c_str());
        return -1;
    }
    DWORD exit_code = (DWORD)-1;
    if (WaitForSingleObject(child.hProcess, limit_ms) == WAIT_TIMEOUT)
        TerminateProcess(child.hProcess, (UINT)-1);
    else
        GetExitCodeProcess(child.hProcess, &exit_code);
    if (elapsed_ms != nullptr)
        *elapsed_ms = Now_Ms() - start;
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return (int)exit_code;
}

std::string Settings_Text(bool debug, unsigned tx_delay, unsigned rx_delay,
                          unsigned channel_settling_delay, const char *line_end) {
    char text[256];
    snprintf(text, sizeof text, "DEBUG,%s%sTX_DELAY,%u%sRX_DELAY,%u%sCHANNEL_SETTLING_DELAY,%u%s",
             debug ? "TRUE" : "FALSE", line_end, tx_delay, line_end, rx_delay, line_end,
             channel_settling_delay, line_end);
    return text;
}

std::string Use_Settings(const std::string &name, const std::string &content) {
    std::string path = Run_Path(name);
    CHECK(Write_File(path, content));
    CHECK(DUT(DUT_Settings_File_Path, &path[0], Flag{1}) == 1);
    return path;
}

std::string Open_Creating_Settings(const std::string &folder) {
    std::string path = Run_Path(folder);
    CHECK(CreateDirectoryA(path.c_str(), nullptr));
    path += "\\settings.txt";
    CHECK(DUT(DUT_Settings_File_Path, &path[0], Flag{1}) == 1);
    CHECK(DUT(DUT_Open) == 1);
    EXPECT_CALLS(Open_Calls());
    EXPECT_BOXES({});
    std::string created = Read_File(path);
    CHECK_EQ(created.size(), 65);
    CHECK(created == Created_Settings);
    return path;
}

std::vector<std::string> Open_Calls(const char *mac) {
    return {
        "wlmApiInit() = 1",
        "wlmSelectInterface(0, NULL, 0, 2) = 1",
        "wlmMinPowerConsumption(0) = 1",
        std::string("wlmMacAddrGet(macAddr, 20) -> \"") + mac + "\" = 1",
    };
}

const std::vector<std::string> Close_Calls = {"wlmEnableAdapterUp(0) = 1", "wlmApiCleanup() = 1"};
const std::vector<std::string> Close_Boxes = {"DUT_Close|No Params",
                                              "DUT_Close|wlmEnableAdapterUp()\nEnable: FALSE",
                                              "DUT_Close|wlmApiCleanup()"};

bool Open_With(bool debug, unsigned tx_delay, unsigned rx_delay, unsigned channel_settling_delay) {
    Use_Settings("settings.txt", Settings_Text(debug, tx_delay, rx_delay, channel_settling_delay));
    bool opened = DUT(DUT_Open) == 1;
    CHECK(opened);
    Take_Calls();
    Take_Boxes();
    return opened;
}

std::string Error_Box(const char *wlm_function) {
    return std::string("Error|Tessaron WLM API Error (") + wlm_function + ")";
}

char *Guarded_Pages(unsigned long *page, const char *what) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    *page = system.dwPageSize;
    char *area = (char *)VirtualAlloc(nullptr, 2 * *page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD previous = 0;
    if (area != nullptr && !VirtualProtect(area + *page, *page, PAGE_NOACCESS, &previous)) {
        VirtualFree(area, 0, MEM_RELEASE);
        area = nullptr;
    }
    if (area == nullptr)
        Fail("%s", what);
    return area;
}

} // namespace host
