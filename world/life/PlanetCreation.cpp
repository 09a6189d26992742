// Planet creation and buried resources: temperature, planet type, wind and atmosphere, the ground runs of the
// slots, the first planet's ship slot, and the resources and capsule drawn the first time a planet is shown.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/TextUtilsBK.h"
#include "foundation/content/BiomeSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "foundation/content/ResourcesRepartitionDataBase.h"
#include "foundation/content/StructureSO.h"
#include "world/ArtificialStructure.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/ViewServices.h"
#include "world/life/LifeContent.h"

namespace {

using Ground = Constants::GROUND_TYPE;

// A first planet is made again while it has an atmosphere and no forest from slot 1 on; shipped planet types
// always give one within a few tries, so this bound is only reached with a table that never grows forests.
constexpr int32_t kFirstPlanetAttempts = 64;

// The hottest temperature a planet can have: a planet at the sun (distance 0) takes it instead of an infinity.
constexpr float kHottestTemperature = 1000000.0f;

// The planet type of a new planet. A temperature that no row covers (already logged by the table) falls back to
// the table's first row; without any row the planet has the neutral type of a default row.
PlanetMatriceSO::PlanetMatriceStruct drawPlanetType(const PlanetMatriceSO* table, float temperature, bool firstPlanet,
                                                    bool artificial) {
    if (!table || table->listOfPLanetMatriceStruct.empty()) return {};
    if (artificial) return table->getPlanetMatriceStruct(Constants::PLANET_MATRICE_TYPE::ARTIFICIAL);
    const GameInfo* game = GameInfo::instance;
    const ScenarioPtr scenario = game ? game->currentVictoryScenario : nullptr;
    if (firstPlanet && scenario && scenario->startingPlanetMatriceType != Constants::PLANET_MATRICE_TYPE::NONE)
        return table->getPlanetMatriceStruct(scenario->startingPlanetMatriceType);
    if (auto drawn = table->getPlanetMatriceStruct(temperature, firstPlanet)) return *drawn;
    return table->listOfPLanetMatriceStruct.front();
}

// The ground runs: the chance to change ground is 25 % less the ground's share of the weights.
struct GroundDraw {
    std::vector<int32_t> weights;
    int64_t total = 0;

    int32_t draw() const { return TextUtilsBK::getRandomIndex(weights); }
    float changeChance(int32_t ground) const {
        const float share = ground >= 0 && total > 0
                                ? static_cast<float>(weights[static_cast<std::size_t>(ground)]) / static_cast<float>(total)
                                : 0.0f;
        return 25.0f * (1.0f - share);
    }
};

bool isTutorial() {
    const GameInfo* game = GameInfo::instance;
    return game && game->currentVictoryScenario && game->currentVictoryScenario->isTutorial;
}

} // namespace

void Planet::createNewPlanet(float pDistanceFromSun, int32_t pSize, bool pIsFirstPlanet, bool pIsArtificial) {
    GameInfo* game = GameInfo::instance;
    const PlanetMatriceSO* matrices = life_content::table(&ContentTableManager::planetMatriceSo);
    for (int32_t attempt = 1;; ++attempt) {
        // 1. Reset. Tags of an earlier try leave through RemoveTag, so the score they brought leaves with them.
        isVisibleByPlayer = false;
        wasDiscoverByPlayer = false;
        for (const auto& [tagName, tag] : EnumNameTable<Constants::PLANET_TAGS>::members) RemoveTag(tag);
        planetTag = static_cast<Constants::PLANET_TAGS>(0);
        isFirstPlanet = pIsFirstPlanet;
        listOfCiv.clear();
        listOfFreeCiv.clear();
        listOfCivTypesAvailables.clear();
        if (const ConstantsSO* tuning = life_content::constants()) period = tuning->PLANET_DEFAULT_TIME_PERIOD;
        sunDistance = pDistanceFromSun;
        size = std::max(0, pSize);
        life = initLife;
        calculateTemperature();

        // 2. Planet type.
        const PlanetMatriceSO::PlanetMatriceStruct row =
            drawPlanetType(matrices, static_cast<float>(temperature), pIsFirstPlanet, pIsArtificial);
        miniPlanetGraphType = row.miniPlanetGraph;
        graphicalPreset = row.graphicalPreset;

        // 3. Wind.
        const int32_t wind = row.wind;
        windSpeed = engine::Random::Range(wind / 2, wind + wind / 2);
        if (windSpeed > 50) AddTag(Constants::PLANET_TAGS::WINDY);

        // 4. Atmosphere, before the slots: a water feature adds a cloud.
        if (row.athmosphere) {
            planetCycle = Constants::PLANET_CYCLE::WATER;
            setNbClouds(engine::Random::Range(1, 5));
        } else {
            planetCycle = Constants::PLANET_CYCLE::NONE;
            nbClouds = 0;
            AddTag(Constants::PLANET_TAGS::DEAD);
        }

        // 5. The slots of an earlier try may still be seen by the hub until the frame ends.
        for (auto& old : slots) DeferredFree::Retire(std::move(old));
        slots.clear();
        slots.resize(static_cast<std::size_t>(size));

        // 6. Ground runs, and on the first planet the ship slot: the slot before the first forest from slot 1 on.
        GroundDraw grounds{std::vector<int32_t>(row.percentPerGroundType.begin(), row.percentPerGroundType.end())};
        grounds.total = std::accumulate(grounds.weights.begin(), grounds.weights.end(), int64_t{0});
        int32_t ground = grounds.draw();
        float changeChance = grounds.changeChance(ground);
        bool forestFound = false;
        bool shipSlotChosen = false;
        for (int32_t i = 0; i < size; ++i) {
            const Ground slotGround = ground >= 0 ? static_cast<Ground>(ground) : Ground::NONE;
            slots[static_cast<std::size_t>(i)] = std::make_unique<Slot>(this, static_cast<int16_t>(i), slotGround);
            const int32_t r = engine::Random::Range(0, 100);
            if (changeChance >= static_cast<float>(r)) {
                ground = grounds.draw();
                changeChance = grounds.changeChance(ground);
            } else {
                changeChance *= 1.5f;
            }
            if (pIsFirstPlanet && i >= 1 && !shipSlotChosen) {
                if (game) game->addAColonizedPlanet(this);
                if (slots[static_cast<std::size_t>(i)]->StructureName() == Constants::STRUCTURE_NAMES::NAT_FOREST) {
                    forestFound = true;
                    Slot* candidate = slots[static_cast<std::size_t>(i - 1)].get();
                    if (candidate->Ground_type() != Ground::VOLCANIC) {
                        if (candidate->hasStructure()) candidate->removeStructure();
                        if (game) game->starshipSlotIndex = i - 1;
                        shipSlotChosen = true;
                    }
                }
            }
        }

        // 7. The artificial planet starts with a lunar house, an energy crystal and two residents.
        if (pIsArtificial && size >= 2) {
            if (const StructureSO* structures = life_content::table(&ContentTableManager::structureSo);
                structures && !structures->listOfStuctures.empty()) {
                Slot* first = slots[0].get();
                auto house = std::make_unique<ArtificialStructure>(
                    structures->getArtificialStructureStruct(Constants::STRUCTURE_NAMES::LUNAR_HOUSE), first);
                auto* placed = static_cast<ArtificialStructure*>(first->addStructure(std::move(house)));
                placed->construct();
            }
            slots[1]->addNaturalStructure(Constants::STRUCTURE_NAMES::NAT_ENERGIC_CRISTAL, true);
            addAnAvailableCivType(game ? game->playerFaction : Constants::CIV_TYPES::CHICKEN);
            addAResident();
            addAResident();
        }

        // 8. Tags.
        checkTag(Constants::PLANET_TAGS::POLLUTED);
        UpdateStructureTag();

        // 9. A first planet with an atmosphere and no forest is made again, a bounded number of times.
        const bool again = pIsFirstPlanet && hasAthmosphere() && !forestFound;
        if (again && attempt < kFirstPlanetAttempts) continue;
        if (again)
            engine::Debug::LogWarning("No forest on the first planet after " + std::to_string(attempt) +
                                      " tries; it is kept as made");
        if (pIsFirstPlanet && !shipSlotChosen && game) {
            // No ship slot: the ship lands on the first slot that is not volcanic (slot 0 when all are).
            int32_t fallback = 0;
            for (int32_t i = 0; i < size; ++i)
                if (slots[static_cast<std::size_t>(i)]->Ground_type() != Ground::VOLCANIC) {
                    fallback = i;
                    break;
                }
            game->starshipSlotIndex = fallback;
        }
        // The totals follow what stands on the slots from the start (an energy crystal), as after a reload.
        UpdateMainResources();
        return;
    }
}

void Planet::createNewArtificialPlanet(engine::Vector3 position) {
    float sunX = 0.0f;
    float sunY = 0.0f;
    if (SolarSystemViewService* map = SolarSystemViewService::Instance) {
        sunX = map->sunPositionX();
        sunY = map->sunPositionY();
    }
    const float distance =
        SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement(position, engine::Vector3(sunX, sunY, 0.0f));
    positionInSolarSystem = AngleBetweenVector2(engine::Vector2(position.x, position.y), engine::Vector2(0.0f, 1.0f)) / 360.0f;
    createNewPlanet(distance, 24, false, true);
}

float Planet::AngleBetweenVector2(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 57.29578f;
    return a.x * b.y - a.y * b.x < 0.0f ? -degrees : degrees;
}

void Planet::init() {
    // One chance in four of a capsule, never on the tutorial (which draws nothing for it) nor the first planet.
    const bool capsuleWanted = !isTutorial() && engine::Random::Range(0, 4) == 0 && !isFirstPlanet;
    bool capsulePlaced = false;
    for (const auto& slot : slots) {
        if (!slot) continue;
        slot->listOfMinableRessources = getRandomResource(slot.get());
        if (capsuleWanted && !capsulePlaced && !slot->hasStructure() && slot->Ground_type() != Ground::ARTIFICIAL) {
            slot->addCapsule();
            capsulePlaced = true;
        }
    }
    isInitialised = true;
}

ResourceList Planet::getRandomResource(Slot* slot) {
    ResourceList result;
    if (!slot) return result;
    std::array<bool, Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES> taken{};
    auto markTaken = [&taken](Constants::RESOURCE_TYPES type) {
        const int32_t t = static_cast<int32_t>(type);
        if (t >= 0 && t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES) taken[static_cast<std::size_t>(t)] = true;
    };

    // 1. The biome's own resources, kept even when their quantity is 0.
    if (const BiomeSO* biomes = life_content::table(&ContentTableManager::biomeSo);
        biomes && !biomes->listOfBiomeStruct.empty()) {
        const BiomeSO::BiomeStruct biome = biomes->getBiomeStruct(slot->Ground_type());
        for (std::size_t k = 0; k < biome.prefResources.size(); ++k) {
            const int32_t q = k < biome.qtyResources.size() ? biome.qtyResources[k] : 0;
            result.push_back(Resource::make(biome.prefResources[k], engine::Random::Range(q / 2, q)));
            markTaken(biome.prefResources[k]);
        }
    }

    // 2. Weights of the slot and its two neighbours.
    Slot* left = getSlotLeft(slot);
    Slot* right = getSlotRight(slot);
    std::vector<int32_t> weights(Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES, 0);
    for (int32_t t = 0; t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++t) {
        const auto type = static_cast<Constants::RESOURCE_TYPES>(t);
        weights[static_cast<std::size_t>(t)] =
            getResourceWeightFromSlot(slot, type) + getResourceWeightFromSlot(left, type) + getResourceWeightFromSlot(right, type);
    }

    // 3. One weighted draw per primary type; a type drawn once is taken, whatever quantity it got.
    for (int32_t n = 0; n < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++n) {
        const int32_t t = TextUtilsBK::getRandomIndex(weights);
        if (t == -1) continue;
        const int32_t quantity = engine::Random::Range(0, weights[static_cast<std::size_t>(t)]);
        if (!taken[static_cast<std::size_t>(t)] && quantity > 0)
            result.push_back(Resource::make(static_cast<Constants::RESOURCE_TYPES>(t), quantity));
        taken[static_cast<std::size_t>(t)] = true;
    }
    return result;
}

int32_t Planet::getResourceWeightFromSlot(Slot* slot, Constants::RESOURCE_TYPES type) const {
    if (!slot) return 0;
    Constants::STRUCTURE_NAMES name = Constants::STRUCTURE_NAMES::NONE;
    if (slot->hasStructure() && slot->getStructure()->getStructureType() == Constants::STRUCTURE_TYPES::NATURE)
        name = slot->StructureName();
    return ResourcesRepartitionDataBase::Instance().getWeightForResource(name, type);
}

Slot* Planet::getSlotLeft(Slot* slot) const {
    if (!slot || slots.empty()) return nullptr;
    const int32_t index = slot->IndexInPlanet();
    return slotAt(index == 0 ? static_cast<int32_t>(slots.size()) - 1 : index - 1);
}

Slot* Planet::getSlotRight(Slot* slot) const {
    if (!slot || slots.empty()) return nullptr;
    const int32_t index = slot->IndexInPlanet();
    return slotAt(index >= static_cast<int32_t>(slots.size()) - 1 ? 0 : index + 1);
}

int32_t Planet::calculateTemperature() {
    temperature = getIdealTemperature();
    if (isDisplayedOnScreen()) PlanetViewService::Instance->checkClouds();
    return temperature;
}

int32_t Planet::getIdealTemperature() const {
    const float modifier = solarSystem ? solarSystem->temperatureModificator : 0.0f;
    float kelvin = 288.0f / sunDistance + 0.1f + modifier;
    if (std::isnan(kelvin) || kelvin > kHottestTemperature) kelvin = kHottestTemperature;
    return kelvin < 0.0f ? 0 : static_cast<int32_t>(kelvin);
}

float Planet::getMaxDistanceForAthmosphere(Constants::SUN_TYPES sun) {
    return 288.0f / (182.0f - SolarSystem::getTemperatureModificator(sun) - 0.1f);
}

float Planet::getMinDistanceForAthmosphere(Constants::SUN_TYPES sun) {
    return 288.0f / (363.0f - SolarSystem::getTemperatureModificator(sun) - 0.1f);
}

std::string Planet::getTemperature(Constants::TEMPERATURE_MODE mode) const {
    switch (mode) {
    case Constants::TEMPERATURE_MODE::CELSIUS:
        return std::to_string(static_cast<int32_t>(static_cast<float>(temperature) - 273.15f)) +
               ContentLinks::getString("celsius_short");
    case Constants::TEMPERATURE_MODE::FAHRENHEIT:
        return std::to_string(static_cast<int32_t>(static_cast<float>(temperature) * 1.8f - 459.67f)) +
               ContentLinks::getString("fahrenheit_short");
    case Constants::TEMPERATURE_MODE::KELVIN:
        break;
    }
    return std::to_string(temperature) + ContentLinks::getString("kelvin_short");
}

engine::Vector3 Planet::getPositionInSolarSystem() const {
    const float d = sunDistance * Constants::ASTRONOMIC_UNIT_TO_SCREEN;
    const float theta = 2.0f * std::numbers::pi_v<float> * positionInSolarSystem;
    return engine::Vector3(d * std::sin(theta), d * std::cos(theta), 0.0f);
}
