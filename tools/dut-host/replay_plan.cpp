#include "replay_plan.h"

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>

#include "core/settings.h"
#include "host_files.h"
#include "replay_session.h"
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

struct Plan_Writer {
    bool no_waits;
    std::filesystem::path plan;
    std::string settings_name;
    FILE *out = nullptr;
    bool ok = true;
    std::string error;
};

void Put(Plan_Writer *writer, const std::string &text) {
    if (writer->ok && fwrite(text.data(), 1, text.size(), writer->out) != text.size()) {
        writer->ok = false;
        writer->error = "cannot write " + writer->plan.string() + ": " + strerror(errno);
    }
}

bool Begin_Plan(void *context, const Log_Header &header) {
    Plan_Writer *writer = static_cast<Plan_Writer *>(context);
    std::filesystem::path settings_path = writer->plan.parent_path() / writer->settings_name;
    std::string settings = Session_Settings(header, writer->no_waits, false, "");
    std::string settings_error;
    if (!Write_File(settings_path.string(), settings, &settings_error)) {
        writer->ok = false;
        writer->error = "cannot write " + settings_path.string() + ": " + settings_error;
        return false;
    }
    std::string text = "# Session " + header.tag + " of the trace log";
    for (const std::string &file : header.files)
        text += " " + file;
    text += ", written by dut-host replay.\n";
    for (const std::string &line : header.lines)
        text += "#   " + line + "\n";
    text += "# Each call expects its logged result; the sim lines before it make the\n"
            "# simulator answer as the station's device did. A failure injected once\n"
            "# meets the next call of that device function.\n"
            "DUT_Settings_File_Path " +
            Quoted(writer->settings_name) + " true => true\nsim permissive\nsim rx-step 0\n";
    Put(writer, text);
    return writer->ok;
}

bool Add_Call(void *context, const Log_Call &call) {
    Plan_Writer *writer = static_cast<Plan_Writer *>(context);
    std::string text = "# " + Place_Text(call.place) + "\n";
    for (const Log_Step &step : call.steps)
        if (step.kind == Step_Kind::Device)
            text += Sim_Lines(step);
    Put(writer, text + Call_Plan_Line(call, writer->settings_name));
    return writer->ok;
}

} // namespace

std::string Session_Settings(const Log_Header &header, bool no_waits, bool debug,
                             const std::string &log_file) {
    auto flag = [&](const char *key, bool forced) {
        return std::string(key) + "," +
               (forced || header.settings.at(key) == "true" ? "TRUE" : "FALSE") + "\n";
    };
    auto delay = [&](const char *key) {
        return std::string(key) + "," + (no_waits ? "0" : header.settings.at(key)) + "\n";
    };
    std::string text = flag(Debug_Tag, debug) + delay(Tx_Delay_Tag) + delay(Rx_Delay_Tag) +
                       delay(Channel_Settling_Delay_Tag) + flag(Unattended_Tag, false);
    if (!log_file.empty())
        text += std::string(Log_File_Tag) + "," + log_file + "\n";
    return text;
}

bool Write_Session_Plan(const std::vector<std::string> &files, const std::string &tag,
                        bool no_waits, const std::string &path, std::string *error) {
    Plan_Writer writer;
    writer.no_waits = no_waits;
    writer.plan = path;
    writer.settings_name = writer.plan.stem().string() + "-settings.txt";
    writer.out = fopen(path.c_str(), "wb");
    if (writer.out == nullptr) {
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    Session_Handler handler;
    handler.header = Begin_Plan;
    handler.call = Add_Call;
    handler.context = &writer;
    Session_End end;
    bool stopped = false;
    Log_Error read_error;
    bool read = Read_Session(files, tag, handler, &end, &stopped, &read_error);
    Put(&writer, "sim clear\n");
    if (fclose(writer.out) != 0 && writer.ok) {
        writer.ok = false;
        writer.error = "cannot write " + path + ": " + strerror(errno);
    }
    if (!read) {
        *error = Place_Text(read_error.place) + ": " + read_error.message;
        return false;
    }
    if (!writer.ok)
        *error = writer.error;
    return writer.ok;
}

} // namespace dut_host
