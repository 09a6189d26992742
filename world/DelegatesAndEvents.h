#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Constants.h"

class Civ;
class Structure;
class Planet;
class Resource;
class InterestPoint;
class Task;

namespace hub_detail {
// What a subscription token calls back into to take its registration out.
class Host {
public:
    virtual ~Host() = default;
    virtual void remove(uint64_t id) = 0;
};
} // namespace hub_detail

// Token of one registration on a hub event. Dropping or resetting it unsubscribes; it may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<hub_detail::Host> host, uint64_t id) : host_(std::move(host)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : host_(std::move(other.host_)), id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            host_ = std::move(other.host_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (id_ != 0)
            if (auto host = host_.lock()) host->remove(id_);
        host_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !host_.expired(); }

private:
    std::weak_ptr<hub_detail::Host> host_;
    uint64_t id_ = 0;
};

// One event of the hub: an ordered list of handlers. A raise runs the handlers registered when it began, in
// registration order; handlers added or removed meanwhile take effect from the next raise. A handler added twice
// runs twice.
template <typename... Args>
class HubEvent {
public:
    using Handler = std::function<void(Args...)>;

    HubEvent() : state_(std::make_shared<State>()) {}
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;

    Subscription Add(Handler handler) {
        uint64_t id = ++state_->nextId;
        auto entries = std::make_shared<List>(*state_->entries);
        entries->push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
        state_->entries = std::move(entries);
        return Subscription(state_, id);
    }

    void Raise(Args... args) {
        // The list is copied on subscription changes, not here: a raise holds the list it began with (and so
        // every handler on it) without allocating, since stock changes raise many times a tick.
        std::shared_ptr<const List> snapshot = state_->entries;
        if (snapshot->empty()) return;
        for (const auto& entry : *snapshot) entry->handler(args...);
    }

    std::size_t Count() const { return state_->entries->size(); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State : hub_detail::Host {
        std::shared_ptr<const List> entries = std::make_shared<const List>();
        uint64_t nextId = 0;
        void remove(uint64_t id) override {
            for (auto it = entries->begin(); it != entries->end(); ++it)
                if ((*it)->id == id) {
                    auto rest = std::make_shared<List>(*entries);
                    rest->erase(rest->begin() + (it - entries->begin()));
                    entries = std::move(rest);
                    return;
                }
        }
    };
    std::shared_ptr<State> state_;
};

// The static event hub through which the world tells the rest of the game what changed. Listeners subscribe
// while they live and keep the token; raisers do not know them.
class DelegatesAndEvents {
public:
    DelegatesAndEvents() = delete;

    using CivEventHandler = std::function<void(Civ*)>;
    using CivStructureEventHandler = std::function<void(Civ*, Structure*)>;
    using StructureEventHandler = std::function<void(Structure*)>;
    using CivCapacityEventHandler = std::function<void(Planet*)>;
    using SimulationEventHandler = std::function<void()>;
    using UpdateResourceEventHandle = std::function<void(Resource*)>;
    using ResourceFoundEventHandle = std::function<void(int32_t, Resource*)>;
    using ScreenEventHandler = std::function<void(Constants::SCREEN_TYPES)>;
    using PlanetEventHandler = std::function<void(Planet*)>;
    using InterestPointHandler = std::function<void(InterestPoint*)>;
    using TaskEventHandler = std::function<void(Task*)>;

    static inline HubEvent<Civ*> onCivSpawn;
    static inline HubEvent<Planet*> onCivCapacityChanged;
    static inline HubEvent<Civ*, Structure*> onCivAffected;
    static inline HubEvent<Structure*> onBuildStructure;
    static inline HubEvent<Structure*> onDestroyStructure;
    static inline HubEvent<Structure*> onUpgradeStructure;
    static inline HubEvent<Structure*> onActivatedStructure;
    static inline HubEvent<> onSimulationStarted;
    static inline HubEvent<Resource*> onResourceUpdated;
    static inline HubEvent<InterestPoint*> onAsteroidDestroyed;
    static inline HubEvent<Task*> onTaskValided;
    static inline HubEvent<Task*> onTaskReclaimed;
    static inline HubEvent<Task*> onTaskAccepted;
    static inline HubEvent<Constants::SCREEN_TYPES> onScreenChanged;
    static inline HubEvent<Planet*> onPlanetDestroyed;
    static inline HubEvent<Planet*> onPlanetColonised;

    static void NewCivCreated(Civ* civ) { onCivSpawn.Raise(civ); }
    static void CivCapacityChanged(Planet* pPlanet) { onCivCapacityChanged.Raise(pPlanet); }
    static void CivAffectedToStructure(Civ* civ, Structure* pStructure) { onCivAffected.Raise(civ, pStructure); }
    static void NewStructureBuilt(Structure* pStructure) { onBuildStructure.Raise(pStructure); }
    static void NewStructureDestroyed(Structure* pStructure) { onDestroyStructure.Raise(pStructure); }
    static void NewStructureUpgraded(Structure* pStructure) { onUpgradeStructure.Raise(pStructure); }
    static void NewStructureActivated(Structure* pStructure) { onActivatedStructure.Raise(pStructure); }
    static void NewSimulationStarted() { onSimulationStarted.Raise(); }
    static void NewResourceUpdated(Resource* pResource) { onResourceUpdated.Raise(pResource); }
    static void AsteroidDestroyed(InterestPoint* pInterestPoint) { onAsteroidDestroyed.Raise(pInterestPoint); }
    static void TaskValidated(Task* pTask) { onTaskValided.Raise(pTask); }
    static void TaskReclaimed(Task* pTask) { onTaskReclaimed.Raise(pTask); }
    static void TaskAccepted(Task* pTask) { onTaskAccepted.Raise(pTask); }
    static void ScreenChanged(Constants::SCREEN_TYPES pScreen) { onScreenChanged.Raise(pScreen); }
    static void PlanetDestroyed(Planet* pPlanet) { onPlanetDestroyed.Raise(pPlanet); }
    static void PlanetColonized(Planet* pPlanet) { onPlanetColonised.Raise(pPlanet); }
};
