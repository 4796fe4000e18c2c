// The WLM library simulator: the 17 functions over a simulated adapter.
#include "wlm_sim.h"

#include "call_lock.h"
#include "call_pause.h"
#include "cassette.h"
#include "fault_text.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <map>

#include "wlm.h"
#include "wlm_render.h"

namespace wlm_sim {

const char Default_Mac[] = "02:54:45:53:53:01"; // locally administered

namespace {

struct Fault {
    int status;
    bool once;
};

struct Simulator {
    bool configured = false;
    bool strict = true;
    unsigned int rx_step = 250;
    bool mac_raw = false;
    std::vector<char> mac_raw_bytes;
    std::string log_path;
    Adapter adapter;
    // By function name, looked up with the call's name as it stands (no
    // string made per device call).
    std::map<std::string, Fault, std::less<>> faults;
    std::map<std::string, unsigned int, std::less<>> delays; // ms each named function takes
    bool keep_log = false;
    std::vector<Call> log;
    Cassette cassette;
};

Simulator sim;

void Power_On() {
    sim.adapter = Adapter{};
    sim.adapter.mac = Default_Mac;
}

WLM_ARG Int(int value) {
    return WLM_Int_Arg(value);
}
WLM_ARG Uint(unsigned int value) {
    return WLM_Uint_Arg(value);
}
WLM_ARG Text(const char *text) {
    return WLM_Text_Arg(text);
}
WLM_ARG Count(const unsigned int *count) {
    return WLM_Count_Arg(count);
}

void Append_To_Log_File(const WLM_CALL_RECORD &record) {
    if (sim.log_path.empty())
        return;
    FILE *file = fopen(sim.log_path.c_str(), "a");
    if (file == nullptr)
        return;
    char line[512];
    WLM_Render_Call(line, sizeof line, &record);
    fprintf(file, "%s\n", line);
    fclose(file);
}

// One call in progress: the cassette answers it when it is on, else an
// injected fault may; either way the call does no work of its own. The call
// is logged with its final status when it ends.
struct Call_Scope {
    Call_Lock lock; // first: held until the call has been logged
    Call call;
    WLM_CALL_RECORD record;
    bool answered = false; // by the cassette or a fault: no work done

    Call_Scope(const char *name, std::initializer_list<WLM_ARG> args) {
        Ensure_Configured();
        auto delay = sim.delays.find(name);
        if (delay != sim.delays.end())
            Pause_Call(delay->second);
        record = WLM_CALL_RECORD{};
        record.function = WLM_Function_Info(name);
        size_t at = 0;
        for (const WLM_ARG &arg : args)
            record.args[at++] = arg;
        call.name = name;
        call.status = 1;
        if (Play_Answer(&sim.cassette, &record, &call.status)) {
            answered = true;
            return;
        }
        auto fault = sim.faults.find(name);
        if (fault != sim.faults.end()) {
            answered = true;
            call.status = fault->second.status;
            if (fault->second.once)
                sim.faults.erase(fault);
        }
    }
    ~Call_Scope() {
        record.status = call.status;
        if (sim.keep_log) {
            char text[256];
            WLM_Render_Arguments(text, sizeof text, &record);
            call.args = text;
            WLM_Render_Outputs(text, sizeof text, &record);
            call.out = text;
            if (sim.log.size() == Log_Limit)
                sim.log.erase(sim.log.begin());
            sim.log.push_back(call);
        }
        Append_To_Log_File(record);
    }
    // The call wrote its outputs.
    void Wrote() { record.outputs_written = 1; }
    // Ends the call with `ok` deciding the status (strict mode only).
    int Finish(bool ok) {
        if (!ok && sim.strict)
            call.status = 0;
        return call.status;
    }
};

// A delay's milliseconds: decimal digits, at most Delay_Limit.
bool Delay_Value(const std::string &text, unsigned int *milliseconds) {
    if (text.empty() || text.size() > 5 || strspn(text.c_str(), "0123456789") != text.size())
        return false;
    unsigned long value = strtoul(text.c_str(), nullptr, 10);
    if (value > Delay_Limit)
        return false;
    *milliseconds = (unsigned int)value;
    return true;
}

bool Ready() {
    return sim.adapter.initialised && sim.adapter.interface_selected;
}

bool Is_Hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool Is_Colon_Mac(const char *text) {
    if (text == nullptr || strlen(text) != 17)
        return false;
    for (int i = 0; i < 17; ++i) {
        bool separator = i % 3 == 2;
        if (separator ? text[i] != ':' : !Is_Hex(text[i]))
            return false;
    }
    return true;
}

bool Valid_Rate(int rate) {
    static const int Rates[] = {WLM_RATE_1M,  WLM_RATE_2M,  WLM_RATE_5M5, WLM_RATE_6M,
                                WLM_RATE_9M,  WLM_RATE_11M, WLM_RATE_12M, WLM_RATE_18M,
                                WLM_RATE_24M, WLM_RATE_36M, WLM_RATE_48M, WLM_RATE_54M};
    for (int known : Rates)
        if (rate == known)
            return true;
    return false;
}

bool Valid_Channel(int band, int channel) {
    if (band == WLM_BAND_2G4)
        return channel >= 1 && channel <= 14;
    if (band == WLM_BAND_5G)
        return channel >= 36 && channel <= 165;
    return channel >= 1 && channel <= 165;
}

// The items of a control text: separated by commas or spaces, empty ones
// dropped.
std::vector<std::string> Control_Items(const std::string &text) {
    std::vector<std::string> items;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of(", ", at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            items.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return items;
}

} // namespace

void Ensure_Configured() {
    if (!sim.configured)
        Configure_From_Environment();
}

void Reset() {
    sim = Simulator{};
    sim.configured = true;
    sim.keep_log = true;
    Power_On();
}

void Configure_From_Environment() {
    sim.configured = true;
    Power_On();
    if (const char *strict = getenv("WLM_SIM_STRICT"))
        sim.strict = strcmp(strict, "0") != 0;
    if (const char *mac = getenv("WLM_SIM_MAC"))
        sim.adapter.mac = mac;
    if (const char *counter = getenv("WLM_SIM_RX_COUNTER"))
        sim.adapter.rx_counter = (unsigned int)strtoul(counter, nullptr, 10);
    if (const char *step = getenv("WLM_SIM_RX_STEP"))
        sim.rx_step = (unsigned int)strtoul(step, nullptr, 10);
    if (const char *faults = getenv("WLM_SIM_FAIL")) {
        if (!Inject_Faults(faults))
            fprintf(stderr, "wlm simulator: WLM_SIM_FAIL not understood: %s\n", faults);
    }
    if (const char *delays = getenv("WLM_SIM_DELAY")) {
        if (!Set_Delays(delays))
            fprintf(stderr, "wlm simulator: WLM_SIM_DELAY not understood: %s\n", delays);
    }
    if (const char *log = getenv("WLM_SIM_LOG"))
        sim.log_path = log;
}

void Set_Strict(bool strict) {
    sim.strict = strict;
}
void Set_Mac(const std::string &colon_text) {
    sim.adapter.mac = colon_text;
    sim.mac_raw = false;
}
void Set_Mac_Raw(const std::vector<char> &bytes) {
    sim.mac_raw = true;
    sim.mac_raw_bytes = bytes;
}
void Set_Rx_Counter(unsigned int counter) {
    sim.adapter.rx_counter = counter;
}
void Set_Rx_Step(unsigned int packets_per_poll) {
    sim.rx_step = packets_per_poll;
}

void Inject_Fault(const std::string &function, int status, bool once) {
    sim.faults[function] = Fault{status, once};
}
void Clear_Faults() {
    sim.faults.clear();
}

bool Inject_Faults(const std::string &text) {
    for (const std::string &item : Control_Items(text)) {
        Fault_Item fault;
        if (Parse_Fault_Item(item, &fault) != Fault_Text_Error::None)
            return false;
        Inject_Fault(fault.function, fault.status, fault.once);
    }
    return true;
}

void Set_Delay(const std::string &function, unsigned int milliseconds) {
    if (milliseconds == 0)
        sim.delays.erase(function);
    else
        sim.delays[function] = milliseconds;
}

bool Set_Delays(const std::string &text) {
    // Every item is checked before any takes effect.
    std::map<std::string, unsigned int> delays;
    for (const std::string &item : Control_Items(text)) {
        size_t equals = item.find('=');
        if (equals == std::string::npos)
            return false;
        std::string function = item.substr(0, equals);
        unsigned int milliseconds = 0;
        if (WLM_Function_Info(function.c_str()) == nullptr ||
            !Delay_Value(item.substr(equals + 1), &milliseconds))
            return false;
        delays[function] = milliseconds;
    }
    for (const auto &delay : delays)
        Set_Delay(delay.first, delay.second);
    return true;
}

const std::vector<Call> &Log() {
    return sim.log;
}
std::vector<std::string> Log_Texts() {
    std::vector<std::string> texts;
    for (const Call &call : sim.log)
        texts.push_back(call.Text());
    return texts;
}
void Clear_Log() {
    sim.log.clear();
}
void Keep_Log(bool keep) {
    sim.keep_log = keep;
    if (!keep)
        sim.log.clear();
}
const Adapter &State() {
    return sim.adapter;
}

bool Append_Answer(const std::string &line) {
    return Append_Answer(&sim.cassette, line.c_str());
}
void Clear_Answers() {
    Clear_Answers(&sim.cassette);
}
void Stop_Answers() {
    sim.cassette = Cassette{};
}
const std::vector<Divergence> &Divergences() {
    return sim.cassette.divergences;
}
size_t Answers_Left() {
    return sim.cassette.answers.size() - sim.cassette.next;
}

} // namespace wlm_sim

using namespace wlm_sim;

// Each function: log and fault first; then, in strict mode, the call fails
// with 0 when the adapter could not serve it in its state.
extern "C" {

int wlmApiInit(void) {
    Call_Scope scope("wlmApiInit", {});
    if (scope.answered)
        return scope.call.status;
    sim.adapter.initialised = true;
    sim.adapter.interface_selected = false;
    return scope.Finish(true);
}

int wlmSelectInterface(int ifType, const char *ifName, int dutServerPort, int dutOs) {
    Call_Scope scope("wlmSelectInterface",
                     {Int(ifType), Text(ifName), Int(dutServerPort), Int(dutOs)});
    if (scope.answered)
        return scope.call.status;
    bool ok = sim.adapter.initialised && ifType == WLM_DUT_LOCAL && dutOs == WLM_DUT_OS_WIN32;
    if (ok || !sim.strict) {
        sim.adapter.interface_selected = true;
        sim.adapter.adapter_up = true;
    }
    return scope.Finish(ok);
}

int wlmMinPowerConsumption(int enable) {
    Call_Scope scope("wlmMinPowerConsumption", {Int(enable)});
    if (scope.answered)
        return scope.call.status;
    sim.adapter.min_power = enable != 0;
    return scope.Finish(Ready());
}

int wlmMacAddrGet(char *macAddr, int length) {
    Call_Scope scope("wlmMacAddrGet", {Text(macAddr), Int(length)});
    if (scope.answered)
        return scope.call.status;
    if (length <= 0 || (sim.strict && !Ready()))
        return scope.Finish(false);
    size_t room = (size_t)length;
    if (sim.mac_raw) {
        size_t count = sim.mac_raw_bytes.size() < room ? sim.mac_raw_bytes.size() : room;
        if (count > 0)
            memcpy(macAddr, sim.mac_raw_bytes.data(), count);
        scope.Wrote();
        return scope.Finish(true);
    }
    if (sim.adapter.mac.size() + 1 > room)
        return scope.Finish(false);
    memcpy(macAddr, sim.adapter.mac.c_str(), sim.adapter.mac.size() + 1);
    scope.Wrote();
    return scope.Finish(true);
}

int wlmEnableAdapterUp(int enable) {
    Call_Scope scope("wlmEnableAdapterUp", {Int(enable)});
    if (scope.answered)
        return scope.call.status;
    if (sim.strict && !Ready())
        return scope.Finish(false);
    sim.adapter.adapter_up = enable != 0;
    if (!sim.adapter.adapter_up) {
        sim.adapter.tx_running = false;
        sim.adapter.rx_running = false;
    }
    return scope.Finish(true);
}

int wlmApiCleanup(void) {
    Call_Scope scope("wlmApiCleanup", {});
    if (scope.answered)
        return scope.call.status;
    bool ok = sim.adapter.initialised;
    sim.adapter.initialised = false;
    sim.adapter.interface_selected = false;
    sim.adapter.tx_running = false;
    sim.adapter.rx_running = false;
    return scope.Finish(ok);
}

int wlmBandSet(int band) {
    Call_Scope scope("wlmBandSet", {Int(band)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && (band == WLM_BAND_5G || band == WLM_BAND_2G4);
    if (ok || !sim.strict)
        sim.adapter.band = band;
    return scope.Finish(ok);
}

int wlmChannelSet(int channel) {
    Call_Scope scope("wlmChannelSet", {Int(channel)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && Valid_Channel(sim.adapter.band, channel);
    if (ok || !sim.strict)
        sim.adapter.channel = channel;
    return scope.Finish(ok);
}

int wlmRateSet(int rate) {
    Call_Scope scope("wlmRateSet", {Int(rate)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && Valid_Rate(rate);
    if (ok || !sim.strict)
        sim.adapter.rate = rate;
    return scope.Finish(ok);
}

int wlmPreambleSet(int preamble) {
    Call_Scope scope("wlmPreambleSet", {Int(preamble)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && (preamble == WLM_PREAMBLE_SHORT || preamble == WLM_PREAMBLE_LONG);
    if (ok || !sim.strict)
        sim.adapter.preamble = preamble;
    return scope.Finish(ok);
}

int wlmTxPowerSet(int powerValue) {
    Call_Scope scope("wlmTxPowerSet", {Int(powerValue)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready();
    if (ok || !sim.strict)
        sim.adapter.power = powerValue;
    return scope.Finish(ok);
}

int wlmTxPacketStart(unsigned int interPacketDelay, unsigned int numPackets,
                     unsigned int packetLength, const char *destMac, int withAck, int syncMode) {
    Call_Scope scope("wlmTxPacketStart",
                     {Uint(interPacketDelay), Uint(numPackets), Uint(packetLength), Text(destMac),
                      Int(withAck), Int(syncMode)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && sim.adapter.adapter_up && Is_Colon_Mac(destMac);
    if (ok || !sim.strict) {
        sim.adapter.tx_running = true;
        sim.adapter.tx_packet_length = packetLength;
        sim.adapter.tx_dest = destMac != nullptr ? destMac : "";
    }
    return scope.Finish(ok);
}

int wlmTxPacketStop(void) {
    Call_Scope scope("wlmTxPacketStop", {});
    if (scope.answered)
        return scope.call.status;
    sim.adapter.tx_running = false;
    return scope.Finish(Ready());
}

int wlmRxPacketStart(const char *srcMac, int withAck, int syncMode, unsigned int numPackets,
                     unsigned int timeout) {
    Call_Scope scope("wlmRxPacketStart",
                     {Text(srcMac), Int(withAck), Int(syncMode), Uint(numPackets), Uint(timeout)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && sim.adapter.adapter_up && srcMac != nullptr;
    if (ok || !sim.strict) {
        sim.adapter.rx_running = true;
        sim.adapter.rx_source = srcMac != nullptr ? srcMac : "";
    }
    return scope.Finish(ok);
}

int wlmRxPacketStop(void) {
    Call_Scope scope("wlmRxPacketStop", {});
    if (scope.answered)
        return scope.call.status;
    sim.adapter.rx_running = false;
    return scope.Finish(Ready());
}

int wlmRxGetReceivedPackets(unsigned int *count) {
    Call_Scope scope("wlmRxGetReceivedPackets", {Count(count)});
    if (scope.answered)
        return scope.call.status;
    if (sim.strict && !Ready())
        return scope.Finish(false);
    if (sim.adapter.rx_running)
        sim.adapter.rx_counter += sim.rx_step; // wraps like the device's counter
    *count = sim.adapter.rx_counter;
    scope.Wrote();
    return scope.Finish(true);
}

int wlmMacAddrSet(const char *macAddr) {
    Call_Scope scope("wlmMacAddrSet", {Text(macAddr)});
    if (scope.answered)
        return scope.call.status;
    bool ok = Ready() && !sim.adapter.adapter_up && Is_Colon_Mac(macAddr);
    if (ok || !sim.strict)
        sim.adapter.mac_set = macAddr != nullptr ? macAddr : "";
    return scope.Finish(ok);
}

} // extern "C"
