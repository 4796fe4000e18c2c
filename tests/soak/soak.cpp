// Soak run of the plug-in and the simulator's wlm.dll in one process, with
// the process's working set, private bytes and handle count before and after
// each phase:
//   1. 10,000 open / configure / transmit / close cycles through the plug-in;
//   2. 1,000 load / unload cycles of the simulator alone;
//   3. 1,000 load / unload cycles of the plug-in (which loads the simulator);
//   4. two threads calling the simulator at once, 100,000 calls each.
// Run from a folder holding soak.exe, Tessaron_DUT_Control.dll and the
// simulator's wlm.dll (scripts/soak.sh does that under Wine). Exits 1 when a
// call failed or a phase left 1 MiB or more, or any handle, behind.
#include <windows.h>

#include <psapi.h>
#include <stdio.h>
#include <string.h>

#include "Tessaron_DUT_Control.h"

namespace {

const char Plugin_Name[] = "Tessaron_DUT_Control.dll";
const char Simulator_Name[] = "wlm.dll";
const char Settings_Name[] = "soak-settings.txt";
const SIZE_T Growth_Limit = 1024 * 1024;

struct Usage {
    SIZE_T working_set;
    SIZE_T committed; // PagefileUsage: the private memory committed
    DWORD handles;
};

// Wine answers GetProcessHandleCount with 0; then the handles are counted
// by asking for the flags of every handle value in turn.
DWORD Handle_Count() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0)
        return count;
    for (ULONG_PTR value = 4; value < 0x40000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

Usage Measure() {
    Usage usage = {0, 0, 0};
    PROCESS_MEMORY_COUNTERS counters;
    ZeroMemory(&counters, sizeof counters);
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        usage.working_set = counters.WorkingSetSize;
        usage.committed = counters.PagefileUsage;
    }
    usage.handles = Handle_Count();
    return usage;
}

int failures = 0;
bool over_limit = false;

void Report(const char *phase, int cycles, const Usage &before, const Usage &after) {
    long long working = (long long)after.working_set - (long long)before.working_set;
    long long committed = (long long)after.committed - (long long)before.committed;
    long handles = (long)after.handles - (long)before.handles;
    printf("%-32s %6d cycles  working set %6lu -> %6lu KiB (%+lld B)  committed %6lu -> %6lu KiB "
           "(%+lld B)  handles %lu -> %lu (%+ld)\n",
           phase, cycles, (unsigned long)(before.working_set / 1024),
           (unsigned long)(after.working_set / 1024), working,
           (unsigned long)(before.committed / 1024), (unsigned long)(after.committed / 1024),
           committed, (unsigned long)before.handles, (unsigned long)after.handles, handles);
    if (working >= (long long)Growth_Limit || committed >= (long long)Growth_Limit || handles > 0)
        over_limit = true;
}

void Expect(bool ok, const char *what) {
    if (!ok) {
        if (failures < 10)
            printf("failed: %s\n", what);
        ++failures;
    }
}

template <typename Pointer> Pointer Resolve(HMODULE module, const char *name) {
    FARPROC address = GetProcAddress(module, name);
    if (address == nullptr) {
        printf("missing export: %s\n", name);
        ExitProcess(2);
    }
    return reinterpret_cast<Pointer>(reinterpret_cast<void *>(address));
}

HMODULE Load(const char *name) {
    HMODULE module = LoadLibraryA(name);
    if (module == nullptr) {
        printf("cannot load %s (error %lu)\n", name, (unsigned long)GetLastError());
        ExitProcess(2);
    }
    return module;
}

struct Plugin {
    HMODULE module;
    PFN_DUT_Settings_File_Path settings_file_path;
    PFN_DUT_Open open;
    PFN_DUT_Close close;
    PFN_DUT_Set_WLAN_Std set_wlan_std;
    PFN_DUT_Set_Channel set_channel;
    PFN_DUT_Set_Data_Rate set_data_rate;
    PFN_DUT_Set_Power_Level set_power_level;
    PFN_DUT_Set_Packet_Length set_packet_length;
    PFN_DUT_Start_Tx start_tx;
    PFN_DUT_Stop_Tx stop_tx;
};

Plugin Load_Plugin() {
    Plugin plugin;
    plugin.module = Load(Plugin_Name);
    plugin.settings_file_path =
        Resolve<PFN_DUT_Settings_File_Path>(plugin.module, "DUT_Settings_File_Path");
    plugin.open = Resolve<PFN_DUT_Open>(plugin.module, "DUT_Open");
    plugin.close = Resolve<PFN_DUT_Close>(plugin.module, "DUT_Close");
    plugin.set_wlan_std = Resolve<PFN_DUT_Set_WLAN_Std>(plugin.module, "DUT_Set_WLAN_Std");
    plugin.set_channel = Resolve<PFN_DUT_Set_Channel>(plugin.module, "DUT_Set_Channel");
    plugin.set_data_rate = Resolve<PFN_DUT_Set_Data_Rate>(plugin.module, "DUT_Set_Data_Rate");
    plugin.set_power_level = Resolve<PFN_DUT_Set_Power_Level>(plugin.module, "DUT_Set_Power_Level");
    plugin.set_packet_length =
        Resolve<PFN_DUT_Set_Packet_Length>(plugin.module, "DUT_Set_Packet_Length");
    plugin.start_tx = Resolve<PFN_DUT_Start_Tx>(plugin.module, "DUT_Start_Tx");
    plugin.stop_tx = Resolve<PFN_DUT_Stop_Tx>(plugin.module, "DUT_Stop_Tx");
    char path[sizeof Settings_Name];
    memcpy(path, Settings_Name, sizeof Settings_Name);
    plugin.settings_file_path(path, 1);
    return plugin;
}

void Transmit_Cycle(const Plugin &plugin) {
    Expect(plugin.open() == 1, "DUT_Open");
    Expect(plugin.set_wlan_std(2) == 1, "DUT_Set_WLAN_Std");
    Expect(plugin.set_channel(6) == 1, "DUT_Set_Channel");
    Expect(plugin.set_data_rate(54.0f) == 1, "DUT_Set_Data_Rate");
    Expect(plugin.set_power_level(0.5f) == 1, "DUT_Set_Power_Level");
    Expect(plugin.set_packet_length(1024) == 1, "DUT_Set_Packet_Length");
    Expect(plugin.start_tx() == 1, "DUT_Start_Tx");
    Expect(plugin.stop_tx() == 1, "DUT_Stop_Tx");
    Expect(plugin.close() == 1, "DUT_Close");
}

// Each phase runs `warm_up` cycles first, so that one-time allocations of
// the runtime are in place before the first measurement.
template <typename Cycle> void Phase(const char *name, int warm_up, int cycles, Cycle cycle) {
    for (int i = 0; i < warm_up; ++i)
        cycle();
    Usage before = Measure();
    for (int i = 0; i < cycles; ++i)
        cycle();
    Usage after = Measure();
    Report(name, cycles, before, after);
}

typedef int (*Wlm_Void)(void);
typedef int (*Wlm_Int)(int);
typedef int (*Wlm_Select)(int, const char *, int, int);
typedef int (*Wlm_Count)(unsigned int *);

struct Simulator {
    HMODULE module;
    Wlm_Void api_init;
    Wlm_Select select_interface;
    Wlm_Int channel_set;
    Wlm_Count received_packets;
    Wlm_Void api_cleanup;
};

Simulator Load_Simulator() {
    Simulator sim;
    sim.module = Load(Simulator_Name);
    sim.api_init = Resolve<Wlm_Void>(sim.module, "wlmApiInit");
    sim.select_interface = Resolve<Wlm_Select>(sim.module, "wlmSelectInterface");
    sim.channel_set = Resolve<Wlm_Int>(sim.module, "wlmChannelSet");
    sim.received_packets = Resolve<Wlm_Count>(sim.module, "wlmRxGetReceivedPackets");
    sim.api_cleanup = Resolve<Wlm_Void>(sim.module, "wlmApiCleanup");
    return sim;
}

const int Thread_Calls = 100000;
LONG thread_failures = 0;

DWORD WINAPI Call_Simulator(void *argument) {
    const Simulator *sim = static_cast<const Simulator *>(argument);
    unsigned int count = 0;
    for (int i = 0; i < Thread_Calls; ++i) {
        if (sim->channel_set(1 + i % 11) != 1)
            InterlockedIncrement(&thread_failures);
        if (sim->received_packets(&count) != 1)
            InterlockedIncrement(&thread_failures);
    }
    return 0;
}

} // namespace

int main() {
    HANDLE settings = CreateFileA(Settings_Name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    const char content[] =
        "DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,0\r\n";
    DWORD written = 0;
    WriteFile(settings, content, sizeof content - 1, &written, nullptr);
    CloseHandle(settings);

    {
        Plugin plugin = Load_Plugin();
        Phase("open/configure/transmit/close", 100, 10000, [&plugin] { Transmit_Cycle(plugin); });
        FreeLibrary(plugin.module);
    }
    Phase("load/unload wlm.dll", 10, 1000, [] {
        Simulator sim = Load_Simulator();
        Expect(sim.api_init() == 1, "wlmApiInit");
        Expect(sim.api_cleanup() == 1, "wlmApiCleanup");
        FreeLibrary(sim.module);
    });
    Phase("load/unload plug-in and wlm.dll", 10, 1000, [] {
        Plugin plugin = Load_Plugin();
        Transmit_Cycle(plugin);
        FreeLibrary(plugin.module);
    });
    Phase("two threads calling wlm.dll", 1, 1, [] {
        Simulator sim = Load_Simulator();
        Expect(sim.api_init() == 1, "wlmApiInit");
        Expect(sim.select_interface(0, nullptr, 0, 2) == 1, "wlmSelectInterface");
        HANDLE threads[2];
        for (HANDLE &thread : threads)
            thread = CreateThread(nullptr, 0, Call_Simulator, &sim, 0, nullptr);
        WaitForMultipleObjects(2, threads, TRUE, INFINITE);
        for (HANDLE thread : threads)
            CloseHandle(thread);
        Expect(thread_failures == 0, "a simulator call from one of two threads");
        Expect(sim.api_cleanup() == 1, "wlmApiCleanup");
        FreeLibrary(sim.module);
    });

    printf("%d failed calls; %s\n", failures,
           over_limit ? "a phase left 1 MiB or more, or a handle, behind"
                      : "every phase under 1 MiB growth and 0 handles");
    return failures == 0 && !over_limit ? 0 : 1;
}
