// Texts the plug-in must produce, as the unit tests and the Wine scenarios
// both expect them.
#ifndef TESSARON_TEST_EXPECTED_TEXTS_H
#define TESSARON_TEST_EXPECTED_TEXTS_H

#include <string>
#include <vector>

namespace expected {

// The settings file the plug-in creates when it is missing (65 bytes).
inline const char Created_Settings[] =
    "DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,400\r\n";

// The six trace boxes of a successful DUT_Open in debug mode, as
// "caption|text", the last with the MAC address the device handed out.
inline std::vector<std::string> Open_Traces(const std::string &mac) {
    return {
        "DUT_Open|No Params",
        "DUT_Open|wlmApiInit()",
        "DUT_Open|wlmSelectInterface()\nifType: WLM_DUT_LOCAL\nifName: NULL\n"
        "dutServerPort: NULL\ndutOS: WLM_DUT_OS_WIN32",
        "DUT_Open|wlmMinPowerConsumption()\nEnable: FALSE\n",
        "DUT_Open|wlmMacAddrGet()",
        "DUT_Open|wlmMacAddrGet()\nEthernet MAC Address: " + mac,
    };
}

} // namespace expected

#endif
