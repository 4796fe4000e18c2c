// The results as JSON lines (dut-host --json), format version 2: one object
// a line, each with its kind. First the session:
//   {"kind":"session","format_version":2,"dut_host":"0.2.0","plugin":"...",
//    "device_library":{"path":"...","file_version":null,"simulator":true},
//    "station":null,"dut_serial":"SN-0042"}
// then, in the order they ran, every call:
//   {"kind":"call","plan":"examples/receive.plan","line":12,"call":"DUT_Get_Packet_Count",
//    "arguments":{},"result":true,"outputs":{"Num_Pkts":250},
//    "checks":[{"check":"=> true","held":true,"found":true},
//              {"check":"Num_Pkts >= 200","held":true,"found":250}],"held":true,
//    "duration_ms":0.01,"boxes":[],
//    "device_calls":[{"name":"wlmRxGetReceivedPackets","arguments":{},
//                     "outputs":{"count":250},"status":1}]}
// and every sim line:
//   {"kind":"sim","plan":"...","line":12,"sim":"fail wlmTxPacketStart","accepted":true}
#ifndef DUT_HOST_RESULTS_JSON_H
#define DUT_HOST_RESULTS_JSON_H

#include <string>

#include "call_record.h"
#include "session.h"

namespace dut_host {

const int Json_Format_Version = 2;

std::string Json_Session_Line(const Session_Info &session);
std::string Json_Line(const Call_Record &record);
// `command` as the plan wrote it after "sim"; `accepted` when the simulator
// took it.
std::string Json_Sim_Line(const std::string &plan, int number, const std::string &command,
                          bool accepted);

} // namespace dut_host

#endif
