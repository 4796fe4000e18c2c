// The report's one pass over the logs: each file read through the log's
// reader into its own tally, several files side by side.
#ifndef DUT_HOST_REPORT_READ_H
#define DUT_HOST_REPORT_READ_H

#include <stdio.h>

#include <string>
#include <vector>

#include "report_part.h"

namespace dut_host {

struct Report_Reading {
    std::vector<File_Tally> tallies; // one per file, in the order given
    std::vector<bool> opened;        // the file could be opened and read
    long long unread_lines = 0;
};

// Reads every file; each line that cannot be read is named on `errors`
// (file:line and why), as is each file that cannot be opened.
void Read_Report_Files(const std::vector<std::string> &files, Report_Reading *reading,
                       FILE *errors);

} // namespace dut_host

#endif
