// The wall-clock time as the reports write it.
#ifndef DUT_HOST_CLOCK_TEXT_H
#define DUT_HOST_CLOCK_TEXT_H

#include <string>

namespace dut_host {

// Now in UTC: "2026-12-31T23:10:00Z".
std::string Utc_Time_Text();
// Now in local time without a zone, as JUnit's timestamp attribute takes
// it: "2026-12-31T23:10:00".
std::string Local_Time_Text();

} // namespace dut_host

#endif
