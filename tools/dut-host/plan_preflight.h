// What is checked of the plans once the device library is loaded and before
// any call: their require lines against that library, and whether the boxes
// they state can be seen at all.
#ifndef DUT_HOST_PLAN_PREFLIGHT_H
#define DUT_HOST_PLAN_PREFLIGHT_H

#include <string>
#include <vector>

#include "device_library.h"
#include "plan_file.h"
#include "plan_settings.h"

namespace dut_host {

// The first require line of the plan at `path` that `device` does not meet,
// as a message naming the library found; "" when all are met.
std::string Unmet_Requirement(const std::string &path, const std::vector<Plan_Step> &steps,
                              const Device_Library &device);

// Follows the plan's calls as they will run (its steps, then its finally
// block), from the plan's own folder and from the settings `route` is left
// with by the plans before it: the first call that states its boxes where
// the settings in force have UNATTENDED,TRUE and no LOG_FILE, whose boxes
// are then neither shown nor logged, as a message; "" when there is none.
std::string Boxes_Lost(Box_Route *route, const std::string &path,
                       const std::vector<Plan_Step> &steps);

} // namespace dut_host

#endif
