#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "foundation/Resource.h"

// The last units a planet produced, oldest first: one record of quantity 1 per unit, at most kCapacity of them.
// It reads as the queue it replaces. A production only notes its type and unit count, and the records are written
// when someone reads them, so a steady production costs the same whatever its quantity and however rarely the
// history is shown. A record that nobody else holds any more is rewritten in place rather than allocated again;
// one that someone still holds is never changed.
class ResourceHistory {
public:
    static constexpr std::size_t kCapacity = 17;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ResourcePtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const ResourcePtr*;
        using reference = const ResourcePtr&;

        const_iterator() = default;
        reference operator*() const { return (*owner_)[index_]; }
        pointer operator->() const { return &(*owner_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

    private:
        friend class ResourceHistory;
        const_iterator(const ResourceHistory* owner, std::size_t index) : owner_(owner), index_(index) {}
        const ResourceHistory* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    // count units of one type, as count records of quantity 1 pushed one by one.
    void add(Constants::RESOURCE_TYPES type, int32_t count);
    // One record as it is; the oldest goes once the history is over capacity.
    void push_back(ResourcePtr record);
    void pop_front();
    void clear();

    std::size_t size() const { return count_ + pendingUnits_ < kCapacity ? count_ + pendingUnits_ : kCapacity; }
    bool empty() const { return size() == 0; }
    const ResourcePtr& operator[](std::size_t index) const {
        fold();
        return ring_[(head_ + index) % kCapacity];
    }
    const ResourcePtr& front() const { return (*this)[0]; }
    const ResourcePtr& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Run {
        Constants::RESOURCE_TYPES type;
        std::size_t units;
    };

    // Writes the noted runs out as records.
    void fold() const {
        if (runCount_ != 0) foldRuns();
    }
    void foldRuns() const;
    // One record of the type at the back.
    void append(Constants::RESOURCE_TYPES type) const;

    // The written records, oldest at head_.
    mutable std::array<ResourcePtr, kCapacity> ring_;
    mutable std::size_t head_ = 0;
    mutable std::size_t count_ = 0;
    // Units noted since the last read, oldest run at runHead_; never more than kCapacity units in all, since only
    // the last kCapacity can stay.
    mutable std::array<Run, kCapacity> runs_{};
    mutable std::size_t runHead_ = 0;
    mutable std::size_t runCount_ = 0;
    mutable std::size_t pendingUnits_ = 0;
};
