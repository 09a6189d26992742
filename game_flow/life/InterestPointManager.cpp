// Interest-point drift: the daily asteroid, the drift step, the culling of points that left the system and the
// debris of an exploded planet.
#include "game_flow/InterestPointManager.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/InterestPoint.h"
#include "world/Planet.h"
#include "world/SolarSystem.h"
#include "world/ViewServices.h"
#include "world/life/LifeContent.h"

namespace {
// Keeps the interest points of the current solar system moving and takes out those that drift too
// far. Points enter the system's shared list singly or as a burst of planet debris. One timer then
// adds each point's move vector to its position, and a slower one removes the points beyond the
// system's radius. The system is fetched anew on every call, and without a game or a system the
// call does nothing.
SolarSystem* currentSystem() { return GameInfo::instance ? GameInfo::instance->currentSolarSystem.get() : nullptr; }
} // namespace

InterestPointManager::InterestPointManager() {
    if (!Instance) Instance = this;
}

InterestPointManager::~InterestPointManager() {
    if (Instance == this) Instance = nullptr;
}

void InterestPointManager::Awake() {
    if (!engine::ClaimPersistentInstance(this, Instance)) return;
}

void InterestPointManager::Start() {
    // A second manager must not arm the timers: both would work the same list, and every point
    // would move twice a second.
    if (Instance != this) return;
    InvokeRepeating("UpdateInterestPointPosition", 1.0f, 1.0f, [this] { UpdateInterestPointPosition(); });
    InvokeRepeating("checkInterestPoindBoundaries", 10.0f, 10.0f, [this] { checkInterestPoindBoundaries(); });
}

void InterestPointManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InterestPointManager::CreateNewInterestingPoint() {
    SolarSystem* system = currentSystem();
    if (!system) return;
    auto point = std::make_shared<InterestPoint>();
    point->Init();
    system->interestPoints.push_back(std::move(point));
}

void InterestPointManager::createInterestPointAfterPlanetExplode(MiniPlanetService* pMiniPlanet) {
    SolarSystem* system = currentSystem();
    if (!system) return;
    const int32_t n = engine::Random::Range(4, 11);
    const PlanetMatriceSO* matrices = life_content::table(&ContentTableManager::planetMatriceSo);
    // With no mini planet or no planet behind it, the COLD_DEAD row is used; with no table or an
    // empty one, the row keeps its default values.
    const Planet* planet = pMiniPlanet ? pMiniPlanet->planet() : nullptr;
    PlanetMatriceSO::PlanetMatriceStruct row;
    if (matrices && !matrices->listOfPLanetMatriceStruct.empty())
        row = matrices->getPlanetMatriceStruct(planet ? planet->graphicalPreset
                                                      : Constants::PLANET_GRAPHICAL_PRESET::COLD_DEAD);
    for (int32_t i = 0; i < n; ++i) {
        const float speed = engine::Random::Range(0.1f, 0.2f);
        auto point = std::make_shared<InterestPoint>();
        point->Init(pMiniPlanet, row, speed);
        // The point is pushed as a copy, not moved, because the view call below still needs it.
        // The view receives a raw pointer; the list is what keeps the point alive.
        system->interestPoints.push_back(point);
        if (SolarSystemViewService::Instance) SolarSystemViewService::Instance->CreateInterestPointView(point.get());
    }
}

void InterestPointManager::UpdateInterestPointPosition() {
    SolarSystem* system = currentSystem();
    if (!system) return;
    for (const auto& point : system->interestPoints) {
        if (!point) continue;
        // The vector is a step per call, not scaled by elapsed time. At one call a second, a
        // vector of (0.1, 0) carries a point 6 units in a minute, so changing the timer's period
        // changes the drift speed.
        point->xPosition += point->moveVector.x;
        point->yPosition += point->moveVector.y;
    }
}

void InterestPointManager::checkInterestPoindBoundaries() {
    SolarSystem* system = currentSystem();
    if (!system) return;
    const float bound = system->distanceMax * Constants::ASTRONOMIC_UNIT_TO_SCREEN;
    // Collected first, since erasing from the list while looping over it would invalidate the
    // iterators. These shared pointers also keep each point alive after its removal from the
    // system, until it is handed to DeferredFree.
    std::vector<std::shared_ptr<InterestPoint>> outside;
    for (const auto& point : system->interestPoints)
        if (point && std::sqrt(point->xPosition * point->xPosition + point->yPosition * point->yPosition) > bound)
            outside.push_back(point);
    for (const auto& point : outside) {
        std::erase(system->interestPoints, point);
        point->isDead = true;
        // The hub or a view may still hold it until the frame ends.
        DeferredFree::Retire(point);
    }
}
