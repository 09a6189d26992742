// A table's rows and their version: whatever may have changed them moves it, reading never does, and equal
// versions always mean equal rows (what is derived from the rows is kept on that promise).
#include "foundation/content/ResourceSO.h"
#include "foundation/content/StructureSO.h"
#include "foundation/content/VersionedRows.h"

#include "FakeGame.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Rows = VersionedRows<int>;

TEST(VersionedRows, ReadingKeepsTheVersion) {
    Rows rows{1, 2, 3};
    const uint64_t version = rows.version();
    const Rows& read = rows;
    int sum = 0;
    for (int v : read) sum += v;
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(read[1], 2);
    EXPECT_EQ(read.at(2), 3);
    EXPECT_EQ(read.front() + read.back(), 4);
    EXPECT_EQ(read.size(), 3u);
    EXPECT_FALSE(read.empty());
    const std::vector<int>& plain = read;
    EXPECT_EQ(plain, (std::vector<int>{1, 2, 3}));
    // Size and emptiness read as well on a list open to writing.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows.version(), version);
}

TEST(VersionedRows, EveryWayOfWritingMovesTheVersion) {
    Rows rows{1, 2, 3};
    std::set<uint64_t> seen{rows.version()};
    auto moved = [&](const char* how) {
        EXPECT_TRUE(seen.insert(rows.version()).second) << how << " kept the version";
    };
    rows[0] = 7;
    moved("operator[]");
    rows.at(1) = 8;
    moved("at");
    rows.front() = 1;
    moved("front");
    rows.back() = 9;
    moved("back");
    for (int& v : rows) ++v;
    moved("iteration");
    rows.push_back(4);
    moved("push_back");
    rows.emplace_back(5);
    moved("emplace_back");
    rows.insert(rows.cbegin(), 0);
    moved("insert");
    rows.erase(rows.cbegin());
    moved("erase");
    rows.erase(rows.cbegin(), rows.cbegin() + 1);
    moved("erase a range");
    rows.resize(2);
    moved("resize");
    rows = {4, 5};
    moved("assignment of a list");
    rows = std::vector<int>{6};
    moved("assignment of a vector");
    rows.clear();
    moved("clear");
    EXPECT_TRUE(rows.empty());
}

TEST(VersionedRows, EqualVersionsMeanEqualRows) {
    Rows a{1, 2};
    Rows b{1, 2};
    // Two lists never share a version, even with the same rows.
    EXPECT_NE(a.version(), b.version());
    // A copy carries the version with the rows; a change to either parts them.
    Rows copy = a;
    EXPECT_EQ(copy.version(), a.version());
    copy.push_back(3);
    EXPECT_NE(copy.version(), a.version());
    b = a;
    EXPECT_EQ(b.version(), a.version());
    EXPECT_EQ(b, a);
    // The rows move on with their version; what is left behind is empty and has another.
    const uint64_t version = a.version();
    Rows taken = std::move(a);
    EXPECT_EQ(taken.version(), version);
    EXPECT_EQ(taken.rows(), (std::vector<int>{1, 2}));
    EXPECT_NE(a.version(), version);
    Rows other{5};
    other = std::move(taken);
    EXPECT_EQ(other.version(), version);
    EXPECT_NE(taken.version(), version);
}

TEST(VersionedRows, TheStructureTableReaderMovesTheVersion) {
    ResourceSO resources;
    resources.DoSomethingWithTheData({{{"Name", "WOOD"}, {"ScoreValue", "3"}, {"State", "SOLID"}}});
    ResourceTableLink link{resources};
    StructureSO table;
    const uint64_t before = table.listOfStuctures.version();
    table.DoSomethingWithTheData({{{"Name", "HOUSE"}, {"Level", "1"}}});
    ASSERT_EQ(std::as_const(table.listOfStuctures).size(), 1u);
    EXPECT_NE(table.listOfStuctures.version(), before);
    // Reading the same sheet again is still a new version: the rows are new records.
    const uint64_t once = table.listOfStuctures.version();
    table.DoSomethingWithTheData({{{"Name", "HOUSE"}, {"Level", "1"}}});
    EXPECT_NE(table.listOfStuctures.version(), once);
}

} // namespace
