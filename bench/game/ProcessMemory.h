// The benchmarks' reading of the process's own memory.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

// Resident memory now, in MiB (from /proc/self/statm).
inline double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The peak of resident memory so far, in MiB.
inline double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}
