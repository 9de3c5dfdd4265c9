// Replaces the global allocation functions of the benchmark binary: each block carries its size
// in a 16-byte header so that the live and peak byte counts stay exact.
#include "bench/allocationTracker.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> tracking{false};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
// A 16-byte header keeps the returned pointer 16 bytes past malloc's block, which preserves
// alignments up to 16.
constexpr std::size_t kHeader = 16;
// Blocks allocated while tracking is off get a header of 0. Freeing them later, even with tracking
// on, never lowers the live count.
constexpr std::size_t kCounted = std::size_t(1) << 63;  // header bit: the block was counted

void* allocate(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (!block) return nullptr;
    if (!tracking.load(std::memory_order_relaxed)) {
        *static_cast<std::size_t*>(block) = 0;
        return static_cast<char*>(block) + kHeader;
    }
    *static_cast<std::size_t*>(block) = size | kCounted;
    // The loop raises peak only when now is higher. A failed compare_exchange_weak reloads seen,
    // and the loop stops once another thread has stored a peak at least as large.
    const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) {
    if (!pointer) return;
    void* block = static_cast<char*>(pointer) - kHeader;
    const std::size_t header = *static_cast<std::size_t*>(block);
    // The size recorded in the header is subtracted, not a size passed to sized delete.
    if (header & kCounted) live.fetch_sub(header & ~kCounted, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

// The throwing forms turn a failed malloc into std::bad_alloc; the nothrow forms return null.
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace bh {

void setHeapTracking(bool on) { tracking.store(on, std::memory_order_relaxed); }

std::size_t liveHeapBytes() { return live.load(std::memory_order_relaxed); }

// Sets peak to the current live count, so the next reading measures growth from this point.
void resetHeapPeak() { peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

std::size_t heapPeakBytes() { return peak.load(std::memory_order_relaxed); }

}  // namespace bh
