#include "device_library.h"

#include <filesystem>

namespace dut_host {

std::string Choose_Device_Library(const std::string &named, const std::string &program_folder) {
    if (!named.empty()) {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(named, error);
        return error ? named : absolute.string();
    }
    const std::string places[] = {program_folder + DUT_HOST_DEVICE_LIBRARY,
                                  program_folder + DUT_HOST_SIM_FOLDER DUT_HOST_DEVICE_LIBRARY};
    for (const std::string &place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error))
            return place;
    }
    return "";
}

bool Is_Device_Library_Name(const std::string &path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const char wanted[] = DUT_HOST_DEVICE_LIBRARY;
    if (name.size() != sizeof wanted - 1)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
#ifdef _WIN32
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a'); // Windows file names ignore case
#endif
        if (c != wanted[i])
            return false;
    }
    return true;
}

std::string Wrong_Name_Text(const std::string &path) {
    return "--wlm " + path +
           ": the plug-in imports its device library as " DUT_HOST_DEVICE_LIBRARY
           " and binds to a library of that name only: give the path of a file "
           "named " DUT_HOST_DEVICE_LIBRARY;
}

std::string Device_Library_Text(const Device_Library &library) {
    std::string text = library.path;
    if (!library.file_version.empty())
        text += ", file version " + library.file_version;
    return text + (library.simulator ? " (the simulator)" : " (not the simulator)");
}

} // namespace dut_host
