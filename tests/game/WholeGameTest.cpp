// Whole games played headless against the shipped content, through the operations the game's own screens call:
// a scenario is started, its ship lands, inhabitants are dragged onto slots, buildings are placed and upgraded,
// research and ascension are bought, days go by, and the game ends in a victory with its score and rank, or in a
// defeat when no inhabitant is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/DataFolder.h"
#include "foundation/ListExtension.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ScenarioSO.h"
#include "foundation/content/StructureSO.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "game_flow/TaskManager.h"
#include "save/SaveManager.h"
#include "tests/support/ShippedGame.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/Tuning.h"
#include "world/ViewServices.h"

namespace {

using E = EventFeed::EVENT_TYPE;
using N = Constants::STRUCTURE_NAMES;
using R = Constants::RESOURCE_TYPES;
using GS = GameManager::GAME_STATE;

// The banner: it keeps every notice, as the player would see them go by.
struct Banner : LogUIService {
    std::vector<EventFeed::STRUCT_EVENT> notices;
    void displayEvent(const EventFeed::STRUCT_EVENT& event, const std::vector<std::string>&) override {
        notices.push_back(event);
    }
    int count(E kind) const {
        int n = 0;
        for (const auto& e : notices) n += e.eventType == kind;
        return n;
    }
};

// The end screen.
struct EndScreen : ScreenUIService {
    struct Shown {
        int32_t score, days;
        Constants::RANK rank;
        Constants::VICTORY_OPTION option;
        bool allDead;
    };
    std::vector<Shown> shown;
    void displayVictory(int32_t s, int32_t d, Constants::RANK r, Constants::VICTORY_OPTION o, bool a) override {
        shown.push_back({s, d, r, o, a});
    }
};

// The saving layer's side as far as the game flow sees it: which slot is in play and when it is written.
struct SaveRecorder : SaveServices {
    int32_t slotWrites = 0;
    int32_t gamesheetLoaded() const override { return 0; }
    bool saveGameSheet(int32_t) override {
        ++slotWrites;
        return true;
    }
};

class WholeGame : public gametest::ShippedGameTest {
protected:
    WholeGame() : ShippedGameTest("terramund_whole_game_") {}

    Banner banner;
    EndScreen endScreen;
    SaveRecorder saves;

    void SetUp() override {
        ShippedGameTest::SetUp();
        if (HasFatalFailure()) return;
        LogUIService::Instance = &banner;
        ScreenUIService::Instance = &endScreen;
        SaveServices::Set(&saves);
    }

    void TearDown() override {
        ShippedGameTest::TearDown();
        ScreenUIService::Instance = nullptr;
    }

    std::string analyticsLog() const {
        std::ifstream in(dataFolder / "analytics.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The scenario started with the species chosen, its ship landed; the fog lifts around the landing slot.
    void startScenario(Constants::SCENARIO_NAME name, Constants::CIV_TYPES species, uint32_t seed) {
        ScenarioPtr scenario = holder->scenarioSo->getScenario(name);
        ASSERT_TRUE(scenario);
        ASSERT_EQ(scenario->name, name);
        ShippedGameTest::startScenario(scenario, species, seed);
        if (HasFatalFailure()) return;
        revealAround(home->slotAt(game->starshipSlotIndex));
    }

    // The close-up lifts the fog around a landed ship and a finished building (its fog-of-war check).
    void revealAround(Slot* slot) {
        if (slot) slot->DiscoverSlot();
    }

    // Runs the clock until `days` more days have passed (or the game stops counting them).
    void playDays(int32_t days) {
        const int32_t target = game->nbDaysElapsed + days;
        const int32_t stepsPerDay = 6 * manager->PeriodTime() + 6;
        for (int32_t guard = 0; game->nbDaysElapsed < target && guard < days + 2; ++guard)
            app->RunFrames(stepsPerDay, kStep);
    }

    // Plays day by day until `done` (asked once before each day) holds, for at most maxDays days.
    template <class Done>
    bool playUntil(Done done, int32_t maxDays) {
        for (int32_t day = 0;; ++day) {
            if (done()) return true;
            if (day >= maxDays) return false;
            playDays(1);
        }
    }

    // A visible, free slot whose ground the building allows.
    Slot* freeSlotFor(N name) {
        const auto row = GoogleSheetDatabase::instance->getStructure(name, 1);
        for (const auto& slot : home->slots) {
            if (!slot->isVisibleByPlayer || slot->hasStructure()) continue;
            const auto& forbidden = row.listOfforbiddenGroundType;
            if (std::find(forbidden.begin(), forbidden.end(), slot->ground_type) != forbidden.end()) continue;
            return slot.get();
        }
        return nullptr;
    }

    // The slot view's construct: the stock pays the level-1 price and the building goes up on the slot.
    ArtificialStructure* build(Slot* slot, N name) {
        const auto row = GoogleSheetDatabase::instance->getStructure(name, 1);
        if (!slot || slot->hasStructure() || !slot->isVisibleByPlayer) return nullptr;
        if (!game->allResources->buyWithPrimaryResources(row.listOfResourcesPrices)) return nullptr;
        auto* building =
            static_cast<ArtificialStructure*>(slot->addStructure(std::make_unique<ArtificialStructure>(row, slot)));
        game->addAColonizedPlanet(slot->parentPlanet);
        return building;
    }

    // The slot view's upgrade to the next level.
    bool upgrade(ArtificialStructure* building) {
        const auto row = GoogleSheetDatabase::instance->getStructure(building->getName(), building->getLevel() + 1);
        if (row.level != building->getLevel() + 1) return false;
        if (!game->CanHaveAccessToThisStructure(row.unlock, row.structureName, row.atmosphereMandatory)) return false;
        if (!game->allResources->buyWithPrimaryResources(row.listOfResourcesUpgradePrices)) return false;
        building->upgrade(row);
        return true;
    }

    // Every free inhabitant of the first planet onto the slot.
    int32_t dragAllFreeOnto(Slot* slot) {
        std::vector<Civ*> free = home->listOfFreeCiv;
        int32_t placed = 0;
        for (Civ* civ : free) placed += dragOnto(civ, slot);
        return placed;
    }

    // Every inhabitant of the first planet lifted off its slot and left free.
    void freeEveryone() {
        for (const auto& slot : home->slots) {
            std::vector<Civ*> placed = slot->listOfAffectedCiv;
            for (Civ* civ : placed) slot->removeACiv(civ);
        }
    }

    // The research screen's purchase of an open research.
    bool buyResearch() {
        if (!game->canBuyNextResearch()) return false;
        const auto& rows = holder->researchSo->listOfResearchStruct;
        for (int32_t index : game->researchLevelForThisGame) {
            const auto& row = rows[index];
            if (row.ascentionUnlock > game->ascensionLevel) continue;
            if (game->getResearchLevel(row.researchType) >= holder->researchSo->getMaxLevel(row.researchType)) continue;
            game->AcquiredResearch(row.researchType, game->getPriceForNextResearch());
            return true;
        }
        return false;
    }

    // The home circle's purchase of an inhabitant with ascension points.
    bool buyInhabitant() {
        auto price = Resource::make(R::ASCENSION, game->getCivCostInAscention());
        if (!game->allResources->buyWithPrimaryResource(price.get())) return false;
        auto civ = std::make_unique<Civ>(home->nextCivBuyable != Constants::CIV_TYPES::NONE ? home->nextCivBuyable
                                                                                            : game->playerFaction);
        home->addAResident(std::move(civ), true);
        return true;
    }

};

TEST_F(WholeGame, TheTutorialIsWonByBuildingTwoHousesAndAFarm) {
    startScenario(Constants::SCENARIO_NAME::TUTORIAL, Constants::CIV_TYPES::CHICKEN, 11);
    EXPECT_EQ(game->nbCiv, 2);
    EXPECT_EQ(game->score, 200) << "two inhabitants";
    EXPECT_EQ(home->listOfFreeCiv.size(), 2u);
    EXPECT_NE(analyticsLog().find("\tNew Game\tAnimaux=CHICKEN\tScenario=TUTORIAL\n"), std::string::npos);

    // Day 0: no slot is written yet, whatever the save point.
    manager->Save();
    EXPECT_EQ(saves.slotWrites, 0);

    std::vector<ArtificialStructure*> buildings;
    for (N name : {N::HOUSE, N::HOUSE, N::BASIC_FARM}) {
        SCOPED_TRACE(Constants::getName(name));
        Slot* slot = freeSlotFor(name);
        ASSERT_NE(slot, nullptr);
        ArtificialStructure* building = build(slot, name);
        ASSERT_NE(building, nullptr) << "the stock pays it";
        EXPECT_FALSE(building->IsConstruct());
        freeEveryone();
        EXPECT_EQ(dragAllFreeOnto(slot), 2) << "an unfinished building takes every builder";
        ASSERT_TRUE(playUntil([&] { return building->IsConstruct(); }, 30)) << "built within 30 days";
        revealAround(slot);
        buildings.push_back(building);
    }
    EXPECT_GT(saves.slotWrites, 0) << "a finished building is a save point once a day has passed";
    EXPECT_GE(banner.count(E::EVENT_VICTORY), 1);
    EXPECT_EQ(manager->victoryConditionReached, Constants::VICTORY_OPTION::STRUCTURE);
    const int32_t day = game->dayObjectiveReached;
    EXPECT_GT(day, 0);
    EXPECT_GT(game->score, 200) << "the active buildings count";

    // The player opens the end screen from the banner.
    manager->DisplayVictory(false);
    ASSERT_EQ(endScreen.shown.size(), 1u);
    EXPECT_EQ(endScreen.shown[0].days, day);
    EXPECT_EQ(endScreen.shown[0].rank, Constants::getRank(20, day));
    EXPECT_EQ(endScreen.shown[0].score, game->bestScoreOfThisGame);
    EXPECT_EQ(PlayerInfo::Instance().getScenarioTurn(Constants::SCENARIO_NAME::TUTORIAL), day);
    EXPECT_EQ(PlayerInfo::Instance().getScenarioScore(Constants::SCENARIO_NAME::TUTORIAL), game->bestScoreOfThisGame);
    EXPECT_EQ(manager->gameState, GS::GAMEOVER);
    // A mode won: no mission achievement, and the structure count is the content's.
    using A = Constants::ACHIEVEMENTS;
    EXPECT_FALSE(AchievementManager::Instance().getAchievement(static_cast<int32_t>(A::ONE_CHALLENGE)).isAchieved());
    EXPECT_GT(AchievementManager::Instance().getAchievement(static_cast<int32_t>(A::ALL_STRUCTURES)).thresholdValue(), 0);

    // Continuing keeps the game going and resumable; no second end is announced.
    manager->Continue();
    EXPECT_FALSE(game->gameover);
    const int victories = banner.count(E::EVENT_VICTORY);
    const int32_t before = game->nbDaysElapsed;
    playDays(2);
    EXPECT_GE(game->nbDaysElapsed, before + 2);
    EXPECT_EQ(banner.count(E::EVENT_VICTORY), victories);

    // The game goes on: ascension levels bring science units, which buy research; ascension points buy an
    // inhabitant; the farm is upgraded once its next level is open.
    ASSERT_TRUE(playUntil([&] { return game->BuyAscensionLevel(*game->allResources); }, 60))
        << "ascension " << stock(R::ASCENSION) << " of " << game->getAscensionPrice()->quantity;
    EXPECT_EQ(game->ascensionLevel, 2);
    EXPECT_GE(stock(R::SCIENCE_UNIT), 500);
    const int32_t researches = game->nbResearchAcquired;
    ASSERT_TRUE(buyResearch());
    EXPECT_EQ(game->nbResearchAcquired, researches + 1);
    const int32_t population = game->nbCiv;
    const int32_t scoreBefore = game->score;
    ASSERT_TRUE(playUntil([&] { return buyInhabitant(); }, 30));
    EXPECT_EQ(game->nbCiv, population + 1);
    EXPECT_EQ(game->score, scoreBefore + 100) << "a new inhabitant is worth 100";
    ArtificialStructure* farm = buildings[2];
    ASSERT_EQ(farm->getName(), N::BASIC_FARM);
    ASSERT_TRUE(playUntil(
        [&] {
            game->BuyAscensionLevel(*game->allResources);
            return upgrade(farm);
        },
        90));
    EXPECT_EQ(farm->getLevel(), 2);
    EXPECT_EQ(banner.count(E::EVENT_VICTORY), victories);
    EXPECT_EQ(banner.count(E::EVENT_GAME_OVER), 0);
}

TEST_F(WholeGame, AColonyWithoutFoodDiesOutAndTheGameIsLost) {
    startScenario(Constants::SCENARIO_NAME::MISSION_EXPLORER, Constants::CIV_TYPES::CHICKEN, 3);
    // The player gives every bit of food away and builds no farm.
    auto food = Resource::make(R::FOOD, stock(R::FOOD));
    ASSERT_TRUE(game->allResources->buyWithPrimaryResource(food.get()));
    ASSERT_TRUE(playUntil([&] { return game->nbCiv == 0; }, 60)) << game->nbCiv << " left";
    playDays(1);
    EXPECT_GE(banner.count(E::EVENT_GAME_OVER), 1);
    EXPECT_EQ(banner.count(E::EVENT_VICTORY), 0);

    manager->DisplayGameOver();
    ASSERT_EQ(endScreen.shown.size(), 1u);
    EXPECT_EQ(endScreen.shown[0].days, -1);
    EXPECT_EQ(endScreen.shown[0].rank, Constants::RANK::D);
    EXPECT_TRUE(endScreen.shown[0].allDead);
    EXPECT_EQ(PlayerInfo::Instance().getScenarioTurn(Constants::SCENARIO_NAME::MISSION_EXPLORER), -1);
    EXPECT_TRUE(game->gameover);
    // Nothing more is announced once the end screen was shown.
    const int defeats = banner.count(E::EVENT_GAME_OVER);
    manager->GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_CIV);
    EXPECT_EQ(banner.count(E::EVENT_GAME_OVER), defeats);
}

// Saving and resuming a game in progress: the first house is built and the game saved to a slot; the rest of the
// game is then played twice, on from the running game and from the slot rebuilt in a fresh game state and scene,
// and both reach the same victory on the same day with the same score. The generator's state is not part of a
// save, so the resumed game is given the draws the running one had at the save.
TEST_F(WholeGame, SaveAndResumeMidGame) {
    SaveManager* saving = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    startScenario(Constants::SCENARIO_NAME::TUTORIAL, Constants::CIV_TYPES::CHICKEN, 11);
    saving->prepareEmptySheet(1);

    // Puts up one building with every inhabitant on it; false when it cannot be paid or is not built in time.
    const auto putUp = [&](N name) {
        Slot* slot = freeSlotFor(name);
        ArtificialStructure* building = slot ? build(slot, name) : nullptr;
        if (!building) return false;
        freeEveryone();
        dragAllFreeOnto(slot);
        if (!playUntil([&] { return building->IsConstruct(); }, 30)) return false;
        revealAround(slot);
        return true;
    };
    ASSERT_TRUE(putUp(N::HOUSE));
    manager->Save();
    const std::filesystem::path slotFile = saving->slotPath(1);
    ASSERT_TRUE(std::filesystem::exists(slotFile)) << saving->lastWriteError;
    std::string saved;
    {
        std::ifstream in(slotFile, std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const engine::Random::State draws = engine::Random::state();
    const int32_t savedDay = game->nbDaysElapsed;
    const int32_t savedScore = game->score;
    ASSERT_GE(savedDay, 1);

    using Outcome = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;
    const auto finish = [&]() -> Outcome {
        EXPECT_TRUE(putUp(N::HOUSE));
        EXPECT_TRUE(putUp(N::BASIC_FARM));
        return {game->dayObjectiveReached, game->score, static_cast<int32_t>(manager->victoryConditionReached),
                game->nbCiv, stock(R::FOOD)};
    };
    const Outcome running = finish();
    EXPECT_GT(std::get<0>(running), savedDay) << "won after the save";

    // The scene goes; its departure saves over the slot, which is put back as it was at the save.
    closeScene();
    engine::Object::Destroy(manager->gameObject());
    app->RunFrame(kStep);
    {
        std::ofstream out(slotFile, std::ios::binary | std::ios::trunc);
        out << saved;
    }

    ASSERT_TRUE(saving->checkGameSheet(1));
    game = GameInfo::instance;
    ASSERT_FALSE(game->colonizedPlanets.empty());
    home = game->colonizedPlanets.front();
    EXPECT_EQ(game->nbDaysElapsed, savedDay);
    EXPECT_EQ(game->score, savedScore);
    openScene();
    engine::Random::setState(draws);
    manager->zoomOnAPlanet(nullptr, home);
    ASSERT_EQ(manager->gameState, GS::PLAY);
    EXPECT_EQ(finish(), running);
}

} // namespace
