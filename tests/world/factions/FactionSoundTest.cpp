// The relationship sound: a faction that becomes an ally is heard on the system map, once per crossing.
#include "engine/Application.h"
#include "engine/HeadlessBackend.h"
#include "tests/support/SoundRecorder.h"
#include "tests/world/factions/FactionFixture.h"
#include "world/ViewServices.h"

namespace factiontest {
namespace {

using SOUND_ID = SoundManager::SOUND_ID;

class FactionSoundTest : public FactionTest {
protected:
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<soundtest::SoundRecorder> sound;
    SolarSystemViewService map;

    void SetUp() override {
        FactionTest::SetUp();
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>());
        sound = std::make_unique<soundtest::SoundRecorder>();
    }
    // The service pointer is cleared first, because it may still point at this fixture's map
    // member, which goes away with the test object. The application is released while the recorder
    // still exists.
    void TearDown() override {
        SolarSystemViewService::Instance = nullptr;
        app.reset();
        sound.reset();
        FactionTest::TearDown();
    }
};

TEST_F(FactionSoundTest, BecomingAnAllyIsHeardOnlyWhileTheSystemMapExists) {
    Faction* f = world->addFaction(Civ_::OWL);
    // The line between friend and ally lies at 40: going from 39 to 40 sounds, while going from 20
    // to 39 stays silent. The move from -10 to 60 shows that a jump over several levels counts as
    // one crossing.
    const struct Case {
        const char* name;
        int32_t from, to;
        bool map;
        int heard;
    } cases[] = {
        {"friend to ally with the map", 39, 40, true, 1},
        {"enemy to the top with the map", -10, 60, true, 1},
        {"friend to ally without the map", 39, 45, false, 0},
        {"ally to ally", 42, 48, true, 0},
        {"friend to friend", 20, 39, true, 0},
        {"ally to friend", 45, 30, true, 0},
    };
    for (const Case& c : cases) {
        SolarSystemViewService::Instance = c.map ? &map : nullptr;
        // Written straight to the field, so the starting value does not go through
        // setSatisfaction. Only the next call can add to the cleared count.
        f->satisfaction = c.from;
        sound->clear();
        f->setSatisfaction(c.to);
        EXPECT_EQ(sound->count(SOUND_ID::RELATIONSHIP_CHANGE), c.heard) << c.name;
    }
}

} // namespace
} // namespace factiontest
