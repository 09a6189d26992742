/*
 * Defines the game's enumerations and what follows from them (counts, name tables, lookups, flag
 * operators), plus tuning values and switches. TERRAMUND_CONSTANTS_ENUMS is expanded twice over
 * the same lists: inside Constants to declare each enumeration with its count, then after the
 * class to fill one EnumNameTable for each. getName, tryParse, members and memberCount read those
 * tables, so an enumeration added to the master list gets all of them. The mutable switches are
 * inline statics, one copy for the whole program, with no locking.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Every enumeration is one X-macro list: X(NAME, initialiser). The same list makes the enumeration, its name
// table and its member count, so names, values and counts cannot drift. Member names are data: tables, links,
// text keys and logs hold them verbatim.

#define TERRAMUND_GAMEOVER_STATE(X) X(NO_MORE_CIV, = 0) X(NO_MORE_PLANET, ) X(NO_MORE_TIME, )

// An empty initialiser continues from the member before, so MISSILE is 2 and COLONIZE is 14. A
// member inserted in the middle shifts every later value, which matters wherever a value is kept
// as a number; adding at the end shifts nothing.
#define TERRAMUND_FACTION_ACTIONS(X)                                                                           \
    X(ADD_MILITARY_PER_CYCLE, = 0) X(ADD_MILITARY_GAP, ) X(MISSILE, ) X(NEVER_GIVE_UP, ) X(LASER, )             \
    X(AGGRESSIVITY, ) X(ADD_TECHNO_PER_CYCLE, ) X(ADD_TECHNO_GAP, ) X(REDUCE_FOOD, )                             \
    X(ADD_POPULATION_PER_CYCLE, ) X(RESISTENCE, ) X(SHIELD, ) X(CHANGE_RESOURCE_NEEDED, )                        \
    X(INCREASE_SHIELD_MAX, ) X(COLONIZE, )

// Lookups compare letter for letter, so data has to spell AGRESSIVE exactly as it stands here.
#define TERRAMUND_FACTION_IA_TYPE(X) X(NORMAL, = 0) X(AGRESSIVE, ) X(MERCHANT, ) X(TECHNO, ) X(ECOLO, )

#define TERRAMUND_FACTION_ACTIONS_TYPES(X) X(MILITARY, = 0) X(TECHNOLOGIC, )

// NONE is -1 and the numbering restarts at 0 with PRODUCTION. The 18 members therefore give 17
// usable values, 0 to 16, which is why the counts in Constants subtract one for lists of this
// shape.
#define TERRAMUND_ENCYCLOPEDIA_NOTIONS(X)                                                                      \
    X(NONE, = -1) X(PRODUCTION, = 0) X(RECIPE, ) X(PLANET_CYCLE, ) X(POPULATION, ) X(ENERGY, ) X(POLLUTION, )   \
    X(REGENERATION, ) X(ASCENTION_LEVEL, ) X(COLONISATION, ) X(AVAILABLE_SPECIES, ) X(DEAD_PLANET, )            \
    X(DANGER, ) X(WAR, ) X(CULTIVABLE_GROUND, ) X(WIND, ) X(BUILD_AND_UPGRADE, ) X(FIRST_CONSTRUCTION, )

// ALL is an ordinary member with value 0, and it is what getENCYCLOPEDIA_CATEGORY returns for
// unknown text, so a misspelt category turns into ALL.
#define TERRAMUND_ENCYCLOPEDIA_CATEGORY(X)                                                                     \
    X(ALL, = 0) X(ANIMALS, ) X(RESOURCES, ) X(STRUCTURES, ) X(NATURAL_STRUCTURES, ) X(SLOTS, ) X(RESEARCHS, )  \
    X(PLANETS, ) X(NOTIONS, ) X(TAGS, ) X(ACHIEVEMENTS, )

#define TERRAMUND_DIFFICULTY(X) X(EASY, = 0) X(MEDIUM, ) X(HARD, )

// Here -1 belongs to NEW_RESOURCE, a state like the others. A test that takes negative values as
// "none", right for many lists in this header, would lose it.
#define TERRAMUND_BUBBLE_INFO_STATES(X)                                                                        \
    X(NEW_RESOURCE, = -1) X(NO_MORE_ENERGY, = 0) X(NO_RESOURCE_FOR_RECIPE, ) X(EMPTY_SLOT_LIQUID, )             \
    X(ADD_A_CIV_TO_CONSTRUCT, ) X(EMPTY_SLOT_SOLID, )

// MISSILE is 1 and LASER 2 here, but 2 and 4 in FACTION_ACTIONS. Shared names do not mean shared
// values, so convert by name or with a switch, not with a cast.
#define TERRAMUND_PROJECTILE_TYPES(X) X(CANONBALL, = 0) X(MISSILE, ) X(LASER, )

#define TERRAMUND_SOLAR_SYSTEM_BACKRGOUND_ELEMENT(X)                                                           \
    X(STARS_BLUE, = 0) X(STARS_RED, ) X(STARS_YELLOW, ) X(NEW_STAR_1, ) X(NEW_STAR_2, ) X(NEW_STAR_3, )         \
    X(NEW_STAR_4, ) X(NEBULA_LARGE_1, ) X(NEBULA_LARGE_2, ) X(NEBULA_MEDIUM, ) X(NEBULA_SMALL, )

// METAL is 1 and MINERAL 2, while LOOT_TABLE_TYPES puts MINERAL_ASTEROID at 1 and METAL_ASTEROID
// at 2. Casting one enumeration to the other would swap them, and PLANET (3) has no loot table at
// all.
#define TERRAMUND_ASTEROID_TYPES(X) X(ICE, = 0) X(METAL, ) X(MINERAL, ) X(PLANET, )

#define TERRAMUND_LOOT_TABLE_TYPES(X) X(ICE_ASTEROID, = 0) X(MINERAL_ASTEROID, ) X(METAL_ASTEROID, )

// There is no NONE in this list, so a zero-initialised value is RED_DWARF, and NUMBER_OF_SUN_TYPES
// takes the member count without subtracting one.
#define TERRAMUND_SUN_TYPES(X) X(RED_DWARF, = 0) X(YELLOW_DWARF, ) X(GIANT_BLUE, ) X(GIANT_RED, )

// ALL is a plain value, 4, not a mask of the others: comparing a SOLID state with ALL by equality
// is false, so code that accepts ALL has to test for it separately.
#define TERRAMUND_RESOURCE_STATES(X) X(NONE, = -1) X(SOLID, = 0) X(LIQUID, ) X(ABSTRACT, ) X(METAGAME, ) X(ALL, )

// Values run from WOOD at 0 to TREE_SEED at 32, 33 in all besides NONE. Some names recur in
// STRUCTURE_NAMES with other values: MISSILE is 16 here and 22 there.
#define TERRAMUND_RESOURCE_TYPES(X)                                                                            \
    X(NONE, = -1) X(WOOD, = 0) X(STONE, ) X(IRON, ) X(GOLD, ) X(DIAMOND, ) X(RARE_GAS, ) X(NETHERIUM, )        \
    X(OIL, ) X(COAL, ) X(SAND, ) X(URANIUM, ) X(STEEL, ) X(PLASTIC, ) X(COMPUTER, ) X(PROB, )                  \
    X(SCIENCE_UNIT, ) X(MISSILE, ) X(GLASS, ) X(WATER, ) X(FOOD, ) X(TECH, ) X(ICE, ) X(PAPER, ) X(BOOK, )    \
    X(CLAY, ) X(CONCRETE, ) X(ASCENSION, ) X(FERTILIZER, ) X(RUBY, ) X(EMERALD, ) X(EXPLOSIVE, ) X(COPPER, )  \
    X(TREE_SEED, )

#define TERRAMUND_SLOT_NATURAL_STRUCTURE_TYPE(X) X(NONE, = -1) X(FOREST, = 0) X(FOOD, ) X(MOUNTAIN, )

// The four _C members, 8 to 11, and the four _H members, 19 to 22, follow the same order, so each
// _H value is its _C value plus 11. An insertion between the two groups would change that
// distance.
#define TERRAMUND_PLANET_MATRICE_TYPE(X)                                                                       \
    X(NONE, = -1) X(FROZEN, = 0) X(VERYCOLD, ) X(COLD, ) X(TEMPERATE, ) X(TROPICAL, ) X(HOT, ) X(BURNED, )     \
    X(VOLCANIC, ) X(DIAMOND_C, ) X(NETHERIUM_C, ) X(GOLD_C, ) X(IRON_C, ) X(HOTH, ) X(DAGOBAH, )              \
    X(TATOOINE, ) X(PANDORA, ) X(LIQUID, ) X(ICEFIELD, ) X(AFRIKAN, ) X(DIAMOND_H, ) X(NETHERIUM_H, )          \
    X(GOLD_H, ) X(IRON_H, ) X(HAWAIAN, ) X(ARTIFICIAL, )

// COLD, TEMPERATE and HOT also exist in PLANET_MATRICE_TYPE with different numbers: TEMPERATE is 2
// here and 3 there.
#define TERRAMUND_PLANET_GRAPHICAL_PRESET(X) X(COLD_DEAD, = 0) X(COLD, ) X(TEMPERATE, ) X(HOT, ) X(HOT_DEAD, )

// Despite its name, NUMBER_OF_PLANET_TYPES is derived from this list, so a ground type added here
// raises that count.
#define TERRAMUND_GROUND_TYPE(X)                                                                               \
    X(NONE, = -1) X(FERTILE, = 0) X(IRON, ) X(SANDY, ) X(DIAMOND, ) X(NETHERIUM, ) X(GOLD, ) X(ICE, ) X(ROCK, ) \
    X(SWAMP, ) X(VOLCANIC, ) X(JUNGLE, ) X(SAVANNA, ) X(ARTIFICIAL, ) X(CLAYQUARRY, )

// NONE is 0 here rather than -1, so a zero-initialised value already means NONE.
#define TERRAMUND_PLANET_CYCLE(X) X(NONE, = 0) X(WATER, = 1)

// The MENU_ entries are not contiguous: they hold 1 to 7 and 13 to 19, with the structure actions
// and CLOSE at 8 to 12 between them. A simple range test cannot pick out the menu entries.
#define TERRAMUND_CIRCLE_MENU_BUTTON_TYPES(X)                                                                  \
    X(BACK, = 0) X(MENU_HABITATION, ) X(MENU_EXTRACTION, ) X(MENU_FOOD, ) X(MENU_ENERGIE, ) X(MENU_SCIENCE, )  \
    X(MENU_ASCENDANCE, ) X(MENU_TRANSFORMATION, ) X(BUILD_STRUCTURE, ) X(UPGRADE_STRUCTURE, )                  \
    X(SELL_STRUCTURE, ) X(ON_OFF_STRUCTURE, ) X(CLOSE, ) X(MENU_WONDER, ) X(MENU_FREE_CIV, ) X(MENU_STAT, )    \
    X(MENU_WAR, ) X(MENU_BUILD, ) X(MENU_EMPTY, ) X(MENU_FOREVER_EMPTY, )

// The order differs from the circle menu's: FOOD is 1 here while MENU_FOOD is 3, so a button value
// cannot be cast to a structure type.
#define TERRAMUND_STRUCTURE_TYPES(X)                                                                           \
    X(NONE, = -1) X(HABITATION, = 0) X(FOOD, ) X(EXTRACTION, ) X(TRANSFORMATION, ) X(ENERGY, ) X(ASCENDANCE, ) \
    X(SCIENCE, ) X(NATURE, ) X(WONDER, ) X(WAR, )

// The NAT_ members are scattered (NAT_FOREST is 4, NAT_POOP 10, NAT_WEAPONS 12), so no value range
// separates them from the rest. NUMBER_OF_STRUCTURE_TYPES does not count this list;
// STRUCTURE_NAMES_MEMBER_COUNT does, NONE included.
#define TERRAMUND_STRUCTURE_NAMES(X)                                                                           \
    X(NONE, = -1) X(HOUSE, = 0) X(BASIC_MINE, ) X(BASIC_FARM, ) X(BASIC_ENERGY, ) X(NAT_FOREST, )              \
    X(NAT_WATER, ) X(NAT_MOUNTAIN, ) X(RECYCLE_CENTER, ) X(HEAT_ENERGY, ) X(LUNAR_HOUSE, ) X(NAT_POOP, )       \
    X(SHIP, ) X(NAT_WEAPONS, ) X(WONDER_SAND, ) X(NAT_FOOD, ) X(HYDROPONIC_FARM, ) X(PRESS, ) X(FOUNDRY, )     \
    X(ASSEMBLAGE, ) X(NUCLEAR_ENERGY, ) X(SOLAR_ENERGY, ) X(WIND_ENERGY, ) X(MISSILE, ) X(FOOD_CENTER, )       \
    X(JEWELERY_CENTER, ) X(ART_CENTER, ) X(WONDER_STONE, ) X(RESEARCH_CENTER, ) X(WELL, )                      \
    X(NAT_ENERGIC_CRISTAL, ) X(NAT_ANIMALS, ) X(NAT_RUIN, ) X(CANON, ) X(LASER, ) X(SHIELD, ) X(NAT_CAPSULE, ) \
    X(NAT_MONOLITH, ) X(NAT_FLYING_SAUCER, ) X(NAT_CONTAINER, ) X(NAT_RUIN_ARCHEO, ) X(GREEN_HOUSE, )         \
    X(SCHOOL, ) X(NAT_VOLCANO, ) X(SIGN_BOARD, ) X(ALCHEMY_ALTAR, ) X(NAT_REDBALL_DISTRIB, )                   \
    X(SYNTHESIS_REACTOR, ) X(NAT_ANIMAL_ALPHA, )

// With no NONE in the list, 0 is a real recipe, REC_PAPER, which is also the fallback of
// getRecipeName. Code that needs "no recipe" has to keep that apart from the value.
#define TERRAMUND_RECIPE_NAMES(X)                                                                              \
    X(REC_PAPER, = 0) X(REC_SAND, ) X(REC_EMERALD, ) X(REC_RUBY, ) X(REC_DIAMOND, ) X(REC_COAL, ) X(REC_WATER, ) \
    X(REC_GLASS, ) X(REC_CONCRETE, ) X(REC_STEEL, ) X(REC_PLASTIC, ) X(REC_BIOGAZ, ) X(REC_BOOK, ) X(REC_TECH, ) \
    X(REC_MISSILE, ) X(REC_COMPUTER, ) X(REC_PROBE, ) X(REC_CULTURE_1, ) X(REC_CULTURE_2, ) X(REC_CULTURE_3, ) \
    X(REC_CULTURE_4, ) X(REC_CULTURE_HYDRO_1, ) X(REC_CULTURE_HYDRO_2, ) X(REC_SCIENCE_1, ) X(REC_SCIENCE_2, ) \
    X(REC_SCIENCE_3, ) X(REC_SCIENCE_4, ) X(REC_SCULPTURE_1, ) X(REC_SCULPTURE_2, ) X(REC_SCULPTURE_3, )       \
    X(REC_SCULPTURE_4, ) X(REC_JEWEL_1, ) X(REC_JEWEL_2, ) X(REC_JEWEL_3, ) X(REC_JEWEL_4, ) X(REC_REDBALL_1, ) \
    X(REC_REDBALL_2, ) X(REC_REDBALL_3, ) X(REC_EXPLOSIVE, ) X(REC_ALCHEMY_1, ) X(REC_ALCHEMY_2, )             \
    X(REC_ALCHEMY_3, ) X(REC_ALCHEMY_4, ) X(REC_SYNTHESIS_1, ) X(REC_SYNTHESIS_2, )

#define TERRAMUND_CIV_TASK_ANIMATION(X) X(IDLE, = 0) X(HIT, ) X(ACTIVATE, ) X(LOOK, ) X(SPREAD, ) X(TRANSFORM, )

// NONE takes 0, so IDLE is 1 here but 0 in CIV_TASK_ANIMATION, and TRANSFORM is 20 here but 5
// there. A task has to be mapped to its animation explicitly.
#define TERRAMUND_CIV_TASK(X)                                                                                  \
    X(NONE, = 0) X(IDLE, ) X(BUILD, ) X(MINE, ) X(HUNT, ) X(PICK_FOOD, ) X(DEFAULT_TASK, ) X(DRAG_WATER, )     \
    X(CUT, ) X(SPREAD_WATER, ) X(SPREAD_FERTILIZER, ) X(SPREAD_BIOGAS, ) X(SC_TORCH, ) X(SC_LIQUID, )          \
    X(SC_BOOK, ) X(SC_TABLET, ) X(SEARCH, ) X(FOOD_MINUTE, ) X(FOOD_JUICE, ) X(FOOD_ICE, ) X(TRANSFORM, )      \
    X(SHIP, )

// Data must hold CRODODILE as spelled here. Another spelling logs an error, yet getAnimalName then
// falls back to this same member, so the result alone does not reveal the mismatch.
#define TERRAMUND_CIV_TYPES(X)                                                                                 \
    X(NONE, = -1) X(CRODODILE, = 0) X(CHICKEN, ) X(BEAR, ) X(ELEPHANT, ) X(FENNEC, ) X(PIG, ) X(MONKEY, )      \
    X(MOLE, ) X(PANDA, ) X(LION, ) X(KOALA, ) X(RHINO, ) X(BEAVER, ) X(OWL, ) X(UNICORN, ) X(PENGUIN, )

#define TERRAMUND_TUTO_TYPES(X) X(NONE, = -1) X(AFFECT_CIV, = 0) X(BUILD, ) X(SURVIVE, ) X(ACCELERATE, ) X(START, )

// Numbered levels are not always neighbours: TERRAFORMATIONI and TERRAFORMATIONII are 29 and 30,
// but TRANSANIMALI and TRANSANIMALII are 7 and 17. Adding one to a value is no way to reach the
// next level.
#define TERRAMUND_RESEARCH_TYPES(X)                                                                            \
    X(NONE, = -1) X(CONSTRUCTION, = 0) X(RECYCLING, ) X(EVOLUTION, ) X(RATIONING, ) X(EXPLORATION, )           \
    X(CULTURE, ) X(FONDAMENTAL_RESEARCH, ) X(TRANSANIMALI, ) X(POPULATION, ) X(WEAPON_RANGE, ) X(RESISTANCE, ) \
    X(NEGOCIATION, ) X(DIPLOMACY, ) X(ENERGY, ) X(GEOLOGY, ) X(ASTRONOMY, ) X(AGRICULTURE, ) X(TRANSANIMALII, ) \
    X(GASTRONOMY, ) X(JEWELERY, ) X(SOLAR_ENERGY, ) X(WIND_ENERGY, ) X(HEAT_ENERGY, ) X(ATOMIC_SCIENCE, )     \
    X(ECOLOGY, ) X(SURVIVAL, ) X(WEAPON_DAMAGE, ) X(COMMERCE, ) X(ASTEROID, ) X(TERRAFORMATIONI, )            \
    X(TERRAFORMATIONII, ) X(SPY, ) X(SHIELD_CHARGE, ) X(PLANETARY_FORGE, ) X(SPACE_EXPLORATION, )             \
    X(MARTIAL_CULTURE, )

#define TERRAMUND_GFX_TYPE(X)                                                                                  \
    X(CIV_GOOD_FEDBACK, = 0) X(POP, ) X(NATURAL_DEATH, ) X(STRUCTURE_CREATION, ) X(STRUCTURE_DESTRUCTION, )    \
    X(VOLCANIC, ) X(STRUCTURE_DOMONTAGE, )

#define TERRAMUND_TASK_TYPES(X)                                                                                \
    X(COLONIZE_PLANET, = 0) X(SHIPPING, ) X(GIFT, ) X(REACH_POPULATION, ) X(STRUCTURE_BUILD, ) X(WAR, )

#define TERRAMUND_SCREEN_TYPES(X)                                                                              \
    X(TASK_SCREEN, = 0) X(RESEARCH_SCREEN, ) X(PLANET_SCREEN, ) X(SOLAR_SYSTEM_SCREEN, ) X(TITLE_SCREEN, )

// The order matters: values 0 to 4 are the modes counted by NB_SCENARIO_MODE, and the MISSION_
// members follow from 5 to 17. A new mode belongs before MISSION_FREE and needs both the literal 5
// and the subtraction in NB_SCENARIO_CHALLENGE raised.
#define TERRAMUND_SCENARIO_NAME(X)                                                                             \
    X(TUTORIAL, = 0) X(RAPID, ) X(CLASSIC, ) X(BUILDER, ) X(CUSTOM, ) X(MISSION_FREE, ) X(MISSION_EXPLORER, )  \
    X(MISSION_PLANET_SCIENCE, ) X(MISSION_RESEARCH, ) X(MISSION_ALLY, ) X(MISSION_WONDER, ) X(MISSION_GOD, )   \
    X(MISSION_POPULATION, ) X(MISSION_COLLECTION, ) X(MISSION_SURVIVOR, ) X(MISSION_DEATH_STAR, )             \
    X(MISSION_TOTAL_WAR, ) X(MISSION_HUNT, )

// Two members are negative, so a test against -1 alone catches FREE and misses ANY. The packs from
// SCIENCE on run from 0 to 4.
#define TERRAMUND_PACKID(X)                                                                                    \
    X(ANY, = -2) X(FREE, = -1) X(SCIENCE, = 0) X(ASCENSION, ) X(PRODUCTION, ) X(WAR, ) X(GALACTIC, )

// Each member is one bit, so a planet's tags combine into one value. The numbers are written out,
// so reordering the list changes no flag, and a new tag needs the next power of two, 32768. No
// member is 0, which leaves the empty set without a name.
#define TERRAMUND_PLANET_TAGS(X)                                                                               \
    X(VERDUROUS, = 1) X(MOUNTAINOUS, = 2) X(NOURISHING, = 4) X(AGRICULTURAL, = 8) X(MINING, = 16)             \
    X(TECHNOLOGIC, = 32) X(SCIENTIFIC, = 64) X(CAPITAL, = 128) X(MILITARY, = 256) X(TOURISTIC, = 512)         \
    X(DEAD, = 1024) X(POLLUTED, = 2048) X(TOXIC, = 4096) X(MULTICULTURAL, = 8192) X(WINDY, = 16384)

// The ALL_CHALLENGES_ members, 6 to 9, follow the order of SCIENCE to WAR in PACKID and sit 6
// above them. GALACTIC has no counterpart: its 4 plus 6 would land on SCORE.
#define TERRAMUND_ACHIEVEMENTS(X)                                                                              \
    X(NONE, = -1) X(COLONIZE_ONE_PLANET, = 0) X(ONE_CHALLENGE, ) X(ALL_RESOURCES, ) X(ALL_RESEARCHS, )        \
    X(ALL_STRUCTURES, ) X(ALL_PLANETS_TYPE, ) X(ALL_CHALLENGES_SCIENCE, ) X(ALL_CHALLENGES_ASCENSION, )       \
    X(ALL_CHALLENGES_PRODUCTION, ) X(ALL_CHALLENGES_WAR, ) X(SCORE, ) X(RANK_S, )                             \
    X(KILL_PINATOSAURE_WITH_CHICKEN, ) X(POOPSPLOSION, ) X(ALEXANDRIA, ) X(MAYA, )

// Single bits, combined with the operators at the end of this header: DESTRUCTOR | ALLY is 129.
#define TERRAMUND_VICTORY_OPTION(X)                                                                            \
    X(DESTRUCTOR, = 1) X(DOMINATION, = 2) X(COLONIZER, = 4) X(POPULATION, = 8) X(RESOURCE, = 16)              \
    X(SCORE, = 32) X(STRUCTURE, = 64) X(ALLY, = 128) X(PINATOSAURUS, = 256) X(NB_RESEARCH, = 512)             \
    X(TAG, = 1024)

// Values rise from D at 0 to S at 4, so ranks can be compared with < and a better rank is the
// greater one.
#define TERRAMUND_RANK(X) X(D, = 0) X(C, ) X(B, ) X(A, ) X(S, )

#define TERRAMUND_TEMPERATURE_MODE(X) X(CELSIUS, = 0) X(FAHRENHEIT, ) X(KELVIN, )

// Value % 2 tells right (0) from left (1), and value / 2 tells top (0) from bottom (1):
// BOTTOM_LEFT is 3, giving 1 and 1.
#define TERRAMUND_DIRECTION(X) X(TOP_RIGHT, = 0) X(TOP_LEFT, ) X(BOTTOM_RIGHT, ) X(BOTTOM_LEFT, )

#define TERRAMUND_CIV_STATE(X) X(NORMAL, = 0) X(WILL_DIE, ) X(WALK, )

#define TERRAMUND_ATMOSPHERE_TYPES(X) X(OXYGEN, = 0) X(CARBON_DIOXYDE, ) X(HYDROGEN, )

// Every enumeration of Constants, as V(Name, LIST).
#define TERRAMUND_CONSTANTS_ENUMS(V)                                                                           \
    V(GAMEOVER_STATE, TERRAMUND_GAMEOVER_STATE)                                                                \
    V(FACTION_ACTIONS, TERRAMUND_FACTION_ACTIONS)                                                              \
    V(FACTION_IA_TYPE, TERRAMUND_FACTION_IA_TYPE)                                                              \
    V(FACTION_ACTIONS_TYPES, TERRAMUND_FACTION_ACTIONS_TYPES)                                                  \
    V(ENCYCLOPEDIA_NOTIONS, TERRAMUND_ENCYCLOPEDIA_NOTIONS)                                                    \
    V(ENCYCLOPEDIA_CATEGORY, TERRAMUND_ENCYCLOPEDIA_CATEGORY)                                                  \
    V(DIFFICULTY, TERRAMUND_DIFFICULTY)                                                                        \
    V(BUBBLE_INFO_STATES, TERRAMUND_BUBBLE_INFO_STATES)                                                        \
    V(PROJECTILE_TYPES, TERRAMUND_PROJECTILE_TYPES)                                                            \
    V(SOLAR_SYSTEM_BACKRGOUND_ELEMENT, TERRAMUND_SOLAR_SYSTEM_BACKRGOUND_ELEMENT)                              \
    V(ASTEROID_TYPES, TERRAMUND_ASTEROID_TYPES)                                                                \
    V(LOOT_TABLE_TYPES, TERRAMUND_LOOT_TABLE_TYPES)                                                            \
    V(SUN_TYPES, TERRAMUND_SUN_TYPES)                                                                          \
    V(RESOURCE_STATES, TERRAMUND_RESOURCE_STATES)                                                              \
    V(RESOURCE_TYPES, TERRAMUND_RESOURCE_TYPES)                                                                \
    V(SLOT_NATURAL_STRUCTURE_TYPE, TERRAMUND_SLOT_NATURAL_STRUCTURE_TYPE)                                      \
    V(PLANET_MATRICE_TYPE, TERRAMUND_PLANET_MATRICE_TYPE)                                                      \
    V(PLANET_GRAPHICAL_PRESET, TERRAMUND_PLANET_GRAPHICAL_PRESET)                                              \
    V(GROUND_TYPE, TERRAMUND_GROUND_TYPE)                                                                      \
    V(PLANET_CYCLE, TERRAMUND_PLANET_CYCLE)                                                                    \
    V(CIRCLE_MENU_BUTTON_TYPES, TERRAMUND_CIRCLE_MENU_BUTTON_TYPES)                                            \
    V(STRUCTURE_TYPES, TERRAMUND_STRUCTURE_TYPES)                                                              \
    V(STRUCTURE_NAMES, TERRAMUND_STRUCTURE_NAMES)                                                              \
    V(RECIPE_NAMES, TERRAMUND_RECIPE_NAMES)                                                                    \
    V(CIV_TASK_ANIMATION, TERRAMUND_CIV_TASK_ANIMATION)                                                        \
    V(CIV_TASK, TERRAMUND_CIV_TASK)                                                                            \
    V(CIV_TYPES, TERRAMUND_CIV_TYPES)                                                                          \
    V(TUTO_TYPES, TERRAMUND_TUTO_TYPES)                                                                        \
    V(RESEARCH_TYPES, TERRAMUND_RESEARCH_TYPES)                                                                \
    V(GFX_TYPE, TERRAMUND_GFX_TYPE)                                                                            \
    V(TASK_TYPES, TERRAMUND_TASK_TYPES)                                                                        \
    V(SCREEN_TYPES, TERRAMUND_SCREEN_TYPES)                                                                    \
    V(SCENARIO_NAME, TERRAMUND_SCENARIO_NAME)                                                                  \
    V(PACKID, TERRAMUND_PACKID)                                                                                \
    V(PLANET_TAGS, TERRAMUND_PLANET_TAGS)                                                                      \
    V(ACHIEVEMENTS, TERRAMUND_ACHIEVEMENTS)                                                                    \
    V(VICTORY_OPTION, TERRAMUND_VICTORY_OPTION)                                                                \
    V(RANK, TERRAMUND_RANK)                                                                                    \
    V(TEMPERATURE_MODE, TERRAMUND_TEMPERATURE_MODE)                                                            \
    V(DIRECTION, TERRAMUND_DIRECTION)                                                                          \
    V(CIV_STATE, TERRAMUND_CIV_STATE)                                                                          \
    V(ATMOSPHERE_TYPES, TERRAMUND_ATMOSPHERE_TYPES)

// Turns an entry into an enumerator such as "WOOD = 0,". The comma left after the last one is
// legal in an enumeration.
#define TERRAMUND_ENUM_MEMBER(name, init) name init,
// Contributes one +1 for each entry and ignores both arguments, so a list of three becomes 0 +1 +1
// +1.
#define TERRAMUND_ENUM_ONE(name, init) +1
// LIST is the name of a list macro, called here with a helper as its X: DIFFICULTY yields the
// enumeration and DIFFICULTY_MEMBER_COUNT = 3. The fixed int32_t base makes a cast from any
// int32_t well defined, which flag combinations and unknown stored numbers depend on.
#define TERRAMUND_ENUM_DECLARE(Name, LIST)                                                                     \
    enum class Name : int32_t { LIST(TERRAMUND_ENUM_MEMBER) };                                                 \
    static constexpr int32_t Name##_MEMBER_COUNT = 0 LIST(TERRAMUND_ENUM_ONE);

// Name table of one enumeration of Constants: every member with its declared name, in declaration order.
template <typename E>
struct EnumNameTable;

// The game's shared vocabulary: enumerations, counts, tuning statics, developer switches and name lookups.
class Constants {
public:
    // Has to come first in the class: the counts and the function signatures below use the types
    // and the _MEMBER_COUNT constants it declares.
    TERRAMUND_CONSTANTS_ENUMS(TERRAMUND_ENUM_DECLARE)

    // Counts, from the enumerations' sizes.
    static constexpr int32_t NUMBER_OF_PRIMARY_RESOURCE_TYPES = RESOURCE_TYPES_MEMBER_COUNT - 1;
    // 26 members less NONE give 25, so an array of this size can be indexed with values 0 to 24,
    // while NONE (-1) must be kept out of the index.
    static constexpr int32_t NUMBER_OF_PLANET_MATRICE_TYPE = PLANET_MATRICE_TYPE_MEMBER_COUNT - 1;
    // Counts ground types, not matrices: 15 members less NONE give 14.
    static constexpr int32_t NUMBER_OF_PLANET_TYPES = GROUND_TYPE_MEMBER_COUNT - 1;
    // Counts the 10 kinds in STRUCTURE_TYPES, not the individual structures of STRUCTURE_NAMES.
    static constexpr int32_t NUMBER_OF_STRUCTURE_TYPES = STRUCTURE_TYPES_MEMBER_COUNT - 1;
    static constexpr int32_t NUMBER_OF_CIV_TYPE = CIV_TYPES_MEMBER_COUNT - 1;
    static constexpr int32_t NUMBER_OF_RESEARCH_TYPES = RESEARCH_TYPES_MEMBER_COUNT - 1;
    // All 4 members count, as this list has no NONE to leave out.
    static constexpr int32_t NUMBER_OF_SUN_TYPES = SUN_TYPES_MEMBER_COUNT;
    static constexpr int32_t NUMBER_OF_ENCYCLOPEDIA_NOTIONS = ENCYCLOPEDIA_NOTIONS_MEMBER_COUNT - 1;
    // Tag lists run over bit indexes 0 .. NUMBER_OF_PLANET_TAG - 1, which leaves WINDY out.
    static constexpr int32_t NUMBER_OF_PLANET_TAG = PLANET_TAGS_MEMBER_COUNT - 1;
    // 17 members less NONE give 16, for values 0 to 15.
    static constexpr int32_t ACHIEVEMENTS_NUMBER = ACHIEVEMENTS_MEMBER_COUNT - 1;
    // The highest scenario value; add 1 for the number of scenarios.
    static constexpr int32_t SCENARIO_NUMBER = SCENARIO_NAME_MEMBER_COUNT - 1;
    // A literal, not derived from the list: it covers TUTORIAL (0) to CUSTOM (4) and does not
    // follow when a mode is added.
    static constexpr int32_t NB_SCENARIO_MODE = 5;
    // Add 1 for the number of challenges.
    static constexpr int32_t NB_SCENARIO_CHALLENGE = SCENARIO_NAME_MEMBER_COUNT - 6;

    // Tuning statics and developer switches: plain variables; the developer panel writes the switches once.
    static inline int32_t GAME_SHEET_VERSION = 1;
    static inline int32_t PLANET_DEFAULT_TIME_PERIOD = 20;
    static inline int32_t ASCENCION_LEVEL_MAX = 11;
    // Separate from ASCENCION_LEVEL_MAX: a faction's ceiling is 30, against 11 for the general
    // one.
    static inline int32_t ASCENCION_LEVEL_MAX_FOR_FACTION = 30;
    static inline int32_t INIT_PLANET_LIFE = 240;
    static inline int32_t NUMBER_OF_PLANET_MAX = 40;
    // Fits int32_t with room for one addition: two full amounts make 1999999998, below the limit
    // of 2147483647, but a third would overflow. Clamp after each addition rather than after
    // several.
    static inline int32_t RESSOURCE_QUANTITY_MAX = 999999999;
    // The one mutable switch here that starts as true.
    static inline bool FORGE_UPDATE = true;
    static inline bool IS_DEBUG = false;
    static inline bool DEBUG_ALL_STRUCTURES_GRATIS = false;
    static inline bool DEBUG_ALL_STRUCTURES_UNLOCK = false;
    // The three language switches are independent booleans; nothing in this class prevents two
    // from being on at once, so the order in which a reader tests them decides.
    static inline bool DEBUG_IS_ENGLISH = false;
    static inline bool DEBUG_IS_RUSSIAN = false;
    static inline bool DEBUG_IS_SPANISH = false;
    // Copied by the developer panel; nothing reads them.
    static inline bool CONNECT_TO_DB = false;
    static inline bool DEBUG_IS_BETA = false;
    // Nothing ever writes these.
    static constexpr bool HIDE_RESOURCES_PRODUCT = false;
    static constexpr bool DEBUG_FORCE_ATTACK = false;
    // A compile-time constant like the two above, so it cannot be switched at run time and a
    // branch on it is settled when the program is built.
    static constexpr bool PLAY_SOUND = true;

    // Literal constants.
    static constexpr float ASTRONOMIC_UNIT_TO_SCREEN = 30.0f;
    static constexpr int32_t XP_LEVEL_BASE = 500;
    static constexpr float PRODUCTION_TIME_DELTA = 10.0f;
    static constexpr float CANVAS_SCALER = 0.65f;
    static constexpr std::string_view GAME_NAME = "Terramund";
    // Begins with a slash, which is why setOtherGamesHost strips the slashes at the end of the
    // host before the two are joined.
    static constexpr std::string_view URL_BRELLOW_GAMES_ANDROID_PATH = "/games/getAndroidGames.php";
    // Looked up at the top level of the settings object; a key nested deeper is not found.
    static constexpr std::string_view OTHER_GAMES_HOST_SETTING = "otherGamesHost";

    // The other-games endpoint: the host from content/settings.json followed by the path; empty (the feature
    // off) when the setting is empty, missing or not an http or https address.
    static std::string URL_BRELLOW_GAMES_ANDROID();
    // Sets the host directly (the engine's settings, tests); an empty host turns the feature off.
    static void setOtherGamesHost(std::string_view host);
    // Reads the host from a settings file; a missing file or key leaves the feature off.
    static void loadOtherGamesHost(const std::string& settingsPath);

    // Name lookups: the member whose name equals the text exactly; otherwise a French error line and a
    // fixed member.
    static STRUCTURE_NAMES getStructureName(std::string_view name);
    // Unknown text gives PRODUCTION, although the enumeration has a NONE.
    static ENCYCLOPEDIA_NOTIONS getENCYCLOPEDIA_NOTIONS(std::string_view name);
    static ENCYCLOPEDIA_CATEGORY getENCYCLOPEDIA_CATEGORY(std::string_view name);
    static DIFFICULTY getDIFFICULTY(std::string_view name);
    static LOOT_TABLE_TYPES getLootTableType(std::string_view name);
    static SUN_TYPES getSunType(std::string_view name);
    static RESOURCE_STATES getResourceState(std::string_view name);
    // Unknown text gives WOOD, a real resource. Code that must detect bad input should call
    // tryParse instead of comparing the result.
    static RESOURCE_TYPES getResourceType(std::string_view name);
    static PLANET_MATRICE_TYPE getPlanetMatriceType(std::string_view name);
    static PLANET_GRAPHICAL_PRESET getPlanetGraphicalPreset(std::string_view name);
    static GROUND_TYPE getGroundType(std::string_view name);
    // Falls back to NONE, so here unknown text and the literal text "NONE" give the same result
    // and only the log tells them apart.
    static STRUCTURE_TYPES getStructureType(std::string_view name);
    static RECIPE_NAMES getRecipeName(std::string_view name);
    static CIV_TYPES getAnimalName(std::string_view name);
    static RESEARCH_TYPES getReasearchName(std::string_view name);
    static TASK_TYPES getTaskType(std::string_view name);
    static SCENARIO_NAME getScenarioName(std::string_view name);
    static PACKID getPackId(std::string_view name);
    // Reads one tag name at a time. Text that joins two names matches no member, so it is logged
    // and becomes VERDUROUS.
    static PLANET_TAGS getPlanetTag(std::string_view name);
    static ACHIEVEMENTS getAchievement(std::string_view name);

    static STRUCTURE_NAMES GET_STRUCTURE_FROM_PROJECTILE(PROJECTILE_TYPES projectile);
    // A LASER projectile maps to PROB, while the structure function above maps it to LASER; the
    // two switches are independent and a new projectile needs a branch in both.
    static RESOURCE_TYPES GET_RESOURCE_FROM_PROJECTILE(PROJECTILE_TYPES projectile);

    // Bit index of a tag flag (VERDUROUS 0 .. WINDY 14); -1 for a value that has no bit set.
    static int32_t getPlanetTagIndex(PLANET_TAGS tag);
    // Flag of a bit index: 2 to the power of the index; 0 outside 0..30.
    static PLANET_TAGS getPlanetTagValue(int32_t index);

    // Day limit of rank S: 60 percent of the base, in single precision, truncated.
    static int32_t getMinTurnRank(int32_t baseDays);
    // S, A, B and C require fewer days than about 60, 70, 80 and 100 percent of the base; anything
    // else is D. Elapsed days below 1 also give D, so a game with no counted day does not earn the
    // best rank.
    static RANK getRank(int32_t baseDays, int32_t daysElapsed);

    // Generic helpers over the name tables.
    template <typename E>
    static constexpr auto& members() {
        // auto& returns the array itself by reference, so callers can loop over it and take its
        // size; a plain auto would decay to a pointer and lose the length.
        return EnumNameTable<E>::members;
    }
    // Declared name of a value; the value in decimal when no member has it (as stored data may hold).
    template <typename E>
    static std::string getName(E value);
    // The member of that exact name, if any; writes no log line.
    template <typename E>
    static std::optional<E> tryParse(std::string_view name);
    // Includes NONE where the list has one: RESOURCE_TYPES gives 34, one more than
    // NUMBER_OF_PRIMARY_RESOURCE_TYPES. Do not take it as the upper bound of the values, least of
    // all for flags, where 15 tags reach 16384.
    template <typename E>
    static constexpr int32_t memberCount() {
        return static_cast<int32_t>(std::size(EnumNameTable<E>::members));
    }
};

// #name makes the text from the enumerator itself, so the two match exactly. init is dropped
// because E::name already carries its value, and E is the alias each specialisation declares.
#define TERRAMUND_ENUM_ENTRY(name, init) std::pair<std::string_view, E>{#name, E::name},
// Fills the table in list order, which is the order seen by loops over members(), not necessarily
// the order of the values.
#define TERRAMUND_ENUM_TABLE(Name, LIST)                                                                       \
    template <>                                                                                                \
    struct EnumNameTable<Constants::Name> {                                                                    \
        using E = Constants::Name;                                                                             \
        static constexpr std::pair<std::string_view, E> members[] = {LIST(TERRAMUND_ENUM_ENTRY)};              \
    };
// Placed after the class because a specialisation needs Constants and its enumerations to be
// complete. It must also come before code that uses a table, since a specialisation may not follow
// an implicit instantiation of the same type.
TERRAMUND_CONSTANTS_ENUMS(TERRAMUND_ENUM_TABLE)
#undef TERRAMUND_ENUM_TABLE
#undef TERRAMUND_ENUM_ENTRY

template <typename E>
std::string Constants::getName(E value) {
    // A linear walk from the first entry; if two members ever shared a value, the earlier name
    // would be returned.
    for (const auto& [name, member] : EnumNameTable<E>::members)
        if (member == value) return std::string(name);
    // Combined flags end here as well: VERDUROUS | MINING is 17, which no member has, so the
    // result is "17" and not a list of names. tryParse does not read such a number back.
    return std::to_string(static_cast<int32_t>(value));
}

// The comparison is exact, with no trimming and no change of case: "WOOD" is found, but "wood" and
// "WOOD " are not. The returned member is a copy, and name is not kept after the call.
template <typename E>
std::optional<E> Constants::tryParse(std::string_view name) {
    for (const auto& [memberName, member] : EnumNameTable<E>::members)
        if (memberName == name) return member;
    return std::nullopt;
}

// Bit-set operators of the two flag enumerations.
#define TERRAMUND_FLAG_OPERATORS(E)                                                                            \
    constexpr E operator|(E a, E b) { return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); } \
    constexpr E operator&(E a, E b) { return static_cast<E>(static_cast<int32_t>(a) & static_cast<int32_t>(b)); } \
    constexpr E operator~(E a) { return static_cast<E>(~static_cast<int32_t>(a)); }                            \
    constexpr E& operator|=(E& a, E b) { return a = a | b; }                                                   \
    constexpr E& operator&=(E& a, E b) { return a = a & b; }
// Scoped enumerations have no bit operators of their own, so the flag types get them here.
// operator~ flips all 32 bits, so ~MINING is -17, which serves as a mask and not as a tag set:
// (VERDUROUS | MINING) & ~MINING leaves 1, VERDUROUS. A test for one tag compares the result of &
// with a zero cast to the enumeration, since a scoped value does not convert to bool.
TERRAMUND_FLAG_OPERATORS(Constants::PLANET_TAGS)
TERRAMUND_FLAG_OPERATORS(Constants::VICTORY_OPTION)
#undef TERRAMUND_FLAG_OPERATORS
