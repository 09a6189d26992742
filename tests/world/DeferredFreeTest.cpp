/*
 * Checks that retired objects are kept until the flush, and that one flush also frees what their
 * destructors retire meanwhile.
 */
#include <gtest/gtest.h>

#include "world/DeferredFree.h"

namespace {
struct Tracked {
    explicit Tracked(int* f) : freed(f) {}
    int* freed;
    ~Tracked() { ++*freed; }
};
struct Chained {
    explicit Chained(int* f) : freed(f) {}
    int* freed;
    ~Chained() {
        ++*freed;
        DeferredFree::Retire(std::make_unique<Tracked>(freed));
    }
};
} // namespace

TEST(DeferredFree, ObjectsLiveUntilTheFlushAndRetiredOnesDuringItGoToo) {
    int freed = 0;
    DeferredFree::Retire(std::make_unique<Tracked>(&freed));
    DeferredFree::Retire(std::make_unique<Chained>(&freed));
    EXPECT_EQ(freed, 0);
    DeferredFree::Flush();
    // One for Tracked, one for Chained, and one for the Tracked that Chained retires from its
    // destructor.
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(DeferredFree::PendingCount(), 0u);
}
