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
// (an unmet call also with "failure":"expected true, found false;
// wlmTxPacketStart = -7", as the text and JUnit reports word it), and every
// sim line:
//   {"kind":"sim","plan":"...","line":12,"sim":"fail wlmTxPacketStart","accepted":true}
// the faults of --fail first, as sim lines of no plan:
//   {"kind":"sim","plan":null,"line":null,"sim":"fail wlmTxPacketStart=-7",
//    "accepted":true,"option":"--fail"}
// and last the run as a whole, with what ties it to the plug-in's log:
//   {"kind":"run","pid":4242,"hostname":"L3-PC","start_time":"2026-12-31T23:10:00Z",
//    "log_files":["C:\\station\\station.log"],"log_sessions":["4242.6770a1b3.1"],
//    "calls":54,"returned_false":1,"unmet":0,"plan_errors":0,"verdict":"PASS"}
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
// A --fail fault, NAME[=STATUS][:once] as given.
std::string Json_Fault_Line(const std::string &fault, bool accepted);

struct Json_Totals {
    int calls;
    int returned_false;
    int unmet;
    int plan_errors;
    bool pass;
};
std::string Json_Run_Line(const Session_Info &session, const Json_Totals &totals);

} // namespace dut_host

#endif
