// The trace log's cost inside one process, without dut-host around it: the
// plug-in beside this program loaded, and the 3,000 calls of
// bench/log-cost.plan's loop timed with and without the log, each the best
// of three turns. Built and run by bench/log-cost.sh.
#include <windows.h>

#include <stdio.h>

#include "Tessaron_DUT_Control.h"

namespace {

double Now_Ms() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return (double)count.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

template <typename F> F Export(HMODULE plugin, const char *name) {
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(plugin, name)));
}

} // namespace

int main() {
    HMODULE plugin = LoadLibraryA("Tessaron_DUT_Control.dll");
    if (plugin == nullptr) {
        printf("log_cost_calls: Tessaron_DUT_Control.dll not loaded\n");
        return 2;
    }
    auto settings_path =
        Export<decltype(&DUT_Settings_File_Path)>(plugin, "DUT_Settings_File_Path");
    auto open = Export<decltype(&DUT_Open)>(plugin, "DUT_Open");
    auto channel = Export<decltype(&DUT_Set_Channel)>(plugin, "DUT_Set_Channel");
    auto power = Export<decltype(&DUT_Set_Power_Level)>(plugin, "DUT_Set_Power_Level");
    auto packets = Export<decltype(&DUT_Get_Packet_Count)>(plugin, "DUT_Get_Packet_Count");
    double best[2] = {1e30, 1e30};
    for (int turn = 0; turn < 3; ++turn) {
        for (int logged = 0; logged < 2; ++logged) {
            char name[] = "calls-settings-0.txt";
            name[sizeof name - 6] = (char)('0' + logged);
            FILE *file = fopen(name, "wb");
            fprintf(file,
                    "DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,0\r\n%s",
                    logged ? "LOG_FILE,calls.log\r\n" : "");
            fclose(file);
            settings_path(name, 1);
            open();
            int count = 0;
            double began = Now_Ms();
            for (int pass = 0; pass < 1000; ++pass) {
                channel(6);
                power(5.5f);
                packets(&count);
            }
            double took = Now_Ms() - began;
            if (took < best[logged])
                best[logged] = took;
        }
    }
    printf("in one process, the 3,000 calls: %.0f ms without the log, %.0f ms with it\n", best[0],
           best[1]);
    return 0;
}
