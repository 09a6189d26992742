#pragma once

#include <string>

#include "world/WorldEnums.h"

class Resource;

// The kinds and the record of the game event feed. The world posts most of them, so they are declared here;
// EventManager::EVENT_TYPE and EventManager::STRUCT_EVENT are these types.
#define TERRAMUND_EVENT_TYPE(X)                                                                                \
    X(EVENT_NEW_PLANET_COLONIZE, = 0) X(EVENT_NEW_CIV, ) X(EVENT_COLLECT_RESOURCES, ) X(EVENT_CIV_KILLED, )    \
    X(EVENT_NO_MORE_FOOD, ) X(EVENT_STRUCTURE_BUILT, ) X(EVENT_STARVATION, ) X(EVENT_SHUTDOWN, )               \
    X(EVENT_NO_MORE_ROOM, ) X(EVENT_FACTION_WANT_TO_COMMUNICATE, ) X(EVENT_FACTION_HELLO, )                    \
    X(EVENT_FACTION_ACTION_ADD_MILITARY_PER_CYCLE, ) X(EVENT_FACTION_ACTION_ADD_MILITARY_GAP, )                \
    X(EVENT_FACTION_ACTION_MISSILE, ) X(EVENT_FACTION_ACTION_NEVER_GIVE_UP, ) X(EVENT_FACTION_ACTION_LASER, )   \
    X(EVENT_FACTION_ACTION_AGGRESSIVITY, ) X(EVENT_FACTION_ACTION_ADD_TECHNO_PER_CYCLE, )                      \
    X(EVENT_FACTION_ACTION_ADD_TECHNO_GAP, ) X(EVENT_FACTION_ACTION_REDUCE_FOOD, )                             \
    X(EVENT_FACTION_ACTION_ADD_POPULATION_PER_CYCLE, ) X(EVENT_FACTION_ACTION_RESISTENCE, )                    \
    X(EVENT_FACTION_ACTION_SHIELD, ) X(EVENT_FACTION_ACTION_CHANGE_RESOURCE_NEEDED, )                          \
    X(EVENT_FACTION_ACTION_INCREASE_SHIELD_MAX, ) X(EVENT_FACTION_ACTION_COLONIZE, ) X(EVENT_NO_MORE_TIME, )   \
    X(EVENT_GAME_OVER, ) X(EVENT_VICTORY, ) X(EVENT_ALL_PLANET_DISCOVERED, ) X(EVENT_FACTION_DESTROYED, )      \
    X(EVENT_DOMINATION, ) X(EVENT_SCORE, ) X(EVENT_FACTION_ALLIED, ) X(EVENT_RESOURCE_ADDED, )                 \
    X(EVENT_PINATOSAURUS, ) X(EVENT_RESEARCH_ADDED, ) X(EVENT_HELLO, ) X(EVENT_TAG_EARNED, )                   \
    X(EVENT_TAG_REMOVED, ) X(EVENT_DISCOVER_FACTION, ) X(EVENT_QUEST, )

class EventFeed {
public:
    TERRAMUND_ENUM_DECLARE(EVENT_TYPE, TERRAMUND_EVENT_TYPE)

    // One notice as the banner receives it; a value record, copied when handed on.
    struct STRUCT_EVENT {
        EVENT_TYPE eventType = EVENT_TYPE::EVENT_NEW_PLANET_COLONIZE;
        int32_t nbDays = 0;
        std::string planetName;
        // Kept only for EVENT_COLLECT_RESOURCES; shared with the poster.
        Resource* resource = nullptr;
        bool isAnAlert = false;
        Constants::CIV_TYPES civType = Constants::CIV_TYPES::NONE;
    };

    // The kind posted when a faction buys an action: EVENT_FACTION_ACTION_ + the action.
    static constexpr EVENT_TYPE FactionActionEvent(Constants::FACTION_ACTIONS action) {
        return static_cast<EVENT_TYPE>(11 + static_cast<int32_t>(action));
    }
};
TERRAMUND_OWNED_ENUM_TABLE(EventFeed, EVENT_TYPE, TERRAMUND_EVENT_TYPE)

static_assert(EventFeed::EVENT_TYPE_MEMBER_COUNT == 42, "the feed has 42 kinds");
static_assert(static_cast<int32_t>(EventFeed::EVENT_TYPE::EVENT_FACTION_ACTION_COLONIZE) == 25);
static_assert(static_cast<int32_t>(EventFeed::EVENT_TYPE::EVENT_QUEST) == 41);
