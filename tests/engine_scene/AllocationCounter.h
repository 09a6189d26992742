#pragma once

#include <cstddef>

// Counts calls of the global operator new since it was made.
class AllocationCounter {
public:
    AllocationCounter();
    size_t count() const;

private:
    size_t start_;
};
