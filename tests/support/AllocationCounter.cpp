#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
// Out of line, so the compiler does not pair a new-expression with free() and warn.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
} // namespace

long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void NoteAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

// Every form of the global new and delete; the array and nothrow forms go through the plain one.
void* operator new(std::size_t size) {
    NoteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
