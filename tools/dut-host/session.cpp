#include "session.h"

namespace dut_host {

std::string Session_Text(const Session_Info &session) {
    std::string text = "== dut-host " + session.host_version + ", plug-in " + session.plugin +
                       ", device library " + Device_Library_Text(session.device);
    if (!session.station.empty())
        text += ", station " + session.station;
    if (!session.dut_serial.empty())
        text += ", DUT serial " + session.dut_serial;
    return text;
}

} // namespace dut_host
