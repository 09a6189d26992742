// The planet surface's sounds: a slot's bubble and a completed building are heard only while their planet is
// the one on screen.
#include "tests/support/SoundRecorder.h"
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

using SOUND_ID = SoundManager::SOUND_ID;

// Where the player looks when the rule runs.
enum class Screen { ThisPlanet, AnotherPlanet, NoPlanetView };

class SurfaceSoundTest : public SurfaceTest {
protected:
    std::unique_ptr<soundtest::SoundRecorder> sound;
    Planet elsewhere;

    // The recorder is made only after the base flow is installed, and each test gets a fresh one.
    void installFlow() override {
        SurfaceTest::installFlow();
        sound = std::make_unique<soundtest::SoundRecorder>();
    }
    // Reverse order of installFlow: the recorder outlives the base teardown and is released last.
    void TearDown() override {
        SurfaceTest::TearDown();
        sound.reset();
    }

    // The view instance is cleared first, so no case inherits the screen of the one before it and
    // NoPlanetView needs no branch. AnotherPlanet goes through the normal showPlanet and then only
    // points the view at a different planet.
    void show(Screen screen) {
        PlanetViewService::Instance = nullptr;
        if (screen == Screen::ThisPlanet) showPlanet();
        if (screen == Screen::AnotherPlanet) {
            showPlanet();
            view.planet = &elsewhere;
        }
    }
};

const struct ScreenCase {
    const char* name;
    Screen screen;
    bool heard;
} kScreens[] = {
    {"this planet on screen", Screen::ThisPlanet, true},
    {"another planet on screen", Screen::AnotherPlanet, false},
    {"no planet view", Screen::NoPlanetView, false},
};

TEST_F(SurfaceSoundTest, EveryBubbleOfAShownPlanetIsHeard) {
    ArtificialStructure* house = build(3, SN::HOUSE);
    for (const ScreenCase& c : kScreens) {
        show(c.screen);
        // Each case counts from zero, so the six states below give exactly 6 sounds when heard and
        // 0 otherwise.
        sound->clear();
        for (Bubble state : {Bubble::NEW_RESOURCE, Bubble::NO_MORE_ENERGY, Bubble::NO_RESOURCE_FOR_RECIPE,
                             Bubble::EMPTY_SLOT_LIQUID, Bubble::ADD_A_CIV_TO_CONSTRUCT, Bubble::EMPTY_SLOT_SOLID})
            house->DisplayBubble(state, nullptr);
        EXPECT_EQ(sound->count(SOUND_ID::BUBBLE_INFO), c.heard ? 6 : 0) << c.name;
        // The total equals the bubble count, which proves no other effect was played alongside.
        EXPECT_EQ(sound->effects().size(), static_cast<size_t>(sound->count(SOUND_ID::BUBBLE_INFO))) << c.name;
    }
}

TEST_F(SurfaceSoundTest, APlacedSiteAsksForABuilderWithABubbleSound) {
    showPlanet();
    ArtificialStructure* site = place(2, SN::BASIC_MINE);
    // Drops whatever placing the site recorded, so the exact list compared below holds only what
    // Appear plays.
    sound->clear();
    site->Appear();
    EXPECT_EQ(view.slots[2].count(Bubble::ADD_A_CIV_TO_CONSTRUCT), 1);
    EXPECT_EQ(sound->effects(), std::vector<SOUND_ID>{SOUND_ID::BUBBLE_INFO});
}

TEST_F(SurfaceSoundTest, ACompletedBuildingIsHeardOnlyOnTheShownPlanet) {
    int i = 0;
    for (const ScreenCase& c : kScreens) {
        show(c.screen);
        // Every case builds on its own slot, 0 to 2, so a house completed earlier does not occupy
        // the next site.
        ArtificialStructure* site = place(i, SN::HOUSE);
        worker(i);
        sound->clear();
        // The check uses the difference from this reading, so only the construct call below is
        // counted.
        const int before = view.slots[i].structure.constructed;
        site->construct();
        EXPECT_EQ(sound->count(SOUND_ID::BUILD_COMPLETE), c.heard ? 1 : 0) << c.name;
        EXPECT_EQ(view.slots[i].structure.constructed - before, c.heard ? 1 : 0) << c.name;
        ++i;
    }
}

} // namespace
} // namespace surfacetest
