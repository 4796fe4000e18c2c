// One session of exported calls, each between two callgrind client requests
// so that every dump holds exactly one call. Outside callgrind the requests
// do nothing.
//   dut_perf_session session <settings file>   every exported function once
//   dut_perf_session open <settings file>      DUT_Open only
//   dut_perf_session settings <file> <lines> [debug|log]   writes a settings
//                                              file (log: with LOG_FILE)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <valgrind/callgrind.h>

#include "export_calls.h"

namespace {

int Usage() {
    fprintf(stderr, "usage: dut_perf_session session|open <settings file>\n"
                    "       dut_perf_session settings <file> <lines> [debug|log]\n");
    return 2;
}

void Measure(const Export_Call &entry) {
    entry.prepare();
    CALLGRIND_ZERO_STATS;
    unsigned char result = entry.call();
    CALLGRIND_DUMP_STATS_AT(entry.name);
    if (result != 1)
        printf("%s answered %u\n", entry.name, (unsigned)result);
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 4 && strcmp(argv[1], "settings") == 0) {
        bool debug = argc >= 5 && strcmp(argv[4], "debug") == 0;
        bool log = argc >= 5 && strcmp(argv[4], "log") == 0;
        return Write_Settings_File(argv[2], atoi(argv[3]), debug, log) ? 0 : 1;
    }
    if (argc != 3)
        return Usage();
    Use_Settings_File(argv[2]);
    if (strcmp(argv[1], "session") == 0) {
        for (size_t index = 0; index < Export_Call_Count; ++index)
            Measure(Export_Calls[index]);
        return 0;
    }
    if (strcmp(argv[1], "open") == 0) {
        for (size_t index = 0; index < Export_Call_Count; ++index)
            if (strcmp(Export_Calls[index].name, "DUT_Open") == 0)
                Measure(Export_Calls[index]);
        return 0;
    }
    return Usage();
}
