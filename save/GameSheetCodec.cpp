/*
 * Turns a game sheet into a sealed byte string and back. Encode walks the sheet with an Encoder
 * that appends field after field to a byte buffer, then seals the buffer with the format's magic
 * and version. Decode opens the envelope, walks the payload with a Decoder in the same order, and
 * hands over the sheet once the checks have passed. The payload carries no field names or tags, so
 * the two walks must match line for line. A broken rule raises DecodeError deep in the walk, and
 * Decode turns it into an error text.
 */
#include "save/GameSheetCodec.h"

#include <cmath>

#include "engine/Debug.h"
#include "save/SaveFormat.h"

using save_format::ByteReader;
using save_format::ByteWriter;
using save_format::DecodeError;
using SN = Constants::STRUCTURE_NAMES;

namespace game_sheet_codec {

namespace {

// Upper limit for one text, 65536, handed to the reader with each text it decodes.
constexpr std::size_t kMaxText = 1u << 16;
// Upper limit for the length of a list, 1048576. It works beside the minimum element size: the
// reader gets both whenever it takes a count.
constexpr std::size_t kMaxList = 1u << 20;
// Bounds the planet list and also the sheet's own list of factions.
constexpr std::size_t kMaxPlanets = 4096;
// Slot indexes are stored as 16-bit signed numbers. With at most 4096 slots the highest index is
// 4095, well inside that range.
constexpr int32_t kMaxPlanetSize = 4096;
// One bit per tag, all set. With three tags, for example, this would be (1 << 3) - 1 = 7, so
// values 0 to 7 would be accepted.
constexpr int32_t kAllTags = (1 << Constants::PLANET_TAGS_MEMBER_COUNT) - 1;

// Smallest encoded size of each element, so that a count can never ask for more than the bytes left.
constexpr std::size_t kResourceBytes = 8;
// Task, production modifier and species, 4 bytes each.
constexpr std::size_t kCivBytes = 12;
constexpr std::size_t kPairBytes = 8;
// Three enumerations (12), two empty list counts (8), the 16-bit index (2) and three booleans (3)
// make 25. The optional structure adds nothing here, since a minimum has to assume it is absent.
// Recompute this when a field of the slot changes: a figure that is too high would make the reader
// refuse good files.
constexpr std::size_t kSlotBytes = 25;
constexpr std::size_t kFactionBytes = 76;
constexpr std::size_t kPlanetBytes = 112;
// Two coordinates (8), two flags (2), the type (4), the move vector (8) and the presence flag (1)
// make 23, with the optional resource left out.
constexpr std::size_t kInterestPointBytes = 23;
// Position (8), rotation (4) and element type (4).
constexpr std::size_t kElementBytes = 16;

// ---- Writing -------------------------------------------------------------------------------------------------

class Encoder {
public:
    // Keeps a reference to the writer, so the writer must outlive the encoder. The version decides
    // which of the later-added fields are written.
    Encoder(ByteWriter& out, uint32_t version) : out_(out), version_(version) {}

    // The reader refuses what is not finite; a value gone wrong in the model is saved as 0 rather than losing the
    // whole save.
    void f32(float v) {
        // Catches NaN and both infinities. Floats of the sheet must go through this method rather
        // than straight to out_, or one bad number would make the whole file unreadable.
        if (!std::isfinite(v)) {
            ++nonFinite_;
            v = 0.0f;
        }
        out_.f32(v);
    }
    void resource(const Resource& r) {
        out_.i32(r.quantity);
        out_.enumeration(r.primaryType);
    }
    // Lists share one layout: the count first, then the elements back to back. The decoder needs
    // the count up front to size its vector.
    void resources(const std::vector<Resource>& list) {
        out_.count(list.size());
        for (const Resource& r : list) resource(r);
    }
    template <typename E>
    void enums(const std::vector<E>& list) {
        out_.count(list.size());
        for (E e : list) out_.enumeration(e);
    }
    void ints(const std::vector<int32_t>& list) {
        out_.count(list.size());
        for (int32_t v : list) out_.i32(v);
    }
    void bools(const std::vector<bool>& list) {
        out_.count(list.size());
        for (bool v : list) out_.boolean(v);
    }
    void pairs(const std::vector<IntPair>& list) {
        out_.count(list.size());
        for (const IntPair& p : list) {
            out_.i32(p.key);
            out_.i32(p.value);
        }
    }
    void pair(const FloatPair& p) {
        f32(p.key);
        f32(p.value);
    }
    void civ(const CivData& c) {
        out_.enumeration(c.task);
        f32(c.prodTimeModifier);
        out_.enumeration(c.civType);
    }
    void civs(const std::vector<CivData>& list) {
        out_.count(list.size());
        for (const CivData& c : list) civ(c);
    }
    // Writes every field whatever the kind of structure, so the layout does not depend on the kind
    // and unused fields simply go out with their defaults.
    void structure(const StructData& s) {
        resources(s.listOfExternalResources);
        out_.boolean(s.mustUpdateDisplay);
        out_.boolean(s.canRegen);
        out_.enumeration(s.structureName);
        out_.i32(s.level);
        ints(s.arrayOfLevel);
        resources(s.resourceProduceHistory);
        out_.u32(s.oldProductionTime);
        out_.boolean(s.isConstruct);
        out_.i32(s.nbHitBeforeBuildDone);
        out_.enumeration(s.civType);
        out_.text(s.editFieldText);
        out_.i32(s.currentRecipeIndex);
        out_.boolean(s.isAlpha);
    }
    void slot(const SlotData& s) {
        out_.enumeration(s.groundType);
        resources(s.listOfMinableRessources);
        out_.i16(s.indexInPlanet);
        out_.boolean(s.wasScaned);
        civs(s.listOfAffectedCiv);
        out_.enumeration(s.bgNaturalStructureType);
        out_.enumeration(s.structureName);
        // An optional value is written as a presence flag followed by the value if there is one.
        // The reader relies on this flag, not on structureName, to know whether a structure
        // follows.
        out_.boolean(s.structure.has_value());
        if (s.structure) structure(*s.structure);
        out_.boolean(s.isVisibleByPlayer);
    }
    void faction(const FactionData& f) {
        out_.i32(f.satisfaction);
        out_.enumeration(f.civType);
        out_.i32(f.xp);
        out_.i32(f.level);
        out_.i32(f.actionLevel);
        out_.i32(f.techno);
        out_.i32(f.military);
        out_.i32(f.life);
        out_.i32(f.population);
        out_.boolean(f.hasEncounterPlayer);
        out_.i32(f.factionIndex);
        out_.i32(f.canonPower);
        out_.i32(f.missilePower);
        out_.i32(f.laserPower);
        enums(f.listOfActionAcquiered);
        out_.enumeration(f.wantedResourceType);
        out_.enumeration(f.typeAI);
        out_.i32(f.maxPopBasis);
        enums(f.civFriends);
        bools(f.civMarkers);
        ints(f.hatedMarkers);
    }
    void planet(const PlanetData& p) {
        out_.i32(p.size);
        out_.i32(p.period);
        out_.i32(p.temperature);
        f32(p.sunDistance);
        out_.text(p.name);
        out_.count(p.slots.size());
        for (const SlotData& s : p.slots) slot(s);
        out_.i32(p.nbClouds);
        out_.enumeration(p.planetCycle);
        civs(p.listOfFreeCiv);
        out_.i32(p.windSpeed);
        out_.i32(p.nbHuman);
        out_.i32(p.nbHumanCapacity);
        out_.i32(p.life);
        out_.i32(p.initLife);
        out_.i32(p.nbEnergie);
        out_.i32(p.nbEnergieCapacity);
        out_.i32(p.nbPollution);
        f32(p.range);
        enums(p.listOfCivTypesAvailables);
        out_.boolean(p.hasFaction);
        // Written apart from hasFaction because the two can differ: a planet may be marked as
        // having a faction while no record is present.
        out_.boolean(p.faction.has_value());
        if (p.faction) faction(*p.faction);
        f32(p.positionInSolarSystem);
        out_.enumeration(p.miniPlanetGraphType);
        out_.enumeration(p.graphicalPreset);
        out_.boolean(p.isColonized);
        out_.i32(p.nextcivBuyabale);
        out_.boolean(p.isVisibleByPlayer);
        out_.boolean(p.wasDiscoverByPlayer);
        out_.i32(p.score);
        out_.i32(p.maxShieldValue);
        out_.i32(p.shieldValue);
        out_.boolean(p.isInitialised);
        // Goes out as an enumeration but is read back as a plain 32-bit integer, since combined
        // tags need not equal a declared member. Both forms take the same four bytes.
        out_.enumeration(p.planetTag);
        out_.boolean(p.wasAttackedByPlayer);
        bools(p.planetMarkers);
    }
    void interestPoint(const InterestPointData& i) {
        f32(i.xPosition);
        f32(i.yPosition);
        out_.boolean(i.wasActivated);
        out_.boolean(i.wasReclaimed);
        out_.enumeration(i.asteroidType);
        pair(i.moveVector);
        out_.boolean(i.resourceFromPlanet.has_value());
        if (i.resourceFromPlanet) resource(*i.resourceFromPlanet);
    }
    void element(const SolarSystemElementData& e) {
        pair(e.position);
        f32(e.rotation);
        out_.enumeration(e.elementType);
    }
    // Defines the payload layout from first byte to last. A field that is added, removed or moved
    // here needs the same change in Decoder::sheet, and a version test on both sides if older
    // files are still to be read.
    void sheet(const GameSheet& g) {
        out_.i32(g.index);
        out_.i32(g.gamesheetversion);
        out_.boolean(g.scalingAscension);
        out_.i32(g.nbDaysElasped);
        out_.i32(g.ascensionLevel);
        out_.i32(g.initDays);
        out_.count(g.allResources.primaryResources.size());
        // Entries carry a presence flag, so a missing stock record costs one byte and still holds
        // its place. The position in the list is the resource type, which is why gaps cannot be
        // skipped.
        for (const auto& r : g.allResources.primaryResources) {
            out_.boolean(r.has_value());
            if (r) resource(*r);
        }
        bools(g.allResources.resourcesDiscovered);
        out_.count(g.researchAcquired.size());
        for (int16_t v : g.researchAcquired) out_.i16(v);
        out_.count(g.researchParamOne.size());
        for (float v : g.researchParamOne) f32(v);
        out_.u32(g.time);
        out_.i32(g.nbResearchAcquired);
        out_.enumeration(g.gamemodeType);
        enums(g.listOfCivTypesAvailableForFaction);
        out_.i32(g.nbCiv);
        out_.i32(g.score);
        out_.enumeration(g.playerFaction);
        out_.enumeration(g.currentScenarioName);
        out_.boolean(g.gameOver);
        ints(g.researchLevelForThisGame);
        out_.i32(g.pinatosaurusKilled);
        out_.i32(g.dayObjectiveReached);
        out_.i32(g.bestScoreOfThisGame);
        pairs(g.populationByCycle);
        pairs(g.ascentionLevelByCycle);
        pairs(g.nbPlanetByCycle);
        pairs(g.nbResearchByCycle);
        // The list is normally absent, so this is usually a single false byte. It still has to be
        // written, because the reader expects a flag at this position.
        out_.boolean(g.factionCivMarkers.has_value());
        if (g.factionCivMarkers) bools(*g.factionCivMarkers);
        out_.text(g.name);
        out_.count(g.planets.size());
        for (const PlanetData& p : g.planets) planet(p);
        out_.enumeration(g.sunType);
        f32(g.temperatureModificator);
        out_.count(g.interestPoints.size());
        for (const InterestPointData& i : g.interestPoints) interestPoint(i);
        out_.count(g.solarSystemElement.size());
        for (const SolarSystemElementData& e : g.solarSystemElement) element(e);
        out_.i32(g.colorIndex);
        f32(g.distanceMax);
        out_.count(g.factions.size());
        for (const FactionData& f : g.factions) faction(f);
        // Files of an earlier version end right after the factions. Writing this byte for them
        // would leave one byte over, which the decoder refuses.
        if (version_ >= static_cast<uint32_t>(SheetFormat::VERSION::END_SCREEN_MARK)) out_.boolean(g.endScreenShown);
    }

    // How many floats were replaced by 0 so far; Encode reads it after the walk to decide on a
    // warning.
    int nonFinite() const { return nonFinite_; }

private:
    ByteWriter& out_;
    uint32_t version_;
    int nonFinite_ = 0;
};

// ---- Reading -------------------------------------------------------------------------------------------------

[[noreturn]] void fail(const std::string& why) { throw DecodeError(why); }

// Mirror of Encoder that also enforces the rules the rest of the game relies on. Methods read
// their fields first and consume exactly what the matching encoder method wrote; a rule that fails
// throws and abandons the whole sheet, so there is no resuming after an error.
class Decoder {
public:
    Decoder(ByteReader& in, uint32_t version) : in_(in), version_(version) {}

    Resource resource() {
        Resource r;
        r.quantity = in_.i32();
        r.primaryType = in_.enumeration<Constants::RESOURCE_TYPES>();
        return r;
    }
    std::vector<Resource> resources() {
        // The count is checked against 8 bytes per resource before the vector is allocated. With
        // 80 bytes left, at most 10 resources can be asked for, so a damaged count cannot trigger
        // a huge allocation.
        std::vector<Resource> list(in_.count(kResourceBytes, kMaxList));
        for (Resource& r : list) r = resource();
        return list;
    }
    template <typename E>
    std::vector<E> enums() {
        // Enumerations take four bytes each in the payload, whatever the underlying type of E.
        std::vector<E> list(in_.count(4, kMaxList));
        for (E& e : list) e = in_.enumeration<E>();
        return list;
    }
    std::vector<int32_t> ints() {
        std::vector<int32_t> list(in_.count(4, kMaxList));
        for (int32_t& v : list) v = in_.i32();
        return list;
    }
    std::vector<bool> bools() {
        std::vector<bool> list(in_.count(1, kMaxList));
        // Indexed because the elements of a vector of bool are proxies and cannot be bound to a
        // bool reference as the other list readers do.
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = in_.boolean();
        return list;
    }
    std::vector<IntPair> pairs() {
        std::vector<IntPair> list(in_.count(kPairBytes, kMaxList));
        for (IntPair& p : list) {
            p.key = in_.i32();
            p.value = in_.i32();
        }
        return list;
    }
    FloatPair pair() {
        FloatPair p;
        p.key = in_.f32();
        p.value = in_.f32();
        return p;
    }
    CivData civ() {
        CivData c;
        c.task = in_.enumeration<Constants::CIV_TASK>();
        c.prodTimeModifier = in_.f32();
        c.civType = in_.enumeration<Constants::CIV_TYPES>();
        // NONE is a valid member of the enumeration, so it has to be refused separately. This
        // covers both the inhabitants of slots and the free ones of a planet.
        if (c.civType == Constants::CIV_TYPES::NONE) fail("an inhabitant of no species");
        return c;
    }
    std::vector<CivData> civs() {
        std::vector<CivData> list(in_.count(kCivBytes, kMaxList));
        for (CivData& c : list) c = civ();
        return list;
    }
    StructData structure() {
        StructData s;
        s.listOfExternalResources = resources();
        s.mustUpdateDisplay = in_.boolean();
        s.canRegen = in_.boolean();
        s.structureName = in_.enumeration<SN>();
        s.level = in_.i32();
        s.arrayOfLevel = ints();
        s.resourceProduceHistory = resources();
        s.oldProductionTime = in_.u32();
        s.isConstruct = in_.boolean();
        s.nbHitBeforeBuildDone = in_.i32();
        s.civType = in_.enumeration<Constants::CIV_TYPES>();
        s.editFieldText = in_.text(kMaxText);
        s.currentRecipeIndex = in_.i32();
        s.isAlpha = in_.boolean();
        if (s.structureName == SN::NONE) fail("a structure without a name");
        // The index is stored signed, so a negative value can be represented and is turned away
        // before it reaches the model.
        if (s.currentRecipeIndex < 0) fail("a negative recipe index");
        return s;
    }
    // Takes the planet's size, which the caller has already checked, to bound the slot's index. On
    // a planet of size 12 the valid indexes are 0 to 11.
    SlotData slot(int32_t planetSize) {
        SlotData s;
        s.groundType = in_.enumeration<Constants::GROUND_TYPE>();
        s.listOfMinableRessources = resources();
        s.indexInPlanet = in_.i16();
        s.wasScaned = in_.boolean();
        s.listOfAffectedCiv = civs();
        s.bgNaturalStructureType = in_.enumeration<Constants::SLOT_NATURAL_STRUCTURE_TYPE>();
        s.structureName = in_.enumeration<SN>();
        if (in_.boolean()) s.structure = structure();
        s.isVisibleByPlayer = in_.boolean();
        if (s.indexInPlanet < 0 || s.indexInPlanet >= planetSize) fail("a slot index outside its planet");
        if (s.structure) {
            // Must come before the comparison of kinds: StructureKind::of maps NONE to ARTIFICIAL,
            // so an artificial structure on a slot named NONE would otherwise pass as a match. The
            // reverse case, a named slot without a structure, is accepted.
            if (s.structureName == SN::NONE) fail("a structure on a slot named NONE");
            // The slot's name chooses the kind that is rebuilt; the structure's own name must be of that kind.
            if (StructureKind::of(s.structure->structureName) != StructureKind::of(s.structureName))
                fail("a structure of another kind than its slot");
        }
        return s;
    }
    FactionData faction() {
        FactionData f;
        f.satisfaction = in_.i32();
        f.civType = in_.enumeration<Constants::CIV_TYPES>();
        f.xp = in_.i32();
        f.level = in_.i32();
        f.actionLevel = in_.i32();
        f.techno = in_.i32();
        f.military = in_.i32();
        f.life = in_.i32();
        f.population = in_.i32();
        f.hasEncounterPlayer = in_.boolean();
        f.factionIndex = in_.i32();
        f.canonPower = in_.i32();
        f.missilePower = in_.i32();
        f.laserPower = in_.i32();
        f.listOfActionAcquiered = enums<Constants::FACTION_ACTIONS>();
        f.wantedResourceType = in_.enumeration<Constants::RESOURCE_TYPES>();
        f.typeAI = in_.enumeration<Constants::FACTION_IA_TYPE>();
        f.maxPopBasis = in_.i32();
        f.civFriends = enums<Constants::CIV_TYPES>();
        f.civMarkers = bools();
        f.hatedMarkers = ints();
        // Applies to the factions held by planets and to those in the sheet's own list, as both
        // are read here.
        if (f.civType == Constants::CIV_TYPES::NONE) fail("a faction without a species");
        return f;
    }
    PlanetData planet() {
        PlanetData p;
        p.size = in_.i32();
        // Checked at once, because the size is then cast to an unsigned type for the slot count
        // and used as the bound for slot indexes. Zero is refused too, so a planet has at least
        // one slot.
        if (p.size < 1 || p.size > kMaxPlanetSize) fail("a planet size outside 1.." + std::to_string(kMaxPlanetSize));
        p.period = in_.i32();
        p.temperature = in_.i32();
        p.sunDistance = in_.f32();
        p.name = in_.text(kMaxText);
        const std::size_t slots = in_.count(kSlotBytes, kMaxList);
        // The size is stored twice, as a number and as the length of the slot list. A planet of
        // size 12 with 11 slots is refused.
        if (slots != static_cast<std::size_t>(p.size)) fail("a slot count that is not the planet's size");
        p.slots.reserve(slots);
        for (std::size_t i = 0; i < slots; ++i) p.slots.push_back(slot(p.size));
        p.nbClouds = in_.i32();
        p.planetCycle = in_.enumeration<Constants::PLANET_CYCLE>();
        p.listOfFreeCiv = civs();
        p.windSpeed = in_.i32();
        p.nbHuman = in_.i32();
        p.nbHumanCapacity = in_.i32();
        p.life = in_.i32();
        p.initLife = in_.i32();
        p.nbEnergie = in_.i32();
        p.nbEnergieCapacity = in_.i32();
        p.nbPollution = in_.i32();
        p.range = in_.f32();
        p.listOfCivTypesAvailables = enums<Constants::CIV_TYPES>();
        p.hasFaction = in_.boolean();
        // This second flag tells whether a record follows. A record without hasFaction is an
        // error, while hasFaction without a record is allowed and leaves the optional empty.
        if (in_.boolean()) {
            if (!p.hasFaction) fail("a faction on a planet without one");
            p.faction = faction();
        }
        p.positionInSolarSystem = in_.f32();
        p.miniPlanetGraphType = in_.enumeration<Constants::PLANET_MATRICE_TYPE>();
        p.graphicalPreset = in_.enumeration<Constants::PLANET_GRAPHICAL_PRESET>();
        p.isColonized = in_.boolean();
        // Held as an integer in the sheet and written as one, but read as a species so that it
        // goes through the same reading as the other species fields. The width is the same, so the
        // position in the payload is not disturbed.
        p.nextcivBuyabale = static_cast<int32_t>(in_.enumeration<Constants::CIV_TYPES>());
        p.isVisibleByPlayer = in_.boolean();
        p.wasDiscoverByPlayer = in_.boolean();
        p.score = in_.i32();
        p.maxShieldValue = in_.i32();
        p.shieldValue = in_.i32();
        p.isInitialised = in_.boolean();
        const int32_t tags = in_.i32();
        // Any combination of known tags passes, including none at all (0). A negative number or a
        // bit above the last tag does not.
        if (tags < 0 || tags > kAllTags) fail("planet tags outside the tag bits");
        p.planetTag = static_cast<Constants::PLANET_TAGS>(tags);
        p.wasAttackedByPlayer = in_.boolean();
        p.planetMarkers = bools();
        return p;
    }
    InterestPointData interestPoint() {
        InterestPointData i;
        i.xPosition = in_.f32();
        i.yPosition = in_.f32();
        i.wasActivated = in_.boolean();
        i.wasReclaimed = in_.boolean();
        i.asteroidType = in_.enumeration<Constants::ASTEROID_TYPES>();
        i.moveVector = pair();
        if (in_.boolean()) {
            // Only points of type PLANET may carry a resource. The type has been read by now,
            // which the encoder's field order guarantees; a PLANET point without a resource is
            // accepted.
            if (i.asteroidType != Constants::ASTEROID_TYPES::PLANET) fail("a planet resource on an asteroid");
            i.resourceFromPlanet = resource();
        }
        return i;
    }
    SolarSystemElementData element() {
        SolarSystemElementData e;
        e.position = pair();
        e.rotation = in_.f32();
        e.elementType = in_.enumeration<Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT>();
        return e;
    }
    // Fills the caller's sheet in place. If it throws, the sheet is left half filled and must be
    // dropped, as Decode does with its local one.
    void sheet(GameSheet& g) {
        g.index = in_.i32();
        g.gamesheetversion = in_.i32();
        g.scalingAscension = in_.boolean();
        g.nbDaysElasped = in_.i32();
        g.ascensionLevel = in_.i32();
        g.initDays = in_.i32();
        // The minimum per entry is one byte, since an absent entry is nothing but its flag.
        const std::size_t primary = in_.count(1, kMaxList);
        if (primary != static_cast<std::size_t>(Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES))
            fail("a stock that is not one entry per primary resource");
        g.allResources.primaryResources.resize(primary);
        for (std::size_t i = 0; i < primary; ++i) {
            // An absent entry leaves the optional empty and moves on to the next type; no resource
            // bytes follow the flag.
            if (!in_.boolean()) continue;
            Resource r = resource();
            // The entry at index 2 must hold the type whose value is 2. A negative type becomes a
            // very large number in the cast and so fails as well.
            if (static_cast<std::size_t>(r.primaryType) != i) fail("a stock entry under another type's index");
            g.allResources.primaryResources[i] = r;
        }
        g.allResources.resourcesDiscovered = bools();
        // Keeps the flags and the stock the same length, so one resource type can index both.
        if (g.allResources.resourcesDiscovered.size() != primary) fail("discovered flags that do not match the stock");
        const std::size_t researches = in_.count(2, kMaxList);
        if (researches != static_cast<std::size_t>(Constants::NUMBER_OF_RESEARCH_TYPES))
            fail("research levels that are not one per research");
        g.researchAcquired.resize(researches);
        for (int16_t& v : g.researchAcquired) v = in_.i16();
        const std::size_t params = in_.count(4, kMaxList);
        // The number of researches was checked just above, so this ties both lists to
        // NUMBER_OF_RESEARCH_TYPES.
        if (params != researches) fail("research parameters that are not one per research");
        g.researchParamOne.resize(params);
        for (float& v : g.researchParamOne) v = in_.f32();
        g.time = in_.u32();
        g.nbResearchAcquired = in_.i32();
        g.gamemodeType = in_.enumeration<GameInfo::GameModeType>();
        g.listOfCivTypesAvailableForFaction = enums<Constants::CIV_TYPES>();
        g.nbCiv = in_.i32();
        g.score = in_.i32();
        g.playerFaction = in_.enumeration<Constants::CIV_TYPES>();
        g.currentScenarioName = in_.enumeration<Constants::SCENARIO_NAME>();
        g.gameOver = in_.boolean();
        g.researchLevelForThisGame = ints();
        g.pinatosaurusKilled = in_.i32();
        g.dayObjectiveReached = in_.i32();
        g.bestScoreOfThisGame = in_.i32();
        g.populationByCycle = pairs();
        g.ascentionLevelByCycle = pairs();
        g.nbPlanetByCycle = pairs();
        g.nbResearchByCycle = pairs();
        if (in_.boolean()) g.factionCivMarkers = bools();
        g.name = in_.text(kMaxText);
        const std::size_t planets = in_.count(kPlanetBytes, kMaxPlanets);
        g.planets.reserve(planets);
        for (std::size_t i = 0; i < planets; ++i) {
            try {
                g.planets.push_back(planet());
            } catch (const DecodeError& e) {
                // Adds the planet's position in the list to the message, giving for example
                // "planet 3: a slot index outside its planet". Running out of memory is not a
                // DecodeError and passes through to Decode unchanged.
                fail("planet " + std::to_string(i) + ": " + e.what());
            }
        }
        g.sunType = in_.enumeration<Constants::SUN_TYPES>();
        g.temperatureModificator = in_.f32();
        g.interestPoints.resize(in_.count(kInterestPointBytes, kMaxList));
        for (InterestPointData& i : g.interestPoints) i = interestPoint();
        g.solarSystemElement.resize(in_.count(kElementBytes, kMaxList));
        for (SolarSystemElementData& e : g.solarSystemElement) e = element();
        g.colorIndex = in_.i32();
        g.distanceMax = in_.f32();
        g.factions.resize(in_.count(kFactionBytes, kMaxPlanets));
        for (FactionData& f : g.factions) f = faction();
        // Must use the same test as the encoder. For an older file nothing is read and the field
        // keeps its default of false.
        if (version_ >= static_cast<uint32_t>(SheetFormat::VERSION::END_SCREEN_MARK)) g.endScreenShown = in_.boolean();
        // Leftover bytes mean that the two walks disagree or the payload is not what its version
        // says, so the values already read cannot be relied on.
        if (!in_.atEnd()) fail("bytes after the end of the sheet");
    }

private:
    ByteReader& in_;
    // The version found in the file's envelope, not the newest one the program knows.
    uint32_t version_;
};

} // namespace

// Never refuses a sheet: the rules on sizes, names and kinds are enforced only when reading, so
// the caller must supply a sheet that keeps them. The version passed in selects the layout and is
// also sealed into the envelope, which keeps the two in agreement.
std::string Encode(const GameSheet& sheet, uint32_t formatVersion) {
    ByteWriter payload(64u << 10);
    Encoder encoder(payload, formatVersion);
    encoder.sheet(sheet);
    // The save goes on regardless; the warning is the only trace that values were replaced.
    if (encoder.nonFinite() > 0)
        engine::Debug::LogWarning("Save: " + std::to_string(encoder.nonFinite()) +
                                  " numbers that were not finite were saved as 0");
    return save_format::Seal(SheetFormat::MAGIC, formatVersion, payload.bytes());
}

// Reports bad input through result.error instead of letting DecodeError escape. On failure
// result.sheet is left as it was constructed, so a caller does not see a partly read sheet.
Decoded Decode(std::string_view bytes) {
    Decoded result;
    try {
        const save_format::Envelope envelope =
            save_format::Open(bytes, SheetFormat::MAGIC, SheetFormat::NEWEST, kMaxFileBytes);
        ByteReader in(envelope.payload);
        GameSheet sheet;
        Decoder(in, envelope.formatVersion).sheet(sheet);
        // The version is not part of the payload, so the decoder does not set it. It has to be
        // copied before the scenario check below, and the rebuild later uses it to convert older
        // sheets.
        sheet.formatVersion = envelope.formatVersion;
        // Before CUSTOM existed the scenarios stopped one short; the conversion adds one to those from 4 on.
        if (sheet.formatVersion < static_cast<uint32_t>(SheetFormat::VERSION::TENTHS_CLOCK) &&
            static_cast<int32_t>(sheet.currentScenarioName) >= Constants::SCENARIO_NUMBER)
            fail("a scenario that did not exist in that version");
        result.sheet = std::move(sheet);
    } catch (const DecodeError& e) {
        // Keeps the text given to fail, including the planet prefix where there is one.
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        // The limits on counts bound the encoded size, but the records take more room in memory
        // than in the file, so an allocation can still fail on an accepted count.
        result.error = "out of memory";
    }
    return result;
}

} // namespace game_sheet_codec
