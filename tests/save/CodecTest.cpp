// The slot file's layout: every field of every record survives, presence rules hold, and bytes that are not a
// sheet the game wrote come back as an error, never as a crash or a half sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "save/GameSheetCodec.h"
#include "save/SaveFormat.h"
#include "save/SaveManager.h"
#include "tests/save/SheetSamples.h"

using SN = Constants::STRUCTURE_NAMES;
using savetest::everyFieldSheet;
using savetest::expectSameSheet;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure it
// hands back a default sheet, so the caller's checks go on without dereferencing a missing one.
GameSheet decodeOrFail(const std::string& bytes) {
    game_sheet_codec::Decoded decoded = game_sheet_codec::Decode(bytes);
    EXPECT_TRUE(decoded.sheet) << decoded.error;
    return decoded.sheet ? std::move(*decoded.sheet) : GameSheet{};
}

// Checks the refusal itself as well as returning its reason, so a sheet that is wrongly accepted
// fails here and not just through an odd message.
std::string decodeError(const std::string& bytes) {
    game_sheet_codec::Decoded decoded = game_sheet_codec::Decode(bytes);
    EXPECT_FALSE(decoded.sheet);
    return decoded.error;
}

} // namespace

// The round trip is checked twice: field by field, and by encoding the result again. Identical
// bytes also show that the decoder drops nothing the encoder writes, even a field the comparison
// does not look at.
TEST(SheetCodec, EveryFieldOfEveryRecordSurvives) {
    const GameSheet original = everyFieldSheet();
    const std::string bytes = game_sheet_codec::Encode(original);
    const GameSheet decoded = decodeOrFail(bytes);
    expectSameSheet(original, decoded);
    EXPECT_EQ(decoded.formatVersion, SheetFormat::NEWEST);
    EXPECT_EQ(game_sheet_codec::Encode(decoded), bytes);
}

// Pins the values an empty slot starts with. They matter beyond the first screen, because the
// blank sheet is written and read by the same codec and must satisfy its rules.
TEST(SheetCodec, TheBlankSheetOfAnEmptySlot) {
    GameSheet blank;
    blank.Init(3);
    EXPECT_EQ(blank.index, 3);
    EXPECT_EQ(blank.gamesheetversion, 1);
    EXPECT_EQ(blank.initDays, 9999999);
    EXPECT_EQ(blank.ascensionLevel, 1);
    EXPECT_EQ(blank.gamemodeType, GameInfo::GameModeType::FREE);
    // The list is full length with every entry null. An empty list would not do: the decoder
    // refuses a stock that is not one entry per primary resource.
    EXPECT_EQ(blank.allResources.primaryResources.size(), 33u);
    for (const auto& r : blank.allResources.primaryResources) EXPECT_FALSE(r);
    EXPECT_EQ(blank.allResources.resourcesDiscovered, std::vector<bool>(33, false));
    EXPECT_EQ(blank.researchAcquired, std::vector<int16_t>(36, 0));
    EXPECT_EQ(blank.researchParamOne, std::vector<float>(36, 0.0f));
    // Every value of the species enumeration is available, each at its own index; 16 is the first
    // value the decoder rejects.
    ASSERT_EQ(blank.listOfCivTypesAvailableForFaction.size(), 16u);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(blank.listOfCivTypesAvailableForFaction[i], static_cast<Constants::CIV_TYPES>(i));
    EXPECT_TRUE(blank.gameOver);
    EXPECT_EQ(blank.playerFaction, Constants::CIV_TYPES::CRODODILE);
    EXPECT_EQ(blank.currentScenarioName, Constants::SCENARIO_NAME::MISSION_FREE);
    EXPECT_EQ(blank.dayObjectiveReached, -1);
    EXPECT_EQ(blank.sunType, Constants::SUN_TYPES::RED_DWARF);
    EXPECT_FALSE(blank.scalingAscension);
    EXPECT_FALSE(blank.factionCivMarkers);
    EXPECT_TRUE(blank.planets.empty() && blank.factions.empty() && blank.interestPoints.empty());
    // Having no planets, factions or interest points is allowed, so the blank sheet must decode
    // without an error.
    const GameSheet decoded = decodeOrFail(game_sheet_codec::Encode(blank));
    expectSameSheet(blank, decoded);
}

TEST(SheetCodec, AbsentRecordsStayAbsent) {
    GameSheet sheet = everyFieldSheet();
    PlanetData& planet = sheet.planets[0];
    // Name and record are changed together, because the decoder refuses a structure on a slot
    // named NONE. The faction below follows the same rule with hasFaction.
    planet.slots[0].structureName = SN::NONE;
    planet.slots[0].structure.reset();
    planet.hasFaction = false;
    planet.faction.reset();
    // An ice asteroid may not carry a planet resource, so the type changes along with the record.
    sheet.interestPoints[0].asteroidType = Constants::ASTEROID_TYPES::ICE;
    sheet.interestPoints[0].resourceFromPlanet.reset();
    sheet.factionCivMarkers.reset();
    const GameSheet decoded = decodeOrFail(game_sheet_codec::Encode(sheet));
    EXPECT_FALSE(decoded.planets[0].slots[0].structure);
    EXPECT_FALSE(decoded.planets[0].faction);
    EXPECT_FALSE(decoded.interestPoints[0].resourceFromPlanet);
    EXPECT_FALSE(decoded.factionCivMarkers);
    // An absent record is one byte where a present one starts.
    GameSheet withMarkers = sheet;
    // Present but empty is not the same as absent. Both write the presence byte; the empty list
    // adds its 4-byte count, which is the whole difference in size.
    withMarkers.factionCivMarkers = std::vector<bool>{};
    EXPECT_EQ(game_sheet_codec::Encode(withMarkers).size(), game_sheet_codec::Encode(sheet).size() + 4);
}

// The slot's structure name decides which kind of record is read, so moving a name to another kind
// changes how its bytes are understood. Both animal names share one kind, and ordinary buildings,
// wonders and reactors all fall under ARTIFICIAL.
TEST(SheetCodec, EachStructureNameChoosesItsKind) {
    using K = StructureKind::KIND;
    const std::pair<SN, K> cases[] = {
        {SN::NAT_FOREST, K::FOREST},       {SN::NAT_WATER, K::WATER},
        {SN::NAT_MOUNTAIN, K::MOUNTAIN},   {SN::NAT_POOP, K::POOP},
        {SN::NAT_WEAPONS, K::WEAPONS},     {SN::NAT_FOOD, K::FOOD},
        {SN::NAT_ENERGIC_CRISTAL, K::ENERGIC_CRISTAL}, {SN::NAT_RUIN, K::RUIN},
        {SN::NAT_MONOLITH, K::MONOLITH},   {SN::NAT_FLYING_SAUCER, K::FLYING_SAUCER},
        {SN::NAT_CONTAINER, K::CONTAINER}, {SN::NAT_RUIN_ARCHEO, K::RUIN_ARCHEO},
        {SN::NAT_VOLCANO, K::VOLCANO},     {SN::NAT_REDBALL_DISTRIB, K::REDBALL_DISTRIB},
        {SN::NAT_ANIMALS, K::ANIMALS},     {SN::NAT_ANIMAL_ALPHA, K::ANIMALS},
        {SN::NAT_CAPSULE, K::CAPSULE},     {SN::SHIP, K::STARSHIP},
        {SN::SIGN_BOARD, K::BOARD_SIGN},   {SN::HOUSE, K::ARTIFICIAL},
        {SN::WONDER_STONE, K::ARTIFICIAL}, {SN::SYNTHESIS_REACTOR, K::ARTIFICIAL},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(StructureKind::of(name), kind) << Constants::getName(name);
}

// Converting to whole numbers cuts the fraction instead of rounding down, so -2.5 becomes -2 and
// -0.9 becomes 0. Values outside the 32-bit range need handling of their own, since a plain cast
// of them is undefined in C++: 1e12 stops at the largest int32, while NaN and infinity become 0.
TEST(SheetCodec, HistoryPointsLoseTheirFractionsTowardZero) {
    const std::vector<HistoryPoint> points = {{12.7f, 3.9f}, {-2.5f, -0.9f}, {0.0f, 1e12f}, {NAN, INFINITY}};
    const std::vector<IntPair> pairs = SaveManager::convertToKeyPair(points);
    const std::vector<IntPair> expected = {
        {12, 3}, {-2, 0}, {0, std::numeric_limits<int32_t>::max()}, {0, 0}};
    EXPECT_EQ(pairs, expected);
    const std::vector<HistoryPoint> back = SaveManager::convertToVector({{12, 3}});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].x, 12.0f);
    EXPECT_EQ(back[0].y, 3.0f);
    // The single-pair conversions keep their fractions, unlike the history lists above.
    EXPECT_EQ(SaveManager::convertToSingleKeyPair(1.5f, -2.25f), (FloatPair{1.5f, -2.25f}));
    const engine::Vector2 v = SaveManager::convertToSingleVector(1.5f, -2.25f);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.25f);
}

// NaN and infinity are replaced without an error, so one bad calculation does not make the whole
// sheet unreadable. The loss is silent: after loading, the field simply reads 0.
TEST(SheetCodec, ANumberThatIsNotFiniteIsSavedAsZero) {
    GameSheet sheet = everyFieldSheet();
    sheet.planets[0].sunDistance = NAN;
    sheet.interestPoints[0].moveVector.key = INFINITY;
    const GameSheet decoded = decodeOrFail(game_sheet_codec::Encode(sheet));
    EXPECT_EQ(decoded.planets[0].sunDistance, 0.0f);
    EXPECT_EQ(decoded.interestPoints[0].moveVector.key, 0.0f);
}

// These numbers are stored in the files, so changing one would make existing sheets read under the
// wrong rules. A new version goes at the end and moves NEWEST with it.
TEST(SheetCodec, TheFormatVersionsAreOneListOldestFirst) {
    EXPECT_EQ(static_cast<uint32_t>(SheetFormat::VERSION::HUNDREDTHS_CLOCK), 1u);
    EXPECT_EQ(static_cast<uint32_t>(SheetFormat::VERSION::TENTHS_CLOCK), 2u);
    EXPECT_EQ(static_cast<uint32_t>(SheetFormat::VERSION::END_SCREEN_MARK), 3u);
    EXPECT_EQ(SheetFormat::NEWEST, 3u);
    const GameSheet old = decodeOrFail(game_sheet_codec::Encode(everyFieldSheet(), 1));
    // The decoder reports the version the bytes were written in, not the newest, so the code that
    // uses the sheet can still tell them apart.
    EXPECT_EQ(old.formatVersion, 1u);
}

// A game continued after its victory must not announce it again once resumed; sheets written before the mark
// existed read as never having shown it.
TEST(SheetCodec, TheEndScreenMarkIsKeptFromItsVersionOn) {
    GameSheet sheet = everyFieldSheet();
    sheet.endScreenShown = true;
    EXPECT_TRUE(decodeOrFail(game_sheet_codec::Encode(sheet)).endScreenShown);
    // Version 2 is the last one without the mark. The encoder leaves the field out, although the
    // sheet has it set, so the decoder has to fall back to false.
    const std::string older = game_sheet_codec::Encode(sheet, static_cast<uint32_t>(SheetFormat::VERSION::TENTHS_CLOCK));
    EXPECT_FALSE(decodeOrFail(older).endScreenShown);
    // The older bytes are shorter because the mark is missing altogether, not written as false.
    EXPECT_LT(older.size(), game_sheet_codec::Encode(sheet).size());
}

// Every way the bytes can be wrong that a disk, a copy or a newer game can produce.
TEST(SheetCodec, DamagedBytesAreRefusedWholeWithAReason) {
    const std::string good = game_sheet_codec::Encode(everyFieldSheet());
    // Wraps the same payload in a new envelope with another version and a matching checksum.
    // Editing the version inside the finished bytes would break the seal, and the refusal could
    // then come from that instead of the version.
    const auto resealed = [&](uint32_t version) {
        const save_format::Envelope e = save_format::Open(good, SheetFormat::MAGIC, SheetFormat::NEWEST, 1u << 30);
        return save_format::Seal(SheetFormat::MAGIC, version, e.payload);
    };
    // Each entry damages one property of the envelope, and the exact reason is compared, so the
    // order of the decoder's checks matters as well: three bytes must be called too short before
    // anything is said about their kind.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "an empty file"},
        {"three bytes", "TMG", "a file too short to hold anything"},
        {"another kind of file", "PNG\x0d" + good.substr(4), "not a file of this kind"},
        {"a newer game", resealed(SheetFormat::NEWEST + 1), "written by a newer version of the game"},
        {"version 0", resealed(0), "format version 0"},
        {"one byte more", good + "x", "a length that does not match the file"},
        {"one byte less", good.substr(0, good.size() - 1), "a length that does not match the file"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeError(c.bytes), c.reason) << c.what;

    // Every prefix and every single flipped bit.
    for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(game_sheet_codec::Decode(good.substr(0, n)).sheet) << n;
    // Covers the envelope and the payload alike. CRC-32 detects any single flipped bit in the data
    // it covers, so not one of these may slip through. The sample sheet is decoded eight times per
    // byte, so a larger sample makes this loop much slower.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            // The xor is done in int after promotion, hence the cast back to char.
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            EXPECT_FALSE(game_sheet_codec::Decode(flipped).sheet) << "byte " << i << " bit " << bit;
        }
}

// Sheets with a valid checksum whose content breaks a rule the game relies on: only a crafted file has them.
TEST(SheetCodec, ContentThatBreaksTheRulesIsRefused) {
    // Each entry spoils a complete valid sheet in memory. The lambdas capture nothing, which lets
    // them convert to the plain function pointer.
    struct Case {
        const char* what;
        void (*spoil)(GameSheet&);
        const char* reason;
    } cases[] = {
        {"a structure on a slot named NONE",
         [](GameSheet& s) { s.planets[0].slots[0].structureName = SN::NONE; }, "a structure on a slot named NONE"},
        {"an artificial structure on a forest slot",
         [](GameSheet& s) { s.planets[0].slots[0].structure->structureName = SN::HOUSE; },
         "a structure of another kind than its slot"},
        {"a slot count that is not the size", [](GameSheet& s) { s.planets[0].size += 1; },
         "a slot count that is not the planet's size"},
        {"a negative size", [](GameSheet& s) { s.planets[0].size = -1; }, "a planet size outside 1..4096"},
        {"a planet without slots",
         [](GameSheet& s) {
             // Size and slot list are emptied together so that they still agree; otherwise the
             // refusal could come from the count rule and not from the size limit.
             s.planets[0].size = 0;
             s.planets[0].slots.clear();
         },
         "a planet size outside 1..4096"},
        {"an inhabitant of no species",
         [](GameSheet& s) { s.planets[1].slots[0].listOfAffectedCiv[0].civType = Constants::CIV_TYPES::NONE; },
         "an inhabitant of no species"},
        {"a slot index outside the planet", [](GameSheet& s) { s.planets[0].slots[1].indexInPlanet = 99; },
         "a slot index outside its planet"},
        {"a faction on a planet without one", [](GameSheet& s) { s.planets[0].hasFaction = false; },
         "a faction on a planet without one"},
        {"a resource on an ice asteroid",
         [](GameSheet& s) { s.interestPoints[0].asteroidType = Constants::ASTEROID_TYPES::ICE; },
         "a planet resource on an asteroid"},
        {"an unknown species", [](GameSheet& s) { s.playerFaction = static_cast<Constants::CIV_TYPES>(16); },
         "a value outside its enumeration"},
        {"an unknown task",
         [](GameSheet& s) { s.planets[0].listOfFreeCiv[0].task = static_cast<Constants::CIV_TASK>(-1); },
         "a value outside its enumeration"},
        {"an unknown tag bit", [](GameSheet& s) { s.planets[0].planetTag = static_cast<Constants::PLANET_TAGS>(1 << 15); },
         "planet tags outside the tag bits"},
        {"a short stock", [](GameSheet& s) { s.allResources.primaryResources.pop_back(); },
         "a stock that is not one entry per primary resource"},
        {"a stock entry of another type",
         [](GameSheet& s) { s.allResources.primaryResources[1]->primaryType = Constants::RESOURCE_TYPES::WOOD; },
         "a stock entry under another type's index"},
        {"short research levels", [](GameSheet& s) { s.researchAcquired.resize(10); },
         "research levels that are not one per research"},
        {"a negative recipe", [](GameSheet& s) { s.planets[0].slots[2].structure->currentRecipeIndex = -1; },
         "a negative recipe index"},
        {"a faction of no species", [](GameSheet& s) { s.factions[0].civType = Constants::CIV_TYPES::NONE; },
         "a faction without a species"},
    };
    for (const Case& c : cases) {
        // A new sheet for every case, so one broken rule cannot hide the next.
        GameSheet sheet = everyFieldSheet();
        c.spoil(sheet);
        // The encoder does not check these rules: it seals the spoiled sheet with a valid
        // checksum, and the refusal has to come from the decoder's look at the content.
        const std::string error = decodeError(game_sheet_codec::Encode(sheet));
        // Searches for the reason inside the message, so a rule may add details around it without
        // failing the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A sheet of 1.01 knew one scenario less.
    GameSheet last = everyFieldSheet();
    // The same scenario is refused in a version 1 sheet and accepted in the newest, so the allowed
    // range depends on the version in the envelope and not on the enumeration alone.
    last.currentScenarioName = Constants::SCENARIO_NAME::MISSION_HUNT;
    EXPECT_EQ(decodeError(game_sheet_codec::Encode(last, 1)), "a scenario that did not exist in that version");
    EXPECT_TRUE(game_sheet_codec::Decode(game_sheet_codec::Encode(last)).sheet);
}

// A count larger than the bytes left fails before anything is allocated for it.
TEST(SheetCodec, AHugeCountFailsAtOnce) {
    // Written by hand because no real sheet can hold such a count. The values follow the order in
    // which the decoder reads the start of a sheet, up to the first list count it is meant to
    // reject; a field added before that point must be added here too.
    save_format::ByteWriter payload;
    payload.i32(0);
    payload.i32(1);
    payload.boolean(false);
    payload.i32(0);
    payload.i32(1);
    payload.i32(0);
    payload.u32(0xFFFFFFFFu);
    // Sealed properly, so length and checksum pass and only the count is left to object to.
    const std::string bytes = save_format::Seal(SheetFormat::MAGIC, SheetFormat::NEWEST, payload.bytes());
    EXPECT_EQ(decodeError(bytes), "a list longer than allowed");
    save_format::ByteWriter within;
    // Keeps the leading fields and drops the last 4 bytes, the huge count. The new count of 1000
    // is within the limit, but no bytes follow it, so the second check, against what is left of
    // the file, has to catch it.
    within.raw(payload.bytes().substr(0, payload.bytes().size() - 4));
    within.u32(1000);
    EXPECT_EQ(decodeError(save_format::Seal(SheetFormat::MAGIC, SheetFormat::NEWEST, within.bytes())),
              "a list longer than the file");
}

TEST(SheetCodec, TheChecksumIsCrc32) {
    // This is the standard check value of CRC-32 for these nine digits. Another polynomial or bit
    // order would give a different number, and slot files already on disk would no longer match
    // their checksums.
    EXPECT_EQ(save_format::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(save_format::Crc32(""), 0u);
}
