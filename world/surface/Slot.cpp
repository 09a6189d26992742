// The slot: its natural draw, putting structures on and off, telling its inhabitants their tasks, danger rolls,
// destruction into a ruin, terraforming and discovery.
#include "world/Slot.h"

#include <algorithm>

#include "engine/Random.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/ViewServices.h"
#include "world/surface/SurfaceContent.h"

using SN = Constants::STRUCTURE_NAMES;

namespace {

// The natural draw's kinds in their order, and whether each needs an atmosphere.
struct DrawnKind {
    SN name;
    bool atmosphere;
};
// The order matters because the draw adds up the shares from the top: each kind owns the stretch
// of the roll after those before it. If the shares on a ground exceed 1000 in total, the kinds at
// the end lose part of their chance.
constexpr DrawnKind kNaturalDraw[] = {
    {SN::NAT_FOOD, true},           {SN::NAT_FOREST, true},       {SN::NAT_WATER, true},
    {SN::NAT_MOUNTAIN, false},      {SN::NAT_FLYING_SAUCER, false}, {SN::NAT_MONOLITH, false},
    {SN::NAT_CONTAINER, false},     {SN::NAT_ANIMALS, true},      {SN::NAT_POOP, true},
    {SN::NAT_WEAPONS, false},       {SN::NAT_RUIN_ARCHEO, false}, {SN::NAT_ENERGIC_CRISTAL, false},
    {SN::NAT_REDBALL_DISTRIB, false}, {SN::NAT_VOLCANO, true},
};

// Share out of 1000 for this kind on this ground. A missing database, an unknown kind or a ground
// without an entry gives 0, and a share of 0 can never be drawn.
int32_t shareOf(SN name, Constants::GROUND_TYPE ground) {
    const GoogleSheetDatabase* db = GoogleSheetDatabase::instance;
    if (!db) return 0;
    auto it = db->naturalstructuresDataBase.find(name);
    const int32_t index = static_cast<int32_t>(ground);
    if (it == db->naturalstructuresDataBase.end() || index < 0 ||
        index >= static_cast<int32_t>(it->second.percentagePerGroundType.size()))
        return 0;
    return it->second.percentagePerGroundType[index];
}

} // namespace

Slot::Slot() = default;

// The planet link is set in the initialiser list because the natural draw in the body already
// needs it, for the atmosphere and the clouds.
Slot::Slot(Planet* planet, int16_t index, Constants::GROUND_TYPE ground)
    : ground_type(ground), indexInPlanet(index), parentPlanet(planet) {
    structureName = SN::NONE;
    addRandomNaturalStructure(ground);
    isVisibleByPlayer = false;
}

Slot::~Slot() = default;

// Tells buildings from natural structures by their actual class, so it does not depend on
// structureName.
bool Slot::hasArtificialStructure() const {
    return hasStructure() && dynamic_cast<const ArtificialStructure*>(structure.get()) != nullptr;
}

// Keeps the list free of null and duplicates; a double entry would have the inhabitant handled
// twice in every walk over the slot.
void Slot::addACiv(Civ* civ) {
    if (civ && std::find(listOfAffectedCiv.begin(), listOfAffectedCiv.end(), civ) == listOfAffectedCiv.end())
        listOfAffectedCiv.push_back(civ);
}

// Hands the work to the inhabitant and does not edit the list itself. Walks that may lead here
// should go over a copy of listOfAffectedCiv.
void Slot::removeACiv(Civ* civ) {
    if (civ) civ->desaffect();
}

// Goes over a copy, because taking up a task may change the slot's list during the walk.
void Slot::AffectTasksToCiv(Structure* target) {
    const std::vector<Civ*> civs = listOfAffectedCiv;
    for (Civ* civ : civs)
        if (civ) civ->AffectTask(target);
}

void Slot::affectTasksToCiv(Constants::CIV_TASK task) {
    const bool shown = parentPlanet && parentPlanet->isDisplayedOnScreen();
    if (!shown) {
        // Off screen a task change touches only the inhabitant, so the list cannot move under the walk and needs
        // no copy (this runs at every step of a building that is switched off).
        for (Civ* civ : listOfAffectedCiv)
            if (civ && civ->task != task) civ->setTask(task);
        return;
    }
    // A view told of the change may move inhabitants: the walk goes over those present at the start.
    const std::vector<Civ*> civs = listOfAffectedCiv;
    // Those already on the task are skipped, which also spares their views a redraw. The task is
    // set first, so the view shows the new one.
    for (Civ* civ : civs) {
        if (!civ || civ->task == task) continue;
        civ->setTask(task);
        if (PlanetViewService* view = PlanetViewService::Instance)
            if (CivViewService* civView = view->getCivView(civ)) civView->UpdateTaskDisplay();
    }
}

// The slot takes ownership and returns a plain pointer, valid while the structure stands here.
// Passing null simply empties the slot.
Structure* Slot::addStructure(std::unique_ptr<Structure> newStructure) {
    // A structure still standing here is taken off first, so its inhabitants never keep working a freed one.
    if (structure && structure != newStructure) removeStructure(false);
    structure = std::move(newStructure);
    structureName = structure ? structure->getName() : SN::NONE;
    if (!structure) return nullptr;
    // Fills in the link only when it is missing; a structure that already names its slot keeps
    // that link.
    if (!structure->parentSlot) structure->parentSlot = this;
    FlowServices& flow = FlowServices::Get();
    // Production is scheduled only once a game manager exists. Without one the structure is still
    // placed.
    if (flow.hasGameManager()) flow.AddStructureForProduction(structure.get());
    return structure.get();
}

// Builds the class that belongs to the name and places it through addStructure, so whatever stood
// here is taken off first. The returned pointer is never null, but the slot owns the object.
NaturalStructure* Slot::addNaturalStructure(Constants::STRUCTURE_NAMES name, bool setBackground) {
    const NaturalStructureSO::NaturalStructureStruct row = surface::lookups().getNaturalStructure(name);
    std::unique_ptr<NaturalStructure> made;
    switch (name) {
    case SN::NAT_FOREST: made = std::make_unique<ForestStructure>(this, row); break;
    case SN::NAT_WATER: made = std::make_unique<WaterStructure>(this, row); break;
    case SN::NAT_MOUNTAIN: made = std::make_unique<MountainStructure>(this, row); break;
    case SN::NAT_POOP: made = std::make_unique<PoopStructure>(this, row); break;
    case SN::NAT_WEAPONS: made = std::make_unique<WeaponsStructure>(this, row); break;
    case SN::NAT_FOOD: made = std::make_unique<FoodStructure>(this, row); break;
    case SN::NAT_ENERGIC_CRISTAL: made = std::make_unique<EnergicCristalStructure>(this, row); break;
    case SN::NAT_ANIMALS: made = std::make_unique<AnimalsStructure>(this, row, false); break;
    // Shares its class with NAT_ANIMALS; only the last argument sets the alpha apart.
    case SN::NAT_ANIMAL_ALPHA: made = std::make_unique<AnimalsStructure>(this, row, true); break;
    case SN::NAT_RUIN: made = std::make_unique<RuinStucture>(this, row); break;
    case SN::NAT_CAPSULE: {
        GameInfo* game = GameInfo::instance;
        // The capsule's species is chosen when it is created. Without a game it is NONE.
        const Constants::CIV_TYPES species =
            game ? game->getRandomAvailableCivTypeForCapsule() : Constants::CIV_TYPES::NONE;
        made = std::make_unique<CapsuleStructure>(this, row, species);
        break;
    }
    case SN::NAT_MONOLITH: made = std::make_unique<MonolithStructure>(this, row); break;
    case SN::NAT_FLYING_SAUCER: made = std::make_unique<FlyingSaucerStructure>(this, row); break;
    case SN::NAT_CONTAINER: made = std::make_unique<ContainerStructure>(this, row); break;
    case SN::NAT_RUIN_ARCHEO: made = std::make_unique<RuinArcheologicStructure>(this, row); break;
    case SN::NAT_VOLCANO: made = std::make_unique<VolcanoStructure>(this, row); break;
    case SN::NAT_REDBALL_DISTRIB: made = std::make_unique<RedballDistribStructure>(this, row); break;
    // A name with no case of its own becomes a forest, built with the row looked up for the
    // requested name.
    default: made = std::make_unique<ForestStructure>(this, row); break;
    }
    // Only three kinds have a background. For any other kind the earlier background stays, even
    // with the flag set.
    if (setBackground) {
        if (name == SN::NAT_FOREST) bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::FOREST;
        else if (name == SN::NAT_FOOD) bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::FOOD;
        else if (name == SN::NAT_MOUNTAIN) bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::MOUNTAIN;
    }
    // Read before the move below, which leaves made empty.
    NaturalStructure* placed = made.get();
    addStructure(std::move(made));
    return placed;
}

// One roll against running totals. With shares of 100 for food and 50 for forest, a roll of 120
// passes over food (100) and stops at forest (150). A roll at or beyond the sum of all shares
// leaves the slot without a structure, and the background is then NONE.
void Slot::addRandomNaturalStructure(Constants::GROUND_TYPE ground) {
    bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::NONE;
    const int32_t r = engine::Random::Range(0, 1000);
    int32_t sum = 0;
    const DrawnKind* drawn = nullptr;
    for (const DrawnKind& kind : kNaturalDraw) {
        sum += shareOf(kind.name, ground);
        if (sum > r) {
            drawn = &kind;
            break;
        }
    }
    if (!drawn) return;
    // No other kind is tried when the roll falls on one that needs an atmosphere the planet lacks.
    if (drawn->atmosphere && !(parentPlanet && parentPlanet->hasAthmosphere())) return;
    SN name = drawn->name;
    // Counted here and not in addNaturalStructure, so water placed directly by name adds no cloud.
    if (name == SN::NAT_WATER && parentPlanet) parentPlanet->setNbClouds(parentPlanet->NbClouds() + 1);
    // One group of animals in nine becomes the alpha kind, with the upper bound of the roll
    // excluded.
    if (name == SN::NAT_ANIMALS && engine::Random::Range(0, 9) == 0) name = SN::NAT_ANIMAL_ALPHA;
    addNaturalStructure(name, true);
}

NaturalStructure* Slot::addCapsule() { return addNaturalStructure(SN::NAT_CAPSULE, true); }

// Takes the structure out of production, frees its workers, retires it, and only then recomputes
// the planet's totals, so that the sums no longer include it.
void Slot::removeStructure(bool withAnimation) {
    // Nothing to take off: a second removal of the same structure changes nothing.
    if (!structure) {
        structureName = SN::NONE;
        return;
    }
    Structure* leaving = structure.get();
    FlowServices::Get().RemoveStructureForProduction(leaving);
    const std::vector<Civ*> civs = listOfAffectedCiv;
    for (Civ* civ : civs)
        if (civ) civ->desaffectFromStructure();
    // The schedule, the hub or a view may still hold it until the frame ends.
    if (structure.get() == leaving) DeferredFree::Retire(std::move(structure));
    structureName = SN::NONE;
    if (parentPlanet) {
        parentPlanet->UpdateMainResources();
        if (parentPlanet->isDisplayedOnScreen())
            if (PlanetViewService* view = PlanetViewService::Instance)
                if (SlotViewService* slotView = view->arrayOfSlots(indexInPlanet)) slotView->removeStructure(withAnimation);
    }
}

// For handing a structure on alive: the caller becomes its owner. Unlike removeStructure, it does
// not free the inhabitants, update the planet's totals or tell the view.
std::unique_ptr<Structure> Slot::releaseStructure() {
    if (structure) FlowServices::Get().RemoveStructureForProduction(structure.get());
    structureName = SN::NONE;
    return std::move(structure);
}

// Victims are collected first and killed in a second loop, because KillACiv detaches each one from
// its slot and could change the list being walked.
void Slot::checkCivInDanger(int32_t strength) {
    std::vector<Civ*> doomed;
    for (Civ* civ : listOfAffectedCiv) {
        if (!civ) continue;
        const float chance = Civ::getSurvivalStat(civ->getSurvivalBase(), strength);
        // The stat is the chance to survive: at 0.7 a roll of 0.5 spares the inhabitant and 0.8
        // dooms it. A roll equal to the chance also kills, so a chance of 0 has no survivors.
        if (chance <= engine::Random::Range(0.0f, 1.0f)) doomed.push_back(civ);
    }
    for (Civ* civ : doomed) {
        if (parentPlanet)
            parentPlanet->KillACiv(civ);
    }
}

void Slot::killAllCiv() {
    const std::vector<Civ*> civs = listOfAffectedCiv;
    for (Civ* civ : civs)
        if (civ && parentPlanet) parentPlanet->KillACiv(civ);
}

void Slot::DestroySlot() {
    // Set before the structure is removed, because removal recomputes the planet's totals and
    // these can include the slot's biome.
    ground_type = Constants::GROUND_TYPE::VOLCANIC;
    if (hasArtificialStructure()) {
        // The cumulated price, read before the building goes.
        std::vector<std::pair<Constants::RESOURCE_TYPES, int32_t>> price;
        for (const ResourcePtr& entry : static_cast<ArtificialStructure*>(structure.get())->getPrice())
            if (entry) price.emplace_back(entry->primaryType, entry->quantity);
        removeStructure(false);
        // Only buildings leave a ruin; a natural structure just disappears. The ruin holds a
        // random part of each price entry, so a price of 10 leaves from 0 to 9.
        NaturalStructure* ruin = addNaturalStructure(SN::NAT_RUIN, true);
        for (const auto& [type, quantity] : price)
            ruin->listOfExternalResources.push_back(Resource::make(type, engine::Random::Range(0, quantity)));
    } else if (hasStructure()) {
        removeStructure(false);
    }
    // Rolled after the structure is gone, for those still listed on the slot, with the length of a
    // day as the strength.
    checkCivInDanger(surface::dayLength());
}

void Slot::Terraform(Constants::GROUND_TYPE ground) {
    ground_type = ground;
    // One chance in three of a forest, on grounds other than rock and only without FORGE_UPDATE. A
    // forest that appears takes the place of what stood on the slot, and the false argument leaves
    // the background as it was.
    if (ground != Constants::GROUND_TYPE::ROCK && engine::Random::Range(0, 3) == 0 && !Constants::FORGE_UPDATE)
        addNaturalStructure(SN::NAT_FOREST, false);
    if (parentPlanet && parentPlanet->isDisplayedOnScreen()) {
        if (PlanetViewService* view = PlanetViewService::Instance)
            if (SlotViewService* slotView = view->arrayOfSlots(indexInPlanet)) slotView->UpdateSlotDisplay();
        parentPlanet->UpdateMainResources();
    }
}

// Reveals this slot and up to n neighbours on each side, so with the fallback of 3 at most 7
// slots. It sets only the flags; views are informed elsewhere, as in CheckDiscoverAllSlots.
void Slot::DiscoverSlot() {
    Planet* planet = parentPlanet;
    const int32_t before = planet ? planet->getNumberOfSlotsDiscover() : 0;
    isVisibleByPlayer = true;
    if (!planet) return;
    GameInfo* game = GameInfo::instance;
    const int32_t n = game ? game->getNbslotReveal() : 3;
    Slot* walk = this;
    // The walk ends early when the planet has no further slot on that side.
    for (int32_t i = 0; i < n && walk; ++i)
        if ((walk = planet->getSlotLeft(walk))) walk->isVisibleByPlayer = true;
    walk = this;
    for (int32_t i = 0; i < n && walk; ++i)
        if ((walk = planet->getSlotRight(walk))) walk->isVisibleByPlayer = true;
    const int32_t after = planet->getNumberOfSlotsDiscover();
    // The count must have risen in this call, so the full discovery is reported when the last slot
    // appears and not again on later calls. With 24 slots, going from 20 to 24 reports it; a
    // repeat finds 24 before and after.
    if (after > before && after == static_cast<int32_t>(planet->slots.size()) && game) game->DiscoverTheEntirePlanet();
}

// The order decides: a dangerous structure puts the slot in danger even where a building would
// withstand a volcano. Only after that does such protection cancel the volcanic ground.
bool Slot::IsInDanger() const {
    if (hasStructure() && structure->IsDangerous()) return true;
    if (const auto* building = dynamic_cast<const ArtificialStructure*>(structure.get());
        building && hasStructure() && building->isSafeOnVolcano())
        return false;
    return ground_type == Constants::GROUND_TYPE::VOLCANIC;
}

int32_t Slot::getNumberOfResources(Constants::RESOURCE_STATES state) const {
    int64_t sum = 0;
    for (const ResourcePtr& entry : listOfMinableRessources)
        if (entry && entry->State() == state) sum += entry->quantity;
    // Summed in 64 bits and then limited to the int range, so large deposits cannot overflow.
    return surface::clampToInt(sum);
}

// Solid comes first, liquid second. Resources in another state appear in neither number, so the
// two need not add up to everything in the slot.
std::array<int32_t, 2> Slot::getSolidLiquidRepartition() const {
    return {getNumberOfResources(Constants::RESOURCE_STATES::SOLID),
            getNumberOfResources(Constants::RESOURCE_STATES::LIQUID)};
}
