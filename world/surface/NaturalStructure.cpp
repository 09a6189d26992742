// Natural structures and their kinds: the store each kind fills, the harvest, levels, regeneration and the deaths
// that release loot or an inhabitant.
#include "world/NaturalStructure.h"

#include <algorithm>
#include <memory>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "world/AllResources.h"
#include "world/Civ.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/surface/StructureSite.h"
#include "world/surface/SurfaceContent.h"

using RT = Constants::RESOURCE_TYPES;

namespace {

using surface::onScreen;
using surface::planetOf;
using surface::slotViewOf;

// Only the structure standing on the slot may take itself off it: a second removal would strip the slot of
// whatever stands there next.
void leaveSlot(NaturalStructure* s) {
    if (s->parentSlot && s->parentSlot->structure.get() == s) s->parentSlot->removeStructure(false);
}

uint32_t ticksOf(float t) {
    // Zero, negative values and NaN all end as 0, and large values saturate, because converting a
    // float that does not fit is undefined.
    if (!(t > 0.0f)) return 0;
    return t >= 4294967295.0f ? UINT32_MAX : static_cast<uint32_t>(t);
}

} // namespace

NaturalStructure::NaturalStructure() {
    level = 1;
    mustUpdateDisplay = true;
}

// Leaves the store empty and does not call init(): a virtual addResources() called from the base
// constructor would not reach the kind's own version. Each kind calls init() from its own
// constructor body.
NaturalStructure::NaturalStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row)
    : structureName(row.structureName), defaultStructureData(row) {
    level = 1;
    mustUpdateDisplay = true;
    parentSlot = slot;
    listOfExternalResources.clear();
}

// The store must be filled and the thresholds copied before checkLevel(), which reads both and
// treats an empty store as the end of the structure.
void NaturalStructure::init() {
    addResources();
    canRegen = defaultStructureData.canRegen;
    arrayOfLevel = defaultStructureData.levels;
    checkLevel();
}

// The upper bound is left out of the draw: a minimum of 50 and a bound of 100 give 50 to 99.
int32_t NaturalStructure::drawQuantity(int32_t upperBound) const {
    return engine::Random::Range(defaultStructureData.qteMin, upperBound);
}

// Restores what comes from the table, looked up by the saved name. The store and level are left
// alone, because running init() here would add a second store to the saved one.
void NaturalStructure::InitFromSave() {
    defaultStructureData = surface::lookups().getNaturalStructure(structureName);
    arrayOfLevel = defaultStructureData.levels;
    canRegen = defaultStructureData.canRegen;
}

// Moves up to one harvest from the store to the player's stock. Nothing harvested means no unlock
// and no record. The level is checked straight after the harvest, and that check may take an
// exhausted structure off its slot. The wonder markers go on before the record is listed and added
// to the stock.
void NaturalStructure::ProductionUpdate(ResourceList& produced, AllResources& stock, int32_t quantity) {
    ResourcePtr harvested = CollectResources(listOfExternalResources, quantity);
    if (!harvested) return;
    checkLevel();
    surface::applyWonderMarkers(this, harvested.get());
    // The caller's list keeps the record alive from here on.
    Resource* gain = harvested.get();
    produced.push_back(std::move(harvested));
    PlayerInfo::Instance().UnlockStructure(structureName);
    stock.addResource(gain);
}

int32_t NaturalStructure::getDestructionPrice() const { return defaultStructureData.destructionPrice; }
int32_t NaturalStructure::getNbWorkerMax() const { return defaultStructureData.workerMax; }

void NaturalStructure::UpdateProductionTime() {
    const float rowTime = defaultStructureData.prodTime;
    // The inhabitants' modifier is a share taken off the row's time: 100 with 0.25 gives 75 ticks,
    // and a modifier of 1 or more gives 0.
    uint32_t ticks = ticksOf(rowTime - rowTime * civProdTimeModifier);
    Planet* planet = planetOf(this);
    GameInfo* game = GameInfo::instance;
    const bool survival = game && game->hasAcquiredResearch(Constants::RESEARCH_TYPES::SURVIVAL, 1);
    // A planet without atmosphere doubles the time until survival research is acquired, so 75
    // becomes 150. The half-range test makes the doubling saturate instead of wrapping.
    if (planet && !planet->hasAthmosphere() && !survival) ticks = ticks > UINT32_MAX / 2 ? UINT32_MAX : ticks * 2;
    productionTime = ticks;
}

// The base version only hides the gauge. Kinds that release something override it, and
// checkLevel() reaches them through this call.
void NaturalStructure::Die() {
    if (onScreen(this))
        if (SlotViewService* slotView = slotViewOf(this)) slotView->HideFeedbackGauge();
}

// Only the first entry of the store decides the level and whether the structure remains. A missing
// first entry runs Die() before leaving the slot, so loot or an inhabitant comes out; an entry
// that is present with quantity 0 leaves the slot without Die() and sets level 0.
void NaturalStructure::checkLevel() {
    if (listOfExternalResources.empty() || !listOfExternalResources.front()) {
        Die();
        leaveSlot(this);
        return;
    }
    const int32_t q0 = listOfExternalResources.front()->quantity;
    int32_t newLevel = 1;
    if (q0 == 0) {
        leaveSlot(this);
        newLevel = 0;
    } else if (!arrayOfLevel.empty()) {
        const auto n = static_cast<int32_t>(arrayOfLevel.size());
        // Thresholds are expected in ascending order and are inclusive. With 10 and 20, quantities
        // up to 10 give level 1, 11 to 20 give level 2, and anything above gives level 3. Without
        // thresholds the level is 1.
        if (q0 > arrayOfLevel.back()) {
            newLevel = n + 1;
        } else {
            for (int32_t i = 0; i < n; ++i)
                if (arrayOfLevel[i] >= q0) {
                    newLevel = i + 1;
                    break;
                }
        }
    }
    // Refreshed on every call, because the quantity can change while the level stays the same.
    if (PlanetViewService::Instance && onScreen(this))
        if (SlotViewService* slotView = slotViewOf(this)) slotView->updateNaturalStructureResourcesView();
    if (newLevel != level) {
        level = newLevel;
        mustUpdateDisplay = true;
    }
}

// Regrows the first entry only, up to the row's maximum: 95 plus 10 with a maximum of 100 stops at
// 100. False means nothing changed, through an empty store, a value of 0 or less, or a store
// already full. The level is checked afterwards since the quantity may have crossed a threshold.
bool NaturalStructure::regenFirstResource(int32_t value) {
    if (listOfExternalResources.empty() || !listOfExternalResources.front() || value <= 0) return false;
    Resource& first = *listOfExternalResources.front();
    const int32_t max = defaultStructureData.qteMax;
    if (first.quantity >= max) return false;
    first.setQuantity(surface::clampToInt(std::min<int64_t>(static_cast<int64_t>(first.quantity) + value, max)));
    checkLevel();
    return true;
}

// Halves each entry with integer division, so 5 gives 2 and 1 gives an entry of 0. The store is
// only read; removing the structure is left to the caller.
ResourceList NaturalStructure::getResourcesWhenDestroyed() const {
    ResourceList yield;
    for (const ResourcePtr& entry : listOfExternalResources)
        if (entry) yield.push_back(Resource::make(entry->primaryType, entry->quantity / 2));
    return yield;
}

int32_t NaturalStructure::getExternalResourceQty() const {
    return listOfExternalResources.empty() || !listOfExternalResources.front()
               ? 0
               : listOfExternalResources.front()->quantity;
}

int32_t NaturalStructure::getExternalResourceMax() const { return defaultStructureData.qteMax; }

// The kinds.

#define TERRAMUND_KIND_CONSTRUCTOR(Kind)                                                                        \
    Kind::Kind(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row) : NaturalStructure(slot, row) { \
        init();                                                                                                  \
    }
// In these constructor bodies the object is already of its own kind, so init() reaches that kind's
// addResources(). Animals and capsules have separate constructors because they carry one more
// member.
TERRAMUND_KIND_CONSTRUCTOR(ForestStructure)
TERRAMUND_KIND_CONSTRUCTOR(FoodStructure)
TERRAMUND_KIND_CONSTRUCTOR(WaterStructure)
TERRAMUND_KIND_CONSTRUCTOR(MountainStructure)
TERRAMUND_KIND_CONSTRUCTOR(ContainerStructure)
TERRAMUND_KIND_CONSTRUCTOR(EnergicCristalStructure)
TERRAMUND_KIND_CONSTRUCTOR(FlyingSaucerStructure)
TERRAMUND_KIND_CONSTRUCTOR(MonolithStructure)
TERRAMUND_KIND_CONSTRUCTOR(PoopStructure)
TERRAMUND_KIND_CONSTRUCTOR(RedballDistribStructure)
TERRAMUND_KIND_CONSTRUCTOR(RuinArcheologicStructure)
TERRAMUND_KIND_CONSTRUCTOR(RuinStucture)
TERRAMUND_KIND_CONSTRUCTOR(VolcanoStructure)
TERRAMUND_KIND_CONSTRUCTOR(WeaponsStructure)
#undef TERRAMUND_KIND_CONSTRUCTOR

namespace {
// A store of one entry: the type and a quantity drawn below qteMax.
void fillOne(NaturalStructure& s, RT type, int32_t quantity) {
    s.listOfExternalResources.push_back(Resource::make(type, quantity));
}
// A pick between two types (a draw of 1 gives the first), then the quantity.
RT pickOf(RT first, RT second) { return engine::Random::Range(0, 2) == 1 ? first : second; }
} // namespace

// Each use defines a kind whose whole store is one entry, which is therefore also the entry that
// sets its level.
#define TERRAMUND_SINGLE_STORE(Kind, Type)                                                                      \
    void Kind::addResources() { fillOne(*this, Type, drawQuantity(defaultStructureData.qteMax)); }
TERRAMUND_SINGLE_STORE(ForestStructure, RT::WOOD)
TERRAMUND_SINGLE_STORE(FoodStructure, RT::FOOD)
TERRAMUND_SINGLE_STORE(WaterStructure, RT::WATER)
TERRAMUND_SINGLE_STORE(ContainerStructure, RT::URANIUM)
TERRAMUND_SINGLE_STORE(EnergicCristalStructure, RT::DIAMOND)
TERRAMUND_SINGLE_STORE(PoopStructure, RT::FERTILIZER)
TERRAMUND_SINGLE_STORE(RedballDistribStructure, RT::FOOD)
TERRAMUND_SINGLE_STORE(WeaponsStructure, RT::EXPLOSIVE)
TERRAMUND_SINGLE_STORE(CapsuleStructure, RT::GLASS)
#undef TERRAMUND_SINGLE_STORE

#define TERRAMUND_PICKED_STORE(Kind, First, Second)                                                             \
    void Kind::addResources() {                                                                                 \
        RT type = pickOf(First, Second);                                                                        \
        fillOne(*this, type, drawQuantity(defaultStructureData.qteMax));                                        \
    }
TERRAMUND_PICKED_STORE(FlyingSaucerStructure, RT::TECH, RT::COMPUTER)
TERRAMUND_PICKED_STORE(MonolithStructure, RT::ASCENSION, RT::SCIENCE_UNIT)
TERRAMUND_PICKED_STORE(RuinArcheologicStructure, RT::PAPER, RT::BOOK)
TERRAMUND_PICKED_STORE(RuinStucture, RT::WOOD, RT::STONE)
#undef TERRAMUND_PICKED_STORE

void VolcanoStructure::addResources() {
    // Emptied first because fillOne() appends: whatever was there is replaced and stone becomes
    // the first entry.
    listOfExternalResources = ResourceList{};
    fillOne(*this, RT::STONE, drawQuantity(defaultStructureData.qteMax));
}

// The ground under the slot decides the store, and without a slot it counts as NONE and gives
// plain stone. On iron ground with a maximum of 200, stone is drawn below 150 and iron below 50.
// The row's minimum applies to both draws, not to their sum.
void MountainStructure::addResources() {
    const int32_t max = defaultStructureData.qteMax;
    const auto part = [max](float share) { return static_cast<int32_t>(static_cast<float>(max) * share); };
    const int32_t half = part(0.5f);
    const Constants::GROUND_TYPE ground = parentSlot ? parentSlot->ground_type : Constants::GROUND_TYPE::NONE;
    // Stone goes in first, so on mixed ground it alone drives the level and the regrowth. Separate
    // statements also fix the order of the random draws.
    auto two = [&](RT second, int32_t firstBound, int32_t secondBound) {
        int32_t stone = drawQuantity(firstBound);
        fillOne(*this, RT::STONE, stone);
        int32_t other = drawQuantity(secondBound);
        fillOne(*this, second, other);
    };
    switch (ground) {
    case Constants::GROUND_TYPE::IRON: two(RT::IRON, part(0.75f), part(0.25f)); break;
    case Constants::GROUND_TYPE::DIAMOND: two(RT::DIAMOND, half, half); break;
    case Constants::GROUND_TYPE::NETHERIUM: two(RT::NETHERIUM, half, half); break;
    case Constants::GROUND_TYPE::GOLD: two(RT::GOLD, half, half); break;
    case Constants::GROUND_TYPE::SANDY:
    case Constants::GROUND_TYPE::SWAMP: fillOne(*this, RT::SAND, drawQuantity(max)); break;
    case Constants::GROUND_TYPE::ICE: fillOne(*this, RT::WATER, drawQuantity(max)); break;
    default: fillOne(*this, RT::STONE, drawQuantity(max)); break;
    }
}

void ForestStructure::ProductionUpdate(ResourceList& produced, AllResources& stock, int32_t quantity) {
    NaturalStructure::ProductionUpdate(produced, stock, quantity);
    // Whatever the harvest gave, one chance in 150 of a few seeds.
    if (engine::Random::Range(0, 150) == 0) DropCrateRessource(RT::TREE_SEED, engine::Random::Range(1, 4));
}

AnimalsStructure::AnimalsStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row, bool alpha)
    : NaturalStructure(slot, row), IsAlpha(alpha) {
    // IsAlpha is already set by the initializer list when this runs, which addResources() needs to
    // decide on the gold.
    init();
}

void AnimalsStructure::addResources() {
    // Food must stay the first entry, as it sets the level. An alpha's gold is a second entry
    // drawn below a quarter of the maximum, so below 100 when the maximum is 400.
    fillOne(*this, RT::FOOD, drawQuantity(defaultStructureData.qteMax));
    if (IsAlpha)
        fillOne(*this, RT::GOLD,
                drawQuantity(static_cast<int32_t>(static_cast<float>(defaultStructureData.qteMax) * 0.25f)));
}

// Builds the loot, hands it over, counts the kill and then takes the animals off the slot. When
// checkLevel() made the call, its own leaveSlot() comes afterwards and acts only if this structure
// still stands there.
void AnimalsStructure::Die() {
    NaturalStructure::Die();
    Slot* slot = parentSlot;
    if (slot) {
        using engine::Random;
        ResourceList loot;
        if (IsAlpha) {
            // The upper bound is excluded, so an alpha gives 150 to 250 food, against 100 to 200
            // for the others.
            int32_t food = Random::Range(150, 251);
            loot.push_back(Resource::make(RT::FOOD, food));
            int32_t fertilizer = Random::Range(150, 251);
            loot.push_back(Resource::make(RT::FERTILIZER, fertilizer));
            int32_t gold = Random::Range(50, 151);
            loot.push_back(Resource::make(RT::GOLD, gold));
        } else {
            int32_t food = Random::Range(100, 201);
            loot.push_back(Resource::make(RT::FOOD, food));
            int32_t fertilizer = Random::Range(100, 201);
            loot.push_back(Resource::make(RT::FERTILIZER, fertilizer));
        }
        // One to four further tries among the slot's minable resources. The same type can come up
        // more than once, and a null entry uses up its try.
        const int32_t extra = Random::Range(1, 5);
        const ResourceList& minable = slot->listOfMinableRessources;
        const ResourceSO* values = surface::resourceTable();
        for (int32_t i = 0; i < extra && !minable.empty(); ++i) {
            const ResourcePtr& entry = minable[Random::Range(0, static_cast<int32_t>(minable.size()))];
            if (!entry) continue;
            // A type worth nothing would divide by zero; it counts as worth 1.
            int32_t worth = values ? values->getResourcesScoreValue(entry->primaryType) : 1;
            if (worth <= 0) worth = 1;
            // The dearer the type, the smaller the pile: with a top score of 50, a type worth 5
            // can reach about 100 units and one worth 50 about 10. The drawn float is cut to a
            // whole number.
            const float top = static_cast<float>(values ? values->maxScoreValue : 0) * 10.0f / static_cast<float>(worth);
            loot.push_back(Resource::make(entry->primaryType, static_cast<int32_t>(Random::Range(1.0f, top))));
        }
        // On a displayed planet the loot appears as crates to collect; elsewhere it goes straight
        // into the stock, as there is no view to collect it from.
        if (onScreen(this)) {
            if (PlanetViewService* view = PlanetViewService::Instance)
                for (const ResourcePtr& crate : loot) view->AddBonusResourceToCollect(slot->indexInPlanet, crate);
        } else if (GameInfo* game = GameInfo::instance; game && game->allResources) {
            game->allResources->addResources(loot);
        }
    }
    // Counted even without a slot, where there is no loot and no achievement.
    if (GameInfo* game = GameInfo::instance) game->increaseNbOfPinatosaurusKilled();
    if (slot) {
        // Looks for a chicken while the structure is still in place, so the slot's list is read
        // before removeStructure() runs.
        const bool chicken = std::any_of(slot->listOfAffectedCiv.begin(), slot->listOfAffectedCiv.end(), [](Civ* c) {
            return c && c->civType == Constants::CIV_TYPES::CHICKEN;
        });
        if (chicken) FlowServices::Get().checkAndReplaceAchievement(Constants::ACHIEVEMENTS::KILL_PINATOSAURE_WITH_CHICKEN, 1);
        if (slot->structure.get() == this) {
            slot->removeStructure(false);
            Destroy();
        }
    }
}

CapsuleStructure::CapsuleStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row,
                                   Constants::CIV_TYPES species)
    : NaturalStructure(slot, row), civType(species) {
    // Only reported: the capsule is still built with its glass, and Die() later releases nobody.
    if (civType == Constants::CIV_TYPES::NONE)
        engine::Debug::LogError("New Error Capsule " + Constants::getName(civType));
    init();
}

// The species is made available before its resident joins the planet, which takes over ownership
// of the new inhabitant. Removal from the slot is left to the caller, as checkLevel() does right
// after this.
void CapsuleStructure::Die() {
    Planet* planet = planetOf(this);
    // A capsule drawn without a species (every species already met) has nobody inside.
    if (!planet || civType == Constants::CIV_TYPES::NONE) return;
    planet->addAnAvailableCivType(civType);
    planet->addAResident(std::make_unique<Civ>(civType), true);
}

// The output is whatever is left in the store, so it falls as the crystal is harvested and is 0
// once it is empty.
int32_t EnergicCristalStructure::getEnergieProduce() const { return getExternalResourceQty(); }
