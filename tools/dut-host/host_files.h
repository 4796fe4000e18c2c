// Whole files in and out: dut-host reads plans and logs whole and writes its
// reports, settings and plans whole.
#ifndef DUT_HOST_HOST_FILES_H
#define DUT_HOST_HOST_FILES_H

#include <stdio.h>

#include <string>

namespace dut_host {

// Everything left to read in `file`, from where it stands to its end.
std::string Read_Rest(FILE *file);
// The whole file at `path`; false when it cannot be opened (errno says why).
bool Read_File(const std::string &path, std::string *content);
// Writes `text` as the whole file at `path`; false with the reason.
bool Write_File(const std::string &path, const std::string &text, std::string *error);

} // namespace dut_host

#endif
