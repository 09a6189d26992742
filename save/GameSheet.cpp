/*
 * Copies the running game into records of plain values, which form the saved sheet.
 * GameSheet::Update takes the game-wide values first, then goes down through the solar system:
 * planets, their slots, the civs and the structure on each slot, then interest points, background
 * elements and factions. Shared resource records are copied by value, so later changes to them in
 * the game do not reach the sheet. Lists and optional parts are emptied before they are refilled,
 * which lets the same sheet be updated again and again. GameSheet::Init instead produces a blank
 * sheet for a slot.
 */
#include "save/GameSheet.h"

#include "engine/Debug.h"
#include "save/SaveManager.h"
#include "save/SheetFormat.h"
#include "world/AllResources.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/Faction.h"
#include "world/InterestPoint.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"

using SN = Constants::STRUCTURE_NAMES;

namespace {

// The values of a list of shared records; a missing record has no value to keep.
std::vector<Resource> values(const ResourceList& list) {
    // Skipping missing records closes the gaps: {A, null, B} becomes {A, B}. Use this only for
    // lists where the position carries no meaning; AllResourcesData::update keeps the gaps
    // instead.
    std::vector<Resource> out;
    out.reserve(list.size());
    for (const ResourcePtr& r : list)
        if (r) out.push_back(*r);
    return out;
}

} // namespace

// Groups structure names by the kind of record they need. Every name without a case of its own,
// NONE included, falls to ARTIFICIAL, so a new natural structure needs a case here as well as a
// test in StructData::updateFromKind. Without the case, SlotData::update would compare the wrong
// kinds.
StructureKind::KIND StructureKind::of(Constants::STRUCTURE_NAMES name) {
    switch (name) {
    case SN::NAT_FOREST: return KIND::FOREST;
    case SN::NAT_WATER: return KIND::WATER;
    case SN::NAT_MOUNTAIN: return KIND::MOUNTAIN;
    case SN::NAT_POOP: return KIND::POOP;
    case SN::NAT_WEAPONS: return KIND::WEAPONS;
    case SN::NAT_FOOD: return KIND::FOOD;
    case SN::NAT_ENERGIC_CRISTAL: return KIND::ENERGIC_CRISTAL;
    // Both names share one kind because one class stands behind them; the record's isAlpha flag
    // tells them apart.
    case SN::NAT_ANIMALS:
    case SN::NAT_ANIMAL_ALPHA: return KIND::ANIMALS;
    case SN::NAT_RUIN: return KIND::RUIN;
    case SN::NAT_CAPSULE: return KIND::CAPSULE;
    case SN::NAT_MONOLITH: return KIND::MONOLITH;
    case SN::NAT_FLYING_SAUCER: return KIND::FLYING_SAUCER;
    case SN::NAT_CONTAINER: return KIND::CONTAINER;
    case SN::NAT_RUIN_ARCHEO: return KIND::RUIN_ARCHEO;
    case SN::NAT_VOLCANO: return KIND::VOLCANO;
    case SN::NAT_REDBALL_DISTRIB: return KIND::REDBALL_DISTRIB;
    case SN::SHIP: return KIND::STARSHIP;
    case SN::SIGN_BOARD: return KIND::BOARD_SIGN;
    default: return KIND::ARTIFICIAL;
    }
}

void AllResourcesData::update(const AllResources& allResources) {
    primaryResources.clear();
    primaryResources.reserve(allResources.primaryResources.size());
    // One entry is written per live entry, with a missing resource kept as an empty optional: {A,
    // null, B} stays three entries long. Positions therefore still line up with the live list.
    for (const ResourcePtr& r : allResources.primaryResources)
        primaryResources.push_back(r ? std::optional<Resource>(*r) : std::nullopt);
    resourcesDiscovered = allResources.resourcesDiscovered;
}

void CivData::update(const Civ& pCiv) {
    task = pCiv.task;
    prodTimeModifier = pCiv.prodTimeModifier;
    civType = pCiv.civType;
}

// Shared part of every natural kind. It does not touch the construction fields, isConstruct and
// nbHitBeforeBuildDone, which keep whatever the record held; SlotData::update always passes a
// fresh record.
void StructData::updateNatural(const NaturalStructure& s) {
    listOfExternalResources = values(s.listOfExternalResources);
    mustUpdateDisplay = s.mustUpdateDisplay;
    canRegen = s.canRegen;
    structureName = s.structureName;
    level = s.level;
    arrayOfLevel = s.arrayOfLevel;
    resourceProduceHistory = values(s.resourceProduceHistory);
    oldProductionTime = s.oldProductionTime();
}

// Shared part of ships, signs and buildings. The hits left are saved along with the construction
// flag, so a half-built structure keeps its progress. External resources, regeneration and the
// other natural-only fields are left as they were.
void StructData::updateBuilt(const ArtificialStructure& s) {
    structureName = s.structureName;
    level = s.level;
    resourceProduceHistory = values(s.resourceProduceHistory);
    oldProductionTime = s.oldProductionTime();
    isConstruct = s.IsConstruct();
    nbHitBeforeBuildDone = s.nbHitBeforeBuildDone;
}

// The overload is chosen by the static type, so the caller must first cast to the real kind, as
// updateFromKind does. Kinds with a field of their own add it after the shared part.
void StructData::update(const ForestStructure& s) { updateNatural(s); }
void StructData::update(const WaterStructure& s) { updateNatural(s); }
void StructData::update(const MountainStructure& s) { updateNatural(s); }
void StructData::update(const PoopStructure& s) { updateNatural(s); }
void StructData::update(const WeaponsStructure& s) { updateNatural(s); }
void StructData::update(const FoodStructure& s) { updateNatural(s); }
void StructData::update(const EnergicCristalStructure& s) { updateNatural(s); }
void StructData::update(const AnimalsStructure& s) {
    updateNatural(s);
    isAlpha = s.IsAlpha;
}
void StructData::update(const RuinStucture& s) { updateNatural(s); }
void StructData::update(const CapsuleStructure& s) {
    updateNatural(s);
    civType = s.civType;
}
void StructData::update(const MonolithStructure& s) { updateNatural(s); }
void StructData::update(const FlyingSaucerStructure& s) { updateNatural(s); }
void StructData::update(const ContainerStructure& s) { updateNatural(s); }
void StructData::update(const RuinArcheologicStructure& s) { updateNatural(s); }
void StructData::update(const VolcanoStructure& s) { updateNatural(s); }
void StructData::update(const RedballDistribStructure& s) { updateNatural(s); }
void StructData::update(const StarshipStructure& s) { updateBuilt(s); }
void StructData::update(const BoardSignStructure& s) {
    updateBuilt(s);
    editFieldText = s.editFieldText;
}
// Ships and signs are artificial structures too, but have overloads of their own, so the recipe
// index is not written for them.
void StructData::update(const ArtificialStructure& s) {
    updateBuilt(s);
    currentRecipeIndex = s.currentRecipeIndex;
}

// Picks the overload by the object's runtime type, not by its structureName, which is how
// SlotData::update can notice that the two disagree. Returns false, with the record unfilled, when
// no listed type matches.
bool StructData::updateFromKind(const Structure& s) {
    // Most derived kinds first.
    if (auto* k = dynamic_cast<const StarshipStructure*>(&s)) return update(*k), true;
    if (auto* k = dynamic_cast<const BoardSignStructure*>(&s)) return update(*k), true;
    // This test also matches ships and signs, so it has to stay below theirs. Placed first, it
    // would save a sign as a plain building and lose its editFieldText.
    if (auto* k = dynamic_cast<const ArtificialStructure*>(&s)) return update(*k), true;
    if (auto* k = dynamic_cast<const AnimalsStructure*>(&s)) return update(*k), true;
    if (auto* k = dynamic_cast<const CapsuleStructure*>(&s)) return update(*k), true;
// The comma operator runs the void update and then yields true as the return value. The types
// listed below have no subclass test that must precede them here; one derived from a listed type
// and needing its own fields would have to be tested above it.
#define TERRAMUND_NATURAL_KIND(Type)                                                                           \
    if (auto* k = dynamic_cast<const Type*>(&s)) return update(*k), true;
    TERRAMUND_NATURAL_KIND(ForestStructure)
    TERRAMUND_NATURAL_KIND(WaterStructure)
    TERRAMUND_NATURAL_KIND(MountainStructure)
    TERRAMUND_NATURAL_KIND(PoopStructure)
    TERRAMUND_NATURAL_KIND(WeaponsStructure)
    TERRAMUND_NATURAL_KIND(FoodStructure)
    TERRAMUND_NATURAL_KIND(EnergicCristalStructure)
    TERRAMUND_NATURAL_KIND(RuinStucture)
    TERRAMUND_NATURAL_KIND(MonolithStructure)
    TERRAMUND_NATURAL_KIND(FlyingSaucerStructure)
    TERRAMUND_NATURAL_KIND(ContainerStructure)
    TERRAMUND_NATURAL_KIND(RuinArcheologicStructure)
    TERRAMUND_NATURAL_KIND(VolcanoStructure)
    TERRAMUND_NATURAL_KIND(RedballDistribStructure)
#undef TERRAMUND_NATURAL_KIND
    return false;
}

void SlotData::update(const Slot& pSlot) {
    groundType = pSlot.ground_type;
    listOfMinableRessources = values(pSlot.listOfMinableRessources);
    indexInPlanet = pSlot.indexInPlanet;
    wasScaned = pSlot.wasScaned;
    listOfAffectedCiv.clear();
    listOfAffectedCiv.reserve(pSlot.listOfAffectedCiv.size());
    for (const Civ* civ : pSlot.listOfAffectedCiv)
        if (civ) listOfAffectedCiv.emplace_back().update(*civ);
    bgNaturalStructureType = pSlot.bgNaturalStructureType;
    // The name and the structure are settled together. A name without a structure, or a structure
    // under the name NONE, is saved as an empty slot.
    structureName = pSlot.structureName;
    structure.reset();
    if (structureName != SN::NONE && pSlot.structure) {
        StructData data;
        if (data.updateFromKind(*pSlot.structure)) {
            // The file must rebuild the kind that stands here, so the slot's name follows its structure.
            if (StructureKind::of(data.structureName) != StructureKind::of(structureName)) {
                // Only a difference of kind leads here. Two artificial names may differ, and the
                // slot's own name is then kept, but a slot named NAT_FOREST that holds a NAT_WATER
                // structure is logged and saved as NAT_WATER.
                engine::Debug::LogError("Save: slot " + std::to_string(indexInPlanet) + " is named " +
                                        Constants::getName(structureName) + " but holds " +
                                        Constants::getName(data.structureName));
                structureName = data.structureName;
            }
            structure = std::move(data);
        } else {
            engine::Debug::LogError("Save: slot " + std::to_string(indexInPlanet) +
                                    " holds a structure of a kind that is not saved");
            // The structure was reset above, so the name must go as well; otherwise the sheet
            // would announce a structure it has no data for.
            structureName = SN::NONE;
        }
    } else {
        structureName = SN::NONE;
    }
    isVisibleByPlayer = pSlot.isVisibleByPlayer;
}

void FactionData::update(const Faction& f) {
    satisfaction = f.satisfaction;
    civType = f.civType;
    xp = f.xp;
    level = f.level;
    actionLevel = f.actionLevel;
    techno = f.techno;
    military = f.military;
    life = f.life;
    population = f.population;
    hasEncounterPlayer = f.hasEncounterPlayer;
    factionIndex = f.factionIndex;
    canonPower = f.canonPower;
    missilePower = f.missilePower;
    laserPower = f.laserPower;
    listOfActionAcquiered = f.listOfActionAcquiered;
    wantedResourceType = f.wantedResourceType;
    typeAI = f.TypeAI;
    maxPopBasis = f.maxPopBasis;
    civFriends = f.civFriends;
    civMarkers = f.civMarkers;
    hatedMarkers = f.hatedMarkers;
}

// Overwrites the whole record, emptying the slots, free civs and faction first so that nothing of
// an earlier update remains.
void PlanetData::update(const Planet& p) {
    size = p.size;
    period = p.period;
    temperature = p.temperature;
    sunDistance = p.sunDistance;
    name = p.name;
    slots.clear();
    slots.reserve(p.slots.size());
    for (const auto& slot : p.slots) {
        // The record is added before the null check, so a missing slot still takes its place with
        // default values. With slots {A, null, B}, B stays at position 2; the civ lists, by
        // contrast, skip missing entries.
        SlotData& data = slots.emplace_back();
        if (slot) data.update(*slot);
    }
    nbClouds = p.nbClouds;
    planetCycle = p.planetCycle;
    listOfFreeCiv.clear();
    listOfFreeCiv.reserve(p.listOfFreeCiv.size());
    for (const Civ* civ : p.listOfFreeCiv)
        if (civ) listOfFreeCiv.emplace_back().update(*civ);
    windSpeed = p.windSpeed;
    nbHuman = p.nbHuman;
    nbHumanCapacity = p.nbHumanCapacity;
    life = p.life;
    initLife = p.initLife;
    nbEnergie = p.nbEnergie;
    nbEnergieCapacity = p.nbEnergieCapacity;
    nbPollution = p.nbPollution;
    range = p.range;
    listOfCivTypesAvailables = p.listOfCivTypesAvailables;
    hasFaction = p.hasFaction;
    faction.reset();
    // Filled only when the flag is set and a faction is there; either one alone leaves the
    // optional empty. This is a copy of its own, not linked to the faction records that
    // GameSheet::Update writes from the system's list.
    if (hasFaction && p.faction) faction.emplace().update(*p.faction);
    positionInSolarSystem = p.positionInSolarSystem;
    miniPlanetGraphType = p.miniPlanetGraphType;
    graphicalPreset = p.graphicalPreset;
    isColonized = p.isColonized;
    nextcivBuyabale = static_cast<int32_t>(p.nextCivBuyable);
    isVisibleByPlayer = p.isVisibleByPlayer;
    wasDiscoverByPlayer = p.wasDiscoverByPlayer;
    score = p.score;
    maxShieldValue = p.maxShieldValue;
    shieldValue = p.shieldValue;
    isInitialised = p.isInitialised;
    planetTag = p.planetTag;
    wasAttackedByPlayer = p.wasAttackedByPlayer;
    planetMarkers = p.planetMarkers;
}

void InterestPointData::update(const InterestPoint& p) {
    xPosition = p.xPosition;
    yPosition = p.yPosition;
    wasActivated = p.wasActivated;
    wasReclaimed = p.wasReclaimed;
    asteroidType = p.asteroidType;
    // Vectors are stored in the pair form built by SaveManager, as is the position of a background
    // element, so code that reads them back must undo the same conversion.
    moveVector = SaveManager::convertToSingleKeyPair(p.moveVector.x, p.moveVector.y);
    resourceFromPlanet.reset();
    // Only asteroids of type PLANET keep a resource. The reset before it clears one left by an
    // earlier update, and a PLANET asteroid without a resource is saved with none.
    if (asteroidType == Constants::ASTEROID_TYPES::PLANET && p.resourceFromPlanet) resourceFromPlanet = *p.resourceFromPlanet;
}

void SolarSystemElementData::update(const SolarSystemBackgroundElement& e) {
    position = SaveManager::convertToSingleKeyPair(e.position.x, e.position.y);
    rotation = e.rotation;
    elementType = e.elementType;
}

// Every new sheet starts with the newest format number. Init relies on this: it assigns a new
// sheet over itself and does not set formatVersion again.
GameSheet::GameSheet() : formatVersion(SheetFormat::NEWEST) {}

// Starts from a default sheet, so nothing of the slot's former game survives, then sets the values
// of a blank one. The index must be set after that assignment, which would otherwise wipe it.
void GameSheet::Init(int32_t pIndex) {
    *this = GameSheet();
    index = pIndex;
    gamesheetversion = 1;
    initDays = 9999999;
    nbDaysElasped = 0;
    ascensionLevel = 1;
    gamemodeType = GameInfo::GameModeType::FREE;
    // The per-type lists get their full length at once, with no resource present, none discovered
    // and no research acquired, so an index by type is valid even before the first Update.
    allResources.primaryResources.assign(Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES, std::nullopt);
    allResources.resourcesDiscovered.assign(Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES, false);
    researchAcquired.assign(Constants::NUMBER_OF_RESEARCH_TYPES, 0);
    researchParamOne.assign(Constants::NUMBER_OF_RESEARCH_TYPES, 0.0f);
    time = 0;
    nbResearchAcquired = 0;
    listOfCivTypesAvailableForFaction.clear();
    // Makes every civ type available by casting the numbers from 0 up to NUMBER_OF_CIV_TYPE - 1.
    // This needs the enum to run from 0 without gaps; with a count of 3, the values 0, 1 and 2 are
    // added.
    for (int32_t i = 0; i < Constants::NUMBER_OF_CIV_TYPE; ++i)
        listOfCivTypesAvailableForFaction.push_back(static_cast<Constants::CIV_TYPES>(i));
    // A blank sheet counts as a finished game until Update copies the live flag over it.
    gameOver = true;
    nbCiv = 0;
    score = 0;
    playerFaction = Constants::CIV_TYPES::CRODODILE;
    currentScenarioName = Constants::SCENARIO_NAME::MISSION_FREE;
    bestScoreOfThisGame = 0;
    pinatosaurusKilled = 0;
    // Days are counted from 0, so -1 cannot be mistaken for a day on which the objective was
    // reached.
    dayObjectiveReached = -1;
    sunType = Constants::SUN_TYPES::RED_DWARF;
    scalingAscension = false;
    factionCivMarkers.reset();
}

// Writes over the sheet in place, without the fresh start that Init makes: a field not assigned
// here keeps its earlier value. A field added to the sheet therefore needs its own line in this
// method or in the update of the record that holds it.
void GameSheet::Update(int32_t pIndex, const GameInfo& g, const SolarSystem& system) {
    index = pIndex;
    // Both version numbers are stamped at each update, so a sheet that carried other values leaves
    // here marked as current.
    gamesheetversion = Constants::GAME_SHEET_VERSION;
    formatVersion = SheetFormat::NEWEST;
    scalingAscension = g.scalingAscension;
    engine::Debug::Log(std::string("update  scalin() ") + (scalingAscension ? "True" : "False"));

    nbDaysElasped = g.nbDaysElapsed;
    ascensionLevel = g.ascensionLevel;
    initDays = g.initDays;
    // Without live resources, the ones already in the sheet stay as they were.
    if (g.allResources) allResources.update(*g.allResources);
    researchAcquired = g.researchAcquired;
    researchParamOne = g.researchParamOne;
    time = g.time;
    nbResearchAcquired = g.nbResearchAcquired;
    gamemodeType = g.gameMode;
    listOfCivTypesAvailableForFaction = g.listOfCivTypesAvailableForFaction;
    nbCiv = g.nbCiv;
    score = g.score;
    playerFaction = g.playerFaction;
    currentScenarioName = g.currentScenarioName;
    gameOver = g.gameover;
    endScreenShown = g.endScreenShown;
    researchLevelForThisGame = g.researchLevelForThisGame;
    pinatosaurusKilled = g.pinatosaurusKilled;
    dayObjectiveReached = g.dayObjectiveReached;
    bestScoreOfThisGame = g.bestScoreOfThisGame;

    // The four histories by cycle pass through SaveManager's converter, since the sheet keeps them
    // in another form than the game does.
    populationByCycle = SaveManager::convertToKeyPair(g.populationByCycle);
    ascentionLevelByCycle = SaveManager::convertToKeyPair(g.ascentionLevelByCycle);
    nbPlanetByCycle = SaveManager::convertToKeyPair(g.nbPlanetByCycle);
    nbResearchByCycle = SaveManager::convertToKeyPair(g.nbResearchByCycle);

    name = system.name;
    planets.clear();
    planets.reserve(system.planets.size());
    // Missing planets are skipped, so a planet's position in the sheet can be lower than in the
    // live system: after {A, null, B}, B is at 1.
    for (const auto& planet : system.planets)
        if (planet) planets.emplace_back().update(*planet);
    sunType = system.sunType;
    temperatureModificator = system.temperatureModificator;
    interestPoints.clear();
    interestPoints.reserve(system.interestPoints.size());
    // Points that InterestPointManager has culled are already gone from this list. One that has
    // crossed the boundary since the last check is still saved, with its position as it stands.
    for (const auto& point : system.interestPoints)
        if (point) interestPoints.emplace_back().update(*point);
    solarSystemElement.clear();
    solarSystemElement.reserve(system.solarSystemElement.size());
    // Background elements are held by value, so there is no missing entry to skip, unlike in the
    // lists around this one.
    for (const auto& element : system.solarSystemElement) solarSystemElement.emplace_back().update(element);
    colorIndex = system.colorIndex;
    distanceMax = system.distanceMax;
    factions.clear();
    factions.reserve(system.factions.size());
    for (const auto& faction : system.factions)
        if (faction) factions.emplace_back().update(*faction);
}
