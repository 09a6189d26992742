// The profile's counts of things met are kept rather than recounted at every stock change or harvest; whatever
// replaces or copies a table (the player file's read, a copied profile), the counts must stay those of the flags.
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"

namespace {

using RT = Constants::RESOURCE_TYPES;
using SN = Constants::STRUCTURE_NAMES;
using A = Constants::ACHIEVEMENTS;

std::vector<SN> g_names;
const std::vector<SN>& names() { return g_names; }

class PlayerInfoCountsTest : public WorldTest {
protected:
    decltype(PlayerInfo::artificialStructureRows) savedRows = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        savedRows = PlayerInfo::artificialStructureRows;
        PlayerInfo::artificialStructureRows = &names;
        g_names = {SN::HOUSE, SN::BASIC_MINE, SN::BASIC_FARM};
    }
    void TearDown() override {
        PlayerInfo::artificialStructureRows = savedRows;
        WorldTest::TearDown();
    }
    int32_t lastReported(A achievement) const {
        for (auto it = flow.achievements.rbegin(); it != flow.achievements.rend(); ++it)
            if (it->first == achievement) return it->second;
        ADD_FAILURE() << "nothing reported";
        return -1;
    }
};

TEST_F(PlayerInfoCountsTest, TheResourceCountIsThatOfATableReadFromAPlayerFile) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UnlockResource(RT::WOOD);
    EXPECT_EQ(p.getNbResourcesUnlocked(), 1);
    p.resourceUnlocked = std::vector<bool>{false, true, true, false, true};
    EXPECT_EQ(p.getNbResourcesUnlocked(), 3);
    p.UnlockResource(RT::WOOD);
    EXPECT_EQ(lastReported(A::ALL_RESOURCES), 3) << "the count before marking";
    EXPECT_EQ(p.getNbResourcesUnlocked(), 4);
    p.UnlockResource(RT::WOOD);
    EXPECT_EQ(lastReported(A::ALL_RESOURCES), 4) << "marking twice counts once";
    p.UnlockResource(-1);
    EXPECT_EQ(p.getNbResourcesUnlocked(), 4);
    p.UnlockResource(120);
    EXPECT_EQ(p.getNbResourcesUnlocked(), 5) << "an index past the end grows the table";
    EXPECT_TRUE(p.IsResourceUnlocked(120));
}

TEST_F(PlayerInfoCountsTest, TheBuiltCountFollowsTheFlagsWhereverTheyComeFrom) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UnlockStructure(SN::HOUSE);
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 1);

    // A copy carries the count of its own flags, whatever happens to the original afterwards.
    PlayerInfo copy = p;
    p.UnlockStructure(SN::BASIC_MINE);
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 2);
    EXPECT_EQ(copy.getNbArtificialStructuresBuild(), 1);
    copy.structureUnlocked = p.structureUnlocked;
    EXPECT_EQ(copy.getNbArtificialStructuresBuild(), 2);

    // The player file's read replaces the table.
    std::vector<bool> read(99, false);
    read[static_cast<std::size_t>(SN::BASIC_FARM)] = true;
    p.structureUnlocked = read;
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 1);
    EXPECT_EQ(p.getNbStructuresUnlocked(), 1);

    // A second harvest of a known feature reports the count.
    p.UnlockStructure(SN::NAT_FOREST);
    p.UnlockStructure(SN::NAT_FOREST);
    EXPECT_EQ(lastReported(A::ALL_STRUCTURES), 1);
}

TEST_F(PlayerInfoCountsTest, TheBuiltCountFollowsTheNamesOfTheContent) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UnlockStructure(SN::HOUSE);
    p.UnlockStructure(SN::PRESS);
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 1);
    g_names = {SN::HOUSE, SN::PRESS, SN::BASIC_FARM};
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 2);
    g_names = {SN::BASIC_FARM};
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 0);
    g_names.clear();
    EXPECT_EQ(p.getNbArtificialStructuresBuild(), 0);
}

} // namespace
