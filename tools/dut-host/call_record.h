// What one call did: its line, the values it was given, what it returned
// and wrote, each expectation and whether it held, its time, and the boxes
// and device calls it caused. The text, JSON and JUnit reports are made from
// these.
#ifndef DUT_HOST_CALL_RECORD_H
#define DUT_HOST_CALL_RECORD_H

#include <string>
#include <vector>

#include "events.h"
#include "function_table.h"
#include "plan_parse.h"
#include "shown_text.h"

namespace dut_host {

struct Check_Outcome {
    std::string shown; // "Num_Pkts >= 200", or "result => true"
    bool held;
    std::string found; // the value the call gave, as text
};

struct Call_Record {
    std::string plan;  // the plan's path, or "<stdin>"
    int number;        // its line
    std::string label; // the loop passes it ran in ("R=5.5 pass 3"), or ""
    int poll_try;      // which try of a polled call, from 1; 0 when not polled
    Plan_Line line;
    Arg_Slot slots[Max_Params]; // after the call
    unsigned char result;       // the raw byte
    double ms;
    std::vector<Check_Outcome> checks; // the expected result first, if any
    std::vector<Event_Line> events;    // boxes and device calls, in order
    std::string failure_note;          // what stands behind an unmet call (failure_note.h)
};

// Prepares each parameter's slot: plan values, zeroed buffers, markers.
void Fill_Slots(const Plan_Line &line, Arg_Slot *slots);
// The expected result and each output check against what the call did.
std::vector<Check_Outcome> Evaluate_Checks(const Plan_Line &line, const Arg_Slot *slots,
                                           bool result);
bool All_Held(const Call_Record &record);

bool Is_Float_Marker(float value);
// "6, 54.0, &Num_Pkts"
std::string Arguments_Text(const Plan_Line &line);
// "  Num_Pkts=250  MACAddress=\"...\""
std::string Outputs_Text(const Function_Info &function, const Arg_Slot *slots);
// "DUT_Set_Channel(6)"
std::string Call_Text(const Call_Record &record);
// "expected Num_Pkts >= 200, found 150; expected true, found false"
std::string Unmet_Text(const Call_Record &record);
// Unmet_Text and the failure note after it: "expected true, found false;
// wlmTxPacketStart = -7"
std::string Failure_Text(const Call_Record &record);

} // namespace dut_host

#endif
