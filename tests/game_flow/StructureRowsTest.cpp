// The profile's ALL_STRUCTURES counts read the structure table through the game flow's hook, which keeps its list
// between calls: the counts must follow the table however it changes (a reload refills the same rows in place).
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/LocalisationDatabase.h"
#include "foundation/content/StructureSO.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/FlowBridge.h"
#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/PlayerInfo.h"

namespace {

using SN = Constants::STRUCTURE_NAMES;
using ST = Constants::STRUCTURE_TYPES;

// Sets just the three fields these tests depend on: the name to count, the level that may repeat
// it, and the type that decides whether it counts.
StructureSO::ArtificialStructureStruct row(SN name, int32_t level, ST type) {
    StructureSO::ArtificialStructureStruct r;
    r.structureName = name;
    r.level = level;
    r.type = type;
    return r;
}

// Holds a live content table and a fresh profile with the game flow's hook between them. Tests
// change the table through rows() and read the counts back from the profile, so a stale list in
// the hook shows up as a wrong number.
class StructureRowsTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Application> app;
    // Owned by its game object, so it must not be used once app is reset.
    ContentTableManager* holder = nullptr;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        PlayerInfo::setInstance(nullptr);
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(0.02f));
        holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
        app->RunFrame(0.0f);
        FlowBridge::Install();
        // The tests call this hook directly, so setup stops here if installing did not provide it.
        ASSERT_TRUE(PlayerInfo::artificialStructureRows);
    }
    void TearDown() override {
        app.reset();
        AchievementManager::Reset();
        FlowServices::Set(nullptr);
        GameInfo::ResetOwned();
        DeferredFree::Flush();
        LocalisationDatabase::ResetInstance();
        PlayerInfo::setInstance(nullptr);
    }
    // Returns the holder's own table by reference: edits through it are what the hook sees on its
    // next call.
    VersionedRows<StructureSO::ArtificialStructureStruct>& rows() { return holder->structureSo->listOfStuctures; }
};

// HOUSE appears at two levels but gives one name, and NAT_FOREST is left out for its NATURE type,
// so four rows yield two names in the order of their first rows.
TEST_F(StructureRowsTest, NamesAreCountedOnceAndFeaturesNever) {
    rows() = {row(SN::HOUSE, 1, ST::HABITATION), row(SN::HOUSE, 2, ST::HABITATION), row(SN::NAT_FOREST, 1, ST::NATURE),
              row(SN::BASIC_MINE, 1, ST::EXTRACTION)};
    EXPECT_EQ(PlayerInfo::artificialStructureRows(), (std::vector<SN>{SN::HOUSE, SN::BASIC_MINE}));
    EXPECT_EQ(PlayerInfo::Instance().getNbArtificialStructures(), 2);
}

TEST_F(StructureRowsTest, TheCountsFollowRowsChangedInPlaceRefilledOrAdded) {
    PlayerInfo& profile = PlayerInfo::Instance();
    rows() = {row(SN::HOUSE, 1, ST::HABITATION), row(SN::BASIC_MINE, 1, ST::EXTRACTION),
              row(SN::BASIC_FARM, 1, ST::FOOD)};
    profile.UnlockStructure(SN::HOUSE);
    profile.UnlockStructure(SN::BASIC_FARM);
    EXPECT_EQ(profile.getNbArtificialStructures(), 3);
    EXPECT_EQ(profile.getNbArtificialStructuresBuild(), 2);

    // A row edited in place: the farm becomes a feature.
    rows()[2].type = ST::NATURE;
    // HOUSE and BASIC_MINE are left. The farm's unlock no longer counts, because an unlocked name
    // must also be among the listed rows.
    EXPECT_EQ(profile.getNbArtificialStructures(), 2);
    EXPECT_EQ(profile.getNbArtificialStructuresBuild(), 1);

    // A reload: the same number of rows refilled into the same storage, with another name.
    rows().clear();
    rows().push_back(row(SN::HOUSE, 1, ST::HABITATION));
    // PRESS takes the place of BASIC_MINE while the row count stays at three, so comparing sizes
    // alone would miss this change.
    rows().push_back(row(SN::PRESS, 1, ST::TRANSFORMATION));
    rows().push_back(row(SN::BASIC_FARM, 1, ST::FOOD));
    EXPECT_EQ(PlayerInfo::artificialStructureRows(), (std::vector<SN>{SN::HOUSE, SN::PRESS, SN::BASIC_FARM}));
    // HOUSE and BASIC_FARM: the farm's earlier unlock was kept and counts again now that its row
    // is back as FOOD.
    EXPECT_EQ(profile.getNbArtificialStructuresBuild(), 2);

    rows().push_back(row(SN::BASIC_MINE, 1, ST::EXTRACTION));
    profile.UnlockStructure(SN::BASIC_MINE);
    EXPECT_EQ(profile.getNbArtificialStructures(), 4);
    EXPECT_EQ(profile.getNbArtificialStructuresBuild(), 3);

    // Three structures are still unlocked, but with no rows to match them both counts fall to
    // zero.
    rows().clear();
    EXPECT_EQ(profile.getNbArtificialStructures(), 0);
    EXPECT_EQ(profile.getNbArtificialStructuresBuild(), 0);
}

} // namespace
