// dut-host report LOG...: the entry main.cpp hands the report mode to, with
// its options read from the one table (host_options.cpp).
#ifndef DUT_HOST_REPORT_ENTRY_H
#define DUT_HOST_REPORT_ENTRY_H

#include "host_options.h"

namespace dut_host {

extern const char Report_Usage[];
int Report_Main(const Host_Options &options);

} // namespace dut_host

#endif
