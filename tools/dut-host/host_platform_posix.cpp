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
void *Plugin = nullptr;
}

std::string Default_Plugin_Path() {
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = ".";
    if (length > 0) {
        std::string path(self, (size_t)length);
        size_t slash = path.rfind('/');
        if (slash != std::string::npos)
            folder = path.substr(0, slash);
    }
    return folder + "/libTessaron_DUT_Control.so";
}

bool Load_Plugin(const std::string &path, std::string *error) {
    // A bare name would make dlopen search the library path, not the file.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    Plugin = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Plugin == nullptr) {
        const char *reason = dlerror();
        *error = reason != nullptr ? reason : "dlopen failed";
        return false;
    }
    return true;
}

Any_Proc Resolve(const char *name) {
    void *address = dlsym(Plugin, name);
    return reinterpret_cast<Any_Proc>(address);
}

Any_Proc Resolve_Device_Control() {
    // A handle's lookup also searches the libraries it depends on.
    return reinterpret_cast<Any_Proc>(dlsym(Plugin, "wlmSimControl"));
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
bool Boxes_Wait_For_Operator(bool) {
    return false;
}

} // namespace dut_host
