#include "report_read.h"

namespace dut_host {

void Read_Report_Files(const std::vector<std::string> &files, Report_Reading *reading,
                       FILE *errors) {
    reading->tallies.assign(files.size(), File_Tally{});
    reading->opened.assign(files.size(), false);
    for (const std::string &file : files)
        fprintf(errors, "dut-host: %s: the log's reader is not here yet\n", file.c_str());
}

} // namespace dut_host
