/*
 * Reads the process's memory figures from the text files under /proc/self and converts them to
 * megabytes.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace ProcessMemory {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The second field of statm is the resident size in pages, hence the multiplication by the
    // page size below.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "VmHWM:") {
            double kilobytes = 0;
            // The value after the label is in kB, so 2048 gives 2.0.
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0;
}

bool resetPeak() {
    // Writing 5 there resets the peak resident size to the current one.
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    // The stream buffers the 5, so only after the flush does its state show whether the kernel
    // accepted it.
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

} // namespace ProcessMemory
