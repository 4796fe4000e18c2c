/*
 * The Tessaron WLM API (wlm.dll): the functions and codes the plug-in uses.
 *
 * Every function uses the C calling convention, is exported under its plain
 * name and returns a signed 32-bit status: 1 is success, anything else a
 * failure. Enumerated types are 32-bit integers.
 */
#ifndef TESSARON_WLM_H
#define TESSARON_WLM_H

#ifdef __cplusplus
extern "C" {
#endif

typedef int WLM_BAND;
enum {
    WLM_BAND_5G = 1,  /* 802.11a */
    WLM_BAND_2G4 = 2, /* 802.11b and 802.11g */
};

/* Rates in units of 500 kbit/s. */
typedef int WLM_RATE;
enum {
    WLM_RATE_1M = 2,
    WLM_RATE_2M = 4,
    WLM_RATE_5M5 = 11,
    WLM_RATE_6M = 12,
    WLM_RATE_9M = 18,
    WLM_RATE_11M = 22,
    WLM_RATE_12M = 24,
    WLM_RATE_18M = 36,
    WLM_RATE_24M = 48,
    WLM_RATE_36M = 72,
    WLM_RATE_48M = 96,
    WLM_RATE_54M = 108,
};

typedef int WLM_PREAMBLE;
enum {
    WLM_PREAMBLE_SHORT = 0,
    WLM_PREAMBLE_LONG = 1,
};

typedef int WLM_DUT_INTERFACE;
enum { WLM_DUT_LOCAL = 0 };

typedef int WLM_DUT_SERVER_PORT;
enum { WLM_DUT_SERVER_PORT_NONE = 0 };

typedef int WLM_DUT_OS;
enum { WLM_DUT_OS_WIN32 = 2 };

enum { WLM_STATUS_OK = 1 };

int wlmApiInit(void);
int wlmSelectInterface(int ifType, const char *ifName, int dutServerPort, int dutOs);
int wlmMinPowerConsumption(int enable);
int wlmMacAddrGet(char *macAddr, int length);
int wlmEnableAdapterUp(int enable);
int wlmApiCleanup(void);
int wlmBandSet(int band);
int wlmChannelSet(int channel);
int wlmRateSet(int rate);
int wlmPreambleSet(int preamble);
int wlmTxPowerSet(int powerValue);
int wlmTxPacketStart(unsigned int interPacketDelay, unsigned int numPackets,
                     unsigned int packetLength, const char *destMac, int withAck, int syncMode);
int wlmTxPacketStop(void);
int wlmRxPacketStart(const char *srcMac, int withAck, int syncMode, unsigned int numPackets,
                     unsigned int timeout);
int wlmRxPacketStop(void);
int wlmRxGetReceivedPackets(unsigned int *count);
int wlmMacAddrSet(const char *macAddr);

#ifdef __cplusplus
}
#endif

#endif /* TESSARON_WLM_H */
