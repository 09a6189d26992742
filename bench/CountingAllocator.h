#pragma once

#include "tests/support/AllocationCounter.h"

// Allocations made since the program started: AllocationCount() through the global operator new and, once
// CountSdlAllocations() has run (before SDL is started), through SDL's allocator, which SdlAllocationCount()
// counts on its own as well.
void CountSdlAllocations();
long SdlAllocationCount();
