#include "desk.h"

#include "host_platform.h"

namespace dut_host {

bool Set_Up_Desk(const Desk_Request &request, Runner *runner, Device_Library *library,
                 Desk_Failure *failure) {
    *failure = Desk_Failure{Desk_Stage::Ready, ""};
    runner->events.path = Make_Temp_File();
    runner->events.offset = 0;
    if (runner->events.path.empty()) {
        failure->stage = Desk_Stage::Temp_File;
        return false;
    }
    Set_Environment("DUT_CONSOLE_BOX_LOG", runner->events.path);
    Set_Environment("WLM_SIM_LOG", runner->events.path);
    Prepare_Boxes(runner->auto_ok);

    // The device library first: the plug-in then binds to it.
    if (request.wlm.empty())
        failure->stage = Desk_Stage::No_Library;
    else if (!Load_Device_Library(request.wlm, library, &failure->error))
        failure->stage = Desk_Stage::Device_Library;
    else if (!Load_Plugin(request.plugin, &failure->error))
        failure->stage = Desk_Stage::Plugin;
    else if (!Plugin_Uses_Device_Library())
        failure->stage = Desk_Stage::Not_Bound;
    else if (!Resolve_All(runner, &failure->error))
        failure->stage = Desk_Stage::Missing_Exports;
    if (failure->stage != Desk_Stage::Ready) {
        Clear_Desk(runner);
        return false;
    }
    runner->sim_control =
        library->simulator ? reinterpret_cast<Sim_Control>(Resolve_Device_Control()) : nullptr;
    Watch_Boxes(runner->events.path, runner->auto_ok);
    return true;
}

std::string Make_Desk_File(Runner *runner) {
    std::string path = Make_Temp_File();
    if (!path.empty())
        runner->desk_files.push_back(path);
    return path;
}

void Clear_Desk(Runner *runner) {
    Stop_Reading_Events(&runner->events);
    Stop_Following(&runner->log);
    runner->desk_files.push_back(runner->events.path);
    for (const std::string &path : runner->desk_files)
        if (!path.empty())
            Remove_File(path);
    runner->desk_files.clear();
    runner->events.path.clear();
}

} // namespace dut_host
