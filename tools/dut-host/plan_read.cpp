#include "plan_read.h"

#include <errno.h>
#include <string.h>

#include "device_library.h"
#include "host_files.h"

namespace dut_host {

bool Read_Plan(const std::string &path, const std::vector<Plan_Variable> &params, Parsed_Plan *plan,
               std::string *report) {
    plan->path = path;
    std::string content;
    if (!Read_File(path, &content)) {
        *report += path + ": cannot open the plan: " + strerror(errno) + "\n";
        return false;
    }
    std::vector<Plan_Error> errors;
    if (Expand_Plan(content, params, &plan->steps, &errors))
        return true;
    for (const Plan_Error &error : errors)
        *report += path + ":" + std::to_string(error.number) + ": " + error.message + "\n";
    return false;
}

std::string Not_Simulator_Text() {
    return "sim lines set up the device simulator, but the loaded device library is not the "
           "simulator (it has no wlmSimControl): run them against the "
           "simulator's " DUT_HOST_SIM_FOLDER DUT_HOST_DEVICE_LIBRARY;
}

std::string First_Sim_Line(const std::vector<Parsed_Plan> &plans) {
    for (const Parsed_Plan &plan : plans)
        for (const Plan_Step &step : plan.steps)
            if (step.line.kind == Line_Kind::Sim)
                return plan.path + ":" + std::to_string(step.number);
    return "";
}

} // namespace dut_host
