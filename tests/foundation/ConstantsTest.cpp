/*
 * Pins the public values and behaviour of Constants: name lookups, enumeration values, derived
 * counts, initial statics and small conversion functions. The lookup tests run from one shared
 * table, whose rows hide the different enumeration types behind an int32_t call, and a LogCapture
 * around each lookup tells a real match from a fallback that may have the same number. The
 * enumeration tests expand the TERRAMUND_CONSTANTS_ENUMS macro, so an enumeration added to that
 * list is checked without further code here. The other-games host is state shared by the whole
 * process: its test loads and sets it in sequence and clears it at the end.
 */
#include "foundation/Constants.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using engine::LogCapture;
using engine::LogLevel;
using C = Constants;

namespace {

// One name lookup: a name it knows with its value, and what an unknown name logs and returns.
struct LookupCase {
    // A label for failure messages; the function that runs is the one in `call`, so the two have
    // to be kept in step by hand.
    const char* lookup;
    // Returns int32_t rather than the enumeration, so that lookups with different result types fit
    // in one vector.
    std::function<int32_t(std::string_view)> call;
    const char* knownName;
    int32_t knownValue;
    const char* expectedLine; // for the unknown name "Zorg"
    // Differs from lookup to lookup and need not be zero: getStructureName gives 4,
    // getStructureType -1 and getPackId -2.
    int32_t fallback;
};

// Adapts a lookup to the table's common signature. E is deduced from the function pointer, so a
// row needs just the address of the function, which must take a single std::string_view.
template <typename E>
std::function<int32_t(std::string_view)> wrap(E (*f)(std::string_view)) {
    // Captures the pointer by value, so the stored callable stays valid after wrap returns.
    return [f](std::string_view n) { return static_cast<int32_t>(f(n)); };
}

// The table is built on the first call and lives until the program ends, so callers may hold the
// returned reference. Both the known-name and the unknown-name tests walk it.
const std::vector<LookupCase>& lookupCases() {
    static const std::vector<LookupCase> cases = {
        {"getStructureName", wrap(&C::getStructureName), "LASER", 33, " Le nom de structure est inconnue Zorg", 4},
        {"getENCYCLOPEDIA_NOTIONS", wrap(&C::getENCYCLOPEDIA_NOTIONS), "FIRST_CONSTRUCTION", 16,
         " Le nom de ENCYCLOPEDIA_NOTIONS est inconnue Zorg", 0},
        {"getENCYCLOPEDIA_CATEGORY", wrap(&C::getENCYCLOPEDIA_CATEGORY), "ACHIEVEMENTS", 10,
         " Le nom de ENCYCLOPEDIA_CATEGORY est inconnue Zorg", 0},
        {"getDIFFICULTY", wrap(&C::getDIFFICULTY), "HARD", 2, " Le nom de difficulty est inconnue Zorg", 0},
        {"getLootTableType", wrap(&C::getLootTableType), "METAL_ASTEROID", 2,
         " Le nom de LOOT_TABLE_TYPES est inconnue Zorg", 0},
        {"getSunType", wrap(&C::getSunType), "GIANT_RED", 3, " Le nom de SUN_TYPES est inconnu Zorg", 1},
        {"getResourceState", wrap(&C::getResourceState), "ALL", 4, " Le nom de RESOURCE_STATES est inconnue Zorg", 0},
        {"getResourceType", wrap(&C::getResourceType), "TREE_SEED", 32, " Le nom de RESOURCE_TYPES est inconnue Zorg",
         0},
        {"getPlanetMatriceType", wrap(&C::getPlanetMatriceType), "ARTIFICIAL", 24, "Le type de matrice est inconnu >Zorg<",
         3},
        {"getPlanetGraphicalPreset", wrap(&C::getPlanetGraphicalPreset), "HOT_DEAD", 4,
         "Le type de PLANET_GRAPHICAL_PRESET est inconnu >Zorg<", 2},
        {"getGroundType", wrap(&C::getGroundType), "CLAYQUARRY", 13, " Le type de sol est inconnu >Zorg<", 0},
        {"getStructureType", wrap(&C::getStructureType), "WAR", 9, " Le type de structure est inconnue Zorg", -1},
        {"getRecipeName", wrap(&C::getRecipeName), "REC_SYNTHESIS_2", 44, " Le nom de recette est inconnue Zorg", 0},
        {"getAnimalName", wrap(&C::getAnimalName), "PENGUIN", 15, " Le nom d'animal est inconnu Zorg", 0},
        {"getReasearchName", wrap(&C::getReasearchName), "MARTIAL_CULTURE", 35, " Le nom de recherche est inconnue Zorg",
         25},
        {"getTaskType", wrap(&C::getTaskType), "WAR", 5, " Le nom de la tache est inconnue Zorg", 1},
        {"getScenarioName", wrap(&C::getScenarioName), "MISSION_HUNT", 17, " Le nom du scenario est inconnu Zorg", 1},
        {"getPackId", wrap(&C::getPackId), "GALACTIC", 4, " Le nom du Pack Id est inconnu Zorg", -2},
        {"getPlanetTag", wrap(&C::getPlanetTag), "WINDY", 16384, " Le nom du tag est inconnu Zorg", 1},
        {"getAchievement", wrap(&C::getAchievement), "MAYA", 15, " Le nom du ACHIEVEMENTS est inconnu Zorg", 0},
    };
    return cases;
}

} // namespace

TEST(ConstantsLookups, KnownNamesGiveTheirMemberWithoutALogLine) {
    for (const auto& c : lookupCases()) {
        // A new capture for each row keeps a line logged by one lookup from being counted against
        // the next.
        LogCapture capture;
        EXPECT_EQ(c.call(c.knownName), c.knownValue) << c.lookup;
        EXPECT_TRUE(capture.empty()) << c.lookup;
    }
}

TEST(ConstantsLookups, UnknownNamesLogTheExactFrenchLineAndGiveTheFallback) {
    // Guards against a row being dropped unnoticed, since the loop would still pass with fewer
    // rows. Change the number together with the table.
    ASSERT_EQ(lookupCases().size(), 20u);
    for (const auto& c : lookupCases()) {
        LogCapture capture;
        EXPECT_EQ(c.call("Zorg"), c.fallback) << c.lookup;
        // An ASSERT rather than an EXPECT, because the next two checks index lines()[0] and need
        // it to exist.
        ASSERT_EQ(capture.lines().size(), 1u) << c.lookup;
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error) << c.lookup;
        EXPECT_EQ(capture.lines()[0].text, c.expectedLine) << c.lookup;
    }
}

TEST(ConstantsLookups, MatchIsExactCaseSensitiveAndUntrimmed) {
    // WOOD is both a real match and the fallback of getResourceType, so `expected` alone cannot
    // separate "WOOD" from "wood". `logs` does: the first is silent, the second logs an error.
    struct Case {
        const char* name;
        bool logs;
        C::RESOURCE_TYPES expected;
    };
    const Case cases[] = {
        {"WOOD", false, C::RESOURCE_TYPES::WOOD},   {"wood", true, C::RESOURCE_TYPES::WOOD},
        {" WOOD", true, C::RESOURCE_TYPES::WOOD},   {"WOOD ", true, C::RESOURCE_TYPES::WOOD},
        {"STONE", false, C::RESOURCE_TYPES::STONE}, {"NONE", false, C::RESOURCE_TYPES::NONE},
        {"", true, C::RESOURCE_TYPES::WOOD},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        EXPECT_EQ(C::getResourceType(c.name), c.expected) << '"' << c.name << '"';
        EXPECT_EQ(!capture.empty(), c.logs) << '"' << c.name << '"';
    }
    // The rejected name goes into the message as it was passed. The message prefix ends in a blank
    // and " WOOD " begins with one, hence the two blanks before WOOD and the one after it in the
    // expected text.
    LogCapture capture;
    C::getResourceType(" WOOD ");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{" Le nom de RESOURCE_TYPES est inconnue  WOOD "});
}

TEST(ConstantsLookups, NoneIsAnOrdinaryMemberWhereTheEnumerationHasIt) {
    LogCapture capture;
    EXPECT_EQ(C::getStructureName("NONE"), C::STRUCTURE_NAMES::NONE);
    EXPECT_EQ(C::getStructureType("NONE"), C::STRUCTURE_TYPES::NONE);
    EXPECT_EQ(C::getReasearchName("NONE"), C::RESEARCH_TYPES::NONE);
    EXPECT_EQ(C::getAchievement("NONE"), C::ACHIEVEMENTS::NONE);
    // A silent capture is what shows that NONE was found by name rather than reached through a
    // fallback.
    EXPECT_TRUE(capture.empty());
    EXPECT_EQ(C::getPackId("FREE"), C::PACKID::FREE);
    // ANY is -2, the same number getPackId gives for an unknown name.
    EXPECT_EQ(C::getPackId("ANY"), C::PACKID::ANY);
}

// Members with their values, from the first and last of every list and the values other code relies on.
TEST(ConstantsEnumerations, MembersHaveTheirListedValues) {
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::NONE), -1);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::HOUSE), 0);
    // Also what getStructureName gives for an unknown name, so moving this member changes what
    // that fallback means.
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::NAT_FOREST), 4);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::SHIP), 11);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::MISSILE), 22);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::ART_CENTER), 25);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::CANON), 32);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::LASER), 33);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::SIGN_BOARD), 43);
    EXPECT_EQ(int32_t(C::STRUCTURE_NAMES::NAT_ANIMAL_ALPHA), 47);
    EXPECT_EQ(int32_t(C::RECIPE_NAMES::REC_SCULPTURE_1), 27);
    EXPECT_EQ(int32_t(C::RECIPE_NAMES::REC_JEWEL_4), 34);
    EXPECT_EQ(int32_t(C::RECIPE_NAMES::REC_SYNTHESIS_2), 44);
    EXPECT_EQ(int32_t(C::RESOURCE_TYPES::PROB), 14);
    EXPECT_EQ(int32_t(C::RESOURCE_TYPES::FOOD), 19);
    EXPECT_EQ(int32_t(C::RESOURCE_TYPES::TREE_SEED), 32);
    // Like NAT_FOREST above, this number doubles as a fallback, here that of getReasearchName.
    EXPECT_EQ(int32_t(C::RESEARCH_TYPES::SURVIVAL), 25);
    EXPECT_EQ(int32_t(C::RESEARCH_TYPES::MARTIAL_CULTURE), 35);
    EXPECT_EQ(int32_t(C::CIV_TYPES::PENGUIN), 15);
    EXPECT_EQ(int32_t(C::GROUND_TYPE::VOLCANIC), 9);
    // Equal to the fallback of getPlanetMatriceType.
    EXPECT_EQ(int32_t(C::PLANET_MATRICE_TYPE::TEMPERATE), 3);
    EXPECT_EQ(int32_t(C::PLANET_CYCLE::NONE), 0);
    EXPECT_EQ(int32_t(C::PLANET_CYCLE::WATER), 1);
    EXPECT_EQ(int32_t(C::BUBBLE_INFO_STATES::NEW_RESOURCE), -1);
    EXPECT_EQ(int32_t(C::BUBBLE_INFO_STATES::EMPTY_SLOT_SOLID), 4);
    EXPECT_EQ(int32_t(C::PACKID::ANY), -2);
    EXPECT_EQ(int32_t(C::PACKID::GALACTIC), 4);
    EXPECT_EQ(int32_t(C::CIV_TASK::NONE), 0);
    EXPECT_EQ(int32_t(C::CIV_TASK::SHIP), 21);
    EXPECT_EQ(int32_t(C::CIRCLE_MENU_BUTTON_TYPES::MENU_FOREVER_EMPTY), 19);
    EXPECT_EQ(int32_t(C::FACTION_ACTIONS::COLONIZE), 14);
    EXPECT_EQ(int32_t(C::SOLAR_SYSTEM_BACKRGOUND_ELEMENT::NEBULA_SMALL), 10);
    EXPECT_EQ(int32_t(C::ACHIEVEMENTS::MAYA), 15);
    EXPECT_EQ(int32_t(C::RANK::S), 4);
    EXPECT_EQ(int32_t(C::ATMOSPHERE_TYPES::HYDROGEN), 2);
}

TEST(ConstantsEnumerations, FlagEnumerationsArePowersOfTwoInOrder) {
    // The expected value doubles with each member, so a gap, a swap or a repeated flag fails at
    // the first member out of place. For the 15 planet tags it runs from 1 to 16384.
    int32_t expected = 1;
    for (const auto& [name, tag] : C::members<C::PLANET_TAGS>()) {
        EXPECT_EQ(int32_t(tag), expected) << name;
        expected *= 2;
    }
    // Starts again at 1, since the first loop leaves it one doubling past the last tag.
    expected = 1;
    for (const auto& [name, option] : C::members<C::VICTORY_OPTION>()) {
        EXPECT_EQ(int32_t(option), expected) << name;
        expected *= 2;
    }
    EXPECT_EQ(int32_t(C::VICTORY_OPTION::TAG), 1024);
    // 40 is 32 + 8: the two flags share no bit, and the | operator keeps both.
    EXPECT_EQ(int32_t(C::VICTORY_OPTION::SCORE | C::VICTORY_OPTION::POPULATION), 40);
}

// Every name table is consecutive from its first value (flags excepted), with unique names.
TEST(ConstantsEnumerations, NameTablesAreConsecutiveAndUnique) {
    // A generic lambda, because each table holds a different enumeration type. `flags` turns off
    // the step-by-one check but leaves the unique-name check on.
    auto check = [](const auto& table, bool flags, const char* what) {
        std::set<std::string_view> names;
        int32_t previous = 0;
        // The first value is taken as it comes, since lists start at different numbers.
        // STRUCTURE_NAMES starts at -1, which would fail against the initial `previous` of 0.
        bool first = true;
        for (const auto& [name, value] : table) {
            // insert() reports false in `second` when the name is already in the set, which is how
            // a duplicate shows.
            EXPECT_TRUE(names.insert(name).second) << what << " " << name;
            if (!first && !flags) {
                EXPECT_EQ(int32_t(value), previous + 1) << what << " " << name;
            }
            previous = int32_t(value);
            first = false;
        }
    };
// Expands to one check() call for each enumeration in the list. The stringised name serves both as
// the failure label and to pick out the two flag enumerations; a new flag enumeration must be
// added to this condition.
#define CHECK_TABLE(Name, LIST)                                                                                \
    check(C::members<C::Name>(), std::string_view(#Name) == "PLANET_TAGS" || std::string_view(#Name) == "VICTORY_OPTION", #Name);
    TERRAMUND_CONSTANTS_ENUMS(CHECK_TABLE)
#undef CHECK_TABLE
    EXPECT_EQ(C::getName(C::RESOURCE_TYPES::COPPER), "COPPER");
    // A value with no member, such as 77 here, comes back as its decimal digits rather than as an
    // empty name.
    EXPECT_EQ(C::getName(static_cast<C::RESOURCE_TYPES>(77)), "77");
}

TEST(ConstantsEnumerations, FortyTwoEnumerationsWithTheirMemberCounts) {
    int enumerations = 0;
// Ignores both arguments and adds one for each entry, so the list itself is counted.
#define COUNT_ENUM(Name, LIST) ++enumerations;
    TERRAMUND_CONSTANTS_ENUMS(COUNT_ENUM)
#undef COUNT_ENUM
    EXPECT_EQ(enumerations, 42);
    // NONE at -1 counts as a member: -1 to 47 makes 49.
    EXPECT_EQ(C::memberCount<C::STRUCTURE_NAMES>(), 49);
    EXPECT_EQ(C::memberCount<C::RECIPE_NAMES>(), 45);
    EXPECT_EQ(C::memberCount<C::RESOURCE_TYPES>(), 34);
    EXPECT_EQ(C::memberCount<C::PLANET_TAGS>(), 15);
    EXPECT_EQ(C::memberCount<C::SCENARIO_NAME>(), 18);
}

// Several of these are the last member's value plus one, which leaves a NONE at -1 out:
// MARTIAL_CULTURE is 35, so there are 36 research types.
TEST(ConstantsCounts, DerivedFromTheEnumerations) {
    EXPECT_EQ(C::NUMBER_OF_PRIMARY_RESOURCE_TYPES, 33);
    EXPECT_EQ(C::NUMBER_OF_PLANET_MATRICE_TYPE, 25);
    EXPECT_EQ(C::NUMBER_OF_PLANET_TYPES, 14);
    EXPECT_EQ(C::NUMBER_OF_STRUCTURE_TYPES, 10);
    EXPECT_EQ(C::NUMBER_OF_CIV_TYPE, 16);
    EXPECT_EQ(C::NUMBER_OF_RESEARCH_TYPES, 36);
    EXPECT_EQ(C::NUMBER_OF_SUN_TYPES, 4);
    EXPECT_EQ(C::NUMBER_OF_ENCYCLOPEDIA_NOTIONS, 17);
    // One less than the 15 that memberCount gives for PLANET_TAGS, and equal to the index of
    // WINDY, so the two numbers are not interchangeable.
    EXPECT_EQ(C::NUMBER_OF_PLANET_TAG, 14);
    EXPECT_EQ(C::ACHIEVEMENTS_NUMBER, 16);
    // Also the sum of the two counts below, 5 + 12.
    EXPECT_EQ(C::SCENARIO_NUMBER, 17);
    EXPECT_EQ(C::NB_SCENARIO_MODE, 5);
    EXPECT_EQ(C::NB_SCENARIO_CHALLENGE, 12);
}

TEST(ConstantsStatics, InitialValues) {
    EXPECT_EQ(C::GAME_SHEET_VERSION, 1);
    EXPECT_EQ(C::PLANET_DEFAULT_TIME_PERIOD, 20);
    EXPECT_EQ(C::ASCENCION_LEVEL_MAX, 11);
    EXPECT_EQ(C::ASCENCION_LEVEL_MAX_FOR_FACTION, 30);
    EXPECT_EQ(C::INIT_PLANET_LIFE, 240);
    EXPECT_EQ(C::NUMBER_OF_PLANET_MAX, 40);
    EXPECT_EQ(C::RESSOURCE_QUANTITY_MAX, 999999999);
    EXPECT_TRUE(C::FORGE_UPDATE);
    // All the switches are joined into one expectation, so a failure says that at least one is on
    // but not which.
    EXPECT_FALSE(C::IS_DEBUG || C::DEBUG_ALL_STRUCTURES_GRATIS || C::DEBUG_ALL_STRUCTURES_UNLOCK ||
                 C::DEBUG_IS_ENGLISH || C::DEBUG_IS_RUSSIAN || C::DEBUG_IS_SPANISH || C::CONNECT_TO_DB ||
                 C::DEBUG_IS_BETA || C::HIDE_RESOURCES_PRODUCT || C::DEBUG_FORCE_ATTACK);
    EXPECT_TRUE(C::PLAY_SOUND);
    EXPECT_EQ(C::XP_LEVEL_BASE, 500);
    // EXPECT_EQ compares floats exactly, with no tolerance, so these constants must equal the
    // literals to the last bit.
    EXPECT_EQ(C::ASTRONOMIC_UNIT_TO_SCREEN, 30.0f);
    EXPECT_EQ(C::PRODUCTION_TIME_DELTA, 10.0f);
    EXPECT_EQ(C::CANVAS_SCALER, 0.65f);
    EXPECT_EQ(C::GAME_NAME, "Terramund");
}

TEST(ConstantsOtherGames, HostComesFromTheSettingsAndEmptyMeansOff) {
    // The directory name is fixed, and create_directories accepts one left over from an
    // interrupted run.
    const auto dir = std::filesystem::temp_directory_path() / "terramund_constants_test";
    std::filesystem::create_directories(dir);
    // Each call replaces the same settings.json. The stream is a temporary, so it is flushed and
    // closed at the end of its statement, before the path reaches loadOtherGamesHost.
    auto write = [&](const std::string& text) {
        const auto path = dir / "settings.json";
        std::ofstream(path) << text;
        return path.string();
    };

    // The slash at the end of the host is dropped, so the joined URL has a single one before
    // "games".
    C::loadOtherGamesHost(write(R"({"otherGamesHost": "https://games.test/"})"));
    EXPECT_EQ(C::URL_BRELLOW_GAMES_ANDROID(), "https://games.test/games/getAndroidGames.php");

    // An empty host replaces the one loaded before and makes the whole URL empty, not just its
    // host part.
    C::loadOtherGamesHost(write(R"({"otherGamesHost": ""})"));
    EXPECT_EQ(C::URL_BRELLOW_GAMES_ANDROID(), "");

    {
        LogCapture capture;
        // A scheme other than http or https, here file, turns the address off and logs one
        // warning.
        C::loadOtherGamesHost(write(R"({"otherGamesHost": "file:///etc"})"));
        EXPECT_EQ(C::URL_BRELLOW_GAMES_ANDROID(), "");
        EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 1u);
    }
    // Text that does not parse, and below it a file that does not exist, end in an empty URL and
    // not in an exception.
    C::loadOtherGamesHost(write("not json"));
    EXPECT_EQ(C::URL_BRELLOW_GAMES_ANDROID(), "");
    C::loadOtherGamesHost((dir / "missing.json").string());
    EXPECT_EQ(C::URL_BRELLOW_GAMES_ANDROID(), "");

    // Sets the host directly, without a file. Plain http with a port is accepted, and a host
    // without a slash at the end gets one when joined.
    C::setOtherGamesHost("http://localhost:8080");
    EXPECT_EQ(C::URL_BRELLOW_GAMES_ANDROID(), "http://localhost:8080/games/getAndroidGames.php");
    // The host outlives this test, so it is cleared for whatever runs next in the same process.
    C::setOtherGamesHost("");
    std::filesystem::remove_all(dir);
}

TEST(ConstantsFunctions, ProjectileMaps) {
    using P = C::PROJECTILE_TYPES;
    EXPECT_EQ(C::GET_STRUCTURE_FROM_PROJECTILE(P::CANONBALL), C::STRUCTURE_NAMES::CANON);
    EXPECT_EQ(C::GET_STRUCTURE_FROM_PROJECTILE(P::MISSILE), C::STRUCTURE_NAMES::MISSILE);
    EXPECT_EQ(C::GET_STRUCTURE_FROM_PROJECTILE(P::LASER), C::STRUCTURE_NAMES::LASER);
    // Numbers outside the enumeration, 7 here and -1 below, take the MISSILE answer in both maps.
    EXPECT_EQ(C::GET_STRUCTURE_FROM_PROJECTILE(static_cast<P>(7)), C::STRUCTURE_NAMES::MISSILE);
    EXPECT_EQ(C::GET_RESOURCE_FROM_PROJECTILE(P::CANONBALL), C::RESOURCE_TYPES::EXPLOSIVE);
    EXPECT_EQ(C::GET_RESOURCE_FROM_PROJECTILE(P::MISSILE), C::RESOURCE_TYPES::MISSILE);
    EXPECT_EQ(C::GET_RESOURCE_FROM_PROJECTILE(P::LASER), C::RESOURCE_TYPES::PROB);
    EXPECT_EQ(C::GET_RESOURCE_FROM_PROJECTILE(static_cast<P>(-1)), C::RESOURCE_TYPES::MISSILE);
}

TEST(ConstantsFunctions, TagIndexAndValueAreInverse) {
    // Index i stands for the flag with bit i set, so 14 gives 16384 and back. The second check
    // ties that index to the position in the name table as well.
    for (int32_t i = 0; i < C::memberCount<C::PLANET_TAGS>(); ++i) {
        EXPECT_EQ(C::getPlanetTagIndex(C::getPlanetTagValue(i)), i);
        EXPECT_EQ(C::members<C::PLANET_TAGS>()[i].second, C::getPlanetTagValue(i));
    }
    EXPECT_EQ(C::getPlanetTagIndex(C::PLANET_TAGS::VERDUROUS), 0);
    EXPECT_EQ(C::getPlanetTagIndex(C::PLANET_TAGS::WINDY), 14);
    EXPECT_EQ(C::getPlanetTagValue(14), C::PLANET_TAGS::WINDY);
    // A combined set gives the index of its highest flag.
    EXPECT_EQ(C::getPlanetTagIndex(C::PLANET_TAGS::DEAD | C::PLANET_TAGS::MINING), 10);
    // No flag set gives -1, and the next line shows the way back: index -1 gives 0.
    EXPECT_EQ(C::getPlanetTagIndex(static_cast<C::PLANET_TAGS>(0)), -1);
    EXPECT_EQ(int32_t(C::getPlanetTagValue(-1)), 0);
    // Bit 31 is the sign bit of an int32_t; this index gives 0 instead of a negative flag.
    EXPECT_EQ(int32_t(C::getPlanetTagValue(31)), 0);
}

TEST(ConstantsFunctions, RankTable) {
    struct Case {
        int32_t base, days;
        C::RANK rank;
    };
    // With base 100 the bands start at 60 for A, 70 for B, 80 for C and 100 for D; below 60 is S,
    // while zero or negative days, or a base of 0, give D. The small bases pin the fractions: 6 of
    // 10 is exactly 0.6 and already A, 4 of 7 is about 0.57 and S, 5 of 7 about 0.71 and B, 6 of 7
    // about 0.86 and C.
    const Case cases[] = {
        {100, 0, C::RANK::D},  {100, -3, C::RANK::D},  {100, 1, C::RANK::S},   {100, 59, C::RANK::S},
        {100, 60, C::RANK::A}, {100, 69, C::RANK::A},  {100, 70, C::RANK::B},  {100, 79, C::RANK::B},
        {100, 80, C::RANK::C}, {100, 99, C::RANK::C},  {100, 100, C::RANK::D}, {100, 500, C::RANK::D},
        {10, 6, C::RANK::A},   {10, 5, C::RANK::S},    {0, 1, C::RANK::D},     {7, 4, C::RANK::S},
        {7, 5, C::RANK::B},    {7, 6, C::RANK::C},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::getRank(c.base, c.days), c.rank) << "base " << c.base << " days " << c.days;
}

TEST(ConstantsFunctions, MinTurnRankIsSixtyPercentTruncated) {
    EXPECT_EQ(C::getMinTurnRank(100), 60);
    // 60% of 7 is 4.2, cut to 4. getRank still gives S for day 4 of 7, so its S band is not simply
    // the days below this number.
    EXPECT_EQ(C::getMinTurnRank(7), 4);
    EXPECT_EQ(C::getMinTurnRank(10), 6);
    EXPECT_EQ(C::getMinTurnRank(0), 0);
    // A negative base is scaled like the others and not clamped to 0.
    EXPECT_EQ(C::getMinTurnRank(-10), -6);
}
