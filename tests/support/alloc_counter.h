#pragma once
#include <cstddef>

// Number of calls to the global operator new since the program started. Benchmarks read it
// before and after the measured call to report allocations per operation.
std::size_t HeapAllocationCount();
