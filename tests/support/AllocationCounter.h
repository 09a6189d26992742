#pragma once

#include <cstddef>

// A program that compiles tests/support/AllocationCounter.cpp has its global operator new and delete replaced by
// ones that count every allocation, so that a test or a benchmark can prove a steady frame allocates nothing.

// Allocations made since the program started.
long AllocationCount();
// Counts one allocation made elsewhere than through operator new (an allocator hooked into a library).
void NoteAllocation();

// Counts the allocations made since it was made.
class AllocationCounter {
public:
    AllocationCounter() : start_(AllocationCount()) {}
    std::size_t count() const { return static_cast<std::size_t>(AllocationCount() - start_); }

private:
    long start_;
};
