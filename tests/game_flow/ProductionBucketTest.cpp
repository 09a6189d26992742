// The bucket of structures due at one tick, against a plain list as the model: order, membership, refusals and
// versions agree through runs of inserts and erases that cross from scanned members to the index and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "game_flow/ProductionBucket.h"

namespace {

// The bucket only compares addresses, so the structures are stand-ins that are never read. Addresses a page
// apart share all their low bits, the hardest case for a hash of the address.
class StandIns {
public:
    StandIns(std::size_t count, std::size_t stride) : storage_(count * stride) {
        for (std::size_t i = 0; i < count; ++i) all_.push_back(reinterpret_cast<Structure*>(&storage_[i * stride]));
    }
    Structure* operator[](std::size_t i) const { return all_[i]; }
    std::size_t size() const { return all_.size(); }

private:
    std::vector<unsigned char> storage_;
    std::vector<Structure*> all_;
};

// Applies the same operation to the bucket and the model and checks that they agree.
class Checked {
public:
    void insert(Structure* s) {
        const bool expected = std::find(model_.begin(), model_.end(), s) == model_.end();
        if (expected) model_.push_back(s);
        expectChange(bucket_.insert(s), expected, "insert");
    }
    void erase(Structure* s) {
        auto it = std::find(model_.begin(), model_.end(), s);
        const bool expected = it != model_.end();
        if (expected) model_.erase(it);
        expectChange(bucket_.erase(s), expected, "erase");
    }
    void clear() {
        model_.clear();
        bucket_.clear();
        expectChange(true, true, "clear");
    }
    void expectSameAs(const StandIns& all) const {
        ASSERT_EQ(bucket_.members(), model_);
        EXPECT_EQ(bucket_.size(), model_.size());
        EXPECT_EQ(bucket_.empty(), model_.empty());
        for (std::size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(bucket_.contains(all[i]), std::find(model_.begin(), model_.end(), all[i]) != model_.end())
                << "stand-in " << i << " with " << model_.size() << " members";
    }
    ProductionBucket& bucket() { return bucket_; }

private:
    void expectChange(bool changed, bool expected, const char* what) {
        ASSERT_EQ(changed, expected) << what << " with " << model_.size() << " members";
        const uint64_t version = bucket_.version();
        ASSERT_EQ(version, lastVersion_ + (changed ? 1u : 0u)) << what << " must bump the version once per change";
        lastVersion_ = version;
    }

    ProductionBucket bucket_;
    std::vector<Structure*> model_;
    uint64_t lastVersion_ = 0;
};

TEST(ProductionBucket, KeepsInsertionOrderAndRefusesASecondEntryOnEitherSideOfTheIndex) {
    StandIns all(300, 64);
    Checked checked;
    for (std::size_t i = 0; i < all.size(); ++i) {
        checked.insert(all[i]);
        checked.insert(all[i / 2]);
    }
    checked.expectSameAs(all);
}

TEST(ProductionBucket, ErasingKeepsTheOthersFindableAndInOrder) {
    StandIns all(200, 4096);
    Checked checked;
    for (std::size_t i = 0; i < all.size(); ++i) checked.insert(all[i]);
    // Every third one goes, then comes back at the end of the order.
    for (std::size_t i = 0; i < all.size(); i += 3) checked.erase(all[i]);
    checked.expectSameAs(all);
    for (std::size_t i = 0; i < all.size(); i += 3) checked.insert(all[i]);
    checked.expectSameAs(all);
    // Down to a handful, where the members are scanned again, and up past the index once more.
    for (std::size_t i = 0; i + 5 < all.size(); ++i) checked.erase(all[i]);
    checked.expectSameAs(all);
    for (std::size_t i = 0; i < all.size(); ++i) checked.insert(all[i]);
    checked.expectSameAs(all);
}

TEST(ProductionBucket, RandomRunsAgreeWithTheModel) {
    for (const std::size_t stride : {8u, 200u, 4096u}) {
        StandIns all(700, stride);
        Checked checked;
        std::mt19937 draws(static_cast<uint32_t>(stride));
        std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
        for (int step = 0; step < 6000; ++step) {
            // Mostly inserts at first, mostly erases later, so the bucket fills up and drains.
            const bool inserting = std::uniform_int_distribution<int>(0, 99)(draws) < (step < 3000 ? 75 : 30);
            Structure* s = all[pick(draws)];
            if (inserting)
                checked.insert(s);
            else
                checked.erase(s);
            if (step % 500 == 0) checked.expectSameAs(all);
        }
        checked.expectSameAs(all);
    }
}

TEST(ProductionBucket, ANullEntryIsAMemberLikeAnyOther) {
    StandIns all(40, 64);
    Checked checked;
    checked.insert(nullptr);
    for (std::size_t i = 0; i < all.size(); ++i) checked.insert(all[i]);
    checked.insert(nullptr);
    EXPECT_TRUE(checked.bucket().contains(nullptr));
    checked.erase(nullptr);
    EXPECT_FALSE(checked.bucket().contains(nullptr));
    checked.expectSameAs(all);
}

// A cleared bucket is reused for another tick with the index it grew: it must hold nothing of its past, whether it
// was cleared while scanned or indexed, and fill, refuse and erase as a new one would.
TEST(ProductionBucket, AClearedBucketStartsOverWithWhateverRoomItHad) {
    StandIns all(400, 4096);
    Checked checked;
    for (const std::size_t filled : {5u, 300u, 40u, 0u}) {
        for (std::size_t i = 0; i < filled; ++i) checked.insert(all[i]);
        checked.clear();
        checked.expectSameAs(all);
        // Another mix: the later stand-ins first, an earlier one twice, a null entry, an erase.
        for (std::size_t i = all.size(); i-- > all.size() - 60;) checked.insert(all[i]);
        checked.insert(all[3]);
        checked.insert(all[3]);
        checked.insert(nullptr);
        checked.erase(all[all.size() - 10]);
        checked.expectSameAs(all);
        checked.clear();
    }
    checked.expectSameAs(all);
}

TEST(ProductionBucket, MergeAddsTheOthersMissingMembersInTheirOrder) {
    StandIns all(60, 64);
    ProductionBucket first;
    ProductionBucket second;
    for (std::size_t i = 0; i < 40; ++i) first.insert(all[i]);
    for (std::size_t i = 60; i-- > 20;) second.insert(all[i]);
    first.merge(second);
    std::vector<Structure*> expected;
    for (std::size_t i = 0; i < 40; ++i) expected.push_back(all[i]);
    for (std::size_t i = 60; i-- > 40;) expected.push_back(all[i]);
    EXPECT_EQ(first.members(), expected);
    EXPECT_EQ(second.size(), 40u) << "the other bucket is left as it was";
}

} // namespace
