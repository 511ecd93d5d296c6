#pragma once

// The memory this process holds, for the benchmarks that report what a grid or a run adds. Linux only.
namespace ProcessMemory {

// The resident memory now, in megabytes; 0 when /proc cannot be read.
double residentMegabytes();

// The highest resident memory since the start or the last resetPeak(), in megabytes; 0 when /proc cannot be read.
double peakResidentMegabytes();
// Starts the peak again from the resident memory now. False when the system does not allow it (then the peak
// still counts from the start).
bool resetPeak();

} // namespace ProcessMemory
