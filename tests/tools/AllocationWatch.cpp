/*
 * Replaces the program's operator new and delete so that heap use can be measured while a watch is
 * alive. Allocations and releases pass through Allocate and Release, which adjust a shared running
 * total when at least one watch exists; Allocate also raises the peak. Starting a watch zeroes
 * both totals, and Peak reads the highest value since.
 */
#include "tests/tools/AllocationWatch.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> g_watches{0};
std::atomic<long long> g_held{0};
std::atomic<long long> g_peak{0};

void* Allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (g_watches.load(std::memory_order_relaxed) > 0) {
        // The usable size, not n, is counted because Release can ask for the same figure from the
        // pointer alone.
        const long long held = g_held += static_cast<long long>(malloc_usable_size(p));
        long long peak = g_peak.load();
        // A failed exchange reloads peak, so the loop ends once this thread's value is stored or
        // another thread has stored one at least as high.
        while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
        }
    }
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    // Blocks from before the watch count too, so the total can go below zero: releasing 100 old
    // bytes and then taking 150 gives a peak of 50.
    if (g_watches.load(std::memory_order_relaxed) > 0) g_held -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

AllocationWatch::AllocationWatch() {
    g_held = 0;
    g_peak = 0;
    ++g_watches;
}

AllocationWatch::~AllocationWatch() { --g_watches; }

long long AllocationWatch::Peak() const { return g_peak.load(); }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
// The nothrow forms too, which the library's temporary buffers use, so that whatever is
// released came from Allocate.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
