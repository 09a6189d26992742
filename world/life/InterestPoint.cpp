// Interest point: a drifting asteroid or a piece of planet or slot debris that the player reclaims once.
#include "world/InterestPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "foundation/content/LootTableSO.h"
#include "foundation/content/ResourceSO.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/ViewServices.h"
#include "world/life/LifeContent.h"

namespace {

// Null before a game exists or while it has no current system, so callers test the result. The
// pointer does not own the system.
SolarSystem* currentSystem() { return GameInfo::instance ? GameInfo::instance->currentSolarSystem.get() : nullptr; }

// How many units of a type the best resource is worth; 0 when the type is worth nothing or has no row.
float scoreRatio(Constants::RESOURCE_TYPES type) {
    const ResourceSO* resources = life_content::table(&ContentTableManager::resourceSo);
    if (!resources) return 0.0f;
    const int32_t index = static_cast<int32_t>(type);
    // The type is checked against the table's rows before the score lookup, so a type outside the
    // table gives 0.
    if (index < 0 || index >= static_cast<int32_t>(resources->listOfResourceStruct.size())) return 0.0f;
    const int32_t value = resources->getResourcesScoreValue(type);
    // With a best score of 100, a type worth 25 gives 4. The test on value also prevents a
    // division by zero.
    return value > 0 ? static_cast<float>(resources->maxScoreValue) / static_cast<float>(value) : 0.0f;
}

engine::Vector2 debrisVelocity(float speed) {
    // Two separate statements fix the order of the draws; as constructor arguments they could be
    // evaluated in either order, and a seeded run could differ. Each axis is drawn on its own, so
    // a diagonal can be faster than speed.
    const float x = engine::Random::Range(-speed, speed);
    const float y = engine::Random::Range(-speed, speed);
    return engine::Vector2(x, y);
}

} // namespace

void InterestPoint::Init() {
    // The upper bound is exclusive: 0 to 79 gives ice, 80 to 89 metal and 90 to 99 mineral, or 80,
    // 10 and 10 percent.
    const int32_t r = engine::Random::Range(0, 100);
    asteroidType = r < 80   ? Constants::ASTEROID_TYPES::ICE
                   : r < 90 ? Constants::ASTEROID_TYPES::METAL
                            : Constants::ASTEROID_TYPES::MINERAL;
    const SolarSystem* system = currentSystem();
    // Half the side of the square the point is placed in, in screen units. Without a system it is
    // 0 and the point lands within 0.1 of the origin.
    const float R = (system ? system->distanceMax : 0.0f) * Constants::ASTRONOMIC_UNIT_TO_SCREEN;
    xPosition = engine::Random::Range(0.1f - R, R);
    yPosition = engine::Random::Range(0.1f - R, R);
    const float s = engine::Random::Range(0.5f, 1.0f);
    const float a = engine::Random::Range(-1.0f, 1.0f);
    const float b = engine::Random::Range(-1.0f, 1.0f);
    // One factor s scales both axes, so it changes the speed and leaves the direction to a and b.
    // With s 0.5, a 1 and b -0.5 the move is (0.5, -0.25).
    moveVector = engine::Vector2(s * a, s * b);
    isDead = false;
}

void InterestPoint::Init(MiniPlanetService* pMiniPlanet, const PlanetMatriceSO::PlanetMatriceStruct& pPlanetStruct,
                         float speed) {
    asteroidType = Constants::ASTEROID_TYPES::PLANET;
    // Without a mini planet the point keeps the position it already had.
    if (pMiniPlanet) {
        xPosition = pMiniPlanet->positionX();
        yPosition = pMiniPlanet->positionY();
    }
    const auto& types = pPlanetStruct.mainResourcesType;
    const Constants::RESOURCE_TYPES type =
        types[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(types.size())))];
    // A type worth nothing carries a single unit.
    const float upper = std::max(1.0f, scoreRatio(type));
    // The cast drops the fraction: an upper bound of 4 gives mostly 1 to 3, and 4 needs a draw at
    // the very top. A bound of 1 always gives 1.
    resourceFromPlanet = Resource::make(type, static_cast<int32_t>(engine::Random::Range(1.0f, upper)));
    moveVector = debrisVelocity(speed);
}

void InterestPoint::InitAsteroidFromDestroyedSlot(MiniPlanetService* pMiniPlanet,
                                                  const PlanetMatriceSO::PlanetMatriceStruct& /*pPlanetStruct*/,
                                                  Slot* pDestroyedSlot, float speed) {
    asteroidType = Constants::ASTEROID_TYPES::PLANET;
    if (pMiniPlanet) {
        xPosition = pMiniPlanet->positionX();
        yPosition = pMiniPlanet->positionY();
    }
    // A slot with nothing left to dig gives debris that carries nothing.
    resourceFromPlanet = nullptr;
    if (pDestroyedSlot && !pDestroyedSlot->listOfMinableRessources.empty()) {
        const auto& store = pDestroyedSlot->listOfMinableRessources;
        const int32_t i = engine::Random::Range(0, static_cast<int32_t>(store.size()));
        // This points at the slot's own entry, so the quantity set below replaces the one in the
        // slot's list too.
        resourceFromPlanet = store[static_cast<std::size_t>(i)];
        if (resourceFromPlanet) {
            // The ratio is cut to a whole number before scaling: 4.6 becomes 4, then 120, and half
            // of that gives 60 units. A type worth nothing gets quantity 0.
            const float x = 30.0f * std::trunc(scoreRatio(resourceFromPlanet->primaryType));
            resourceFromPlanet->setQuantity(static_cast<int32_t>(x / 2.0f));
        }
    }
    moveVector = debrisVelocity(speed);
}

// Pays the loot first and removes the point from its system last. Planet debris gives the resource
// set at its creation, while other asteroids draw from the loot table of their type; without a
// resource or a table the loot stays empty.
void InterestPoint::Destroy() {
    ResourceList loot;
    if (asteroidType == Constants::ASTEROID_TYPES::PLANET) {
        if (resourceFromPlanet) loot.push_back(resourceFromPlanet);
    } else if (const LootTableSO* tables = life_content::table(&ContentTableManager::lootTableSo)) {
        const Constants::LOOT_TABLE_TYPES kind = asteroidType == Constants::ASTEROID_TYPES::ICE
                                                     ? Constants::LOOT_TABLE_TYPES::ICE_ASTEROID
                                                 : asteroidType == Constants::ASTEROID_TYPES::METAL
                                                     ? Constants::LOOT_TABLE_TYPES::METAL_ASTEROID
                                                     : Constants::LOOT_TABLE_TYPES::MINERAL_ASTEROID;
        loot = tables->getLoot(kind);
    }
    if (GameInfo* game = GameInfo::instance) game->allResources->addResources(loot, false);
    // The message needs both the map view and its interface; the loot is already paid when either
    // is absent.
    if (SolarSystemViewService::Instance && SolarSystemUIService::Instance)
        SolarSystemUIService::Instance->displayMessageResource(loot, 4.0f);
    // The point may be running this very call through its last owner: it is freed at the end of the frame.
    if (SolarSystem* system = currentSystem()) {
        auto& points = system->interestPoints;
        // Matched by address, since the list holds the owners. A point that is not in the list is
        // left alone.
        auto it = std::find_if(points.begin(), points.end(), [this](const auto& p) { return p.get() == this; });
        if (it != points.end()) {
            // Ownership moves out before the erase, which then drops an empty entry; erasing first
            // would delete this object while its method is still running.
            DeferredFree::Retire(std::move(*it));
            points.erase(it);
        }
    }
}
