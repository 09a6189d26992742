/*
 * Remembers the last 17 units produced in two stages: add notes runs of type and quantity, and
 * reads, push_back or pop_front first turn those runs into records in a ring. Both stages are
 * circular arrays whose oldest entry is at the head. The noted units are newer than the written
 * records, so they must be folded in before the ring is touched.
 */
#include "world/ResourceHistory.h"

#include <algorithm>
#include <utility>

// With 10 units of one type and then 5 of another noted, adding 6 of the second makes 21, so the
// oldest run drops 4: the runs become 6 and 11, which is 17 again.
void ResourceHistory::add(Constants::RESOURCE_TYPES type, int32_t count) {
    if (count <= 0) return;
    const std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(count), kCapacity);
    if (units == kCapacity) {
        // Whatever was there goes: the history is this type alone.
        runs_[0] = {type, kCapacity};
        runHead_ = 0;
        runCount_ = 1;
        pendingUnits_ = kCapacity;
        return;
    }
    // The oldest noted units make room first, so the runs never outnumber their array.
    while (pendingUnits_ + units > kCapacity) {
        Run& oldest = runs_[runHead_];
        const std::size_t dropped = std::min(oldest.units, pendingUnits_ + units - kCapacity);
        oldest.units -= dropped;
        pendingUnits_ -= dropped;
        if (oldest.units == 0) {
            runHead_ = (runHead_ + 1) % kCapacity;
            --runCount_;
        }
    }
    if (runCount_ != 0) {
        // Extending the last run keeps a steady production of one type in a single entry.
        Run& last = runs_[(runHead_ + runCount_ - 1) % kCapacity];
        if (last.type == type) {
            last.units += units;
            pendingUnits_ += units;
            return;
        }
    }
    runs_[(runHead_ + runCount_) % kCapacity] = {type, units};
    ++runCount_;
    pendingUnits_ += units;
}

void ResourceHistory::push_back(ResourcePtr record) {
    fold();
    if (count_ < kCapacity) {
        ring_[(head_ + count_) % kCapacity] = std::move(record);
        ++count_;
        return;
    }
    // When full, the oldest slot takes the new record, and moving the head on makes that slot the
    // newest.
    ring_[head_] = std::move(record);
    head_ = (head_ + 1) % kCapacity;
}

void ResourceHistory::pop_front() {
    fold();
    if (count_ == 0) return;
    ring_[head_].reset();
    head_ = (head_ + 1) % kCapacity;
    --count_;
}

// Noted runs are discarded without being written out.
void ResourceHistory::clear() {
    for (ResourcePtr& record : ring_) record.reset();
    head_ = count_ = 0;
    runHead_ = runCount_ = pendingUnits_ = 0;
}

// Const because reading triggers it: the contents stay the same and only their form changes, in
// the mutable members.
void ResourceHistory::foldRuns() const {
    for (; runCount_ != 0; --runCount_) {
        const Run run = runs_[runHead_];
        runHead_ = (runHead_ + 1) % kCapacity;
        for (std::size_t i = 0; i < run.units; ++i) append(run.type);
    }
    runHead_ = 0;
    pendingUnits_ = 0;
}

void ResourceHistory::append(Constants::RESOURCE_TYPES type) const {
    if (count_ < kCapacity) {
        ring_[(head_ + count_) % kCapacity] = Resource::make(type, 1);
        ++count_;
        return;
    }
    // Full: the oldest record turns round to the back.
    ResourcePtr& record = ring_[head_];
    head_ = (head_ + 1) % kCapacity;
    // A count of 1 means the ring is the sole holder, so rewriting cannot change a record someone
    // else still reads.
    if (record && record.use_count() == 1)
        record->Init(type, 1);
    else
        record = Resource::make(type, 1);
}
