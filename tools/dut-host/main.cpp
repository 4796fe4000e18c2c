// dut-host: a small stand-in for the production test host. It loads the
// plug-in at run time, resolves its exported functions by name and calls
// them from plans or from standard input, showing results, outputs, message
// boxes and (optionally) the device-library calls behind them.
//
// This file reads the command line and hands it to its mode.
#include <stdio.h>

#include "desk_modes.h"
#include "device_library.h"
#include "host_options.h"
#include "replay.h"
#include "report_entry.h"
#include "shell.h"

namespace dut_host {
namespace {

const char Usage[] =
    "usage: dut-host [options] run PLAN...   run plans (each with its own folder as the\n"
    "                                        current directory; * and ? in a plan\n"
    "                                        name are expanded, sorted)\n"
    "       dut-host [options] shell [--record FILE]\n"
    "                                        read calls from standard input; --record\n"
    "                                        writes them to FILE as a plan\n"
    "       dut-host [options] replay LOG... replay a session of the plug-in's trace log\n"
    "                                        (dut-host replay --help)\n"
    "       dut-host list                    the plug-in's functions and parameters\n"
    "       dut-host --version               the versions of dut-host, the plug-in and the\n"
    "                                        device library\n"
    "options:\n"
    "  --plugin PATH       plug-in to load (default: the one beside dut-host)\n"
    "  --wlm PATH          device library to load, before the plug-in (default: the\n"
    "                      " DUT_HOST_DEVICE_LIBRARY " beside dut-host, else the simulator's in\n"
    "                      " DUT_HOST_SIM_FOLDER " beside dut-host)\n"
    "  --station TEXT      the station's name, shown first and kept in the results\n"
    "                      (in replay and report: the logged station to select)\n"
    "  --dut-serial TEXT   the unit's serial number, shown first and kept in the results\n"
    "  --mac XX:XX:XX:XX:XX:XX\n"
    "                      MAC address the simulated device reports (WLM_SIM_MAC)\n"
    "  --fail NAME[=STATUS][:once]\n"
    "                      make device function NAME (e.g. wlmTxPacketStart) return\n"
    "                      STATUS (default 0), on every call or once (WLM_SIM_FAIL);\n"
    "                      may be repeated\n"
    "  --device-log        show the device-library calls under each call (WLM_SIM_LOG)\n"
    "  --auto-ok           Windows: print and close each message box (unattended runs);\n"
    "                      without it the operator answers them. Natively boxes are\n"
    "                      always printed and never wait.\n"
    "  --json              one JSON object a line per call instead of the text output\n"
    "  --junit FILE        also write the results to FILE as JUnit XML\n"
    "  --stop-on-failure   end the run at the first unmet expectation (after the\n"
    "                      plan's finally block)\n"
    "  --param NAME=VALUE  $NAME in a plan's words, ${NAME} in its texts; may be\n"
    "                      repeated\n"
    "exit status: 0 every expectation held, 1 one did not, 2 usage or plan error,\n"
    "130 Ctrl-C (after the plan's finally block)\n";

int List_Mode(const Host_Options &) {
    return List_Functions();
}

// Each mode, its usage and its entry.
struct Mode_Entry {
    unsigned mode;
    const char *usage;
    int (*enter)(const Host_Options &options);
};
const Mode_Entry Entries[] = {
    {Mode_Run | Mode_Shell | Mode_Version, Usage, Desk_Mode},
    {Mode_List, Usage, List_Mode},
    {Mode_Replay, Replay_Usage, Replay_Main},
    {Mode_Report, Report_Usage, Report_Main},
};

const Mode_Entry &Entry_Of(Host_Mode mode) {
    for (const Mode_Entry &entry : Entries)
        if ((entry.mode & mode) != 0)
            return entry;
    return Entries[0];
}

int Main(int argc, char **argv) {
    Host_Options options;
    Option_Error error;
    bool read = Read_Options(argc, argv, &options, &error);
    const Mode_Entry &entry = Entry_Of(options.mode);
    if (options.help) {
        printf("%s", entry.usage);
        return 0;
    }
    if (!read) {
        fprintf(stderr, "dut-host: %s\n%s", error.text.c_str(), error.usage ? entry.usage : "");
        return 2;
    }
    return entry.enter(options);
}

} // namespace
} // namespace dut_host

int main(int argc, char **argv) {
    return dut_host::Main(argc, argv);
}
