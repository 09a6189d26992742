#include "bench/CountingAllocator.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

// The main of the benchmarks that draw through SDL: its allocations are counted from the start, and its video
// runs on the dummy driver (no window).
int main(int argc, char** argv) {
    CountSdlAllocations();
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
