#include "plan_preflight.h"

#include <filesystem>

namespace dut_host {

std::string Unmet_Requirement(const std::string &path, const std::vector<Plan_Step> &steps,
                              const Device_Library &device) {
    for (const Plan_Step &step : steps) {
        Requirement wanted = step.line.requirement;
        if (step.line.kind != Line_Kind::Require ||
            (wanted == Requirement::Hardware) != device.simulator)
            continue;
        return path + ":" + std::to_string(step.number) + ": require " +
               (wanted == Requirement::Hardware ? "hardware" : "simulator") +
               ", but the device library loaded is " +
               (device.simulator ? "the simulator" : "not the simulator") + ": " +
               Device_Library_Text(device);
    }
    return "";
}

std::string Boxes_Lost(Box_Route *route, const std::string &path,
                       const std::vector<Plan_Step> &steps) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path start = fs::current_path(error);
    // Relative settings paths are taken against the plan's folder, as in the run.
    fs::current_path(fs::absolute(fs::path(path), error).parent_path(), error);
    std::string report;
    for (int block = 0; block < 2 && report.empty(); ++block)
        for (const Plan_Step &step : steps) {
            if (step.finally != (block == 1) || step.line.kind != Line_Kind::Call)
                continue;
            Follow_Call(route, step.line);
            if (step.line.boxes_stated && route->opened && route->settings.unattended &&
                route->settings.log_file.empty()) {
                report = path + ":" + std::to_string(step.number) +
                         ": the line states its boxes, but the settings in force (" +
                         route->settings_path +
                         ") have UNATTENDED,TRUE and no LOG_FILE: no box is shown and none is "
                         "logged, so none can be checked; add a LOG_FILE line to them";
                break;
            }
        }
    fs::current_path(start, error);
    return report;
}

} // namespace dut_host
