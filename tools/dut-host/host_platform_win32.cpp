// dut-host on Windows: LoadLibraryA, file version resources, the environment of the C runtime that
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

HMODULE Device = nullptr;
HMODULE Plugin = nullptr;

struct Box_Watch {
    std::string events_path;
    bool auto_ok;
};
Box_Watch Watch = {std::string(), false};

// "4.2.0.17" from the file's version resource, "" without one.
std::string File_Version(const std::string &path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return "";
    std::string data(size, '\0');
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoA(path.c_str(), 0, size, &data[0]) ||
        !VerQueryValueA(&data[0], "\\", reinterpret_cast<void **>(&fixed), &length) ||
        length < sizeof *fixed)
        return "";
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

std::string Load_Error_Text() {
    return "LoadLibrary failed, error " + std::to_string((unsigned long)GetLastError());
}

bool Record_Box(void *, const char *caption, const char *text) {
    Append_Box_Lines(Watch.events_path, caption, text != nullptr ? text : "");
    return Watch.auto_ok;
}

} // namespace

std::string Program_Folder() {
    char self[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, length);
    size_t slash = path.find_last_of("\\/");
    return slash != std::string::npos ? path.substr(0, slash + 1) : ".\\";
}

std::string Default_Plugin_Path() {
    return Program_Folder() + "Tessaron_DUT_Control.dll";
}

bool Load_Device_Library(const std::string &path, Device_Library *library, std::string *error) {
    // The plug-in's import of wlm.dll is met by a module of that name
    // already loaded, wherever it lies.
    std::string file = path;
    for (char &c : file)
        if (c == '/')
            c = '\\'; // LoadLibrary's own separator
    Device = LoadLibraryA(file.c_str());
    if (Device == nullptr) {
        *error = Load_Error_Text();
        return false;
    }
    library->path = path;
    library->file_version = File_Version(path);
    library->simulator = GetProcAddress(Device, "wlmSimControl") != nullptr;
    return true;
}

bool Load_Plugin(const std::string &path, std::string *error) {
    Plugin = LoadLibraryA(path.c_str());
    if (Plugin == nullptr) {
        *error = Load_Error_Text();
        return false;
    }
    return true;
}

bool Plugin_Uses_Device_Library() {
    return GetModuleHandleA("wlm.dll") == Device;
}

Any_Proc Resolve(const char *name) {
    return reinterpret_cast<Any_Proc>(GetProcAddress(Plugin, name));
}

Any_Proc Resolve_Device_Control() {
    return reinterpret_cast<Any_Proc>(GetProcAddress(Device, "wlmSimControl"));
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

bool Stdout_Is_Terminal() {
    return _isatty(_fileno(stdout)) != 0;
}

unsigned long Process_Id() {
    return GetCurrentProcessId();
}

std::string Computer_Name() {
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    if (!GetComputerNameA(name, &size))
        return "";
    return std::string(name, size);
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
