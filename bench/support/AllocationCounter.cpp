/*
 * Replaces the global operator new and delete so that each allocation through them adds one to a
 * process-wide atomic counter, which AllocationCount reads. While tracing is switched on, each
 * counted allocation also writes its size and a raw backtrace to stderr. A thread-local flag stops
 * the tracing code's own allocations from tracing again. Memory comes from malloc or
 * aligned_alloc, and every delete form hands it back with free.
 */
#include "bench/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
// The stack walk and the writing must not trace themselves.
thread_local bool t_inTrace = false;

void Trace(std::size_t size) noexcept {
    // Returns at once when tracing is off, or when this thread is already inside a trace.
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) {
        return;
    }
    t_inTrace = true;
    constexpr int MaxDepth = 40;
    void* frames[MaxDepth];
    const int depth = backtrace(frames, MaxDepth);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    // snprintf cuts the header to 63 characters. If the write to stderr fails, the stack walk is
    // skipped.
    if (length > 0 && write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) {
        t_inTrace = false;
        return;
    }
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_inTrace = false;
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which would look like failure and throw; asking for 1 byte avoids
    // that.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    std::size_t a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment. For example, size 100 with
    // alignment 64 becomes 128.
    std::size_t rounded = (size + a - 1) / a * a;
    // A zero size rounds to 0, so one alignment unit is requested instead.
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

namespace Velvane::Bench {
std::uint64_t AllocationCount() noexcept { return g_allocations.load(std::memory_order_relaxed); }

void SetAllocationTracing(bool on) noexcept {
    if (on) {
        // The first stack walk loads the unwinder, which allocates: done here, outside the trace.
        void* frame[1];
        t_inTrace = true;
        backtrace(frame, 1);
        t_inTrace = false;
    }
    // Relaxed ordering: other threads may see the switch a little late.
    g_tracing.store(on, std::memory_order_relaxed);
}
}  // namespace Velvane::Bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// The library's temporary buffers (stable_sort) ask for memory without exceptions; it is counted and
// released through the same functions as the rest.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Allocate throws bad_alloc when out of memory; the nothrow form must return null instead.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Forwards to the single-object nothrow form, so an array counts once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The counter never goes down: frees are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
