/*
 * Builds one fixed sheet by hand and compares two sheets field by field. Small helpers each fill
 * one kind of nested record and everyFieldSheet puts them together; expectSameSheet walks down the
 * same tree through the expectSame overloads. The values need not make sense as a game: they vary
 * so that a lost, moved or swapped field shows. The encoding of this sheet is also compared with a
 * committed seed file, so changing an encoded value here means writing that seed again. A field
 * added to the sheet needs a value in the first half and a comparison in the second.
 */
#include "tests/save/SheetSamples.h"

#include <gtest/gtest.h>

using SN = Constants::STRUCTURE_NAMES;
using RT = Constants::RESOURCE_TYPES;

namespace savetest {

namespace {

CivData civ(Constants::CIV_TASK task, float modifier, Constants::CIV_TYPES type) {
    CivData c;
    c.task = task;
    c.prodTimeModifier = modifier;
    c.civType = type;
    return c;
}

// The seed is an offset on most of the numbers, so that two factions in one sheet can be told
// apart: seed 1 gives satisfaction -6 and xp 1201, seed 5 gives -2 and 1205. The negative
// satisfaction also exercises the sign. The lists, the wanted resource and the AI type do not
// depend on it.
FactionData faction(Constants::CIV_TYPES species, int32_t seed) {
    FactionData f;
    f.satisfaction = -7 + seed;
    f.civType = species;
    f.xp = 1200 + seed;
    f.level = 3 + seed;
    f.actionLevel = 2 + seed;
    f.techno = 41 + seed;
    f.military = 77 + seed;
    f.life = 300 + seed;
    f.population = 12 + seed;
    f.hasEncounterPlayer = true;
    f.factionIndex = 2 + seed;
    f.canonPower = 20 + seed;
    f.missilePower = 15 + seed;
    f.laserPower = 5 + seed;
    f.listOfActionAcquiered = {Constants::FACTION_ACTIONS::MISSILE, Constants::FACTION_ACTIONS::COLONIZE};
    f.wantedResourceType = RT::GOLD;
    f.typeAI = Constants::FACTION_IA_TYPE::MERCHANT;
    f.maxPopBasis = 9 + seed;
    f.civFriends = {Constants::CIV_TYPES::CHICKEN, Constants::CIV_TYPES::OWL};
    f.civMarkers = {true, false};
    f.hatedMarkers = {3, -1};
    return f;
}

// Leaves the building fields (isConstruct, nbHitBeforeBuildDone, editFieldText,
// currentRecipeIndex) at their defaults. Together with built it gives a value to each field that
// the StructData comparison looks at.
StructData natural(SN name) {
    StructData s;
    s.listOfExternalResources = {Resource(RT::WOOD, 40), Resource(RT::WATER, 3)};
    s.mustUpdateDisplay = true;
    s.canRegen = true;
    s.structureName = name;
    s.level = 2;
    s.arrayOfLevel = {10, 20, 30};
    s.resourceProduceHistory = {Resource(RT::WOOD, 1)};
    s.oldProductionTime = 4321;
    // Only the alpha animal sets the flag and only the capsule carries a civ type, so the sheet
    // holds structures with and without them.
    s.isAlpha = name == SN::NAT_ANIMAL_ALPHA;
    if (name == SN::NAT_CAPSULE) s.civType = Constants::CIV_TYPES::PANDA;
    return s;
}

StructData built(SN name) {
    StructData s;
    s.structureName = name;
    s.level = 3;
    s.resourceProduceHistory = {Resource(RT::STONE, 2), Resource(RT::IRON, 1)};
    s.oldProductionTime = 987;
    s.isConstruct = true;
    s.nbHitBeforeBuildDone = 6;
    // The text mixes a semicolon, quotes and two-byte UTF-8 letters, so its byte count is larger
    // than its character count. A hex escape runs on over any hex digits after it; here a 't' and
    // a space end the \xa9 escapes, whereas a letter from a to f would be swallowed.
    if (name == SN::SIGN_BOARD) s.editFieldText = "Bienvenue ; \xc3\xa9t\xc3\xa9 \"2\"";
    // Of the built kinds used by planet, the house gets a recipe index while the ship and the sign
    // board keep the default.
    if (name != SN::SHIP && name != SN::SIGN_BOARD) s.currentRecipeIndex = 2;
    return s;
}

// The index drives the varying values: slot 2 has ground type 2, 102 iron and 2 coal. Slot 0 has a
// coal entry with quantity 0, which must survive as an entry.
SlotData slot(int16_t index, SN name, std::optional<StructData> structure) {
    SlotData s;
    s.groundType = static_cast<Constants::GROUND_TYPE>(index % 14);
    s.listOfMinableRessources = {Resource(RT::IRON, 100 + index), Resource(RT::COAL, index)};
    s.indexInPlanet = index;
    // Scanned on even indexes and visible on multiples of 3, so slots 0 to 7 show the four
    // combinations: 0 both, 1 neither, 2 scanned only, 3 visible only. Swapping the two flags
    // would therefore be noticed.
    s.wasScaned = index % 2 == 0;
    s.listOfAffectedCiv = {civ(Constants::CIV_TASK::CUT, 1.25f, Constants::CIV_TYPES::BEAR)};
    s.bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::FOREST;
    s.structureName = name;
    s.structure = std::move(structure);
    s.isVisibleByPlayer = index % 3 == 0;
    return s;
}

PlanetData planet(const std::string& name, bool withFaction) {
    PlanetData p;
    // One slot is made for each entry, and the size follows the array, so adding a kind adds a
    // slot and changes the encoded bytes.
    const SN kinds[] = {SN::NAT_FOREST, SN::NAT_ANIMAL_ALPHA, SN::HOUSE, SN::SHIP, SN::SIGN_BOARD, SN::NAT_CAPSULE,
                        SN::NAT_VOLCANO, SN::NONE};
    p.size = static_cast<int32_t>(std::size(kinds));
    for (int16_t i = 0; i < p.size; ++i) {
        const SN kind = kinds[i];
        std::optional<StructData> structure;
        // The kind decides which helper fills the structure. NONE leaves the optional empty, which
        // gives a slot that has a civ but no structure.
        if (kind != SN::NONE) structure = StructureKind::isNatural(StructureKind::of(kind)) ? natural(kind) : built(kind);
        p.slots.push_back(slot(i, kind, std::move(structure)));
    }
    p.period = 20;
    p.temperature = 287;
    p.sunDistance = 1.75f;
    p.name = name;
    p.nbClouds = 4;
    p.planetCycle = Constants::PLANET_CYCLE::WATER;
    p.listOfFreeCiv = {civ(Constants::CIV_TASK::IDLE, 0.5f, Constants::CIV_TYPES::OWL),
                       civ(Constants::CIV_TASK::NONE, 0.75f, Constants::CIV_TYPES::PIG)};
    p.windSpeed = 33;
    p.nbHuman = 9;
    p.nbHumanCapacity = 14;
    p.life = 201;
    p.initLife = 240;
    p.nbEnergie = 11;
    p.nbEnergieCapacity = 16;
    p.nbPollution = 5;
    p.range = 0.35f;
    p.listOfCivTypesAvailables = {Constants::CIV_TYPES::BEAR, Constants::CIV_TYPES::OWL};
    // withFaction also sets wasAttackedByPlayer and inverts isColonized, so calling this once with
    // true and once with false covers both values of these flags as well as the present and absent
    // faction.
    p.hasFaction = withFaction;
    if (withFaction) p.faction = faction(Constants::CIV_TYPES::LION, 1);
    p.positionInSolarSystem = 0.625f;
    p.miniPlanetGraphType = Constants::PLANET_MATRICE_TYPE::TROPICAL;
    p.graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::HOT;
    p.isColonized = !withFaction;
    p.nextcivBuyabale = static_cast<int32_t>(Constants::CIV_TYPES::MOLE);
    p.isVisibleByPlayer = true;
    p.wasDiscoverByPlayer = true;
    p.score = 345;
    p.maxShieldValue = 80;
    p.shieldValue = 60;
    p.isInitialised = true;
    // Two tags are joined, so a reader that keeps a single tag would lose one.
    p.planetTag = Constants::PLANET_TAGS::VERDUROUS | Constants::PLANET_TAGS::WINDY;
    p.wasAttackedByPlayer = withFaction;
    p.planetMarkers = {true, false};
    return p;
}

} // namespace

GameSheet everyFieldSheet() {
    GameSheet s;
    s.index = 2;
    s.gamesheetversion = 1;
    s.scalingAscension = true;
    s.nbDaysElasped = 57;
    s.ascensionLevel = 4;
    s.initDays = 200;
    for (int32_t t = 0; t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++t) {
        // Entry 5 is empty and must stay empty in its place. The other quantities depend on the
        // position, such as 31 for type 3, so a shifted entry shows.
        s.allResources.primaryResources.push_back(t == 5 ? std::nullopt
                                                         : std::optional<Resource>(Resource(static_cast<RT>(t), 10 * t + 1)));
        s.allResources.resourcesDiscovered.push_back(t % 3 == 0);
    }
    for (int32_t r = 0; r < Constants::NUMBER_OF_RESEARCH_TYPES; ++r) {
        s.researchAcquired.push_back(static_cast<int16_t>(r % 4));
        // Multiples of 0.125 are exact in a float: index 3 gives 0.375 with level 3, and index 4
        // gives 0.5 with the level back at 0.
        s.researchParamOne.push_back(0.125f * static_cast<float>(r));
    }
    s.time = 123456;
    s.nbResearchAcquired = 7;
    s.gamemodeType = GameInfo::GameModeType::TIME_ATTACK;
    s.listOfCivTypesAvailableForFaction = {Constants::CIV_TYPES::KOALA, Constants::CIV_TYPES::RHINO};
    s.nbCiv = 23;
    s.score = 4567;
    s.playerFaction = Constants::CIV_TYPES::BEAR;
    s.currentScenarioName = Constants::SCENARIO_NAME::CLASSIC;
    s.gameOver = false;
    s.endScreenShown = true;
    s.researchLevelForThisGame = {1, 1, 2, 3};
    s.pinatosaurusKilled = 3;
    s.dayObjectiveReached = 44;
    s.bestScoreOfThisGame = 5000;
    // The four histories differ in content, and their lengths are 2, 2, 1 and 3, so reading one in
    // place of another is caught.
    s.populationByCycle = {{0, 2}, {1, 4}};
    s.ascentionLevelByCycle = {{0, 1}, {30, 2}};
    s.nbPlanetByCycle = {{0, 1}};
    s.nbResearchByCycle = {{5, 1}, {10, 2}, {20, 4}};
    s.factionCivMarkers = std::vector<bool>{false, true};
    s.name = "Syst\xc3\xa8me Tau";
    // The first planet has a faction and is not colonised; the second is the reverse.
    s.planets = {planet("Prairia", true), planet("Torrida", false)};
    s.sunType = Constants::SUN_TYPES::GIANT_RED;
    s.temperatureModificator = 25.0f;
    InterestPointData debris;
    debris.xPosition = -12.5f;
    debris.yPosition = 7.25f;
    debris.wasActivated = true;
    debris.wasReclaimed = false;
    debris.asteroidType = Constants::ASTEROID_TYPES::PLANET;
    debris.moveVector = {0.01f, -0.02f};
    debris.resourceFromPlanet = Resource(RT::DIAMOND, 6);
    // Starts as a copy and then changes the type, drops the resource and sets wasReclaimed, so
    // that the pair covers an interest point with and without a resource.
    InterestPointData ice = debris;
    ice.asteroidType = Constants::ASTEROID_TYPES::ICE;
    ice.resourceFromPlanet.reset();
    ice.wasReclaimed = true;
    s.interestPoints = {debris, ice};
    s.solarSystemElement = {{{3.0f, -4.0f}, 45.0f, Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT::NEBULA_SMALL},
                            {{-1.0f, 2.0f}, 90.0f, Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT::NEW_STAR_3}};
    s.colorIndex = 2;
    s.distanceMax = 9.5f;
    // The LION entry is built with the same arguments as the faction of the first planet. BEAVER
    // belongs to no planet here, so the list holds a faction that the planets alone could not
    // supply.
    s.factions = {faction(Constants::CIV_TYPES::LION, 1), faction(Constants::CIV_TYPES::BEAVER, 5)};
    return s;
}

namespace {

void expectSame(const Resource& a, const Resource& b) {
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.primaryType, b.primaryType);
}
void expectSame(const std::vector<Resource>& a, const std::vector<Resource>& b) {
    // ASSERT_EQ leaves only this function. Lists of unequal length are therefore never indexed
    // past their end, and the caller still goes on to its next field.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i]);
}
void expectSame(const CivData& a, const CivData& b) {
    EXPECT_EQ(a.task, b.task);
    // Floats are compared exactly, without a tolerance: a save must give back the same value, not
    // a near one.
    EXPECT_EQ(a.prodTimeModifier, b.prodTimeModifier);
    EXPECT_EQ(a.civType, b.civType);
}
void expectSame(const std::vector<CivData>& a, const std::vector<CivData>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i]);
}

// Works only where the two records are named a and b, and needs an == for the field. The field's
// name is added to the failure message. Nested records go through expectSame instead, which
// reports the member that differs.
#define SAME(field) EXPECT_EQ(a.field, b.field) << #field
// Fields that natural or built leave at their defaults are compared too, so a value that leaks
// from one kind of structure into another shows up.
void expectSame(const StructData& a, const StructData& b) {
    expectSame(a.listOfExternalResources, b.listOfExternalResources);
    SAME(mustUpdateDisplay);
    SAME(canRegen);
    SAME(structureName);
    SAME(level);
    SAME(arrayOfLevel);
    expectSame(a.resourceProduceHistory, b.resourceProduceHistory);
    SAME(oldProductionTime);
    SAME(isConstruct);
    SAME(nbHitBeforeBuildDone);
    SAME(civType);
    SAME(editFieldText);
    SAME(currentRecipeIndex);
    SAME(isAlpha);
}
void expectSame(const FactionData& a, const FactionData& b) {
    SAME(satisfaction);
    SAME(civType);
    SAME(xp);
    SAME(level);
    SAME(actionLevel);
    SAME(techno);
    SAME(military);
    SAME(life);
    SAME(population);
    SAME(hasEncounterPlayer);
    SAME(factionIndex);
    SAME(canonPower);
    SAME(missilePower);
    SAME(laserPower);
    SAME(listOfActionAcquiered);
    SAME(wantedResourceType);
    SAME(typeAI);
    SAME(maxPopBasis);
    SAME(civFriends);
    SAME(civMarkers);
    SAME(hatedMarkers);
}
void expectSame(const SlotData& a, const SlotData& b) {
    SAME(groundType);
    expectSame(a.listOfMinableRessources, b.listOfMinableRessources);
    SAME(indexInPlanet);
    SAME(wasScaned);
    expectSame(a.listOfAffectedCiv, b.listOfAffectedCiv);
    SAME(bgNaturalStructureType);
    SAME(structureName);
    // Both sides must agree on having a structure before either is dereferenced; two empty slots
    // count as equal. A mismatch ends the comparison of this slot, and the next slot is still
    // compared.
    ASSERT_EQ(a.structure.has_value(), b.structure.has_value());
    if (a.structure) expectSame(*a.structure, *b.structure);
    SAME(isVisibleByPlayer);
}
void expectSame(const PlanetData& a, const PlanetData& b) {
    // The size is a stored number of its own, so it is checked apart from the length of the slot
    // list.
    SAME(size);
    SAME(period);
    SAME(temperature);
    SAME(sunDistance);
    SAME(name);
    ASSERT_EQ(a.slots.size(), b.slots.size());
    for (std::size_t i = 0; i < a.slots.size(); ++i) expectSame(a.slots[i], b.slots[i]);
    SAME(nbClouds);
    SAME(planetCycle);
    expectSame(a.listOfFreeCiv, b.listOfFreeCiv);
    SAME(windSpeed);
    SAME(nbHuman);
    SAME(nbHumanCapacity);
    SAME(life);
    SAME(initLife);
    SAME(nbEnergie);
    SAME(nbEnergieCapacity);
    SAME(nbPollution);
    SAME(range);
    SAME(listOfCivTypesAvailables);
    SAME(hasFaction);
    // The hasFaction flag above and the presence of the record are separate data, and both have to
    // agree between the two planets.
    ASSERT_EQ(a.faction.has_value(), b.faction.has_value());
    if (a.faction) expectSame(*a.faction, *b.faction);
    SAME(positionInSolarSystem);
    SAME(miniPlanetGraphType);
    SAME(graphicalPreset);
    SAME(isColonized);
    SAME(nextcivBuyabale);
    SAME(isVisibleByPlayer);
    SAME(wasDiscoverByPlayer);
    SAME(score);
    SAME(maxShieldValue);
    SAME(shieldValue);
    SAME(isInitialised);
    SAME(planetTag);
    SAME(wasAttackedByPlayer);
    SAME(planetMarkers);
}
void expectSame(const InterestPointData& a, const InterestPointData& b) {
    SAME(xPosition);
    SAME(yPosition);
    SAME(wasActivated);
    SAME(wasReclaimed);
    SAME(asteroidType);
    SAME(moveVector);
    // The resource is optional, so presence is compared first; a point that lost its resource
    // fails here instead of being read through an empty optional.
    ASSERT_EQ(a.resourceFromPlanet.has_value(), b.resourceFromPlanet.has_value());
    if (a.resourceFromPlanet) expectSame(*a.resourceFromPlanet, *b.resourceFromPlanet);
}
void expectSame(const SolarSystemElementData& a, const SolarSystemElementData& b) {
    SAME(position);
    SAME(rotation);
    SAME(elementType);
}

} // namespace

// Differences are recorded as failures of the running test and the function then returns normally.
// Most mismatches let the comparison go on, so one run can list several; a differing list length
// at this level ends it.
void expectSameSheet(const GameSheet& a, const GameSheet& b) {
    SAME(index);
    SAME(gamesheetversion);
    SAME(scalingAscension);
    SAME(nbDaysElasped);
    SAME(ascensionLevel);
    SAME(initDays);
    ASSERT_EQ(a.allResources.primaryResources.size(), b.allResources.primaryResources.size());
    for (std::size_t i = 0; i < a.allResources.primaryResources.size(); ++i) {
        // Adds the index to the message, because the entries have no name. An entry that is empty
        // on both sides matches and has nothing more to compare.
        ASSERT_EQ(a.allResources.primaryResources[i].has_value(), b.allResources.primaryResources[i].has_value()) << i;
        if (a.allResources.primaryResources[i])
            expectSame(*a.allResources.primaryResources[i], *b.allResources.primaryResources[i]);
    }
    SAME(allResources.resourcesDiscovered);
    SAME(researchAcquired);
    SAME(researchParamOne);
    SAME(time);
    SAME(nbResearchAcquired);
    SAME(gamemodeType);
    SAME(listOfCivTypesAvailableForFaction);
    SAME(nbCiv);
    SAME(score);
    SAME(playerFaction);
    SAME(currentScenarioName);
    SAME(gameOver);
    SAME(endScreenShown);
    SAME(researchLevelForThisGame);
    SAME(pinatosaurusKilled);
    SAME(dayObjectiveReached);
    SAME(bestScoreOfThisGame);
    SAME(populationByCycle);
    SAME(ascentionLevelByCycle);
    SAME(nbPlanetByCycle);
    SAME(nbResearchByCycle);
    SAME(factionCivMarkers);
    SAME(name);
    ASSERT_EQ(a.planets.size(), b.planets.size());
    // Planets are paired by position, so the same planets in another order count as different.
    for (std::size_t i = 0; i < a.planets.size(); ++i) expectSame(a.planets[i], b.planets[i]);
    SAME(sunType);
    SAME(temperatureModificator);
    ASSERT_EQ(a.interestPoints.size(), b.interestPoints.size());
    for (std::size_t i = 0; i < a.interestPoints.size(); ++i) expectSame(a.interestPoints[i], b.interestPoints[i]);
    ASSERT_EQ(a.solarSystemElement.size(), b.solarSystemElement.size());
    for (std::size_t i = 0; i < a.solarSystemElement.size(); ++i)
        expectSame(a.solarSystemElement[i], b.solarSystemElement[i]);
    SAME(colorIndex);
    SAME(distanceMax);
    ASSERT_EQ(a.factions.size(), b.factions.size());
    // Factions are also paired by position. When one of the sheets comes from a rebuilt game,
    // whose list may be ordered differently, both should first go through factionsInSpeciesOrder.
    for (std::size_t i = 0; i < a.factions.size(); ++i) expectSame(a.factions[i], b.factions[i]);
}
#undef SAME

} // namespace savetest
