// Settings of the simulated device in a plan, from that line on:
//   sim fail wlmTxPacketStart [=STATUS] [once]   (or NAME[=STATUS][:once])
//   sim clear                                    no more injected failures
//   sim mac 00:11:22:33:44:55                    what wlmMacAddrGet hands out
//   sim strict | sim permissive
//   sim rx-counter N | sim rx-step N
#ifndef DUT_HOST_PLAN_SIM_H
#define DUT_HOST_PLAN_SIM_H

#include <string>
#include <vector>

#include "plan_tokens.h"

namespace dut_host {

// sim ...: tokens[1...] as the text the simulator's control entry reads,
// e.g. "fail wlmTxPacketStart=0:once".
bool Parse_Sim(const std::vector<Token> &tokens, std::string *command, std::string *error);

// The device library's functions, for sim fail and --fail.
std::vector<std::string> Device_Function_Names();
// NAME[=STATUS][:once] with NAME a device function; false with a reason
// and the nearest name (sim fail and --fail alike).
bool Valid_Device_Fault(const std::string &fault, std::string *error);
// XX:XX:XX:XX:XX:XX as the simulated device hands it out; false with a
// reason that names `form` ("sim mac", "--mac") and the address meant.
bool Valid_Device_Mac(const std::string &mac, const char *form, std::string *error);

} // namespace dut_host

#endif
