#pragma once

#include <cstddef>

// Counts calls of the global operator new while a scope is open, to prove a steady frame allocates nothing.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    size_t count() const;

private:
    size_t start_;
};
