#include "bench/CountingAllocator.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_sdl{0};

void* countedMalloc(size_t size) {
    ++g_allocations; ++g_sdl;
    return std::malloc(size);
}
void* countedCalloc(size_t n, size_t size) {
    ++g_allocations; ++g_sdl;
    return std::calloc(n, size);
}
void* countedRealloc(void* p, size_t size) {
    ++g_allocations; ++g_sdl;
    return std::realloc(p, size);
}
void countedFree(void* p) { std::free(p); }

} // namespace

long AllocationCount() { return g_allocations.load(); }
long SdlAllocationCount() { return g_sdl.load(); }

void CountSdlAllocations() { SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree); }

// Counting replacements of the global new and delete; the other forms forward to these.
void* operator new(std::size_t size) {
    ++g_allocations;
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
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
