// Each exported function with debug mode off and every wait 0, against a
// device library that answers at once, and beside it the device calls it
// makes called directly: the floor. After Google Benchmark's own lines a
// table sets the two side by side.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "Tessaron_DUT_Control.h"
#include "export_calls.h"

namespace {

void Plugin_Call(benchmark::State &state, const Export_Call *entry) {
    for (auto _ : state) {
        entry->prepare();
        benchmark::DoNotOptimize(entry->call());
        benchmark::ClobberMemory();
    }
}

void Floor_Call(benchmark::State &state, const Export_Call *entry) {
    for (auto _ : state) {
        entry->floor();
        benchmark::ClobberMemory();
    }
}

// Keeps Google Benchmark's console output and notes each time per iteration.
class Side_By_Side_Reporter : public benchmark::ConsoleReporter {
  public:
    explicit Side_By_Side_Reporter(bool colour)
        : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nanoseconds[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
};

void Print_Table(const Side_By_Side_Reporter &reporter) {
    printf("\n%-28s %12s %12s %9s %12s\n", "exported function", "plug-in ns", "floor ns",
           "dev calls", "overhead ns");
    for (size_t index = 0; index < Export_Call_Count; ++index) {
        const Export_Call &entry = Export_Calls[index];
        auto plugin = reporter.nanoseconds.find(std::string(entry.name) + "/plug-in");
        auto floor = reporter.nanoseconds.find(std::string(entry.name) + "/floor");
        if (plugin == reporter.nanoseconds.end())
            continue;
        if (floor == reporter.nanoseconds.end())
            printf("%-28s %12.1f %12s %9d %12.1f\n", entry.name, plugin->second, "-",
                   entry.device_calls, plugin->second);
        else
            printf("%-28s %12.1f %12.1f %9d %12.1f\n", entry.name, plugin->second, floor->second,
                   entry.device_calls, plugin->second - floor->second);
    }
}

} // namespace

int main(int argc, char **argv) {
    char path[] = "/tmp/dut_bench_settings_XXXXXX";
    int descriptor = mkstemp(path);
    if (descriptor < 0 || !Write_Settings_File(path, 4, false)) {
        fprintf(stderr, "cannot write the settings file %s\n", path);
        return 1;
    }
    close(descriptor);
    Use_Settings_File(path);
    DUT_Open();

    for (size_t index = 0; index < Export_Call_Count; ++index) {
        const Export_Call *entry = &Export_Calls[index];
        benchmark::RegisterBenchmark((std::string(entry->name) + "/plug-in").c_str(), Plugin_Call,
                                     entry);
        if (entry->floor != nullptr)
            benchmark::RegisterBenchmark((std::string(entry->name) + "/floor").c_str(), Floor_Call,
                                         entry);
    }
    benchmark::Initialize(&argc, argv);
    Side_By_Side_Reporter reporter(isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Print_Table(reporter);
    unlink(path);
    return 0;
}
