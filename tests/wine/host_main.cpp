// The Wine test host: runs one scenario against the real plug-in DLL.
//   dut_wine_host.exe SCENARIO [ARGUMENT] [--watchdog-ms=N]
// Exit code 0 when every check passed, 1 when one failed, 124 when the
// watchdog ended a scenario that hung.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "scenarios.h"

namespace host {
namespace {

const Scenario Scenarios[] = {
#define WINE_TEST(name, function) {#name, function},
#define WINE_CHILD(name, function) {#name, function},
#include "scenarios.inc"
#undef WINE_TEST
#undef WINE_CHILD
};

const char *scenario_name = "";
unsigned watchdog_ms = 60000;
HANDLE finished;

// Ends the process when the scenario has not finished in time: a box that
// was never closed or an endless wait must fail the test, not block CI.
DWORD WINAPI Watchdog(void *) {
    if (WaitForSingleObject(finished, watchdog_ms) == WAIT_TIMEOUT) {
        const char *call = Current_Call;
        printf("FAIL watchdog: scenario %s still running after %u ms, in %s\n", scenario_name,
               watchdog_ms, call != nullptr ? call : "the host itself");
        fflush(stdout);
        TerminateProcess(GetCurrentProcess(), Watchdog_Exit_Code);
    }
    return 0;
}

} // namespace
} // namespace host

int main(int argc, char **argv) {
    using namespace host;
    const char *argument = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (strncmp(argv[i], "--watchdog-ms=", 14) == 0)
            watchdog_ms = (unsigned)strtoul(argv[i] + 14, nullptr, 10);
        else
            argument = argv[i];
    }
    const Scenario *chosen = nullptr;
    for (const Scenario &scenario : Scenarios)
        if (argc > 1 && strcmp(argv[1], scenario.name) == 0)
            chosen = &scenario;
    if (chosen == nullptr) {
        printf("usage: dut_wine_host SCENARIO [ARGUMENT] [--watchdog-ms=N]; scenarios:");
        for (const Scenario &scenario : Scenarios)
            printf(" %s", scenario.name);
        printf("\n");
        return 2;
    }
    scenario_name = chosen->name;
    finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);

    printf("scenario %s%s%s\n", chosen->name, argument ? " " : "", argument ? argument : "");
    fflush(stdout);
    chosen->run(argument);
    // Every box and every device call must have met a check (or been let go
    // on purpose): none may appear unseen.
    EXPECT_BOXES({});
    EXPECT_CALLS({});

    SetEvent(finished);
    WaitForSingleObject(watchdog, INFINITE);
    int failures = Failure_Count();
    printf("%s %s: %d failure(s)\n", failures == 0 ? "PASS" : "FAIL", chosen->name, failures);
    fflush(stdout);
    return failures == 0 ? 0 : 1;
}
