#pragma once

// Allocations made since the program started, through the global operator new and, once
// CountSdlAllocations() has run (before SDL is started), through SDL's allocator.
long AllocationCount();
void CountSdlAllocations();
long SdlAllocationCount();
