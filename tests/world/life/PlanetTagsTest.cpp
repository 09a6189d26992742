/*
 * Checks how a planet gains and loses its tags, which are bits in one field. Tags come from direct
 * calls, from a re-check against pollution or species, or from the structures standing on the
 * planet. While scores are kept, a tag that changes also changes the planet's score, so most tests
 * read both. The fixture starts with scores on; tests about bits alone switch them off.
 */
#include "tests/world/life/LifeFixture.h"
#include "world/ArtificialStructure.h"

using lifetest::LifeTest;
using Tag = Constants::PLANET_TAGS;

class PlanetTagsTest : public LifeTest {
protected:
    Planet* planet = nullptr;
    void SetUp() override {
        LifeTest::SetUp();
        planet = barePlanet();
        flow.scoreManager = true;
    }
};

TEST_F(PlanetTagsTest, NetPollutionDecidesPollutedAndToxic) {
    struct Case {
        bool atmosphere;
        int32_t produced, reduced;
        // The net amount decides: above 0 is polluted, above 5 is toxic. So 9 - 4 = 5 is polluted
        // only, 6 is both, and 3 - 7 is neither. Without an atmosphere even 30 counts for nothing.
        bool polluted, toxic;
    } cases[] = {
        {true, 0, 0, false, false}, {true, 5, 0, true, false}, {true, 6, 0, true, true},
        {true, 9, 4, true, false},  {true, 3, 7, false, false}, {false, 30, 0, false, false},
    };
    for (const Case& c : cases) {
        // The planet is shared by all rows, so its bits are cleared before each one.
        planet->planetTag = static_cast<Tag>(0);
        planet->planetCycle = c.atmosphere ? Constants::PLANET_CYCLE::WATER : Constants::PLANET_CYCLE::NONE;
        planet->nbPollution = c.produced;
        planet->nbPollutionReduce = c.reduced;
        // One check of TOXIC settles both bits.
        planet->checkTag(Tag::TOXIC);
        EXPECT_EQ(planet->hasTag(Tag::POLLUTED), c.polluted) << c.produced << " - " << c.reduced;
        EXPECT_EQ(planet->hasTag(Tag::TOXIC), c.toxic) << c.produced << " - " << c.reduced;
    }
}

TEST_F(PlanetTagsTest, ATagBringsItsScoreOnceAndTakesItBackWhenRemoved) {
    const int32_t before = planet->Score();
    EXPECT_TRUE(planet->AddTag(Tag::POLLUTED));
    EXPECT_FALSE(planet->AddTag(Tag::POLLUTED));
    EXPECT_EQ(planet->Score(), before + 10);
    // A repeated add returns false and records no second score entry; the repeated removal below
    // behaves the same way.
    EXPECT_EQ(flow.scores.size(), 1u);
    EXPECT_TRUE(planet->RemoveTag(Tag::POLLUTED));
    EXPECT_FALSE(planet->RemoveTag(Tag::POLLUTED));
    EXPECT_EQ(planet->Score(), before);
    EXPECT_EQ(flow.scores.size(), 2u);
}

TEST_F(PlanetTagsTest, SeveralBitsAreAddedAndRemovedTogetherOnly) {
    flow.scoreManager = false;
    const Tag both = Tag::POLLUTED | Tag::TOXIC;
    planet->AddTag(Tag::POLLUTED);
    // hasTag wants every bit of its argument, so POLLUTED alone does not satisfy the pair.
    EXPECT_FALSE(planet->hasTag(both));
    EXPECT_TRUE(planet->hasOneTag());
    // Removal is all or nothing: with TOXIC missing the call fails and POLLUTED stays.
    EXPECT_FALSE(planet->RemoveTag(both));
    EXPECT_TRUE(planet->hasTag(Tag::POLLUTED));
    // Adding succeeds although POLLUTED is already set, because TOXIC is still missing.
    EXPECT_TRUE(planet->AddTag(both));
    EXPECT_TRUE(planet->RemoveTag(both));
    EXPECT_FALSE(planet->hasOneTag());
}

TEST_F(PlanetTagsTest, AddingATagAsksTheScenarioToCheckTagsButRemovingDoesNot) {
    flow.scenarioManager = true;
    planet->AddTag(Tag::WINDY);
    planet->RemoveTag(Tag::WINDY);
    // One add and one removal give a single check, the one asked for by the add.
    EXPECT_EQ(flow.tagChecks, 1);
}

TEST_F(PlanetTagsTest, AFourthSpeciesMakesThePlanetMulticultural) {
    using S = Constants::CIV_TYPES;
    // Three species are one short of the threshold. The list is edited directly, so the tag
    // follows only when checkTag is called again.
    planet->listOfCivTypesAvailables = {S::BEAR, S::CHICKEN, S::LION};
    planet->checkTag(Tag::MULTICULTURAL);
    EXPECT_FALSE(planet->hasTag(Tag::MULTICULTURAL));
    planet->listOfCivTypesAvailables.push_back(S::OWL);
    planet->checkTag(Tag::MULTICULTURAL);
    EXPECT_TRUE(planet->hasTag(Tag::MULTICULTURAL));
    EXPECT_EQ(planet->Score(), 30);
    // Back to three species: the next check removes the tag and takes its 30 points back.
    planet->listOfCivTypesAvailables.pop_back();
    planet->checkTag(Tag::MULTICULTURAL);
    EXPECT_FALSE(planet->hasTag(Tag::MULTICULTURAL));
    EXPECT_EQ(planet->Score(), 0);
}

TEST_F(PlanetTagsTest, OtherTagsAreNotRuledByCheckTag) {
    planet->AddTag(Tag::DEAD);
    planet->checkTag(Tag::DEAD);
    EXPECT_TRUE(planet->hasTag(Tag::DEAD));
}

TEST_F(PlanetTagsTest, ATagWithoutARowFailsOnlyWhileScoresAreKept) {
    // The score row is looked up while scores are kept, and a tag without one ends in an
    // exception.
    EXPECT_THROW(planet->AddTag(Tag::MINING), std::out_of_range);
    flow.scoreManager = false;
    // Clears whatever the failed call may have left, so that the next add starts from no tags.
    planet->planetTag = static_cast<Tag>(0);
    EXPECT_TRUE(planet->AddTag(Tag::MINING));
}

TEST_F(PlanetTagsTest, StructureThresholdsThatAreNotMetTakeTheTagOff) {
    // No farm and no well stand on the planet: the row's first threshold fails.
    planet->AddTag(Tag::AGRICULTURAL);
    planet->UpdateStructureTag();
    EXPECT_FALSE(planet->hasTag(Tag::AGRICULTURAL));
    // Losing the tag here takes back the score given by AddTag.
    EXPECT_EQ(planet->Score(), 0);
    // Rows without thresholds never take part.
    planet->AddTag(Tag::DEAD);
    planet->UpdateStructureTag();
    EXPECT_TRUE(planet->hasTag(Tag::DEAD));
}

TEST_F(PlanetTagsTest, AllStructureThresholdsOfARowGiveItsTag) {
    // AGRICULTURAL: two farms of level 1 or more and one well.
    auto place = [this](int32_t index, Constants::STRUCTURE_NAMES name, int32_t level) {
        // Only name and level are filled in, as the thresholds are tested on these two; the rest
        // keeps its defaults.
        StructureSO::ArtificialStructureStruct row;
        row.structureName = name;
        row.level = level;
        Slot* slot = planet->slots[static_cast<std::size_t>(index)].get();
        auto* building = static_cast<ArtificialStructure*>(slot->addStructure(std::make_unique<ArtificialStructure>(row, slot)));
        // Only active buildings count towards a threshold, as the deactivated farm at the end of
        // the test shows.
        building->Activate(true);
        return building;
    };
    ArtificialStructure* farm = place(0, Constants::STRUCTURE_NAMES::BASIC_FARM, 1);
    place(1, Constants::STRUCTURE_NAMES::WELL, 1);
    planet->UpdateStructureTag();
    EXPECT_FALSE(planet->hasTag(Tag::AGRICULTURAL)) << "one farm is not enough";
    // A level 2 farm also meets "level 1 or more", which makes two farms and one well.
    place(2, Constants::STRUCTURE_NAMES::BASIC_FARM, 2);
    planet->UpdateStructureTag();
    EXPECT_TRUE(planet->hasTag(Tag::AGRICULTURAL));
    EXPECT_EQ(planet->Score(), 40);
    planet->UpdateStructureTag();
    EXPECT_EQ(planet->Score(), 40) << "re-testing a met row adds nothing";
    // The farm stays on its slot but no longer counts. One active farm is left of the two needed,
    // so the tag and its 40 points go.
    farm->Activate(false);
    planet->UpdateStructureTag();
    EXPECT_FALSE(planet->hasTag(Tag::AGRICULTURAL));
    EXPECT_EQ(planet->Score(), 0);
}
