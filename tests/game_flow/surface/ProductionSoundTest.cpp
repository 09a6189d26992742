// The production sound: a structure's production plays the extraction sound of its first resource, only while
// its planet is on screen.
#include "game_flow/GameManager.h"
#include "tests/support/SoundRecorder.h"
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

using SOUND_ID = SoundManager::SOUND_ID;

class ProductionSoundTest : public SurfaceTest {
protected:
    GameManager* manager = nullptr;
    std::unique_ptr<soundtest::SoundRecorder> sound;

    void installFlow() override {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->gameState = GameManager::GAME_STATE::PLAY;
        manager->periodTime = 0; // no day boundary comes
        sound = std::make_unique<soundtest::SoundRecorder>();
    }
    void TearDown() override {
        SurfaceTest::TearDown();
        sound.reset();
    }
    // A staffed farm on slot i (2 FOOD every 51 ticks), then ticks until its first harvest is in.
    void harvestOnce(int i) {
        slot(i).ground_type = Ground::ROCK;
        build(i, SN::BASIC_FARM);
        worker(i);
        sound->clear();
        const int32_t before = stock(RT::FOOD);
        const uint32_t limit = game->time + 200;
        while (stock(RT::FOOD) == before && game->time < limit) manager->AddTime();
        ASSERT_GT(stock(RT::FOOD), before);
    }
};

TEST_F(ProductionSoundTest, AHarvestOnScreenPlaysItsResourcesSoundAtAPitchFromSevenTenthsToOne) {
    showPlanet();
    harvestOnce(0);
    // The first food of the slot is also a new resource for it: its bubble comes with the harvest.
    EXPECT_EQ(sound->effects(), (std::vector<SOUND_ID>{SOUND_ID::BUBBLE_INFO, SOUND_ID::EXTRACT_FOOD}));
    ASSERT_EQ(sound->pitches(SOUND_ID::EXTRACT_FOOD).size(), 1u);
    EXPECT_GE(sound->pitches(SOUND_ID::EXTRACT_FOOD)[0], 0.7f);
    EXPECT_LE(sound->pitches(SOUND_ID::EXTRACT_FOOD)[0], 1.0f);
    EXPECT_EQ(view.productionPeriods, 1);
}

TEST_F(ProductionSoundTest, AHarvestOffScreenIsSilent) {
    Planet other;
    view.planet = &other;
    PlanetViewService::Instance = &view;
    harvestOnce(0);
    EXPECT_TRUE(sound->effects().empty());
    PlanetViewService::Instance = nullptr;
    harvestOnce(1);
    EXPECT_TRUE(sound->effects().empty());
}

} // namespace
} // namespace surfacetest
