#pragma once

// The memory this process holds, for the benchmarks that report what a grid or a run adds. Linux only.
namespace ProcessMemory {

// The resident memory now, in megabytes; 0 when /proc cannot be read.
double residentMegabytes();

} // namespace ProcessMemory
