// The world rebuild: a sheet back into a running game, then relinked and recomputed by the world model, with the
// conversion of sheets written before the clock counted tenths of a second.
#include <algorithm>

#include "engine/Debug.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "save/SaveManager.h"
#include "save/SheetFormat.h"
#include "world/AllResources.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/InterestPoint.h"
#include "world/MenuServices.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"

namespace {

// The version numbers are compared with ==, so a profile counts as old when its version is the
// very float 1.01f gives; a near value does not. The conversion of the best results needs exactly
// this pair: profile at 1.01, application at 1.02.
constexpr float kOldApplicationVersion = 1.01f;
constexpr float kNewApplicationVersion = 1.02f;
// Serves both as a scenario number and as an index into the best results: scenarios 0 to 3 keep
// their place, 4 and above move up by one.
constexpr int32_t kFirstShiftedScenario = 4;
constexpr const char* kPlayerFilename = "Save/SavedGalaxy.txt";

// Gives each stored resource its own shared copy, in record order, so that a running structure or
// slot can change its resources without touching the sheet they came from. An empty list stays
// empty.
ResourceList shared(const std::vector<Resource>& values) {
    ResourceList list;
    list.reserve(values.size());
    for (const Resource& r : values) list.push_back(std::make_shared<Resource>(r));
    return list;
}

// Builds a structure of type T from its record and returns it as the base type. It is not yet tied
// to a slot; loadSlot sets that link and then calls InitFromSave.
template <class T>
std::unique_ptr<Structure> natural(const StructData& d) {
    auto s = std::make_unique<T>();
    s->listOfExternalResources = shared(d.listOfExternalResources);
    s->mustUpdateDisplay = d.mustUpdateDisplay;
    s->canRegen = d.canRegen;
    s->structureName = d.structureName;
    s->level = d.level;
    s->arrayOfLevel = d.arrayOfLevel;
    s->resourceProduceHistory = shared(d.resourceProduceHistory);
    // Taken over in the tick unit of the sheet. For a sheet in hundredths, loadActualGameSheet
    // divides it later, once the planets are relinked.
    s->lastProductionTime = d.oldProductionTime;
    // The choice is made at compile time, because the two fields below are named for one type each
    // and the template must still compile for the others.
    if constexpr (std::is_same_v<T, AnimalsStructure>) s->IsAlpha = d.isAlpha;
    if constexpr (std::is_same_v<T, CapsuleStructure>) s->civType = d.civType;
    return s;
}

// The counterpart of natural for structures that carry building progress. It returns T itself and
// not the base type, so that a loader can still fill T's own fields, such as the sign's text or
// the recipe index, before handing it on.
template <class T>
std::unique_ptr<T> built(const StructData& d) {
    auto s = std::make_unique<T>();
    s->structureName = d.structureName;
    s->level = d.level;
    s->resourceProduceHistory = shared(d.resourceProduceHistory);
    s->lastProductionTime = d.oldProductionTime;
    s->setIsConstruct(d.isConstruct);
    s->nbHitBeforeBuildDone = d.nbHitBeforeBuildDone;
    return s;
}

// Best results move one place towards the end from entry 4 on, for the scenario that 1.02 put there.
void shiftBestResults(PlayerInfo& profile) {
    auto& stats = profile.scenarioVictoryStats;
    // A table of four entries or fewer has no entry 4, so there is nothing to move; the test also
    // keeps the write after the loop inside the table.
    if (stats.size() <= static_cast<std::size_t>(kFirstShiftedScenario)) return;
    // Runs from the end down, so that each value is copied before its place is overwritten; going
    // up would spread entry 4 over all the later ones. With six entries a b c d e f, entry 5 takes
    // e and entry 4 is then blanked: a b c d blank e. The table keeps its length.
    for (std::size_t n = stats.size() - 1; n > static_cast<std::size_t>(kFirstShiftedScenario); --n) stats[n] = stats[n - 1];
    // Without this, entry 4 would still hold the result that has just been copied to entry 5.
    stats[kFirstShiftedScenario] = ScenarioVictoryStat{0, -1, Constants::CIV_TYPES::CHICKEN};
}

// The scenario setter finds the row through the world's hook; where no one has set the hook, the content
// holder's table serves, so that a loaded game keeps its victory options.
void setScenario(GameInfo& game, Constants::SCENARIO_NAME name) {
    // The setter goes first, since it may already find the row. A row is accepted when its name
    // matches, so one left from another scenario does not pass for the right one.
    game.setCurrentScenarioName(name);
    if (game.currentVictoryScenario && game.currentVictoryScenario->name == name) return;
    // The table's row must also carry the wanted name. When there is no holder, no table or no
    // matching row, the game keeps whatever the setter left.
    if (const ContentTableManager* content = ContentTableManager::Instance; content && content->scenarioSo)
        if (ScenarioPtr row = content->scenarioSo->getScenario(name); row && row->name == name)
            game.currentVictoryScenario = std::move(row);
}

} // namespace

// Turns the sheet in play into a new running game. The order matters: the sheet is copied as
// stored, then its clock and scenario are converted, the profile is stamped and written, the
// planets are relinked to game and system, and converted data is saved last. For a finished game
// nothing is copied from the sheet.
void SaveManager::loadActualGameSheet() {
    // Both logs are collected in memory, so text from the game played before would otherwise run
    // on into this one.
    gameAdvancementLog_.clear();
    gameEventsLog_.clear();
    // With no sheet in play a blank one is made. A slot index outside 0 to 3, such as -1 for none,
    // falls back to 0 here.
    if (!actualGameSheet) {
        actualGameSheet = std::make_unique<GameSheet>();
        actualGameSheet->Init(isSlotIndex(gamesheetLoaded_) ? gamesheetLoaded_ : 0);
    }
    const GameSheet& sheet = *actualGameSheet;

    GameInfo& game = GameInfo::New();
    // The system is handed to the game before it is filled, and the code then works through a
    // reference to the one the game owns.
    game.setCurrentSolarSystem(std::make_unique<SolarSystem>());
    SolarSystem& system = *game.currentSolarSystem;
    // loadPlanets clears this list too, but it does not run for a finished game, and records from
    // an earlier rebuild must not be matched with these planets.
    loadedFactions_.clear();
    if (!sheet.gameOver) {
        loadGameInfo(sheet, game);
        loadSolarSystem(sheet, system);
    }

    // Each sheet is converted by its own format version; the profile's best results by the profile's version.
    const float appVersion = applicationVersion();
    PlayerInfo& profile = PlayerInfo::Instance();
    // Format 1 is converted, formats 2 and 3 are not. The two flags are independent: an old slot
    // opened after the profile was converted still has its own clock converted, while the best
    // results are not shifted a second time.
    const bool convertSheet =
        !sheet.gameOver && sheet.formatVersion < static_cast<uint32_t>(SheetFormat::VERSION::TENTHS_CLOCK);
    // Must be worked out before profile.version is overwritten further down; after that the old
    // version can no longer be recognised.
    const bool convertProfile = profile.version == kOldApplicationVersion && appVersion == kNewApplicationVersion;
    if (convertSheet) {
        // Hundredths become tenths and the fraction is dropped: 12345 gives 1234. The simulation
        // clock is then set level again, as loadGameInfo had left it.
        game.time = static_cast<uint32_t>(static_cast<float>(game.time) / 10.0f);
        game.timeSim = game.time;
        // Stored scenario 4 becomes 5, while 3 stays 3. It goes through setScenario again because
        // loadGameInfo looked up the victory row for the old number.
        if (static_cast<int32_t>(game.currentScenarioName) >= kFirstShiftedScenario)
            setScenario(game, static_cast<Constants::SCENARIO_NAME>(static_cast<int32_t>(game.currentScenarioName) + 1));
    }

    // Depends on the application's version and on the title's game choice being shown, not on
    // whether this sheet was converted.
    if (!sheet.gameOver && appVersion == kNewApplicationVersion)
        if (TitleSceneService* title = TitleSceneService::Instance; title && title->isChooseGameGroupShown())
            title->DisplayPopupVersionInfo();

    // From here on the profile counts as belonging to the running version, and it is written even
    // when nothing needs converting.
    profile.version = appVersion;
    SavePlayerInfo(kPlayerFilename);

    // Both lists are filled again by the loop below; entries already in them would otherwise
    // appear next to the new ones.
    game.colonizedPlanets.clear();
    system.factions.clear();
    // Counted by index because loadedFactions_ runs parallel to the planets: entry i belongs to
    // planet i.
    for (std::size_t i = 0; i < system.planets.size(); ++i) {
        Planet* planet = system.planets[i].get();
        planet->UpdateDependencies();
        if (planet->isColonized) {
            // A plain pointer; the system's planet list remains the owner.
            game.colonizedPlanets.push_back(planet);
            // Production ticks must change unit together with the clock, or they would be ten
            // times too large against it: 250 becomes 25. Slots are tested for null because
            // loadSlots leaves empty places when a planet has fewer records than its size.
            if (convertSheet)
                for (const auto& slot : planet->slots)
                    if (slot && slot->structure)
                        slot->structure->lastProductionTime = slot->structure->oldProductionTime() / 10u;
        }
        if (planet->hasFaction) {
            std::shared_ptr<Faction> stored = i < loadedFactions_.size() ? loadedFactions_[i] : nullptr;
            // The flag was set but the sheet held no faction record. The flag is lowered, so that
            // the planet does not claim a faction it has no pointer to.
            if (!stored) {
                planet->hasFaction = false;
                planet->faction = nullptr;
                continue;
            }
            // The link runs both ways and uses the faction that AddAFaction returns, not the
            // stored record.
            Faction* faction = system.AddAFaction(stored);
            planet->faction = faction;
            faction->addAPlanet(planet);
        }
    }
    loadedFactions_.clear();

    // Relies on the flag taken earlier, since the profile's version has already been replaced.
    if (convertProfile) shiftBestResults(profile);
    if (convertSheet || convertProfile) {
        // Comes after relinking, so that the save works on converted ticks and on a game whose
        // planets and factions are in place again.
        FlowServices::Get().Save();
        // Without a game controller (the title) the shifted table would otherwise never reach the file.
        SavePlayerInfo(kPlayerFilename);
    }
}

// Copies the values as the sheet stores them, in the units and scenario numbers of its own format;
// the caller converts afterwards. The game's allResources must already exist, because it is filled
// in place.
void SaveManager::loadGameInfo(const GameSheet& s, GameInfo& g) {
    g.scalingAscension = s.scalingAscension;
    g.nbDaysElapsed = s.nbDaysElasped;
    g.setAscensionLevel(s.ascensionLevel);
    g.initDays = s.initDays;
    loadAllResources(s.allResources, *g.allResources);
    g.researchAcquired = s.researchAcquired;
    g.researchParamOne = s.researchParamOne;
    g.time = s.time;
    // Both clocks start from the one stored value.
    g.timeSim = g.time;
    g.nbResearchAcquired = s.nbResearchAcquired;
    g.gameMode = s.gamemodeType;
    g.listOfCivTypesAvailableForFaction = s.listOfCivTypesAvailableForFaction;
    g.nbCiv = s.nbCiv;
    g.score = s.score;
    g.playerFaction = s.playerFaction;
    // Set through the helper, so that the victory row is found along with the name.
    setScenario(g, s.currentScenarioName);
    g.gameover = s.gameOver;
    g.endScreenShown = s.endScreenShown;
    g.researchLevelForThisGame = s.researchLevelForThisGame;
    g.pinatosaurusKilled = s.pinatosaurusKilled;
    g.dayObjectiveReached = s.dayObjectiveReached;
    g.bestScoreOfThisGame = s.bestScoreOfThisGame;
    // The four histories are stored as pairs and turned back into points for the running game.
    g.populationByCycle = convertToVector(s.populationByCycle);
    g.ascentionLevelByCycle = convertToVector(s.ascentionLevelByCycle);
    g.nbPlanetByCycle = convertToVector(s.nbPlanetByCycle);
    g.nbResearchByCycle = convertToVector(s.nbResearchByCycle);
}

// Replaces the stock's list with fresh copies. An empty entry stays a null pointer, so that the
// resources after it keep their positions.
void SaveManager::loadAllResources(const AllResourcesData& data, AllResources& stock) {
    stock.resourcesDiscovered = data.resourcesDiscovered;
    ResourceList primary;
    primary.reserve(data.primaryResources.size());
    for (const auto& r : data.primaryResources) primary.push_back(r ? std::make_shared<Resource>(*r) : nullptr);
    stock.primaryResources = std::move(primary);
}

// Fills a system that already belongs to the game. Factions are not linked here: loadPlanets sets
// their records aside and loadActualGameSheet links them.
void SaveManager::loadSolarSystem(const GameSheet& s, SolarSystem& system) {
    system.name = s.name;
    loadPlanets(s.planets, system);
    system.sunType = s.sunType;
    system.temperatureModificator = s.temperatureModificator;
    system.interestPoints = LoadInterestPoints(s.interestPoints);
    system.solarSystemElement = LoadSolarSystemElements(s.solarSystemElement);
    system.colorIndex = s.colorIndex;
    system.distanceMax = s.distanceMax;
    // The list is replaced by the factions the planets name; these are read and dropped.
    loadFactions(s.factions);
}

// Replaces the system's planets, in record order, and fills loadedFactions_ alongside them.
void SaveManager::loadPlanets(const std::vector<PlanetData>& planets, SolarSystem& system) {
    system.planets.clear();
    system.planets.reserve(planets.size());
    loadedFactions_.clear();
    for (const PlanetData& data : planets) {
        std::unique_ptr<Planet> planet = loadPlanet(data);
        // Set once loadPlanet has returned, so the structures' InitFromSave has already run
        // without this link.
        planet->solarSystem = &system;
        // One entry is added for every planet, null when it has no faction; skipping those would
        // shift the later factions onto the wrong planets.
        loadedFactions_.push_back(data.hasFaction && data.faction ? loadFaction(*data.faction) : nullptr);
        system.planets.push_back(std::move(planet));
    }
}

// The planet is created on the heap first, because its slots and inhabitants are loaded against
// its address, and that address stays the same when the pointer is later moved into the system.
std::unique_ptr<Planet> SaveManager::loadPlanet(const PlanetData& d) {
    auto p = std::make_unique<Planet>();
    p->period = d.period;
    p->size = d.size;
    p->temperature = d.temperature;
    p->sunDistance = d.sunDistance;
    p->name = d.name;
    // At this point the planet holds just the five values above. InitFromSave runs inside this
    // call, so it cannot count on the life, energy or shield values copied below.
    p->slots = loadSlots(d.slots, d.size, *p);
    p->setNbClouds(d.nbClouds);
    p->planetCycle = d.planetCycle;
    // The planet owns its inhabitants through adoptCiv; this list merely points to those who are
    // free.
    for (Civ* civ : loadCivs(d.listOfFreeCiv, *p)) p->listOfFreeCiv.push_back(civ);
    p->windSpeed = d.windSpeed;
    p->nbHuman = d.nbHuman;
    p->setNbHumanCapacity(d.nbHumanCapacity);
    // The maximum first, so that the life is kept within the stored maximum and not the default one.
    p->initLife = d.initLife;
    p->setLife(d.life);
    p->range = d.range;
    p->listOfCivTypesAvailables = d.listOfCivTypesAvailables;
    p->nbEnergie = d.nbEnergie;
    p->nbEnergieCapacity = d.nbEnergieCapacity;
    p->nbPollution = d.nbPollution;
    // Only the flag is copied. The faction pointer is set by loadActualGameSheet, which lowers the
    // flag again when there is no record.
    p->hasFaction = d.hasFaction;
    p->miniPlanetGraphType = d.miniPlanetGraphType;
    p->graphicalPreset = d.graphicalPreset;
    p->positionInSolarSystem = d.positionInSolarSystem;
    p->isColonized = d.isColonized;
    p->nextCivBuyable = static_cast<Constants::CIV_TYPES>(d.nextcivBuyabale);
    p->isVisibleByPlayer = d.isVisibleByPlayer;
    p->wasDiscoverByPlayer = d.wasDiscoverByPlayer;
    p->score = d.score;
    // The maximum before the value, the same order as for the life above.
    p->setMaxShieldValue(d.maxShieldValue);
    p->setShieldValue(d.shieldValue);
    p->isInitialised = d.isInitialised;
    p->planetTag = d.planetTag;
    p->wasAttackedByPlayer = d.wasAttackedByPlayer;
    p->planetMarkers = d.planetMarkers;
    return p;
}

std::vector<std::unique_ptr<Slot>> SaveManager::loadSlots(const std::vector<SlotData>& slotsData, int32_t size,
                                                         Planet& owner) {
    // The planet's size decides the length, not the number of records. With size 10, 8 records
    // leave two null places at the end, and of 12 records the last two are ignored. A negative
    // size counts as 0 and does not turn into a huge unsigned length.
    std::vector<std::unique_ptr<Slot>> slots(static_cast<std::size_t>(std::max(size, 0)));
    for (std::size_t i = 0; i < slots.size() && i < slotsData.size(); ++i) slots[i] = loadSlot(slotsData[i], owner);
    return slots;
}

std::unique_ptr<Slot> SaveManager::loadSlot(const SlotData& d, Planet& owner) {
    auto slot = std::make_unique<Slot>();
    slot->ground_type = d.groundType;
    slot->listOfMinableRessources = shared(d.listOfMinableRessources);
    slot->indexInPlanet = d.indexInPlanet;
    slot->wasScaned = d.wasScaned;
    // The planet owns these inhabitants as well; the slot keeps pointers, so it must not outlive
    // the planet.
    slot->listOfAffectedCiv = loadCivs(d.listOfAffectedCiv, owner);
    slot->bgNaturalStructureType = d.bgNaturalStructureType;
    slot->structureName = d.structureName;
    // A structure is rebuilt when both the name and the record are there. Planet and slot are
    // linked before InitFromSave, so that it can reach them from the structure.
    if (d.structureName != Constants::STRUCTURE_NAMES::NONE && d.structure) {
        slot->parentPlanet = &owner;
        slot->structure = loadStructure(d.structureName, *d.structure);
        slot->structure->parentSlot = slot.get();
        slot->structure->InitFromSave();
    } else {
        // A name without a record is reset, so that a named slot is one that holds a structure.
        slot->structureName = Constants::STRUCTURE_NAMES::NONE;
    }
    slot->isVisibleByPlayer = d.isVisibleByPlayer;
    return slot;
}

// Each new inhabitant is handed to the planet, and the returned pointers keep the order of the
// records.
std::vector<Civ*> SaveManager::loadCivs(const std::vector<CivData>& civs, Planet& owner) {
    std::vector<Civ*> list;
    list.reserve(civs.size());
    for (const CivData& data : civs) list.push_back(owner.adoptCiv(loadCiv(data)));
    return list;
}

std::unique_ptr<Civ> SaveManager::loadCiv(const CivData& d) {
    auto civ = std::make_unique<Civ>();
    // The modifier is written after the task setter, so the stored modifier is the one that
    // stands.
    civ->setTask(d.task);
    civ->prodTimeModifier = d.prodTimeModifier;
    civ->civType = d.civType;
    return civ;
}

// Gives factions that are linked to no planet. loadSolarSystem calls it and drops the result.
std::vector<std::shared_ptr<Faction>> SaveManager::loadFactions(const std::vector<FactionData>& factions) {
    std::vector<std::shared_ptr<Faction>> list;
    list.reserve(factions.size());
    for (const FactionData& data : factions) list.push_back(loadFaction(data));
    return list;
}

// Copies one record into a faction without planets. A stored satisfaction outside the allowed
// range is brought to the nearest limit; the other values are taken as they are.
std::shared_ptr<Faction> SaveManager::loadFaction(const FactionData& d) {
    auto f = std::make_shared<Faction>();
    // Stored directly: the property's rules would take decisions for a faction that has no planet yet.
    f->satisfaction = std::clamp(d.satisfaction, Faction::SATISFACTION_MIN, Faction::SATISFACTION_MAX);
    f->civType = d.civType;
    f->xp = d.xp;
    f->level = d.level;
    f->actionLevel = d.actionLevel;
    f->techno = d.techno;
    f->military = d.military;
    f->life = d.life;
    f->population = d.population;
    f->factionIndex = d.factionIndex;
    f->listOfActionAcquiered = d.listOfActionAcquiered;
    f->wantedResourceType = d.wantedResourceType;
    f->TypeAI = d.typeAI;
    f->canonPower = d.canonPower;
    f->hasEncounterPlayer = d.hasEncounterPlayer;
    f->laserPower = d.laserPower;
    f->missilePower = d.missilePower;
    f->maxPopBasis = d.maxPopBasis;
    return f;
}

std::vector<std::shared_ptr<InterestPoint>> SaveManager::LoadInterestPoints(const std::vector<InterestPointData>& iPoints) {
    std::vector<std::shared_ptr<InterestPoint>> list;
    list.reserve(iPoints.size());
    for (const InterestPointData& data : iPoints) list.push_back(loadInterestPoint(data));
    return list;
}

std::shared_ptr<InterestPoint> SaveManager::loadInterestPoint(const InterestPointData& d) {
    auto p = std::make_shared<InterestPoint>();
    p->xPosition = d.xPosition;
    p->yPosition = d.yPosition;
    p->wasActivated = d.wasActivated;
    p->wasReclaimed = d.wasReclaimed;
    p->asteroidType = d.asteroidType;
    p->moveVector = convertToSingleVector(d.moveVector.key, d.moveVector.value);
    // A resource is restored for the PLANET type alone, and as a copy of its own; for other types
    // a stored resource is ignored.
    if (d.asteroidType == Constants::ASTEROID_TYPES::PLANET && d.resourceFromPlanet)
        p->resourceFromPlanet = std::make_shared<Resource>(*d.resourceFromPlanet);
    return p;
}

std::vector<SolarSystemBackgroundElement> SaveManager::LoadSolarSystemElements(
    const std::vector<SolarSystemElementData>& sseDatas) {
    std::vector<SolarSystemBackgroundElement> list;
    list.reserve(sseDatas.size());
    for (const SolarSystemElementData& data : sseDatas) list.push_back(loadSolarSystemElement(data));
    return list;
}

// Returned by value: the system's list holds the elements themselves, not pointers.
SolarSystemBackgroundElement SaveManager::loadSolarSystemElement(const SolarSystemElementData& d) {
    SolarSystemBackgroundElement e;
    e.position = convertToSingleVector(d.position.key, d.position.value);
    e.rotation = d.rotation;
    e.elementType = d.elementType;
    return e;
}

// The natural loaders from here to the redball one differ just in the type they pass on; the
// fields special to animals and capsules are handled inside natural.
std::unique_ptr<Structure> SaveManager::loadForestStructure(const StructData& d) { return natural<ForestStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadWaterStructure(const StructData& d) { return natural<WaterStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadMountainStructure(const StructData& d) { return natural<MountainStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadPoopStructure(const StructData& d) { return natural<PoopStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadWeaponsStructure(const StructData& d) { return natural<WeaponsStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadFoodStructure(const StructData& d) { return natural<FoodStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadEnergicCristalStructure(const StructData& d) {
    return natural<EnergicCristalStructure>(d);
}
std::unique_ptr<Structure> SaveManager::loadAnimalsStructure(const StructData& d) { return natural<AnimalsStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadRuinStucture(const StructData& d) { return natural<RuinStucture>(d); }
std::unique_ptr<Structure> SaveManager::loadCapsuleStructure(const StructData& d) { return natural<CapsuleStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadMonolithStructure(const StructData& d) { return natural<MonolithStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadFlyingSaucerStructure(const StructData& d) {
    return natural<FlyingSaucerStructure>(d);
}
std::unique_ptr<Structure> SaveManager::loadContainerStructure(const StructData& d) {
    return natural<ContainerStructure>(d);
}
std::unique_ptr<Structure> SaveManager::loadRuinArcheologicStructure(const StructData& d) {
    return natural<RuinArcheologicStructure>(d);
}
std::unique_ptr<Structure> SaveManager::loadVolcanoStructure(const StructData& d) { return natural<VolcanoStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadRedballDistribStructure(const StructData& d) {
    return natural<RedballDistribStructure>(d);
}
// From here on the structures go through built, which restores building progress but no external
// resources, regeneration flag or level array.
std::unique_ptr<Structure> SaveManager::loadStarshipStructure(const StructData& d) { return built<StarshipStructure>(d); }
std::unique_ptr<Structure> SaveManager::loadBoardSignStructure(const StructData& d) {
    auto s = built<BoardSignStructure>(d);
    s->editFieldText = d.editFieldText;
    return s;
}
// Also the fallback of loadStructure for kinds without a case of their own.
std::unique_ptr<Structure> SaveManager::loadArtificialStructure(const StructData& d) {
    auto s = built<ArtificialStructure>(d);
    s->currentRecipeIndex = d.currentRecipeIndex;
    return s;
}

// The slot's name picks the type; the name inside the record is merely copied into the structure.
// The result is never null, which loadSlot relies on when it uses the structure at once.
std::unique_ptr<Structure> SaveManager::loadStructure(Constants::STRUCTURE_NAMES slotName, const StructData& d) {
    using K = StructureKind::KIND;
    switch (StructureKind::of(slotName)) {
    case K::FOREST: return loadForestStructure(d);
    case K::WATER: return loadWaterStructure(d);
    case K::MOUNTAIN: return loadMountainStructure(d);
    case K::POOP: return loadPoopStructure(d);
    case K::WEAPONS: return loadWeaponsStructure(d);
    case K::FOOD: return loadFoodStructure(d);
    case K::ENERGIC_CRISTAL: return loadEnergicCristalStructure(d);
    case K::ANIMALS: return loadAnimalsStructure(d);
    case K::RUIN: return loadRuinStucture(d);
    case K::CAPSULE: return loadCapsuleStructure(d);
    case K::MONOLITH: return loadMonolithStructure(d);
    case K::FLYING_SAUCER: return loadFlyingSaucerStructure(d);
    case K::CONTAINER: return loadContainerStructure(d);
    case K::RUIN_ARCHEO: return loadRuinArcheologicStructure(d);
    case K::VOLCANO: return loadVolcanoStructure(d);
    case K::REDBALL_DISTRIB: return loadRedballDistribStructure(d);
    case K::STARSHIP: return loadStarshipStructure(d);
    case K::BOARD_SIGN: return loadBoardSignStructure(d);
    case K::ARTIFICIAL: return loadArtificialStructure(d);
    }
    // Reached when the kind matches none of the cases. A kind added later without its own case
    // would therefore be rebuilt as an artificial structure and lose its special fields.
    return loadArtificialStructure(d);
}
