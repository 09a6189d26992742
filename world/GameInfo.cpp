/*
 * Holds the state of the running game: its resources, solar system, scenario, colonised planets,
 * score, ascension level and the histories recorded by day. initialise() makes the newest object
 * the current one and leaves it in the game-over state until StartNewGame() installs a scenario
 * and a solar system. Changes to planets, score or level first update the fields here, then report
 * to FlowServices, whose victory checks can read the new values through the shared instance.
 * Ascension is bought from a stock at prices taken from the doubling table xpForLevel. Victory
 * notices depend on the options of the current scenario and are not posted without one.
 */
#include "world/GameInfo.h"

#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/ListExtension.h"
#include "foundation/SoundManager.h"
#include "world/DeferredFree.h"
#include "world/DelegatesAndEvents.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/SolarSystem.h"
#include "world/Tuning.h"

namespace {
constexpr int32_t kFreeDays = 9999999;
constexpr int32_t kSpecies = Constants::NUMBER_OF_CIV_TYPE;
// The doubling of 500 fits a signed 32-bit integer up to entry 22 (2,097,152,000).
constexpr int32_t kLastExactXpEntry = 22;
constexpr int32_t kXpSaturated = std::numeric_limits<int32_t>::max();

// Relies on the species being numbered without gaps from 0 to NUMBER_OF_CIV_TYPE - 1.
std::vector<Constants::CIV_TYPES> allSpecies() {
    std::vector<Constants::CIV_TYPES> species;
    for (int32_t i = 0; i < kSpecies; ++i) species.push_back(static_cast<Constants::CIV_TYPES>(i));
    return species;
}

} // namespace

std::unique_ptr<GameInfo>& GameInfo::owned() {
    static std::unique_ptr<GameInfo> holder;
    return holder;
}

// The old game goes to DeferredFree instead of being destroyed by the assignment. The new
// constructor takes over the instance pointers, so it does not matter to them how late the old
// object dies.
GameInfo& GameInfo::New() {
    auto& holder = owned();
    DeferredFree::Retire(std::move(holder));
    holder = std::make_unique<GameInfo>();
    return *holder;
}

// Destroys the game on the spot, without DeferredFree; the destructor then clears the instance
// pointers if they still point at it.
void GameInfo::ResetOwned() { owned().reset(); }

GameInfo::GameInfo() {
    ascensionLevel = 1;
    gameMode = GameModeType::FREE;
    initDays = 300;
    dayObjectiveReached = -1;
    initialise();
}

GameInfo::~GameInfo() {
    // Compare before clearing: a retired game may be destroyed after its successor has registered
    // itself, and an unconditional reset would unregister the new one.
    if (instance == this) instance = nullptr;
    if (RunningGame::current == this) RunningGame::current = nullptr;
}

void GameInfo::initialise() {
    instance = this;
    RunningGame::current = this;
    oldScoreForNotification = 0;
    colonizedPlanets.clear();
    allResources = std::make_unique<AllResources>();
    researchLevelForThisGame.clear();
    initCivTypeAvailableForFaction();
    // Entries past 22 would leave the signed 32-bit range; they saturate at its maximum, so a level or a
    // research priced by them can never be reached or paid.
    for (int32_t k = 0; k < static_cast<int32_t>(xpForLevel.size()); ++k)
        xpForLevel[k] = k <= kLastExactXpEntry ? Constants::XP_LEVEL_BASE << k : kXpSaturated;
    // Both tables are sized here, one entry per research type; StartNewGame() only refills them
    // and relies on that size.
    researchAcquired.assign(Constants::NUMBER_OF_RESEARCH_TYPES, 0);
    researchParamOne.assign(Constants::NUMBER_OF_RESEARCH_TYPES, 0.0f);
    gameover = true;
    dayObjectiveReached = -1;
    populationByCycle.clear();
    ascentionLevelByCycle.clear();
    nbPlanetByCycle.clear();
    nbResearchByCycle.clear();
    initMarkers();
}

// The species pool, planets, resources and scenario are replaced before Create() runs, so whatever
// it reads of them belongs to the new game. The counters are set after it and overwrite anything
// it did to them.
void GameInfo::StartNewGame(ScenarioPtr scenario) {
    initCivTypeAvailableForFaction();
    colonizedPlanets.clear();
    allResources = std::make_unique<AllResources>();
    setCurrentVictoryScenario(scenario);
    setCurrentSolarSystem(std::make_unique<SolarSystem>());
    currentSolarSystem->Create();
    nbDaysElapsed = 0;
    nbCiv = 0;
    // Written directly rather than through setAscensionLevel(), so starting a game does not
    // trigger the domination check.
    ascensionLevel = scenario ? scenario->startingCivilisationLevel : 1;
    dayObjectiveReached = -1;
    nbResearchAcquired = 0;
    gameover = false;
    endScreenShown = false;
    int32_t cycle = scenario ? scenario->cycle : 0;
    // A cycle below 1, or no scenario, means a free game with a practically endless day count; a
    // cycle of 100 gives a time attack of 100 days.
    if (cycle < 1) {
        initDays = kFreeDays;
        gameMode = GameModeType::FREE;
    } else {
        initDays = cycle;
        gameMode = GameModeType::TIME_ATTACK;
    }
    std::fill(researchAcquired.begin(), researchAcquired.end(), 0);
    std::fill(researchParamOne.begin(), researchParamOne.end(), 0.0f);
    drawResearchOrder();
    ascentionLevelByCycle.push_back({0.0f, 1.0f});
}

// Position within the current day: the clock is divided by ten and wrapped at the day length. With
// a day length of 60, a time of 1234 gives 123.4, which wraps to 3.4 and returns 3. A day length
// of zero or less returns 0, as fmod has no usable result for a zero divisor.
int32_t GameInfo::getCurrentTurnSecond() const {
    float day = static_cast<float>(Tuning::dayLengthOr(Constants::PLANET_DEFAULT_TIME_PERIOD));
    if (day <= 0.0f) return 0;
    return static_cast<int32_t>(std::fmod(static_cast<float>(time) / 10.0f, day));
}

// Same calculation as getCurrentTurnSecond(), but on the simulation clock timeSim.
int32_t GameInfo::getCurrentSimTurnSecond() const {
    float day = static_cast<float>(Tuning::dayLengthOr(Constants::PLANET_DEFAULT_TIME_PERIOD));
    if (day <= 0.0f) return 0;
    return static_cast<int32_t>(std::fmod(static_cast<float>(timeSim) / 10.0f, day));
}

// The isColonized flag makes a repeated call harmless: a planet already colonised is not listed,
// recorded or announced twice.
void GameInfo::addAColonizedPlanet(Planet* planet) {
    if (!planet || planet->isColonized) return;
    PlayerInfo::Instance().UnlockPlanetType(planet->miniPlanetGraphType);
    // Raised before the planet is listed and flagged, so a listener called from here still sees
    // the previous colony count.
    DelegatesAndEvents::PlanetColonized(planet);
    colonizedPlanets.push_back(planet);
    planet->isColonized = true;
    // Must follow the push_back, because the history point stores the size of the list.
    UpdateNbPLanetsHistoric();
    FlowServices& flow = FlowServices::Get();
    if (flow.hasEventManager() && scenarioHas(Constants::VICTORY_OPTION::COLONIZER))
        flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_NEW_PLANET_COLONIZE, planet, playerFaction, true);
    flow.checkColonization();
    if (!planet->isFirstPlanet) flow.checkAndReplaceAchievement(Constants::ACHIEVEMENTS::COLONIZE_ONE_PLANET, 1);
}

void GameInfo::RemoveAColonizedPlanet(Planet* planet) {
    if (!planet || !planet->isColonized) return;
    auto it = std::find(colonizedPlanets.begin(), colonizedPlanets.end(), planet);
    // The count after removal is worked out ahead of the erase because the buttons are updated
    // first. With two planets, left is 1 and the buttons are told false, as there is no other
    // planet to change to.
    std::size_t left = colonizedPlanets.size() - (it != colonizedPlanets.end() ? 1 : 0);
    if (UIManagerService::Instance) UIManagerService::Instance->showChangePlanetButtons(left > 1);
    if (it != colonizedPlanets.end()) colonizedPlanets.erase(it);
    // Logged after the erase, so the number at the end of the line is the count of planets still
    // owned.
    appendEventLogLine(";_COLONIZE_" + Constants::getName(planet->miniPlanetGraphType) + "_" +
                       std::to_string(colonizedPlanets.size()));
    planet->isColonized = false;
    UpdateNbPLanetsHistoric();
    FlowServices& flow = FlowServices::Get();
    // Leaves the planet's screen for the solar system if the player is looking at the lost planet
    // in the normal control state; in other states the view stays as it is.
    if (planet->isDisplayedOnScreen() && flow.controlState() == ControlStates::CONTROL_STATE::NORMAL) {
        if (ScreenManagerService::Instance)
            if (CommonBottomUIService* bar = ScreenManagerService::Instance->commonBottomUI()) bar->Display(false);
        if (SoundManager* sound = SoundManager::Instance) sound->playSoundChangePage();
        flow.ZoomAtSolarSystem();
    }
}

bool GameInfo::isColonized(const Planet* planet) const { return planet && planet->isColonized; }

bool GameInfo::hasTag(Constants::PLANET_TAGS tags) const {
    for (const Planet* planet : colonizedPlanets)
        if (planet->hasTag(tags)) return true;
    return false;
}

int32_t GameInfo::getNbAllies() const {
    if (!currentSolarSystem) return 0;
    int32_t allies = 0;
    for (const auto& faction : currentSolarSystem->factions)
        if (faction && faction->getRelationship() == Faction::RELATIONSHIP::ALLY) ++allies;
    return allies;
}

int32_t GameInfo::getNumberOfStructures(Constants::STRUCTURE_NAMES name) const {
    int32_t count = 0;
    for (const Planet* planet : colonizedPlanets) count += planet->getNumberOfStructure(name);
    return count;
}

void GameInfo::AddScore(int32_t value) {
    // The sum is made in 64 bits and clamped, so a huge gain stops at the 32-bit limit instead of
    // overflowing.
    score = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(score) + value, INT32_MIN, INT32_MAX));
    if (score > bestScoreOfThisGame) {
        bestScoreOfThisGame = score;
        PlayerInfo::Instance().UpdateHighscore(score, playerFaction, currentScenarioName);
    }
    // Announces each new thousand once. Going from 2,999 to 3,400 moves the mark from 2 to 3 and
    // posts one event; a jump over several thousands also posts one. The mark does not go down
    // with the score, so regaining lost points stays silent.
    if (scenarioHas(Constants::VICTORY_OPTION::SCORE) && oldScoreForNotification < score / 1000) {
        oldScoreForNotification = score / 1000;
        FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_SCORE, nullptr, playerFaction, true);
    }
}

// Out-of-range indexes are tolerated: a negative one gets the first entry, one past the end gets
// the saturated maximum.
int32_t GameInfo::xpEntry(int32_t index) const {
    if (index < 0) return xpForLevel.front();
    if (index >= static_cast<int32_t>(xpForLevel.size())) return kXpSaturated;
    return xpForLevel[index];
}

// The price of leaving the current level: entry 0, or 500, at level 1, then 1,000 at level 2 and
// 2,000 at level 3.
ResourcePtr GameInfo::getAscensionPrice() const {
    return Resource::make(Constants::RESOURCE_TYPES::ASCENSION, xpEntry(ascensionLevel - 1));
}

bool GameInfo::canBuyAscentionLevel(const AllResources& stock) const {
    return stock.HaveEnoughResourcesFor(getAscensionPrice().get());
}

// Returns false with nothing changed when the stock is too small. The price is fetched before the
// upgrade because it depends on the current level.
bool GameInfo::BuyAscensionLevel(AllResources& stock) {
    ResourcePtr price = getAscensionPrice();
    if (!stock.HaveEnoughResourcesFor(price.get())) return false;
    stock.buyWithPrimaryResource(price.get());
    UpgradeAscentionLevel();
    return true;
}

// The level is raised first, so the log line, the notice and the history point all carry the new
// one. The science units go to the game's own resources, even if another stock paid for the level.
void GameInfo::UpgradeAscentionLevel() {
    setAscensionLevel(ascensionLevel + 1);
    appendEventLogLine(";_LEVEL_" + std::to_string(ascensionLevel));
    FlowServices& flow = FlowServices::Get();
    flow.PlayerReachedAscensionLevel(playerFaction, ascensionLevel, nbDaysElapsed);
    allResources->addPrimaryResource(static_cast<int32_t>(Constants::RESOURCE_TYPES::SCIENCE_UNIT),
                                     getScienceUnitPerLevel(ascensionLevel));
    if (ScreenManagerService::Instance) ScreenManagerService::Instance->setResearchDisplayNewLevel(true);
    if (scenarioHas(Constants::VICTORY_OPTION::DOMINATION) && ascensionLevel <= 9)
        flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_DOMINATION, nullptr, playerFaction, true);
    UpdateAcentionLevelHistoric();
}

// The level is stored before the domination check, which takes no argument and has to look the
// value up itself.
void GameInfo::setAscensionLevel(int32_t value) {
    ascensionLevel = value;
    FlowServices::Get().checkDomination();
}

int32_t GameInfo::getScienceUnitPerLevel(int32_t) const { return 500; }

// Levels count from 1 and entries from 0, so level 3 spans 1,000 (entry 1) to 2,000 (entry 2), and
// level 1 starts at 0.
int32_t GameInfo::getMaxXpForLevel(int32_t level) const { return level < 1 ? 0 : xpEntry(level - 1); }

int32_t GameInfo::getMinXpForLevel(int32_t level) const { return level > 1 ? xpEntry(level - 2) : 0; }

void GameInfo::addAscensionBasedOnDamage(int32_t damage) {
    // Multiplied in 64 bits: a damage of 50,000,000 would give 2,500,000,000, which is clamped to
    // the 32-bit maximum.
    int64_t gain = static_cast<int64_t>(damage) * 50;
    allResources->addPrimaryResource(static_cast<int32_t>(Constants::RESOURCE_TYPES::ASCENSION),
                                     static_cast<int32_t>(std::clamp<int64_t>(gain, INT32_MIN, INT32_MAX)));
}

// The first entry strictly above xp decides: 499 gives level 1, 500 gives level 2 and 1,000 gives
// level 3. Returns -1 when no entry exceeds xp.
int32_t GameInfo::calculateAscensionLevel(int32_t xp) const {
    for (int32_t i = 0; i < static_cast<int32_t>(xpForLevel.size()); ++i)
        if (xp < xpForLevel[i]) return i + 1;
    return -1;
}

// Counts doublings of the base needed to reach xp, so it starts at 0 and a threshold still belongs
// to the lower step: 500 gives 0, 501 and 1,000 give 1, 1,001 gives 2. It is not interchangeable
// with calculateAscensionLevel(), which gives 3 for 1,000. The result is capped at the faction
// maximum.
int32_t GameInfo::getAscensionLevelForUpdate(int32_t xp) const {
    if (xp <= Constants::XP_LEVEL_BASE) return 0;
    // In 64 bits the doubling holds every 32-bit experience: at most 23 doublings are ever needed.
    int64_t threshold = Constants::XP_LEVEL_BASE;
    int32_t n = 0;
    while (threshold < xp && n < Constants::ASCENCION_LEVEL_MAX_FOR_FACTION) {
        threshold *= 2;
        ++n;
    }
    return n;
}

void GameInfo::initCivTypeAvailableForFaction() { listOfCivTypesAvailableForFaction = allSpecies(); }

// Draws without replacement: the species leaves the pool, so it cannot come up again until the
// pool is refilled. An exhausted pool yields NONE.
Constants::CIV_TYPES GameInfo::getRandomAvailableCivTypeForFaction() {
    if (listOfCivTypesAvailableForFaction.empty()) return Constants::CIV_TYPES::NONE;
    ListExtension::Shuffle(listOfCivTypesAvailableForFaction);
    Constants::CIV_TYPES drawn = listOfCivTypesAvailableForFaction.front();
    listOfCivTypesAvailableForFaction.erase(listOfCivTypesAvailableForFaction.begin());
    return drawn;
}

void GameInfo::removeACivTypeAvailableForFaction(Constants::CIV_TYPES type) {
    auto& pool = listOfCivTypesAvailableForFaction;
    auto it = std::find(pool.begin(), pool.end(), type);
    if (it != pool.end()) pool.erase(it);
}

// Starts from all species on each call and leaves the faction pool untouched. Species of the
// player, of the colonised planets and of existing factions are dropped; since nothing is
// reserved, two calls in a row may return the same one.
Constants::CIV_TYPES GameInfo::getRandomAvailableCivTypeForCapsule() const {
    std::vector<Constants::CIV_TYPES> candidates = allSpecies();
    auto drop = [&](Constants::CIV_TYPES type) {
        candidates.erase(std::remove(candidates.begin(), candidates.end(), type), candidates.end());
    };
    drop(playerFaction);
    for (const Planet* planet : colonizedPlanets)
        for (Constants::CIV_TYPES type : planet->listOfCivTypesAvailables) drop(type);
    if (currentSolarSystem)
        for (const auto& faction : currentSolarSystem->factions)
            if (faction) drop(faction->civType);
    if (candidates.empty()) return Constants::CIV_TYPES::NONE;
    ListExtension::Shuffle(candidates);
    return candidates.front();
}

void GameInfo::increaseNbOfPinatosaurusKilled() {
    ++pinatosaurusKilled;
    FlowServices& flow = FlowServices::Get();
    if (scenarioHas(Constants::VICTORY_OPTION::PINATOSAURUS))
        flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_PINATOSAURUS, nullptr, playerFaction, true);
    // Runs whether or not the scenario has the option, and after the increment so that the check
    // can count this kill.
    flow.checkPinatosaurusKilled();
}

void GameInfo::DiscoverTheEntirePlanet() {
    Planet* first = colonizedPlanets.empty() ? nullptr : colonizedPlanets.front();
    FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_ALL_PLANET_DISCOVERED, first, nullptr, playerFaction,
                                 true, {std::string()});
    allResources->addPrimaryResource(static_cast<int32_t>(Constants::RESOURCE_TYPES::ASCENSION), 500);
}

void GameInfo::FactioCheckWonders() {
    for (const Planet* planet : colonizedPlanets)
        if (planet->checkWonderOnPlanet(Constants::STRUCTURE_NAMES::WONDER_SAND) ||
            planet->checkWonderOnPlanet(Constants::STRUCTURE_NAMES::WONDER_STONE)) {
            // Indexing an empty list would be undefined, so the markers are set up first.
            if (factionCivMarkers.empty()) initMarkers();
            factionCivMarkers[0] = true;
            return;
        }
}

// History points are pairs of day and value stored as floats; even the free game's 9,999,999 days
// are represented exactly.
void GameInfo::UpdateCivNbHistoric() {
    populationByCycle.push_back({static_cast<float>(nbDaysElapsed), static_cast<float>(nbCiv)});
}

void GameInfo::UpdateNbPLanetsHistoric() {
    nbPlanetByCycle.push_back({static_cast<float>(nbDaysElapsed), static_cast<float>(colonizedPlanets.size())});
}

void GameInfo::UpdateAcentionLevelHistoric() {
    ascentionLevelByCycle.push_back({static_cast<float>(nbDaysElapsed), static_cast<float>(ascensionLevel)});
}

void GameInfo::UpdateNbResearchsHistoric() {
    nbResearchByCycle.push_back({static_cast<float>(nbDaysElapsed), static_cast<float>(nbResearchAcquired)});
}

bool GameInfo::buyWithPrimaryResources(const ResourceList& price) { return allResources->buyWithPrimaryResources(price); }

void GameInfo::setCurrentSolarSystem(std::unique_ptr<SolarSystem> value) {
    // The outgoing system is handed to DeferredFree rather than deleted by the assignment below.
    // Passing null simply leaves the game without a system.
    DeferredFree::Retire(std::move(currentSolarSystem));
    currentSolarSystem = std::move(value);
}

// A null scenario clears the current one but keeps the last scenario name.
void GameInfo::setCurrentVictoryScenario(ScenarioPtr value) {
    currentVictoryScenario = std::move(value);
    if (currentVictoryScenario) currentScenarioName = currentVictoryScenario->name;
}

// A scenarioLookup function, when set, takes precedence over the content table. If neither finds
// the scenario, the name still changes while the scenario object stays as it was.
void GameInfo::setCurrentScenarioName(Constants::SCENARIO_NAME value) {
    currentScenarioName = value;
    ScenarioPtr found;
    if (scenarioLookup)
        found = scenarioLookup(value);
    else if (const ContentTableManager* holder = ContentTableManager::Instance; holder && holder->scenarioSo)
        found = holder->scenarioSo->getScenario(value);
    if (found) currentVictoryScenario = std::move(found);
}

bool GameInfo::scenarioHas(Constants::VICTORY_OPTION option) const {
    return currentVictoryScenario && currentVictoryScenario->hasVictoryOption(option);
}

// The part must bring its own leading semicolon. Reaching level 3 on day 12 writes "12;PLAYER_",
// the species name and ";_LEVEL_3", ended by a carriage return and line feed.
void GameInfo::appendEventLogLine(const std::string& part) const {
    SaveServices::Get().appendGameEventsLog(std::to_string(nbDaysElapsed) + ";PLAYER_" +
                                            Constants::getName(playerFaction) + part + "\r\n");
}
