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

std::string Device_Library_Text(const Device_Library &library) {
    std::string text = library.path;
    if (!library.file_version.empty())
        text += ", file version " + library.file_version;
    return text + (library.simulator ? " (the simulator)" : " (not the simulator)");
}

} // namespace dut_host
