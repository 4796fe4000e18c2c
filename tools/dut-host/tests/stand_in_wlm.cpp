// A device library that is not the simulator, for dut-host's tests: the 17
// functions of the WLM API, each succeeding, with a fixed MAC address and
// packet count, and neither a control entry nor a log of its calls (as a
// station's real library has none).
#include <string.h>

#include "wlm.h"

#ifdef _WIN32
#define STAND_IN_EXPORT
#else
#define STAND_IN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

STAND_IN_EXPORT int wlmApiInit(void) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmSelectInterface(int, const char *, int, int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmMinPowerConsumption(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmMacAddrGet(char *macAddr, int length) {
    static const char Address[] = "02:54:45:53:53:01";
    if (macAddr == nullptr || length < (int)sizeof Address)
        return 0;
    memcpy(macAddr, Address, sizeof Address);
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmEnableAdapterUp(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmApiCleanup(void) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmBandSet(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmChannelSet(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmRateSet(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmPreambleSet(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmTxPowerSet(int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmTxPacketStart(unsigned int, unsigned int, unsigned int, const char *, int,
                                     int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmTxPacketStop(void) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmRxPacketStart(const char *, int, int, unsigned int, unsigned int) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmRxPacketStop(void) {
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmRxGetReceivedPackets(unsigned int *count) {
    if (count == nullptr)
        return 0;
    *count = 250;
    return WLM_STATUS_OK;
}
STAND_IN_EXPORT int wlmMacAddrSet(const char *) {
    return WLM_STATUS_OK;
}
}
