// dut-host on Linux: dlopen, setenv, mkstemp.
#include "host_platform.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace dut_host {
namespace {

void *Device = nullptr;
void *Plugin = nullptr;

// A bare name would make dlopen search the library path, not the file.
void *Open_File(const std::string &path, std::string *error) {
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *reason = dlerror();
        *error = reason != nullptr ? reason : "dlopen failed";
    }
    return handle;
}

} // namespace

std::string Program_Folder() {
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "./";
    std::string path(self, (size_t)length);
    return path.substr(0, path.rfind('/') + 1);
}

std::string Default_Plugin_Path() {
    return Program_Folder() + "libTessaron_DUT_Control.so";
}

bool Load_Device_Library(const std::string &path, Device_Library *library, std::string *error) {
    // The plug-in's dependency on libwlm.so is met by a library of that
    // name already loaded, wherever it lies.
    Device = Open_File(path, error);
    if (Device == nullptr)
        return false;
    library->path = path;
    library->file_version = ""; // shared libraries carry none
    library->simulator = dlsym(Device, "wlmSimControl") != nullptr;
    return true;
}

bool Load_Plugin(const std::string &path, std::string *error) {
    Plugin = Open_File(path, error);
    return Plugin != nullptr;
}

bool Plugin_Uses_Device_Library() {
    // A handle's lookup also searches the libraries it depends on.
    void *bound = dlsym(Plugin, "wlmApiInit");
    return bound != nullptr && bound == dlsym(Device, "wlmApiInit");
}

Any_Proc Resolve(const char *name) {
    void *address = dlsym(Plugin, name);
    return reinterpret_cast<Any_Proc>(address);
}

Any_Proc Resolve_Device_Control() {
    return reinterpret_cast<Any_Proc>(dlsym(Device, "wlmSimControl"));
}

void Set_Environment(const char *name, const std::string &value) {
    setenv(name, value.c_str(), 1);
}

std::string Make_Temp_File() {
    const char *folder = getenv("TMPDIR");
    std::string pattern =
        std::string(folder != nullptr && *folder ? folder : "/tmp") + "/dut-host-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int file = mkstemp(name.data());
    if (file < 0)
        return "";
    close(file);
    return name.data();
}

void Remove_File(const std::string &path) {
    unlink(path.c_str());
}

bool Stdin_Is_Terminal() {
    return isatty(0) != 0;
}

void Prepare_Boxes(bool) {}
void Watch_Boxes(const std::string &, bool) {}
std::string Missing_Plugin_Imports(const std::string &) {
    return ""; // dlerror names the missing library itself
}
std::string Find_On_Search_Path(const char *) {
    return "";
}

std::string Take_Boxes_Not_Shown() {
    return "";
}
unsigned long Process_Id() {
    return (unsigned long)getpid();
}
bool Boxes_Wait_For_Operator(bool) {
    return false;
}

} // namespace dut_host
