#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the test program goes through these, so a test can count those of a stretch of frames.
namespace {
std::atomic<size_t> g_allocations{0};
// Out of line, so the compiler does not pair a new-expression with free() and warn.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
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

AllocationCounter::AllocationCounter() : start_(g_allocations.load()) {}
size_t AllocationCounter::count() const { return g_allocations.load() - start_; }
