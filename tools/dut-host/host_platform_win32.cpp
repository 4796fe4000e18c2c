// dut-host on Windows: LoadLibraryA, the environment of the C runtime that
// the plug-in and the device library share, and every message box the
// plug-in shows on this thread written to the events file.
#include "host_platform.h"

#include <windows.h>

#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "box_hook.h"
#include "events.h"

namespace dut_host {
namespace {

HMODULE Plugin = nullptr;

struct Box_Watch {
    std::string events_path;
    bool auto_ok;
};
Box_Watch Watch = {std::string(), false};

bool Record_Box(void *, const char *caption, const char *text) {
    Append_Box_Lines(Watch.events_path, caption, text != nullptr ? text : "");
    return Watch.auto_ok;
}

} // namespace

std::string Default_Plugin_Path() {
    char self[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, length);
    size_t slash = path.find_last_of("\\/");
    std::string folder = slash != std::string::npos ? path.substr(0, slash) : ".";
    return folder + "\\Tessaron_DUT_Control.dll";
}

bool Load_Plugin(const std::string &path, std::string *error) {
    Plugin = LoadLibraryA(path.c_str());
    if (Plugin == nullptr) {
        DWORD code = GetLastError();
        *error = "LoadLibrary failed, error " + std::to_string((unsigned long)code);
        if (code == ERROR_MOD_NOT_FOUND)
            *error += " (the plug-in or wlm.dll was not found: wlm.dll must be on the DLL "
                      "search path, e.g. beside dut-host.exe)";
        return false;
    }
    return true;
}

Any_Proc Resolve(const char *name) {
    return reinterpret_cast<Any_Proc>(GetProcAddress(Plugin, name));
}

Any_Proc Resolve_Device_Control() {
    HMODULE device = GetModuleHandleA("wlm.dll");
    if (device == nullptr)
        return nullptr;
    return reinterpret_cast<Any_Proc>(GetProcAddress(device, "wlmSimControl"));
}

void Set_Environment(const char *name, const std::string &value) {
    SetEnvironmentVariableA(name, value.c_str());
    std::string entry = std::string(name) + "=" + value;
    _putenv(entry.c_str()); // what getenv of the shared C runtime reads; copied
}

std::string Make_Temp_File() {
    char folder[MAX_PATH] = "";
    char name[MAX_PATH] = "";
    if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "dut", 0, name) == 0)
        return "";
    return name;
}

void Remove_File(const std::string &path) {
    DeleteFileA(path.c_str());
}

bool Stdin_Is_Terminal() {
    return _isatty(_fileno(stdin)) != 0;
}

void Prepare_Boxes(bool) {
    // Wine's X11 driver hands a box with a caption to the window manager and,
    // with none running (Xvfb, CI), waits about 2 s for it when the box
    // closes. Wine's per-program settings let it place dut-host.exe's windows
    // itself; the driver reads them when the first window is made, after
    // this. Only under Wine, and only for dut-host.exe.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr)
        return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\dut-host.exe\\X11 Driver",
                        0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    static const char No[] = "N";
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE *>(No), sizeof No);
    RegCloseKey(key);
}

void Watch_Boxes(const std::string &events_path, bool auto_ok) {
    Watch.events_path = events_path;
    Watch.auto_ok = auto_ok;
    box_hook::Install(Record_Box);
}

bool Boxes_Wait_For_Operator(bool auto_ok) {
    return !auto_ok;
}

} // namespace dut_host
