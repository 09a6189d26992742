// Game event feed. Stubs: neutral results, no side effects.
#include "game_flow/EventManager.h"

EventManager::EventManager() { Instance = this; }
EventManager::~EventManager() {
    if (Instance == this) Instance = nullptr;
}
void EventManager::AddEvent(EVENT_TYPE, Planet*, Resource*, Constants::CIV_TYPES, bool, const std::vector<std::string>&) {}
void EventManager::AddEvent(EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType, bool isAnAlert) {
    AddEvent(kind, planet, nullptr, civType, isAnAlert, {std::string()});
}
void EventManager::AddEvent(EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType) {
    AddEvent(kind, planet, civType, false);
}
