#include "replay_plan.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>

#include "host_files.h"
#include "shown_text.h"

namespace dut_host {
namespace {

// The sim lines that make the simulator answer one logged device call.
std::string Sim_Lines(const Log_Step &step) {
    const WLM_PARSED_CALL &device = step.device;
    std::string name = device.function->name;
    std::string lines;
    if (name == "wlmMacAddrGet" && device.outputs_written)
        lines += "sim mac " + std::string(device.texts[0].bytes, device.texts[0].length) + "\n";
    if (name == "wlmRxGetReceivedPackets" && device.outputs_written)
        lines += "sim rx-counter " + std::to_string(device.counts[0]) + "\n";
    if (device.status != 1)
        lines += "sim fail " + name + "=" + std::to_string(device.status) + " once\n";
    return lines;
}

// "DUT_Set_Channel 6 => true Num_Pkts == 250"
std::string Call_Plan_Line(const Log_Call &call, const std::string &settings_name) {
    const Function_Info &function = *call.function;
    std::string line = function.name;
    bool settings_path = strcmp(function.name, "DUT_Settings_File_Path") == 0;
    for (int p = 0; p < function.param_count; ++p) {
        const Plan_Value &value = call.values[p];
        if (!Kind_Is_Input(function.kinds[p]) && !value.given)
            continue;
        if (function.kinds[p] == Param_Kind::Text || function.kinds[p] == Param_Kind::Text_Inout)
            line += " " + Quoted(settings_path && p == 0 ? settings_name : value.text);
        else
            line += " " + call.shown[(size_t)p];
    }
    line += call.result ? " => true" : " => false";
    for (const Log_Output &output : call.outputs) {
        std::string name = function.param_names[output.param];
        if (settings_path)
            continue;
        if (function.kinds[output.param] == Param_Kind::Text_Inout) {
            line += " " + name + " == " + Quoted(output.text);
            continue;
        }
        bool array = function.out_elements[output.param] > 1;
        for (int e = 0; e < function.out_elements[output.param]; ++e) {
            std::string element = array ? name + "[" + std::to_string(e) + "]" : name;
            if (!output.ints.empty())
                line += " " + element + " == " + std::to_string(output.ints[(size_t)e]);
            else if (!isnan(output.reals[(size_t)e])) {
                char number[32];
                snprintf(number, sizeof number, "%.9g", (double)output.reals[(size_t)e]);
                line += " " + element + " == " + number;
            }
        }
    }
    return line + "\n";
}

} // namespace

bool Write_Session_Plan(const Log_Session &session, const std::string &settings,
                        const std::string &path, std::string *error) {
    namespace fs = std::filesystem;
    fs::path plan(path);
    std::string settings_name = plan.stem().string() + "-settings.txt";
    fs::path settings_path = plan.parent_path() / settings_name;
    std::string text = "# Session " + session.tag + " of the trace log";
    for (const std::string &file : session.files)
        text += " " + file;
    text += ", written by dut-host replay.\n";
    for (const std::string &line : session.header)
        text += "#   " + line + "\n";
    text += "# Each call expects its logged result; the sim lines before it make the\n"
            "# simulator answer as the station's device did. A failure injected once\n"
            "# meets the next call of that device function.\n"
            "DUT_Settings_File_Path " +
            Quoted(settings_name) + " true => true\nsim permissive\nsim rx-step 0\n";
    for (const auto &entry : session.calls) {
        const Log_Call &call = entry.second;
        text += "# " + Place_Text(call.place) + "\n";
        for (const Log_Step &step : call.steps)
            if (step.kind == Step_Kind::Device)
                text += Sim_Lines(step);
        text += Call_Plan_Line(call, settings_name);
    }
    text += "sim clear\n";
    for (const auto &file : {std::make_pair(plan, text), std::make_pair(settings_path, settings)}) {
        std::string reason;
        if (!Write_File(file.first.string(), file.second, &reason)) {
            *error = "cannot write " + file.first.string() + ": " + reason;
            return false;
        }
    }
    return true;
}

} // namespace dut_host
