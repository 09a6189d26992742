// The planet record: residents and species, the totals with the energy shortage, counts, ranges, the resource
// history and the relinking after loading.
#include "tests/world/surface/SurfaceFixture.h"
#include "world/ScreenServices.h"

namespace surfacetest {
namespace {

// Checks the books a planet keeps: who lives there, what its structures add up to, and which
// resources passed through last. Residents come in through the fixture's helpers or addAResident
// and leave through removeCiv or KillACiv, and the planet's figures are compared with the game's
// after each step. Structures come from build, which gives finished ones and brings the energy
// state up to date, or from place, which leaves them unfinished. Species and research values are
// written before the step that reads them. The last test builds a planet by hand and lets
// UpdateDependencies restore the links.
class PlanetRecordTest : public SurfaceTest {};

TEST_F(PlanetRecordTest, AResidentIsCountedFedAndAnnounced) {
    std::vector<Civ*> spawned;
    Subscription token = DelegatesAndEvents::onCivSpawn.Add([&](Civ* c) { spawned.push_back(c); });
    // Both values go into the species row before the bear arrives, so the planet's food and
    // ascension totals are made from 4 and 11.
    speciesOf(Species::BEAR).food = 4;
    speciesOf(Species::BEAR).ascensionSpeed = 11;
    Civ* bear = resident(Species::BEAR);
    EXPECT_EQ(planet->NbHuman(), 1);
    EXPECT_EQ(game->NbCiv(), 1);
    EXPECT_EQ(planet->getFoodEatenByPeriod(), 4);
    EXPECT_EQ(planet->ascentionPerPeriod, 11);
    // A new resident has no work yet, so it must be in the free list as well as in the planet's
    // count.
    EXPECT_EQ(planet->ListOfFreeCiv(), std::vector<Civ*>{bear});
    EXPECT_EQ(spawned, std::vector<Civ*>{bear});
    EXPECT_EQ(flow.saves, 1);
    EXPECT_EQ(game->populationByCycle.size(), 1u);
    // Without the population flag the game's count stays.
    planet->addAResident(std::make_unique<Civ>(Species::BEAR), false);
    EXPECT_EQ(planet->NbHuman(), 2);
    EXPECT_EQ(game->NbCiv(), 1);
}

TEST_F(PlanetRecordTest, EveryTenthInhabitantIsANoticeWhenTheScenarioCountsPopulation) {
    auto scenario = std::make_shared<Scenario>();
    scenario->victoryOption = Constants::VICTORY_OPTION::POPULATION;
    game->setCurrentVictoryScenario(scenario);
    // Ten arrivals must give a single notice. One for each arrival would show here as ten events.
    for (int i = 0; i < 10; ++i) resident();
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_NEW_CIV), 1);
    ASSERT_EQ(flow.events.size(), 1u);
    EXPECT_EQ(flow.events[0].planet, planet.get());
    EXPECT_EQ(flow.events[0].civ, Species::CHICKEN);
    EXPECT_TRUE(flow.events[0].alert);
}

// A species stays available while one of its kind still lives on the planet: the first bear's
// removal changes nothing in the list, the second takes BEAR out.
TEST_F(PlanetRecordTest, RemovingTheLastOfASpeciesRemovesItFromThePlanet) {
    planet->addAnAvailableCivType(Species::BEAR);
    planet->addAnAvailableCivType(Species::CHICKEN);
    Civ* a = resident(Species::BEAR);
    Civ* b = resident(Species::BEAR);
    planet->removeCiv(a, true, false);
    EXPECT_EQ(planet->listOfCivTypesAvailables, (std::vector<Species>{Species::BEAR, Species::CHICKEN}));
    planet->removeCiv(b, true, false);
    // CHICKEN has no resident here and stays all the same, so a removal looks only at the species
    // of the one who left.
    EXPECT_EQ(planet->listOfCivTypesAvailables, std::vector<Species>{Species::CHICKEN});
    EXPECT_EQ(planet->NbHuman(), 0);
    EXPECT_EQ(game->NbCiv(), 0);
    EXPECT_EQ(planet->getFoodEatenByPeriod(), 0);
    // The two pointers are compared as addresses and not followed, since the planet has given up
    // both inhabitants by now.
    EXPECT_EQ(flow.civsRemoved, (std::vector<Civ*>{a, b}));
    EXPECT_TRUE(planet->ownedCivs.empty());
}

// Killing a worker has to undo its posting in two places, the slot's list and the structure's
// worker count. The notice names the player's species, CHICKEN, although the victim is a bear.
TEST_F(PlanetRecordTest, AKilledInhabitantLeavesItsSlotAndIsAnnouncedForThePlayer) {
    build(0, SN::BASIC_MINE);
    Civ* miner = worker(0, Species::BEAR);
    planet->KillACiv(miner);
    EXPECT_TRUE(slot(0).listOfAffectedCiv.empty());
    EXPECT_EQ(slot(0).structure->NbAffectedWorker(), 0);
    ASSERT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED), 1);
    EXPECT_EQ(flow.events.back().civ, Species::CHICKEN);
    EXPECT_EQ(flow.events.back().parameters, std::vector<std::string>{""});
}

TEST_F(PlanetRecordTest, AnAvailableSpeciesGrantsItsResearchesOnce) {
    speciesOf(Species::OWL).researchTypes = {Research::GEOLOGY, Research::ASTRONOMY};
    planet->addAnAvailableCivType(Species::OWL);
    // The second call must change nothing: the species stays in the list once. The researches come
    // as grants, so the count of bought ones, which drives the price, remains 0.
    planet->addAnAvailableCivType(Species::OWL);
    EXPECT_EQ(planet->listOfCivTypesAvailables, std::vector<Species>{Species::OWL});
    EXPECT_TRUE(game->hasAcquiredResearch(Research::GEOLOGY));
    EXPECT_TRUE(game->hasAcquiredResearch(Research::ASTRONOMY));
    EXPECT_EQ(game->NbResearchAcquired(), 0);
    planet->setAvailableCivType(Species::PIG);
    // PIG can be expected from a random pick only because setting the species leaves no other in
    // the list; OWL was there a moment ago.
    EXPECT_EQ(planet->getRandomCivTypes(), Species::PIG);
    planet->listOfCivTypesAvailables.clear();
    // With no species to choose from, the pick falls back to CHICKEN.
    EXPECT_EQ(planet->getRandomCivTypes(), Species::CHICKEN);
}

TEST_F(PlanetRecordTest, TotalsCountActiveBuiltStructuresAndEveryConsumersUse) {
    build(0, SN::HOUSE);
    build(1, SN::BASIC_ENERGY);
    place(2, SN::HOUSE);  // not built: counts nothing
    ArtificialStructure* shield = build(3, SN::SHIELD);
    slot(4).addNaturalStructure(SN::NAT_FOREST, true);
    Constants::FORGE_UPDATE = false;
    planet->UpdateMainResources();
    EXPECT_EQ(planet->NbHumanCapacity(), 3);
    EXPECT_EQ(planet->NbEnergieCapacity(), 10);
    EXPECT_EQ(planet->NbEnergie(), 6);
    EXPECT_EQ(planet->MaxShieldValue(), 20);
    EXPECT_EQ(planet->nbPollutionReduce, 1);
    EXPECT_EQ(planet->NbRegenNatural(), 10);  // the tuning's regeneration
    // Switching the shield off removes its 20 points from the shield total but not its 6 units
    // from the energy use. The planet can therefore still tell whether the consumer could be
    // switched on again.
    shield->Activate(false);
    planet->UpdateMainResources();
    EXPECT_EQ(planet->MaxShieldValue(), 0);
    EXPECT_EQ(planet->NbEnergie(), 6);  // switched off, still counted
    // 10 + 0 >= 6 + 6 fails: the inactive consumer counts twice.
    EXPECT_FALSE(planet->HasEnoughEnergieForStructure(shield));
    // The arguments are extra capacity and extra use. 10 + 0 covers 6 + 4 exactly, and an equal
    // amount is enough; one unit more makes it 11 and fails.
    EXPECT_TRUE(planet->HasEnoughEnergieForStructure(0, 4));
    EXPECT_FALSE(planet->HasEnoughEnergieForStructure(0, 5));
    EXPECT_TRUE(planet->HasEnoughEnergy());
}

// One source gives 10 and two shields need 12, so both go off, not just the one built last. The
// added source gives 2, and 12 against 12 is enough to bring both back.
TEST_F(PlanetRecordTest, AShortageSwitchesEveryConsumerOffAndEnoughEnergyBringsThemBack) {
    content->structureSo->listOfStuctures.push_back([] {
        auto r = energy();
        r.structureName = SN::SOLAR_ENERGY;
        r.energieProduct = 2;
        return r;
    }());
    // The row was added after the fixture was set up, so the lookup has to be rebuilt before
    // SOLAR_ENERGY can be built.
    reindex();
    // The shortage notice is sent in the name of a species living on the planet. Without this line
    // there would be no notice to check.
    planet->setAvailableCivType(Species::BEAR);
    build(0, SN::BASIC_ENERGY);
    ArtificialStructure* a = build(1, SN::SHIELD);
    // Shown before the second shield is built, because that build causes the shortage and the
    // bubbles need slots on view.
    showPlanet();
    ArtificialStructure* b = build(2, SN::SHIELD);
    EXPECT_TRUE(planet->isShutDown);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    // The use stays at 12 with both shields off. If it fell to 0, the planet would seem to have
    // enough and would switch them on again.
    EXPECT_EQ(planet->NbEnergie(), 12);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_SHUTDOWN), 1);
    EXPECT_EQ(view.slots[1].count(Bubble::NO_MORE_ENERGY), 1);
    EXPECT_EQ(view.slots[2].count(Bubble::NO_MORE_ENERGY), 1);
    for (const auto& e : flow.events) {
        if (e.kind == EventFeed::EVENT_TYPE::EVENT_SHUTDOWN) {
            EXPECT_EQ(e.civ, Species::BEAR);
        }
    }

    build(3, SN::SOLAR_ENERGY);
    EXPECT_FALSE(planet->isShutDown);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
    EXPECT_EQ(planet->NbEnergieCapacity(), 12);
    // Getting the energy back is not announced as another shutdown, so the count is still 1.
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_SHUTDOWN), 1);
}

// 0 against 0 would pass a plain comparison, but with no capacity and no use there is nothing to
// bring back, and the flag is left as it was.
TEST_F(PlanetRecordTest, AShutDownPlanetWithNeitherCapacityNorUseStaysShutDown) {
    planet->isShutDown = true;
    planet->UpdateMainResources();
    EXPECT_TRUE(planet->isShutDown);
}

// The shield needs energy and there is no source, so the shutdown itself happens; only the notice
// is left out, as no species is available to send it.
TEST_F(PlanetRecordTest, NoShortageNoticeWithoutASpecies) {
    build(0, SN::SHIELD);
    EXPECT_TRUE(planet->isShutDown);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_SHUTDOWN), 0);
}

// Bonuses are rounded down to whole units: 10 with a quarter more is 12.5 and gives 12, 3 with
// half more is 4.5 and gives 4.
TEST_F(PlanetRecordTest, TheEnergyResearchRaisesTheCapacity) {
    build(0, SN::BASIC_ENERGY);
    game->researchAcquired[static_cast<int32_t>(Research::ENERGY)] = 1;
    game->researchParamOne[static_cast<int32_t>(Research::ENERGY)] = 0.25f;
    EXPECT_EQ(planet->getNbEnergieCapacityWithBonus(), 12);
    build(1, SN::HOUSE);
    game->researchAcquired[static_cast<int32_t>(Research::POPULATION)] = 1;
    game->researchParamOne[static_cast<int32_t>(Research::POPULATION)] = 0.5f;
    EXPECT_EQ(planet->getNbHumanCapacityWithBonus(), 4);
}

// The third mine is only placed, so two are counted. The total of four is made of two mines, the
// press and the wonder.
TEST_F(PlanetRecordTest, CountsLookAtActiveStructures) {
    build(0, SN::BASIC_MINE);
    build(1, SN::BASIC_MINE);
    place(2, SN::BASIC_MINE);
    build(3, SN::PRESS, 2);
    build(4, SN::WONDER_SAND);
    EXPECT_EQ(planet->getNumberOfStructure(SN::BASIC_MINE), 2);
    EXPECT_EQ(planet->getNumberOfStructure(SN::PRESS, 2), 1);
    EXPECT_EQ(planet->getNumberOfStructure(SN::PRESS, 3), 0);
    EXPECT_EQ(planet->getNumberOfArtificialStructure(), 4);
    EXPECT_TRUE(planet->checkWonderOnPlanet(SN::WONDER_SAND));
    EXPECT_FALSE(planet->checkWonderOnPlanet(SN::WONDER_STONE));
    EXPECT_FALSE(planet->canAttack());
    // CANON is the answer even with no weapon on the planet, so it does not prove that one exists;
    // canAttack tells that.
    EXPECT_EQ(planet->getHighestWeaponRange(), SN::CANON);
    EXPECT_EQ(planet->MilitaryPower(), 0);
}

// Each level adds 0.25 to a base of 0.6, so level 3 gives 1.35 and the previous range, one level
// lower, 1.1. The astronomy parameter is added in full, not multiplied, and makes 2.35.
TEST_F(PlanetRecordTest, RangesGrowWithTheAscensionLevel) {
    game->ascensionLevel = 3;
    EXPECT_FLOAT_EQ(planet->getRangeWithBonnus(), 0.25f * 3 + 0.6f);
    EXPECT_FLOAT_EQ(planet->getPreviousRangeWithBonnus(), 0.25f * 2 + 0.6f);
    EXPECT_FLOAT_EQ(planet->getFactionRange(4), 0.25f * 4 + 0.6f);
    game->researchAcquired[static_cast<int32_t>(Research::ASTRONOMY)] = 1;
    game->researchParamOne[static_cast<int32_t>(Research::ASTRONOMY)] = 1.0f;
    EXPECT_FLOAT_EQ(planet->getRangeWithBonnus(), 0.25f * 3 + 1.0f + 0.6f);
}

TEST_F(PlanetRecordTest, TheResourceHistoryKeepsTheLastSeventeenUnits) {
    planet->addResourceHistory(RT::WOOD, 10);
    planet->addResourceHistory(RT::STONE, 12);
    // 22 units went in one by one and the oldest five were dropped. That leaves 5 of wood at
    // indexes 0 to 4 and 12 of stone from index 5 on.
    ASSERT_EQ(planet->historicResources.size(), 17u);
    EXPECT_EQ(planet->historicResources.front()->primaryType, RT::WOOD);
    EXPECT_EQ(planet->historicResources[4]->primaryType, RT::WOOD);
    EXPECT_EQ(planet->historicResources[5]->primaryType, RT::STONE);
    for (const auto& entry : planet->historicResources) EXPECT_EQ(entry->quantity, 1);
    // An entry someone else still holds is never rewritten.
    ResourcePtr held = planet->historicResources.front();
    planet->addResourceHistory(RT::GOLD, 30);
    EXPECT_EQ(held->primaryType, RT::WOOD);
    EXPECT_EQ(planet->historicResources.size(), 17u);
    EXPECT_EQ(planet->historicResources.back()->primaryType, RT::GOLD);
}

TEST_F(PlanetRecordTest, TheMapPanelRedrawsAfterEachUnitOfTheShownPlanet) {
    struct Screens : ScreenManagerService {
        Constants::SCREEN_TYPES currentScreen() const override { return Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN; }
    } screens;
    struct Panel : SolarSystemUIService {
        Planet* shown = nullptr;
        int redraws = 0;
        Planet* currentPlanet() const override { return shown; }
        void UpdateCurrentPlanetResourceProduct() override { ++redraws; }
    } panel;
    panel.shown = planet.get();
    // Both services are reached through global pointers, and these now point to locals of this
    // test. They must be reset before it returns, or a later test would use dead objects; the
    // checks in between do not abort, so the reset is reached.
    ScreenManagerService::Instance = &screens;
    SolarSystemUIService::Instance = &panel;
    planet->addResourceHistory(RT::WOOD, 20);
    // The panel is redrawn for each of the 20 units, including those that the limit of 17 has
    // already pushed out.
    EXPECT_EQ(panel.redraws, 20);
    EXPECT_EQ(planet->historicResources.size(), 17u);
    ScreenManagerService::Instance = nullptr;
    SolarSystemUIService::Instance = nullptr;
}

// The fields are filled directly, as plain data without links, so the parent pointers, the worker
// count and the task can come only from UpdateDependencies.
TEST_F(PlanetRecordTest, RelinkingAfterLoadingPlacesEveryInhabitantOnce) {
    Planet loaded;
    for (int16_t i = 0; i < 2; ++i) {
        auto s = std::make_unique<Slot>();
        s->indexInPlanet = i;
        s->ground_type = Ground::FERTILE;
        loaded.slots.push_back(std::move(s));
    }
    auto mine = std::make_unique<ArtificialStructure>();
    mine->setStructureName(SN::BASIC_MINE);
    mine->InitFromSave();
    mine->setIsConstruct(true);
    ArtificialStructure* loadedMine = mine.get();
    loaded.slots[0]->structure = std::move(mine);
    loaded.slots[0]->structureName = SN::BASIC_MINE;
    Civ* miner = loaded.adoptCiv(std::make_unique<Civ>(Species::CHICKEN));
    Civ* idle = loaded.adoptCiv(std::make_unique<Civ>(Species::CHICKEN));
    Civ* loose = loaded.adoptCiv(std::make_unique<Civ>(Species::CHICKEN));
    loaded.slots[0]->listOfAffectedCiv = {miner};
    loaded.slots[1]->listOfAffectedCiv = {idle};  // on an empty slot: also in the free list
    loaded.listOfFreeCiv = {idle, loose};
    loaded.UpdateDependencies();
    EXPECT_EQ(loaded.slots[0]->parentPlanet, &loaded);
    EXPECT_EQ(loadedMine->parentSlot, loaded.slots[0].get());
    EXPECT_EQ(miner->WorkStructure(), loadedMine);
    EXPECT_EQ(loadedMine->NbAffectedWorker(), 1);
    EXPECT_EQ(miner->task, CivTask::MINE);
    // The idle one is found twice, on the empty slot and in the free list, but must be listed
    // once. Each of the three eats 1, so counting it twice would also raise the food below to 4.
    EXPECT_EQ(loaded.ListOfCiv(), (std::vector<Civ*>{miner, idle, loose}));
    EXPECT_EQ(loaded.getFoodEatenByPeriod(), 3);
}

} // namespace
} // namespace surfacetest
