// A device library for the exhaustive float check: every function succeeds
// at once, and the two that take a converted float record the value they
// were passed where the check reads it.
extern "C" {

__declspec(dllexport) volatile int Recorded_Rate;
__declspec(dllexport) volatile int Recorded_Power;

__declspec(dllexport) int wlmRateSet(int rate) {
    Recorded_Rate = rate;
    return 1;
}
__declspec(dllexport) int wlmTxPowerSet(int powerValue) {
    Recorded_Power = powerValue;
    return 1;
}

__declspec(dllexport) int wlmApiInit(void) {
    return 1;
}
__declspec(dllexport) int wlmSelectInterface(int, const char *, int, int) {
    return 1;
}
__declspec(dllexport) int wlmMinPowerConsumption(int) {
    return 1;
}
__declspec(dllexport) int wlmMacAddrGet(char *, int) {
    return 1;
}
__declspec(dllexport) int wlmEnableAdapterUp(int) {
    return 1;
}
__declspec(dllexport) int wlmApiCleanup(void) {
    return 1;
}
__declspec(dllexport) int wlmBandSet(int) {
    return 1;
}
__declspec(dllexport) int wlmChannelSet(int) {
    return 1;
}
__declspec(dllexport) int wlmPreambleSet(int) {
    return 1;
}
__declspec(dllexport) int wlmTxPacketStart(unsigned int, unsigned int, unsigned int, const char *,
                                           int, int) {
    return 1;
}
__declspec(dllexport) int wlmTxPacketStop(void) {
    return 1;
}
__declspec(dllexport) int wlmRxPacketStart(const char *, int, int, unsigned int, unsigned int) {
    return 1;
}
__declspec(dllexport) int wlmRxPacketStop(void) {
    return 1;
}
__declspec(dllexport) int wlmRxGetReceivedPackets(unsigned int *count) {
    *count = 0;
    return 1;
}
__declspec(dllexport) int wlmMacAddrSet(const char *) {
    return 1;
}
}
