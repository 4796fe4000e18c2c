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

// Every MessageBoxA of the plug-in passes through Watched_Message_Box, which
// knows whether the box came up: the hook records each box window it sees.
using Message_Box_Proc = int(WINAPI *)(HWND, LPCSTR, LPCSTR, UINT);
Message_Box_Proc Real_Message_Box = nullptr;
unsigned long Boxes_Seen = 0; // box windows the hook saw
std::string Not_Shown;        // the first box that never came up since the last Take
int Not_Shown_Count = 0;      // and how many did

int WINAPI Watched_Message_Box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    unsigned long seen = Boxes_Seen;
    int answer = Real_Message_Box(owner, text, caption, type);
    if ((answer == 0 || Boxes_Seen == seen) && Not_Shown_Count++ == 0)
        Not_Shown = std::string("box \"") + (caption != nullptr ? caption : "") + "\" not shown: " +
                    (answer == 0 ? "MessageBoxA returned 0 at once (no display)"
                                 : "no box window came up (no display)");
    return answer;
}

// Points the module's import of `function` from `library` at `replacement`;
// the address it held goes to `*original`. False when it has no such import.
bool Redirect_Import(HMODULE module, const char *library, const char *function, void *replacement,
                     void **original) {
    BYTE *base = reinterpret_cast<BYTE *>(module);
    auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (_stricmp(reinterpret_cast<char *>(base + entry->Name), library) != 0)
            continue;
        DWORD names_at =
            entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + names_at);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto *named = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<char *>(named->Name), function) != 0)
                continue;
            DWORD protection = 0;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                                &protection))
                return false;
            *original = reinterpret_cast<void *>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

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
    ++Boxes_Seen;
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

std::string Find_On_Search_Path(const char *name) {
    char found[MAX_PATH] = "";
    DWORD length = SearchPathA(nullptr, name, nullptr, sizeof found, found, nullptr);
    return length > 0 && length < sizeof found ? std::string(found, length) : std::string();
}

std::string Missing_Plugin_Imports(const std::string &path) {
    // The file mapped as an image without its imports resolved, to read them.
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (image == nullptr)
        return "";
    BYTE *base = reinterpret_cast<BYTE *>(image);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(
        base + reinterpret_cast<IMAGE_DOS_HEADER *>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::string missing;
    if (imports.VirtualAddress != 0)
        for (auto *entry =
                 reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
             entry->Name != 0; ++entry) {
            const char *name = reinterpret_cast<char *>(base + entry->Name);
            if (GetModuleHandleA(name) == nullptr && Find_On_Search_Path(name).empty())
                missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    FreeLibrary(image);
    return missing;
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
    void *original = nullptr;
    if (Real_Message_Box == nullptr &&
        Redirect_Import(Plugin, "user32.dll", "MessageBoxA",
                        reinterpret_cast<void *>(Watched_Message_Box), &original))
        Real_Message_Box = reinterpret_cast<Message_Box_Proc>(original);
}

std::string Take_Boxes_Not_Shown() {
    std::string taken;
    taken.swap(Not_Shown);
    if (Not_Shown_Count > 1)
        taken += " (and " + std::to_string(Not_Shown_Count - 1) + " more)";
    Not_Shown_Count = 0;
    return taken;
}

unsigned long Process_Id() {
    return GetCurrentProcessId();
}

bool Boxes_Wait_For_Operator(bool auto_ok) {
    return !auto_ok;
}

} // namespace dut_host
