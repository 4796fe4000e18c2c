// dut-host report's three forms: the text for a person at a terminal, JSON
// lines for a factory's own pipeline, and one self-contained HTML page.
#ifndef DUT_HOST_REPORT_OUTPUT_H
#define DUT_HOST_REPORT_OUTPUT_H

#include <stdio.h>

#include <string>
#include <vector>

#include "report_floor.h"

namespace dut_host {

// What every form shows: the files read, the sessions asked for (in the
// order they began) and their floor.
struct Report_View {
    const std::vector<std::string> *files;
    std::vector<const Report_Session *> sessions;
    Floor floor;
};

// "station.log:17"
std::string Where_Text(const Report_View &view, const Log_Line_Place &place);
// The command that replays the session from the files it was found in.
std::string Replay_Command(const Report_View &view, const Report_Session &session);
// The station as shown: "(not in the files given)" without a header.
std::string Station_Text(const Report_Session &session);

void Write_Report_Text(const Report_View &view, FILE *out);
// One JSON object a line: a session record per session, then the floor's.
void Write_Report_Json(const Report_View &view, FILE *out);
// False with the reason when the file cannot be written.
bool Write_Report_Html(const Report_View &view, const std::string &path, std::string *error);

} // namespace dut_host

#endif
