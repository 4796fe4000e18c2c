// The modes that run the plug-in from plans or from the operator: run,
// shell and --version, on a desk of their own (desk.h).
#ifndef DUT_HOST_DESK_MODES_H
#define DUT_HOST_DESK_MODES_H

#include "host_options.h"

namespace dut_host {

// run PLAN..., shell and --version: the exit status.
int Desk_Mode(const Host_Options &options);

} // namespace dut_host

#endif
