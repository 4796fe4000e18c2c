#include "report_workers.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace dut_host {

#ifdef _GLIBCXX_HAS_GTHREADS

unsigned Report_Cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void Side_By_Side(unsigned count, const std::function<void(unsigned)> &work) {
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i)
        threads.emplace_back(work, i);
    if (count > 0)
        work(0);
    for (std::thread &thread : threads)
        thread.join();
}

#else

unsigned Report_Cores() {
    return 1;
}

void Side_By_Side(unsigned count, const std::function<void(unsigned)> &work) {
    for (unsigned i = 0; i < count; ++i)
        work(i);
}

#endif

} // namespace dut_host
