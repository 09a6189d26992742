// The planet's resource history against the queue it stands for: every unit pushed as its own record of
// quantity 1, the oldest dropped past seventeen, the records of units pushed out rewritten for new ones unless
// someone still holds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "world/ResourceHistory.h"

namespace {

using RT = Constants::RESOURCE_TYPES;

// The plain queue, one unit at a time.
struct Reference {
    // Shares ownership of its records, so a record pushed both here and into a history is held by
    // both.
    std::deque<ResourcePtr> queue;
    void add(RT type, int32_t count) {
        for (int32_t i = 0; i < count; ++i) push_back(Resource::make(type, 1));
    }
    void push_back(ResourcePtr record) {
        queue.push_back(std::move(record));
        // Trimming after each single push means at most one unit leaves at a time, and the queue
        // settles at the history's own capacity.
        if (queue.size() > ResourceHistory::kCapacity) queue.pop_front();
    }
};

// Callers pass a step number so that a failure can be placed; -1 marks the check after a whole
// random run.
void expectSame(const ResourceHistory& history, const Reference& reference, int step) {
    // A fatal check, because the loop below indexes the reference by position and would read past
    // its end if the history were longer.
    ASSERT_EQ(history.size(), reference.queue.size()) << "step " << step;
    EXPECT_EQ(history.empty(), reference.queue.empty()) << "step " << step;
    std::size_t i = 0;
    std::set<const Resource*> distinct;
    for (const ResourcePtr& record : history) {
        ASSERT_NE(record, nullptr) << "step " << step;
        EXPECT_EQ(record->primaryType, reference.queue[i]->primaryType) << "step " << step << " entry " << i;
        EXPECT_EQ(record->quantity, reference.queue[i]->quantity) << "step " << step << " entry " << i;
        // Iteration and indexing have to hand out the same record object, not two equal ones.
        EXPECT_EQ(record.get(), history[i].get());
        distinct.insert(record.get());
        ++i;
    }
    EXPECT_EQ(i, reference.queue.size());
    // Each unit is a record of its own, never one record seen twice.
    EXPECT_EQ(distinct.size(), history.size()) << "step " << step;
    // The ends of an empty deque must not be read, hence the guard.
    if (!reference.queue.empty()) {
        EXPECT_EQ(history.front()->primaryType, reference.queue.front()->primaryType);
        EXPECT_EQ(history.back()->primaryType, reference.queue.back()->primaryType);
    }
}

TEST(ResourceHistory, ProductionsKeepTheLastSeventeenUnitsInOrder) {
    ResourceHistory history;
    Reference reference;
    history.add(RT::WOOD, 3);
    reference.add(RT::WOOD, 3);
    expectSame(history, reference, 0);
    // Unread runs of several types, then one larger than the whole history.
    history.add(RT::STONE, 5);
    // Two runs of one type in a row, which the reference takes as a single run of 7. With 3 wood,
    // 7 stone and 9 iron, 19 units came in, so two wood units drop out and 1 + 7 + 9 remain.
    history.add(RT::STONE, 2);
    history.add(RT::IRON, 9);
    reference.add(RT::STONE, 7);
    reference.add(RT::IRON, 9);
    expectSame(history, reference, 1);
    history.add(RT::GOLD, 40);
    reference.add(RT::GOLD, 40);
    expectSame(history, reference, 2);
    // Zero and negative counts must leave the 17 gold units as they were.
    history.add(RT::WATER, 0);
    history.add(RT::WATER, -4);
    expectSame(history, reference, 3);
}

TEST(ResourceHistory, ARecordSomeoneHoldsIsNeverRewritten) {
    ResourceHistory history;
    history.add(RT::WOOD, 17);
    // Copying the pointer, rather than taking a reference, is what makes the test a holder of the
    // record.
    const ResourcePtr held = history.front();
    const ResourcePtr alsoHeld = history.back();
    // 17 wood and 16 stone make 33 units, so 16 wood units leave and exactly one stays.
    history.add(RT::STONE, 16);
    // The last wood unit is still the oldest entry, and the same record.
    EXPECT_EQ(history.front().get(), alsoHeld.get());
    // 50 units push out the last wood unit and the stone as well; the two held records have to
    // keep their old contents while iron is written elsewhere.
    history.add(RT::IRON, 50);
    EXPECT_EQ(held->primaryType, RT::WOOD);
    EXPECT_EQ(held->quantity, 1);
    EXPECT_EQ(alsoHeld->primaryType, RT::WOOD);
    for (const ResourcePtr& record : history) {
        EXPECT_EQ(record->primaryType, RT::IRON);
        EXPECT_NE(record.get(), held.get());
        EXPECT_NE(record.get(), alsoHeld.get());
    }
}

TEST(ResourceHistory, ARecordNobodyHoldsIsReusedOnceTheHistoryIsFull) {
    ResourceHistory history;
    history.add(RT::WOOD, 17);
    // Plain addresses, because a set of ResourcePtr would itself hold the records and prevent
    // their reuse.
    std::set<const Resource*> before;
    for (const ResourcePtr& record : history) before.insert(record.get());
    history.add(RT::STONE, 17);
    for (const ResourcePtr& record : history) EXPECT_TRUE(before.count(record.get())) << "a record was allocated again";
}

TEST(ResourceHistory, RecordsPushedAsTheyAreMixWithNotedRuns) {
    ResourceHistory history;
    Reference reference;
    history.add(RT::WOOD, 4);
    reference.add(RT::WOOD, 4);
    const ResourcePtr own = Resource::make(RT::GOLD, 5);
    // The same object goes into both queues with its quantity of 5, and it stays one entry instead
    // of being split into five units.
    history.push_back(own);
    reference.push_back(own);
    history.add(RT::STONE, 2);
    reference.add(RT::STONE, 2);
    expectSame(history, reference, 0);
    // The four wood units take positions 0 to 3, so the pushed record sits at 4.
    EXPECT_EQ(history[4].get(), own.get());
    history.pop_front();
    reference.queue.pop_front();
    expectSame(history, reference, 1);
    history.clear();
    reference.queue.clear();
    expectSame(history, reference, 2);
    // Removing from an empty history must do nothing. The reference is left out, since std::deque
    // does not allow it.
    history.pop_front();
    EXPECT_TRUE(history.empty());
    history.add(RT::IRON, 1);
    reference.add(RT::IRON, 1);
    expectSame(history, reference, 3);
}

// Long random sequences of productions, pushes, removals, reads and held records, against the plain queue.
TEST(ResourceHistory, AnySequenceReadsAsThePlainQueue) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        ResourceHistory history;
        Reference reference;
        // Type and quantity are copied when a record is taken, so a later rewrite of that record
        // would show as a difference.
        std::vector<std::tuple<ResourcePtr, RT, int32_t>> held;
        for (int step = 0; step < 400; ++step) {
            const auto type = static_cast<RT>(random() % 4);
            switch (random() % 10) {
            case 0:
                // Two separate records, so that the reference does not hold the one given to the
                // history.
                history.push_back(Resource::make(type, 2));
                reference.push_back(Resource::make(type, 2));
                break;
            case 1:
                if (!reference.queue.empty()) {
                    history.pop_front();
                    reference.queue.pop_front();
                }
                break;
            case 2:
                if (!history.empty()) {
                    const ResourcePtr& record = history[random() % history.size()];
                    held.emplace_back(record, record->primaryType, record->quantity);
                }
                break;
            // Reading in about one step of ten lets several unread changes pile up between
            // comparisons.
            case 3:
                expectSame(history, reference, step);
                break;
            default: {
                // Mostly a few units, sometimes more than the history holds.
                const int32_t count = random() % 6 == 0 ? static_cast<int32_t>(random() % 40) : static_cast<int32_t>(random() % 5);
                history.add(type, count);
                reference.add(type, count);
            }
            }
            // Dropping the oldest holder keeps at most six records held and makes the released
            // ones open to reuse again.
            if (held.size() > 6) held.erase(held.begin());
            // A fatal check inside expectSame leaves only that function, so the test has to stop
            // itself.
            if (HasFatalFailure()) return;
        }
        expectSame(history, reference, -1);
        for (const auto& [record, type, quantity] : held) {
            EXPECT_EQ(record->primaryType, type) << "seed " << seed;
            EXPECT_EQ(record->quantity, quantity) << "seed " << seed;
        }
    }
}

} // namespace
