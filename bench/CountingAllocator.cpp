/*
 * Puts wrappers over the C heap under SDL that note each allocation request before forwarding it;
 * frees pass through uncounted.
 */
#include "bench/CountingAllocator.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long> g_sdl{0};

// SDL's allocations count in both totals.
void* countedMalloc(size_t size) {
    NoteAllocation();
    ++g_sdl;
    return std::malloc(size);
}
void* countedCalloc(size_t n, size_t size) {
    NoteAllocation();
    ++g_sdl;
    return std::calloc(n, size);
}
// A resize counts as one allocation even when the block stays in place.
void* countedRealloc(void* p, size_t size) {
    NoteAllocation();
    ++g_sdl;
    return std::realloc(p, size);
}
void countedFree(void* p) { std::free(p); }

} // namespace

long SdlAllocationCount() { return g_sdl.load(); }

void CountSdlAllocations() { SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree); }
