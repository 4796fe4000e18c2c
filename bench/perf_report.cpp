// Reads the callgrind dumps of dut_perf_session (one exported call per dump)
// and prints, per exported function, the instructions executed in the
// plug-in itself: the call's inclusive count less what it spent in the
// device library, the platform (boxes, waits) and the C runtime's file
// functions. Also counts calls into formatting functions and into the heap
// allocator, and checks the budgets.
//   dut_perf_report session <dump>...        table and budgets; exit 1 when over
//   dut_perf_report debug-session <dump>...  the measurement's own check: with
//                                            debug mode on, formatting must show,
//                                            and the benchmark platform's
//                                            allocation for each box must be seen
//   dut_perf_report log-session <dump>...    the table with the trace log on:
//                                            budgets shown, not applied; no heap
//   dut_perf_report open <label> <dump>...   one line for DUT_Open
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export_calls.h"

namespace {

// Guards against regressions, far below anything a host can notice beside a
// device call and the waits. One device call: DUT_Set_Power_Level, whose
// conversion of the level alone takes some 50, sets the figure.
const long Budget_One_Device = 90;
const long Budget_Converts_MAC = 200;
const long Budget_Open = 1500; // with the four-line settings file

struct Function {
    std::string object;
    std::string file;
    std::string name; // without symbol version
};

struct Arc {
    int caller;
    int callee;
    long calls;
    long inclusive;
};

// One dump: the functions seen and the calls between them.
struct Dump {
    std::string trigger;
    std::vector<Function> functions;
    std::map<std::string, int> index;
    std::vector<Arc> arcs;
};

std::string Without_Version(const std::string &name) {
    size_t at = name.find('@');
    return at == std::string::npos ? name : name.substr(0, at);
}

int Function_Index(Dump &dump, const std::string &object, const std::string &file,
                   const std::string &name) {
    std::string key = object + '\n' + name;
    auto found = dump.index.find(key);
    if (found != dump.index.end())
        return found->second;
    dump.functions.push_back(Function{object, file, Without_Version(name)});
    int at = (int)dump.functions.size() - 1;
    dump.index[key] = at;
    return at;
}

bool Starts_With(const std::string &text, const char *prefix) {
    return text.compare(0, strlen(prefix), prefix) == 0;
}

// Reads a dump written with --compress-strings=no --compress-pos=no.
bool Read_Dump(const char *path, Dump &dump) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line, object, file, callee_object, callee_name;
    int current = -1;
    bool callee_object_given = false;
    long pending_calls = -1;
    int pending_callee = -1;
    while (std::getline(in, line)) {
        if (pending_calls >= 0) {
            // The cost line after calls=: position, then the inclusive Ir.
            long position = 0, inclusive = 0;
            if (sscanf(line.c_str(), "%ld %ld", &position, &inclusive) >= 1) {
                dump.arcs.push_back(Arc{current, pending_callee, pending_calls, inclusive});
                pending_calls = -1;
                callee_object_given = false;
            }
            continue;
        }
        if (Starts_With(line, "desc: Trigger: Client Request: ")) {
            dump.trigger = line.substr(strlen("desc: Trigger: Client Request: "));
        } else if (Starts_With(line, "ob=")) {
            object = line.substr(3);
        } else if (Starts_With(line, "fl=")) {
            file = line.substr(3);
        } else if (Starts_With(line, "fn=")) {
            current = Function_Index(dump, object, file, line.substr(3));
            dump.functions[current].file = file; // first seen as a callee, without its file
            callee_object_given = false;
        } else if (Starts_With(line, "cob=")) {
            callee_object = line.substr(4);
            callee_object_given = true;
        } else if (Starts_With(line, "cfn=")) {
            callee_name = line.substr(4);
        } else if (Starts_With(line, "calls=")) {
            pending_calls = atol(line.c_str() + 6);
            pending_callee =
                Function_Index(dump, callee_object_given ? callee_object : object, "", callee_name);
        }
    }
    return !dump.trigger.empty();
}

bool Name_In(const std::string &name, const char *const *names) {
    for (; *names != nullptr; ++names)
        if (name == *names)
            return true;
    return false;
}

const char *const File_Functions[] = {
    "fopen",  "fopen64", "fdopen",   "freopen", "fread",   "fgets",  "fgetc",  "getc",   "fwrite",
    "fputs",  "fputc",   "fflush",   "fclose",  "setvbuf", "fileno", "feof",   "ferror", "open",
    "open64", "__open",  "__open64", "openat",  "creat",   "read",   "__read", "write",  "__write",
    "close",  "__close", "lseek",    "fstat",   "stat",    nullptr};

const char *const Heap_Functions[] = {
    "malloc",        "calloc",        "realloc",        "reallocarray",
    "aligned_alloc", "memalign",      "posix_memalign", "valloc",
    "pvalloc",       "strdup",        "__strdup",       "strndup",
    "__libc_malloc", "__libc_calloc", "__libc_realloc", nullptr};

bool Is_Heap(const Function &f) {
    return Name_In(f.name, Heap_Functions) || Starts_With(f.name, "operator new");
}

bool Is_Formatting(const Function &f) {
    return f.name.find("printf") != std::string::npos || f.name.find("scanf") != std::string::npos;
}

bool Is_Device(const Function &f) {
    return Starts_With(f.name, "wlm");
}
bool Is_Platform(const Function &f) {
    return Starts_With(f.name, "Platform_");
}
bool Is_File_Function(const Function &f) {
    return Name_In(f.name, File_Functions);
}

// The plug-in's own code: linked into the driver from the sources in src/,
// its platform seam (src/platform/) left out.
bool Is_Plugin(const Function &f) {
    return Starts_With(f.file, DUT_PLUGIN_SOURCE_DIR "/") &&
           !Starts_With(f.file, DUT_PLUGIN_SOURCE_DIR "/platform/");
}

// A stub without a name (a library's call table) stands for whoever calls it.
bool Is_Anonymous(const Function &f) {
    return Starts_With(f.name, "0x");
}

struct Figures {
    long inclusive = 0;
    long device = 0; // device library and platform
    long runtime_files = 0;
    long plugin = 0;
    long formatting_calls = 0;
    long plugin_heap_calls = 0;
    long runtime_heap_calls = 0;
};

Figures Measure(const Dump &dump) {
    Figures figures;
    std::set<int> anonymous_called_by_plugin;
    for (const Arc &arc : dump.arcs)
        if (Is_Plugin(dump.functions[arc.caller]) && Is_Anonymous(dump.functions[arc.callee]))
            anonymous_called_by_plugin.insert(arc.callee);

    for (const Arc &arc : dump.arcs) {
        const Function &caller = dump.functions[arc.caller];
        const Function &callee = dump.functions[arc.callee];
        if (callee.name == dump.trigger && !Is_Plugin(caller))
            figures.inclusive += arc.inclusive;
        bool from_plugin = Is_Plugin(caller);
        if (from_plugin && (Is_Device(callee) || Is_Platform(callee)))
            figures.device += arc.inclusive;
        if (from_plugin && Is_File_Function(callee))
            figures.runtime_files += arc.inclusive;
        if (Is_Formatting(callee) && !Is_Formatting(caller))
            figures.formatting_calls += arc.calls;
        if (Is_Heap(callee) && !Is_Heap(caller)) {
            if (from_plugin || anonymous_called_by_plugin.count(arc.caller) != 0)
                figures.plugin_heap_calls += arc.calls;
            else
                figures.runtime_heap_calls += arc.calls;
        }
    }
    figures.plugin = figures.inclusive - figures.device - figures.runtime_files;
    return figures;
}

long Budget_Of(Cost_Class cost_class) {
    switch (cost_class) {
    case Cost_Open:
        return Budget_Open;
    case Cost_One_Device:
        return Budget_One_Device;
    case Cost_Converts_MAC:
        return Budget_Converts_MAC;
    case Cost_Unbudgeted:
        break;
    }
    return -1;
}

bool Read_All(int count, char **paths, std::map<std::string, Figures> &by_name) {
    for (int at = 0; at < count; ++at) {
        Dump dump;
        if (!Read_Dump(paths[at], dump))
            continue; // the dump at exit carries no trigger
        Figures &figures = by_name[dump.trigger];
        Figures one = Measure(dump);
        figures.inclusive += one.inclusive;
        figures.device += one.device;
        figures.runtime_files += one.runtime_files;
        figures.plugin += one.plugin;
        figures.formatting_calls += one.formatting_calls;
        figures.plugin_heap_calls += one.plugin_heap_calls;
        figures.runtime_heap_calls += one.runtime_heap_calls;
    }
    return !by_name.empty();
}

// Every name of the plug-in's export list must have been measured.
bool Covers_Every_Export(const std::map<std::string, Figures> &by_name) {
    std::ifstream in(DUT_EXPORTS_LIST);
    std::string name;
    bool all = true;
    int count = 0;
    while (in >> name) {
        ++count;
        if (by_name.count(name) == 0) {
            printf("not measured: %s\n", name.c_str());
            all = false;
        }
    }
    if (count == 0) {
        printf("cannot read the export list %s\n", DUT_EXPORTS_LIST);
        return false;
    }
    return all;
}

// With `budgets` false (a session with the trace log on) the instruction
// budgets and the formatting rule are shown but not applied; the heap rule is.
int Report_Session(const std::map<std::string, Figures> &by_name, bool budgets) {
    bool pass = Covers_Every_Export(by_name);
    long heap_total = 0, runtime_heap_total = 0, formatting_total = 0;
    printf("%-26s %9s %7s %9s %8s %7s %6s %8s  %s\n", "exported function", "plug-in", "budget",
           "device", "rt files", "format", "heap", "rt heap", "");
    for (size_t index = 0; index < Export_Call_Count; ++index) {
        const Export_Call &entry = Export_Calls[index];
        auto found = by_name.find(entry.name);
        if (found == by_name.end())
            continue;
        const Figures &f = found->second;
        long budget = Budget_Of(entry.cost_class);
        bool over = (budgets && ((budget >= 0 && f.plugin > budget) || f.formatting_calls != 0)) ||
                    f.plugin_heap_calls != 0;
        pass = pass && !over;
        heap_total += f.plugin_heap_calls;
        runtime_heap_total += f.runtime_heap_calls;
        formatting_total += f.formatting_calls;
        char budget_text[24];
        if (budget >= 0)
            snprintf(budget_text, sizeof budget_text, "%ld", budget);
        else
            snprintf(budget_text, sizeof budget_text, "-");
        printf("%-26s %9ld %7s %9ld %8ld %7ld %6ld %8ld  %s\n", entry.name, f.plugin, budget_text,
               f.device, f.runtime_files, f.formatting_calls, f.plugin_heap_calls,
               f.runtime_heap_calls, over ? "OVER" : "ok");
    }
    printf("session: %ld calls into formatting functions, %ld heap allocations by the plug-in, "
           "%ld inside the C runtime's file functions\n",
           formatting_total, heap_total, runtime_heap_total);
    if (heap_total != 0) {
        printf("OVER: the plug-in allocated from the heap\n");
        pass = false;
    }
    if (budgets)
        printf("%s\n", pass ? "budgets: all met" : "budgets: EXCEEDED");
    else
        printf("%s\n", pass ? "trace log on: no heap use" : "trace log on: EXCEEDED");
    return pass ? 0 : 1;
}

int Usage() {
    fprintf(stderr, "usage: dut_perf_report session|debug-session|log-session <dump>...\n"
                    "       dut_perf_report open <label> <dump>...\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3)
        return Usage();
    std::map<std::string, Figures> by_name;
    if (strcmp(argv[1], "session") == 0) {
        if (!Read_All(argc - 2, argv + 2, by_name)) {
            printf("no dumps with a measured call\n");
            return 1;
        }
        return Report_Session(by_name, true);
    }
    if (strcmp(argv[1], "log-session") == 0) {
        if (!Read_All(argc - 2, argv + 2, by_name)) {
            printf("no dumps with a measured call\n");
            return 1;
        }
        return Report_Session(by_name, false);
    }
    if (strcmp(argv[1], "debug-session") == 0) {
        Read_All(argc - 2, argv + 2, by_name);
        long formatting = 0, heap = 0, plugin_heap = 0;
        for (const auto &entry : by_name) {
            formatting += entry.second.formatting_calls;
            heap += entry.second.plugin_heap_calls + entry.second.runtime_heap_calls;
            plugin_heap += entry.second.plugin_heap_calls;
        }
        printf("debug mode on: %ld calls into formatting functions, %ld into the heap allocator "
               "(the benchmark platform's copies of the boxes' texts among them), %ld by the "
               "plug-in\n",
               formatting, heap, plugin_heap);
        if (plugin_heap != 0)
            printf("OVER: the plug-in allocated from the heap\n");
        return formatting > 0 && heap > 0 && plugin_heap == 0 ? 0 : 1;
    }
    if (strcmp(argv[1], "open") == 0 && argc >= 4) {
        if (!Read_All(argc - 3, argv + 3, by_name) || by_name.count("DUT_Open") == 0) {
            printf("no DUT_Open dump\n");
            return 1;
        }
        const Figures &f = by_name["DUT_Open"];
        printf("%-14s plug-in %8ld   C runtime file functions %8ld   total %8ld   format %ld  "
               "heap %ld  rt heap %ld\n",
               argv[2], f.plugin, f.runtime_files, f.inclusive, f.formatting_calls,
               f.plugin_heap_calls, f.runtime_heap_calls);
        return 0;
    }
    return Usage();
}
