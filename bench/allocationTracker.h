// Heap use of the benchmarks: every allocation through operator new is counted, so a benchmark
// can report the peak memory an operation held above what was live when it started.
#pragma once

#include <cstddef>

namespace bh {

// Counting costs two atomic operations per allocation: benchmarks switch it on only for the
// pass that measures memory, never while they are timed. Off at start.
void setHeapTracking(bool on);

// Bytes allocated through operator new while tracking was on and not yet freed.
std::size_t liveHeapBytes();

// Starts a new peak measurement at the current live bytes.
void resetHeapPeak();

// The highest live bytes since resetHeapPeak.
std::size_t heapPeakBytes();

}  // namespace bh
