#pragma once

#include <string>
#include <vector>

#include "world/EventFeed.h"

class Planet;
class Resource;

// The banner's side of the feed (LogUI): it receives every posted notice.
class LogUIService {
public:
    virtual ~LogUIService() = default;
    static inline LogUIService* Instance = nullptr;
    virtual void displayEvent(const EventFeed::STRUCT_EVENT&, const std::vector<std::string>& /*parameters*/) {}
};

// The single entry point of the game's notices: stamps each event with the day and the planet's name and hands it
// to the banner. It keeps no history. A scene component; Instance is set when it is created.
class EventManager {
public:
    using EVENT_TYPE = EventFeed::EVENT_TYPE;
    using STRUCT_EVENT = EventFeed::STRUCT_EVENT;

    static inline EventManager* Instance = nullptr;

    EventManager();
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    void AddEvent(EVENT_TYPE kind, Planet* planet, Resource* resource, Constants::CIV_TYPES civType, bool isAnAlert,
                  const std::vector<std::string>& parameters);
    void AddEvent(EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType, bool isAnAlert);
    void AddEvent(EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType);
};
