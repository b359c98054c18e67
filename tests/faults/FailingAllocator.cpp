/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * allocations while armed and refuse the chosen one. Each form of new goes through Allocate or
 * AllocateAligned, and both ask Allowed first. The state is atomic because threads share it.
 */
#include "tests/faults/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static initialisers before main already find it
// disarmed.
std::atomic<bool> g_armed{false};
std::atomic<long long> g_made{0};
std::atomic<long long> g_failAt{0};
std::atomic<bool> g_failed{false};

// False when this allocation is the one to fail.
bool Allowed() {
    if (!g_armed.load(std::memory_order_acquire)) return true;
    // The atomic increment gives each allocation its own number, so just one can match: armed with
    // 3, the third fails and the fourth succeeds again.
    const long long n = ++g_made;
    if (n != g_failAt.load(std::memory_order_relaxed)) return true;
    g_failed = true;
    return false;
}

void* Allocate(std::size_t n, bool throwing) {
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    void* p = Allowed() ? std::malloc(n ? n : 1) : nullptr;
    if (!p && throwing) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t a, bool throwing) {
    const std::size_t align = static_cast<std::size_t>(a);
    // Rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 become
    // 32.
    const std::size_t size = (n + align - 1) / align * align;
    void* p = Allowed() ? std::aligned_alloc(align, size ? size : align) : nullptr;
    if (!p && throwing) throw std::bad_alloc();
    return p;
}

}  // namespace

void ArmAllocationFailure(long long n) {
    g_made = 0;
    g_failed = false;
    g_failAt = n;
    // Stored last with release, so a thread that sees it armed also sees the reset count and the
    // new target.
    g_armed.store(true, std::memory_order_release);
}

long long DisarmAllocationFailure() {
    g_armed.store(false, std::memory_order_release);
    return g_made.load();
}

bool AllocationFailed() { return g_failed.load(); }

void* operator new(std::size_t n) { return Allocate(n, true); }
void* operator new[](std::size_t n) { return Allocate(n, true); }
// Must pass false: an exception leaving a noexcept function would end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, false); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, false); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a, true); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a, true); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a, false);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a, false);
}
// free takes memory from both malloc and aligned_alloc, and ignores null, so all forms of delete
// are alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
