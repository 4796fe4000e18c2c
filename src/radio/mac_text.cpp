// MAC address text conversion and the host's device-address functions.
#include "mac_text.h"

#include "../core/diagnostics.h"
#include "../core/state.h"
#include "Tessaron_DUT_Control.h"

namespace {

// a to z become A to Z; every other byte value stays as it is, whatever the
// locale.
char Upper_Case(char byte) {
    if (byte >= 'a' && byte <= 'z')
        return static_cast<char>(byte - 'a' + 'A');
    return byte;
}

} // namespace

void Convert_MAC_Address(const char *inputMACAddress, char *outputMACAddress,
                         bool outputformatted) {
    int read = 0;
    int write = 0;
    int separator = 2;
    const int limit = outputformatted ? 12 : 17;
    while (read < limit) {
        if (read == separator) {
            separator += 3;
            if (outputformatted) {
                separator -= 1;
                outputMACAddress[write] = ':';
                write += 1;
            } else {
                read += 1; // the separator byte is skipped unread
            }
        } else {
            outputMACAddress[write] = Upper_Case(inputMACAddress[read]);
            if (read == limit - 1)
                outputMACAddress[write + 1] = '\0';
            read += 1;
            write += 1;
        }
    }
}

DUT_BOOL DUT_CALL DUT_Get_MAC_Address(char *MACAddress) {
    static const char Caption[] = "DUT_Get_MAC_Address";
    Trace_Box(Caption, "*MACAddress");
    Convert_MAC_Address(Gbl_Store.DUT_MAC_Address, MACAddress, false);
    TRACE_FORMAT(Caption, 256, "MAC Address: %s", MACAddress);
    return 1;
}

DUT_BOOL DUT_CALL DUT_Set_MAC_Address(const char *MACAddress) {
    (void)MACAddress; // accepted and never read
    Trace_Box("DUT_Set_MAC_Address", "No Params");
    return 1;
}
