// Solar system and its generation: planets with unique names, interest points, the map's decoration, the AI
// factions, and the distance and travel-price rules of the map.
#include "world/SolarSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/ListExtension.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ScenarioSO.h"
#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/InterestPoint.h"
#include "world/Planet.h"
#include "world/life/LifeContent.h"

namespace {

// Letters of the long name suffixes: no I and no Z.
constexpr std::string_view kSuffixAlphabet = "ABCDEFGHJKLMNOPQRSTUVWXY";

int32_t currentYear() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int32_t>(std::chrono::year_month_day(today).year());
}

// The suffix that sets apart the j-th planet (from 0) of a group sharing one base name.
std::string nameSuffix(int32_t j, const std::string& family) {
    // The first five planets of a group take content strings numbered 1 to 5; later ones get a
    // generated year and letters.
    if (j < 5) return std::string(" ").append(ContentLinks::getString(family + std::to_string(j + 1)));
    // The year is shifted by a thousand, so 2030 is written 3030.
    const std::string year = std::to_string(currentYear() + 1000);
    const char first = kSuffixAlphabet[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int32_t>(kSuffixAlphabet.size())))];
    // The second letter follows j, which keeps names in a group apart even when the random first
    // letter repeats: j = 5 gives B, j = 27 gives Y.
    if (j < 28) return year + first + kSuffixAlphabet[static_cast<std::size_t>(j - 4)];
    // Past the alphabet the last letter stays and a number is added: j = 28 ends in Y0, j = 29 in
    // Y1.
    return year + first + kSuffixAlphabet.back() + std::to_string(j - 28);
}

} // namespace

SolarSystem::SolarSystem() = default;
SolarSystem::~SolarSystem() = default;

void SolarSystem::Create() {
    GameInfo* game = GameInfo::instance;
    name = "tmp";
    if (game) game->colonizedPlanets.clear();
    // A default scenario must be in place before the sun, the planet count and the distances are
    // read from it below.
    if (game && !game->currentVictoryScenario)
        if (const ScenarioSO* scenarios = life_content::table(&ContentTableManager::scenarioSo);
            scenarios && !scenarios->listOfScenarioStruct.empty())
            game->setCurrentVictoryScenario(scenarios->listOfScenarioStruct.front());
    const ScenarioPtr scenario = game ? game->currentVictoryScenario : nullptr;

    sunType = scenario ? scenario->startingSunType : Constants::SUN_TYPES::YELLOW_DWARF;
    temperatureModificator = getTemperatureModificator(sunType);

    const int32_t maxPlanets = std::max(0, Constants::NUMBER_OF_PLANET_MAX);
    std::vector<float> orbits;
    orbits.reserve(static_cast<std::size_t>(maxPlanets));
    // Evenly spaced fractions of a full turn, one per possible planet; with a maximum of 10 they
    // are 0, 0.1 up to 0.9. Each is used at most once, so two planets never share an orbit
    // position, and the shuffle breaks the link between distance and position.
    for (int32_t k = 0; k < maxPlanets; ++k) orbits.push_back(static_cast<float>(k) / static_cast<float>(maxPlanets));
    ListExtension::Shuffle(orbits);

    // A scenario asks for at most one planet per orbit position.
    const int32_t count = std::clamp(scenario ? scenario->startingNbPlanet : 0, 0, maxPlanets);
    distanceMax = 0.0f;
    std::vector<std::pair<std::string, std::vector<Planet*>>> groups;
    for (int32_t i = 0; i < count; ++i) {
        // The scenario is read without a null check because count is 0 when there is none, and the
        // loop body does not run.
        float distance = scenario->startingPlanetSunDistance;
        if (i > 0) {
            const float d = engine::Random::Range(0.0f, 0.1f);
            // With a base of 0.5, the planet at i = 2 lies between 1.3 and 1.4: the fixed 0.3 and
            // the random part come on top of the regular spacing.
            distance = scenario->startingPlanetsDistanceBase * static_cast<float>(i) + 0.3f + d;
        }
        auto planet = std::make_unique<Planet>(this, distance, orbits[static_cast<std::size_t>(i)], i == 0);
        planet->name = getPlanetNameFromType(planet->graphicalPreset);
        distanceMax = std::max(distanceMax, distance);
        // A linear search over a vector keeps groups and their members in creation order, which
        // decides who gets which suffix.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == planet->name; });
        if (group == groups.end()) group = groups.insert(groups.end(), {planet->name, {}});
        // The raw pointer stays valid while planets grows, because only the unique_ptr moves and
        // not the planet itself.
        group->second.push_back(planet.get());
        planets.push_back(std::move(planet));
    }

    for (auto& [baseName, members] : groups) {
        // A planet whose base name is unique keeps it bare.
        if (members.size() < 2) continue;
        // Drawn once per group, so that its localized suffixes all come from the same series.
        const std::string family = "PLANET_NAME_SUFFIX_" + std::to_string(engine::Random::Range(1, 4)) + "_";
        for (std::size_t j = 0; j < members.size(); ++j)
            members[j]->name += nameSuffix(static_cast<int32_t>(j), family);
    }

    factions.clear();

    const int32_t points = engine::Random::Range(5, 15);
    for (int32_t i = 0; i < points; ++i) {
        auto point = std::make_shared<InterestPoint>();
        // Listed before Init runs, so the system already contains the point when it initializes
        // itself.
        interestPoints.push_back(point);
        point->Init();
    }
    FlowServices::Get().InterestPointManagerInit();

    // Needs the final distanceMax, hence after the planet loop: it sets both the spread and the
    // number of background elements.
    createSolarSystemBackgroundElements(distanceMax);
    colorIndex = engine::Random::Range(0, 3);
}

void SolarSystem::createSolarSystemBackgroundElements(float dmax) {
    solarSystemElement.clear();
    const float R = dmax * Constants::ASTRONOMIC_UNIT_TO_SCREEN;
    // The count grows with the system's size: a farthest distance of 2.5 gives 25 of these and 2
    // of the larger kind below.
    const int32_t stars = static_cast<int32_t>(dmax * 10.0f);
    for (int32_t i = 0; i < stars; ++i) {
        const float x = engine::Random::Range(-R, R);
        const float y = engine::Random::Range(-R, R);
        // The kind is drawn as a number and cast, so the numeric order of the enum matters:
        // reordering it changes what this loop and the next one can draw.
        const auto kind = static_cast<Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT>(engine::Random::Range(0, 7));
        solarSystemElement.emplace_back(x, y, 0.0f, kind);
    }
    const int32_t nebulae = static_cast<int32_t>(dmax);
    for (int32_t i = 0; i < nebulae; ++i) {
        const float x = engine::Random::Range(-R, R);
        const float y = engine::Random::Range(-R, R);
        const float rotation = static_cast<float>(engine::Random::Range(0, 360));
        const auto kind = static_cast<Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT>(engine::Random::Range(7, 11));
        solarSystemElement.emplace_back(x, y, rotation, kind);
    }
}

void SolarSystem::CreateFactions() {
    factions.clear();
    const GameInfo* game = GameInfo::instance;
    const int32_t count = game && game->currentVictoryScenario ? game->currentVictoryScenario->startingFactionIANumber : 0;
    // A creation that fails is skipped without a retry, so there can be fewer factions than asked
    // for, and their indices can have gaps.
    for (int32_t index = 0; index < count; ++index)
        if (std::shared_ptr<Faction> faction = createFaction(index)) AddAFaction(std::move(faction));
}

// Each requirement can end the attempt with null: a free species, the animal table, then a home
// planet. The home is looked up last, and a faction without one is dropped before it reaches the
// list.
std::shared_ptr<Faction> SolarSystem::createFaction(int32_t index) {
    GameInfo* game = GameInfo::instance;
    if (!game) return nullptr;
    const Constants::CIV_TYPES species = game->getRandomAvailableCivTypeForFaction();
    if (species == Constants::CIV_TYPES::NONE) return nullptr;
    const AnimalsSO* animals = life_content::table(&ContentTableManager::animalsSo);
    if (!animals) return nullptr;
    auto faction = std::make_shared<Faction>(animals->getAnimalStruct(species), index);
    Planet* home = getAPlanetForFaction();
    if (!home) {
        engine::Debug::Log("Attention pas de planet pour cette faction");
        return nullptr;
    }
    faction->addAPlanet(home);
    return faction;
}

Planet* SolarSystem::getAPlanetForFaction() const {
    std::vector<Planet*> candidates;
    // Two passes: planets with an atmosphere come first, and only if none is free does the second
    // pass accept the others. Both refuse planets already held by a faction and the first planet.
    for (const auto& planet : planets)
        if (planet->hasAthmosphere() && !planet->hasFaction && !planet->isFirstPlanet) candidates.push_back(planet.get());
    if (candidates.empty())
        for (const auto& planet : planets)
            if (!planet->hasFaction && !planet->isFirstPlanet) candidates.push_back(planet.get());
    if (candidates.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound, as the suffix letters do; the
    // candidate list is known not to be empty here.
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

// Keeps one faction per species. For a species already present, the kept faction is returned and
// the new one is let go, so callers must use the returned pointer.
Faction* SolarSystem::AddAFaction(std::shared_ptr<Faction> faction) {
    if (!faction) return nullptr;
    for (const auto& kept : factions)
        if (kept && kept->civType == faction->civType) return kept.get();
    factions.push_back(std::move(faction));
    return factions.back().get();
}

void SolarSystem::RemoveFaction(Faction* faction) {
    auto it = std::find_if(factions.begin(), factions.end(), [faction](const auto& f) { return f.get() == faction; });
    // A faction already gone is not announced twice.
    if (it == factions.end()) return;
    // Ownership goes to DeferredFree before the erase, which then removes an empty entry instead
    // of destroying the faction on the spot.
    DeferredFree::Retire(std::move(*it));
    factions.erase(it);
    FlowServices& flow = FlowServices::Get();
    const Constants::CIV_TYPES player = GameInfo::instance ? GameInfo::instance->playerFaction : Constants::CIV_TYPES::NONE;
    flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_FACTION_DESTROYED, nullptr, player, true);
    // Runs after the erase, so the check sees the list without the lost faction.
    flow.checkDestructor();
}

Planet* SolarSystem::addAPlanet(std::unique_ptr<Planet> planet) {
    // Taken before the move, which empties the unique_ptr. A null planet is not stored and comes
    // back as null.
    Planet* raw = planet.get();
    if (raw) planets.push_back(std::move(planet));
    return raw;
}

// Returns false for a planet this system does not own. Removal shifts later planets down by one,
// so results of indexOf must not be kept across it.
bool SolarSystem::removePlanet(Planet* planet) {
    auto it = std::find_if(planets.begin(), planets.end(), [planet](const auto& p) { return p.get() == planet; });
    if (it == planets.end()) return false;
    DeferredFree::Retire(std::move(*it));
    planets.erase(it);
    return true;
}

int32_t SolarSystem::indexOf(const Planet* planet) const {
    for (std::size_t i = 0; i < planets.size(); ++i)
        if (planets[i].get() == planet) return static_cast<int32_t>(i);
    return -1;
}

Planet* SolarSystem::CreateArtificialPlanet(engine::Vector3 position) {
    auto planet = std::make_unique<Planet>();
    // Set by hand because the default constructor is not given a system, and done before the
    // planet is set up.
    planet->solarSystem = this;
    planet->createNewArtificialPlanet(position);
    planet->name = ContentLinks::getString("PLANET_TYPE_ARTIFICIAL");
    Planet* raw = addAPlanet(std::move(planet));
    // Registered as colonized only once the system owns it, with its name and position already
    // set.
    if (GameInfo::instance) GameInfo::instance->addAColonizedPlanet(raw);
    return raw;
}

std::string SolarSystem::getPlanetNameFromType(Constants::PLANET_GRAPHICAL_PRESET preset) {
    std::string prefix;
    switch (preset) {
    case Constants::PLANET_GRAPHICAL_PRESET::COLD_DEAD:
    case Constants::PLANET_GRAPHICAL_PRESET::COLD:
        prefix = "PLANET_NAME_COLD_";
        break;
    case Constants::PLANET_GRAPHICAL_PRESET::HOT:
    case Constants::PLANET_GRAPHICAL_PRESET::HOT_DEAD:
        prefix = "PLANET_NAME_HOT_";
        break;
    case Constants::PLANET_GRAPHICAL_PRESET::TEMPERATE:
        prefix = "PLANET_NAME_TEMPERATE_";
        break;
    }
    // Dead and living presets share one list of names, so two planets can draw the same one;
    // Create sorts that out with suffixes.
    return ContentLinks::getString(prefix + std::to_string(engine::Random::Range(1, 11)));
}

float SolarSystem::getTemperatureModificator(Constants::SUN_TYPES sunType) {
    switch (sunType) {
    case Constants::SUN_TYPES::RED_DWARF:
        return -50.0f;
    case Constants::SUN_TYPES::YELLOW_DWARF:
        return 0.0f;
    case Constants::SUN_TYPES::GIANT_BLUE:
        return 50.0f;
    case Constants::SUN_TYPES::GIANT_RED:
        return 25.0f;
    }
    return 0.0f;
}

float SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement(engine::Vector3 position1, engine::Vector3 position2) {
    const float dx = position1.x - position2.x;
    const float dy = position1.y - position2.y;
    const float dz = position1.z - position2.z;
    // Screen units are divided back into astronomical units, the inverse of the scaling used for
    // the background.
    return std::sqrt(dx * dx + dy * dy + dz * dz) / Constants::ASTRONOMIC_UNIT_TO_SCREEN;
}

ResourcePtr SolarSystem::getPriceForTravelToPlanet(float distance, int32_t shipLevel) {
    const ConstantsSO* tuning = life_content::constants();
    const float perCiv = tuning ? static_cast<float>(tuning->TRAVEL_COST_PER_CIV) : 0.0f;
    const float base = tuning ? static_cast<float>(tuning->TRAVEL_COST_BASE) : 0.0f;
    // Fractions are cut off: 20 per unit of distance, a base of 50 and a distance of 1.5 give 80.
    // Without tuning data the cost is 0.
    int32_t cost = static_cast<int32_t>(perCiv * distance + base);
    if (const GameInfo* game = GameInfo::instance;
        game && game->hasAcquiredResearch(Constants::RESEARCH_TYPES::SPACE_EXPLORATION, 1))
        cost = static_cast<int32_t>(game->getResearchParam(Constants::RESEARCH_TYPES::SPACE_EXPLORATION) *
                                    static_cast<float>(cost));
    if (shipLevel <= 1) return Resource::make(Constants::RESOURCE_TYPES::OIL, cost);
    // One uranium stands for a hundred oil, rounded down but never below 1: 250 gives 2, and 80
    // gives 1.
    return Resource::make(Constants::RESOURCE_TYPES::URANIUM, cost > 99 ? cost / 100 : 1);
}
