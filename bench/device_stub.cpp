// A device library that answers at once: every function succeeds and writes
// a plausible output, so that what is measured around it is the plug-in.
#include <string.h>

#include "wlm.h"

namespace {
const char Stub_MAC[] = "00:90:4c:1a:2b:3c";
unsigned int Stub_Rx_Counter = 1000;
} // namespace

int wlmApiInit(void) {
    return 1;
}
int wlmSelectInterface(int, const char *, int, int) {
    return 1;
}
int wlmMinPowerConsumption(int) {
    return 1;
}
int wlmMacAddrGet(char *macAddr, int length) {
    if (length >= (int)sizeof Stub_MAC)
        memcpy(macAddr, Stub_MAC, sizeof Stub_MAC);
    return 1;
}
int wlmEnableAdapterUp(int) {
    return 1;
}
int wlmApiCleanup(void) {
    return 1;
}
int wlmBandSet(int) {
    return 1;
}
int wlmChannelSet(int) {
    return 1;
}
int wlmRateSet(int) {
    return 1;
}
int wlmPreambleSet(int) {
    return 1;
}
int wlmTxPowerSet(int) {
    return 1;
}
int wlmTxPacketStart(unsigned int, unsigned int, unsigned int, const char *, int, int) {
    return 1;
}
int wlmTxPacketStop(void) {
    return 1;
}
int wlmRxPacketStart(const char *, int, int, unsigned int, unsigned int) {
    return 1;
}
int wlmRxPacketStop(void) {
    return 1;
}
int wlmRxGetReceivedPackets(unsigned int *count) {
    *count = Stub_Rx_Counter;
    Stub_Rx_Counter += 25;
    return 1;
}
int wlmMacAddrSet(const char *) {
    return 1;
}
