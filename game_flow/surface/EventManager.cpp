// Game event feed: stamps each notice with the day and the planet's name and hands it to the banner.
#include "game_flow/EventManager.h"

#include "world/GameInfo.h"
#include "world/Planet.h"

EventManager::EventManager() { Instance = this; }

EventManager::~EventManager() {
    if (Instance == this) Instance = nullptr;
}

void EventManager::AddEvent(EVENT_TYPE kind, Planet* planet, Resource* resource, Constants::CIV_TYPES civType,
                            bool isAnAlert, const std::vector<std::string>& parameters) {
    STRUCT_EVENT event;
    event.eventType = kind;
    event.nbDays = GameInfo::instance ? GameInfo::instance->nbDaysElapsed : 0;
    event.planetName = planet ? planet->name : std::string();
    // Only a collection notice carries its resource.
    event.resource = kind == EVENT_TYPE::EVENT_COLLECT_RESOURCES ? resource : nullptr;
    event.isAnAlert = isAnAlert;
    event.civType = civType;
    // Without a banner (the title scene, before the HUD exists) the notice is dropped.
    if (LogUIService* banner = LogUIService::Instance) banner->displayEvent(event, parameters);
}

void EventManager::AddEvent(EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType, bool isAnAlert) {
    AddEvent(kind, planet, nullptr, civType, isAnAlert, {std::string()});
}

void EventManager::AddEvent(EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType) {
    AddEvent(kind, planet, civType, false);
}
