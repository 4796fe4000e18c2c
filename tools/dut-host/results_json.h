// A call as one JSON object on one line (dut-host --json):
//   {"plan":"examples/receive.plan","line":12,"call":"DUT_Get_Packet_Count",
//    "arguments":{},"result":true,"outputs":{"Num_Pkts":250},
//    "checks":[{"check":"=> true","held":true,"found":"true"},...],"held":true,
//    "duration_ms":0.01,"boxes":[],"device_calls":["wlmRxGetReceivedPackets(count) -> 250 = 1"]}
#ifndef DUT_HOST_RESULTS_JSON_H
#define DUT_HOST_RESULTS_JSON_H

#include <string>

#include "call_record.h"

namespace dut_host {

std::string Json_Line(const Call_Record &record);

} // namespace dut_host

#endif
