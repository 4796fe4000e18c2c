// Until the report is built into dut-host, its mode says so.
#include "report_entry.h"

#include <stdio.h>

namespace dut_host {

const char Report_Usage[] =
    "usage: dut-host [options] report LOG...\n"
    "  the units of the plug-in's trace logs (not built into this dut-host)\n"
    "options:\n"
    "  --json, --html FILE, --serial SN, --station NAME, --since TIME\n";

int Report_Main(const Host_Options &) {
    fprintf(stderr, "dut-host: report is not built into this dut-host\n");
    return 2;
}

} // namespace dut_host
