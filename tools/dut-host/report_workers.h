// The report's work side by side: files read, records made. Where the C++
// library has no threads (MinGW's win32 thread model), one after the other.
#ifndef DUT_HOST_REPORT_WORKERS_H
#define DUT_HOST_REPORT_WORKERS_H

#include <functional>

namespace dut_host {

// How many pieces of work run at once at most: the computer's cores (1
// without threads).
unsigned Report_Cores();
// Runs work(0), ..., work(count - 1), side by side, and returns when all
// have.
void Side_By_Side(unsigned count, const std::function<void(unsigned)> &work);

} // namespace dut_host

#endif
