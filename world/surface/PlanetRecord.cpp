// Planet record: residents, the species on the planet, the totals its structures give it with the energy shortage,
// counts, ranges, the resource history and the relinking after loading.
#include <algorithm>

#include "engine/Random.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/DelegatesAndEvents.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/surface/SurfaceContent.h"

using SN = Constants::STRUCTURE_NAMES;

namespace {

template <typename T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Does nothing unless the planet is on screen and a slot menu exists, so callers need no checks of
// their own before asking for the refresh.
void refreshHomeCircle(const Planet& planet) {
    if (planet.isDisplayedOnScreen())
        if (SlotMenuService* menu = SlotMenuService::Instance) menu->updateInfos();
}

} // namespace

// Leaves the planet without a solar system and runs no generation. The other constructor is the
// one that calls createNewPlanet.
Planet::Planet() : initLife(Constants::INIT_PLANET_LIFE), planetMarkers(2, false) {
    size = 24;
    range = surface::planetRange();
    isVisibleByPlayer = false;
    wasAttackedByPlayer = false;
}

Planet::Planet(SolarSystem* pSolarSystem, float pDistanceFromSun, float pRotation, bool pIsFirstPlanet)
    : positionInSolarSystem(pRotation), initLife(Constants::INIT_PLANET_LIFE), isFirstPlanet(pIsFirstPlanet),
      planetMarkers(2, false), solarSystem(pSolarSystem) {
    size = 24;
    isVisibleByPlayer = false;
    range = surface::planetRange();
    // Size, visibility and range are set before this call, so generation starts from a planet with
    // its basic values in place.
    createNewPlanet(pDistanceFromSun, 24, pIsFirstPlanet, false);
    // Cleared after generation, so that nothing recorded while the planet was being made stays in
    // its history.
    historicResources.clear();
}

Planet::~Planet() = default;

// Takes ownership in ownedCivs and hands back a plain pointer for the other lists. The address is
// read first because the move empties the argument. A null argument stores nothing and returns
// null.
Civ* Planet::adoptCiv(std::unique_ptr<Civ> civ) {
    Civ* raw = civ.get();
    if (raw) ownedCivs.push_back(std::move(civ));
    return raw;
}

// Gives ownership back to the caller, or null when this planet does not own the inhabitant. It
// touches ownedCivs alone: listOfCiv and listOfFreeCiv would keep a dangling pointer unless the
// caller clears them, as removeCiv does beforehand.
std::unique_ptr<Civ> Planet::releaseCiv(Civ* civ) {
    auto it = std::find_if(ownedCivs.begin(), ownedCivs.end(), [civ](const auto& owned) { return owned.get() == civ; });
    if (it == ownedCivs.end()) return nullptr;
    std::unique_ptr<Civ> released = std::move(*it);
    ownedCivs.erase(it);
    return released;
}

// Null means either an index outside the list or an empty entry, so callers have a single case to
// test.
Slot* Planet::slotAt(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(slots.size()) ? slots[index].get() : nullptr;
}

// Residents.

Civ* Planet::addAResident() { return addAResident(std::make_unique<Civ>(getRandomCivTypes()), true); }

// A new resident starts in both listOfCiv and listOfFreeCiv, since no structure employs it yet. A
// null argument changes nothing and returns null.
Civ* Planet::addAResident(std::unique_ptr<Civ> pCiv, bool pChangeNumberOfGlobalCiv) {
    Civ* civ = adoptCiv(std::move(pCiv));
    if (!civ) return nullptr;
    listOfCiv.push_back(civ);
    listOfFreeCiv.push_back(civ);
    // Must come before the population event below, which tests the global total after this
    // resident has been counted.
    addHumain(1, pChangeNumberOfGlobalCiv);
    GameInfo* game = GameInfo::instance;
    // Raised on round tens: a total of 20 passes, 21 does not. The test against 2 keeps a total of
    // 0 out, since 0 % 10 is also 0.
    if (game && game->nbCiv > 2 && game->nbCiv % 10 == 0 && game->scenarioHas(Constants::VICTORY_OPTION::POPULATION))
        FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_NEW_CIV, this, game->playerFaction, true);
    const AnimalsSO::AnimalStruct& row = surface::species(civ->civType);
    // removeCiv subtracts the same two values from the same species row. An inhabitant's civType
    // must therefore stay the same while it lives here, or the sums would not return to their
    // earlier values.
    foodEatenPerPeriod += row.food;
    ascentionPerPeriod += row.ascensionSpeed;
    DelegatesAndEvents::NewCivCreated(civ);
    FlowServices::Get().Save();
    return civ;
}

// Takes negative values for departures. nbHuman follows every call, while the game-wide total
// moves only when the flag is set. Without a GameInfo the planet's own count still changes.
void Planet::addHumain(int32_t pValue, bool pChangeNumberOfGlobalCiv) {
    nbHuman += pValue;
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    if (pChangeNumberOfGlobalCiv) game->nbCiv += pValue;
    game->UpdateCivNbHistoric();
}

bool Planet::addACiv(Slot* pSlot, Civ* pCiv) {
    // Only a slot with a structure ends the free state. Someone placed on an empty slot stays in
    // listOfFreeCiv while also being attached to that slot, a case UpdateDependencies has to allow
    // for.
    if (pSlot && pSlot->hasStructure()) std::erase(listOfFreeCiv, pCiv);
    if (pCiv) pCiv->affect(pSlot);
    return true;
}

// Undoes addAResident step by step. The object stays alive throughout, because the view, the slot
// and the species row are all reached through it, and ownership is given up only at the end.
void Planet::removeCiv(Civ* pCiv, bool pChangeNumberOfGlobalCiv, bool displayDeath) {
    if (!pCiv) return;
    CivViewService* civView = nullptr;
    if (isDisplayedOnScreen())
        if (PlanetViewService* view = PlanetViewService::Instance) {
            // Looked up before the inhabitant leaves its slot and lists. The same view is used
            // twice: here for the death display, and further down to take it off the planet view.
            civView = view->getCivView(pCiv);
            if (civView && displayDeath) civView->displayDeath();
        }
    FlowServices::Get().CivRemoved(pCiv);
    if (pCiv->parentSlot) pCiv->parentSlot->removeACiv(pCiv);
    const AnimalsSO::AnimalStruct& row = surface::species(pCiv->civType);
    foodEatenPerPeriod -= row.food;
    ascentionPerPeriod -= row.ascensionSpeed;
    if (civView)
        if (PlanetViewService* view = PlanetViewService::Instance) view->removeACivView(civView);
    std::erase(listOfCiv, pCiv);
    std::erase(listOfFreeCiv, pCiv);
    addHumain(-1, pChangeNumberOfGlobalCiv);
    const Constants::CIV_TYPES species = pCiv->civType;
    // Asked after both lists have dropped the inhabitant, otherwise it would find itself. With two
    // of a species, removing one leaves the other and the species stays available; removing the
    // second takes the species off the list and has the multicultural tag checked again.
    if (isTheLastOfHisSpecie(species)) {
        std::erase(listOfCivTypesAvailables, species);
        checkTag(Constants::PLANET_TAGS::MULTICULTURAL);
    }
    // Views and the hub may still hold it until the frame ends.
    DeferredFree::Retire(releaseCiv(pCiv));
}

// Removal with the death shown and the global total lowered, followed by the event. The pointer
// must not be used by the caller beyond the current frame, since removeCiv hands the object to the
// deferred release.
void Planet::KillACiv(Civ* pCiv) {
    removeCiv(pCiv, true, true);
    GameInfo* game = GameInfo::instance;
    FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED, this, nullptr,
                                 game ? game->playerFaction : Constants::CIV_TYPES::NONE, true, {std::string()});
    refreshHomeCircle(*this);
}

void Planet::killACiv() {
    // Free residents go first, so somebody attached to a structure is lost only when nobody is
    // free. On an empty planet nothing happens.
    Civ* victim = !listOfFreeCiv.empty() ? listOfFreeCiv.front() : (!listOfCiv.empty() ? listOfCiv.front() : nullptr);
    if (victim) KillACiv(victim);
}

// True when no resident of the type is left at all, not when exactly one remains. It therefore
// gives the wanted answer only after the departing inhabitant has been erased from both lists.
bool Planet::isTheLastOfHisSpecie(Constants::CIV_TYPES type) const {
    auto same = [type](const Civ* c) { return c && c->civType == type; };
    return std::none_of(listOfCiv.begin(), listOfCiv.end(), same) &&
           std::none_of(listOfFreeCiv.begin(), listOfFreeCiv.end(), same);
}

int32_t Planet::getNbFreeHuman() const { return static_cast<int32_t>(listOfFreeCiv.size()); }

int32_t Planet::getNbFreeHuman(Constants::CIV_TYPES type) const {
    return static_cast<int32_t>(
        std::count_if(listOfFreeCiv.begin(), listOfFreeCiv.end(), [type](const Civ* c) { return c && c->civType == type; }));
}

// The resident stays in the free list. Asking twice without placing it, for example through
// addACiv, returns the same one.
Civ* Planet::getAFreeCiv() const { return listOfFreeCiv.empty() ? nullptr : listOfFreeCiv.front(); }

Civ* Planet::getAFreeCiv(Constants::CIV_TYPES type) const {
    for (Civ* civ : listOfFreeCiv)
        if (civ && civ->civType == type) return civ;
    return nullptr;
}

// Species.

void Planet::addAnAvailableCivType(Constants::CIV_TYPES type) {
    // Duplicates are kept out because getRandomCivTypes draws evenly over the entries: a species
    // listed twice would come up twice as often.
    if (!contains(listOfCivTypesAvailables, type)) listOfCivTypesAvailables.push_back(type);
    if (GameInfo* game = GameInfo::instance)
        for (Constants::RESEARCH_TYPES research : surface::species(type).researchTypes)
            game->AcquireFreeResearch(research, 1);
    checkTag(Constants::PLANET_TAGS::MULTICULTURAL);
}

// Replaces the whole list with one species. Unlike addAnAvailableCivType, it grants no research
// and does not check the tag.
void Planet::setAvailableCivType(Constants::CIV_TYPES type) { listOfCivTypesAvailables = {type}; }

Constants::CIV_TYPES Planet::getRandomCivTypes() const {
    if (listOfCivTypesAvailables.empty()) return Constants::CIV_TYPES::CHICKEN;
    // The upper bound must be exclusive for the index to stay inside the list: with 3 species the
    // draw gives 0, 1 or 2.
    const int32_t i = engine::Random::Range(0, static_cast<int32_t>(listOfCivTypesAvailables.size()));
    return listOfCivTypesAvailables[i];
}

// Answers with the player's faction, whatever listOfCivTypesAvailables holds, and NONE when there
// is no game.
Constants::CIV_TYPES Planet::getFirstCivTypes() const {
    return GameInfo::instance ? GameInfo::instance->playerFaction : Constants::CIV_TYPES::NONE;
}

// Totals and energy.

void Planet::UpdateMainResources() {
    if (nbHumanCapacity != 0) DelegatesAndEvents::CivCapacityChanged(this);
    nbHumanCapacity = 0;
    nbPollution = 0;
    nbEnergie = 0;
    nbEnergieCapacity = 0;
    nbPollutionReduce = 0;
    maxShieldValue = 0;
    nbAscentionBonusPerTurn = 0.0f;
    // With FORGE_UPDATE natural regeneration starts at 0 and each slot adds the value of its
    // biome, even when nothing stands on it. Otherwise it starts from one flat value for the
    // planet.
    nbRegenNatural = Constants::FORGE_UPDATE ? 0 : surface::regenPerLevel();
    for (const auto& slot : slots) {
        if (!slot) continue;
        if (Constants::FORGE_UPDATE)
            if (const BiomeSO::BiomeStruct* biome = surface::biome(slot->ground_type)) nbRegenNatural += biome->regenValue;
        Structure* s = slot->structure.get();
        // A structure still being built gives nothing and costs nothing in these totals.
        if (!s || !s->IsConstruct()) continue;
        if (s->IsActive()) {
            const int32_t capacity = s->getHumanCapacity();
            nbHumanCapacity += capacity;
            // Sent for each structure that adds capacity, so listeners see the sum grow during the
            // walk. The final figure is there after the last such structure.
            if (capacity != 0) DelegatesAndEvents::CivCapacityChanged(this);
            nbEnergieCapacity += s->getEnergieProduce();
            nbPollution += s->getPolutionProduce();
            nbPollutionReduce += s->getPolutionReduce();
            nbRegenNatural += s->getRegen();
            nbAscentionBonusPerTurn += s->getAscentionBonus();
            maxShieldValue += s->getShield();
        }
        // Outside the active test on purpose of the balance: a structure switched off for lack of
        // energy still counts as demand. If its cost dropped out, demand would seem met right
        // after a shutdown and the planet would switch everything on again.
        nbEnergie += s->getEnergieCost();
    }
    const int32_t capacity = getNbEnergieCapacityWithBonus();
    const int32_t used = nbEnergie;
    if (isShutDown) {
        // Power returns once supply covers the full demand, including structures that are off.
        // With demand 12, a supply of 11 keeps the shutdown and 12 ends it. A planet that neither
        // produces nor needs energy stays in its shutdown state.
        if (capacity >= used && !(nbEnergieCapacity == 0 && used == 0)) {
            ActivateAllStructureWithEnergy(true);
            isShutDown = false;
        }
    } else if (capacity < used) {
        // Set before the structures are switched off, because that step runs this method again.
        // With the flag still false the nested run would see the same shortage and raise the
        // shutdown event a second time.
        isShutDown = true;
        ActivateAllStructureWithEnergy(false);
        FlowServices& flow = FlowServices::Get();
        // The species list is tested because front() on an empty vector is undefined. A planet
        // with no available species shuts down without an event.
        if (flow.hasEventManager() && !listOfCivTypesAvailables.empty())
            flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_SHUTDOWN, this, listOfCivTypesAvailables.front(), false);
    }
    refreshHomeCircle(*this);
}

// The stored capacity is the raw sum and the research bonus is applied at each reading, so new
// research counts without rebuilding the totals.
int32_t Planet::getNbHumanCapacityWithBonus() const {
    return GameInfo::instance ? GameInfo::instance->getNbWorkerWithResearchBonus(nbHumanCapacity) : nbHumanCapacity;
}

int32_t Planet::getNbEnergieCapacityWithBonus() const {
    return GameInfo::instance ? GameInfo::instance->getEnergieWithResearchBonus(nbEnergieCapacity) : nbEnergieCapacity;
}

bool Planet::HasEnoughEnergieForStructure(const Structure* pStructure) const {
    if (!pStructure) return HasEnoughEnergy();
    return HasEnoughEnergieForStructure(pStructure->getEnergieProduce(), pStructure->getEnergieCost());
}

// Tests whether supply would still cover demand with this structure added. With supply 10 and
// demand 8, a cost of 2 passes (10 against 10) and a cost of 3 fails. The additions are done in 64
// bits so that large values cannot overflow. The added production is taken as given, without the
// research bonus.
bool Planet::HasEnoughEnergieForStructure(int32_t energieProduct, int32_t energieNeeded) const {
    return static_cast<int64_t>(getNbEnergieCapacityWithBonus()) + energieProduct >=
           static_cast<int64_t>(nbEnergie) + energieNeeded;
}

bool Planet::HasEnoughEnergy() const { return getNbEnergieCapacityWithBonus() >= nbEnergie; }

// Concerns only finished structures with an energy cost; producers that cost nothing keep running
// through a shutdown.
void Planet::ActivateAllStructureWithEnergy(bool pValue) {
    bool changed = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i].get();
        Structure* s = slot ? slot->structure.get() : nullptr;
        // Skipping structures already in the wanted state is what stops the mutual recursion with
        // UpdateMainResources: a second pass changes nothing, leaves changed false and does not
        // recompute.
        if (!s || !s->IsConstruct() || s->getEnergieCost() <= 0 || s->IsActive() == pValue) continue;
        s->Activate(pValue);
        if (!pValue) s->DisplayBubble(Constants::BUBBLE_INFO_STATES::NO_MORE_ENERGY, nullptr);
        changed = true;
    }
    if (changed) UpdateMainResources();
}

// Switches on at most one structure per call, the first in slot order that passes the energy test.
// The result tells the caller whether one was switched on.
bool Planet::checkStructuresWithEnergie() {
    for (const auto& slot : slots) {
        Structure* s = slot ? slot->structure.get() : nullptr;
        if (s && !s->IsActive() && HasEnoughEnergieForStructure(s)) {
            s->Activate(true);
            return true;
        }
    }
    return false;
}

// The change lasts until the next UpdateMainResources, which rebuilds the capacity from the
// structures.
void Planet::addHumainCapacity(int32_t value) {
    nbHumanCapacity += value;
    if (value != 0) DelegatesAndEvents::CivCapacityChanged(this);
}

// Counts and queries.

int32_t Planet::getNumberOfStructure(Constants::STRUCTURE_NAMES name) const {
    int32_t n = 0;
    for (const auto& slot : slots)
        if (slot && slot->structure && slot->structure->IsActive() && slot->structure->getName() == name) ++n;
    return n;
}

// The level is a minimum: with active structures at levels 1, 2 and 3, asking for level 2 gives 2.
int32_t Planet::getNumberOfStructure(Constants::STRUCTURE_NAMES pStructureName, int32_t pLevel) const {
    int32_t n = 0;
    for (const auto& slot : slots)
        if (slot && slot->structure && slot->structure->IsActive() && slot->structure->getName() == pStructureName &&
            slot->structure->getLevel() >= pLevel)
            ++n;
    return n;
}

int32_t Planet::getNumberOfArtificialStructure() const {
    int32_t n = 0;
    for (const auto& slot : slots)
        if (slot && slot->hasArtificialStructure() && slot->structure->IsActive()) ++n;
    return n;
}

// Unlike the counts above, a building that is inactive is also found here. Natural structures are
// not.
bool Planet::checkWonderOnPlanet(Constants::STRUCTURE_NAMES name) const {
    for (const auto& slot : slots)
        if (slot && slot->hasArtificialStructure() && slot->structure->getName() == name) return true;
    return false;
}

// Rests on active weapons only, so a planet whose weapons are all switched off cannot attack.
bool Planet::canAttack() const {
    return getNumberOfStructure(SN::CANON) > 0 || getNumberOfStructure(SN::MISSILE) > 0 ||
           getNumberOfStructure(SN::LASER) > 0;
}

Constants::STRUCTURE_NAMES Planet::getHighestWeaponRange() const {
    if (getNumberOfStructure(SN::LASER) > 0) return SN::LASER;
    if (getNumberOfStructure(SN::MISSILE) > 0) return SN::MISSILE;
    // Also the answer when there is no active weapon at all. Use canAttack to tell that case from
    // a real cannon.
    return SN::CANON;
}

int32_t Planet::MilitaryPower() const {
    // A faction's own military value replaces the sum over structures; the two are not added
    // together.
    if (hasFaction && faction) return faction->military;
    int64_t power = 0;
    for (const auto& slot : slots)
        if (slot && slot->structure && slot->structure->IsActive()) power += slot->structure->getAttackCapacity();
    // The sum is kept in 64 bits and brought into the int range only at the end, so many strong
    // structures cannot wrap it into a negative number.
    return surface::clampToInt(power);
}

int32_t Planet::getNumberOfSlotsDiscover() const {
    int32_t n = 0;
    for (const auto& slot : slots)
        if (slot && slot->isVisibleByPlayer) ++n;
    return n;
}

// The pointer leads into the structure's own list, so it must not be kept after that structure
// leaves the slot. An empty slot or a building gives null.
ResourceList* Planet::getExternalResources(Slot* slot) const {
    if (!slot) return nullptr;
    auto* natural = dynamic_cast<NaturalStructure*>(slot->structure.get());
    return natural ? &natural->listOfExternalResources : nullptr;
}

// Works out what could be taken without reducing either list. Results keep the positions of the
// extractable list, with null where nothing matches; a null minable list gives an empty vector
// instead.
std::vector<ResourcePtr> Planet::getResourceExtract(const ResourceList* pResourcesMinable,
                                                    const ResourceList& pResourcesExtractable) const {
    if (!pResourcesMinable) return {};
    std::vector<ResourcePtr> extract(pResourcesExtractable.size());
    for (std::size_t i = 0; i < pResourcesExtractable.size(); ++i) {
        const ResourcePtr& wanted = pResourcesExtractable[i];
        if (!wanted) continue;
        for (const ResourcePtr& minable : *pResourcesMinable)
            if (minable && minable->primaryType == wanted->primaryType) {
                // The first minable entry of the type decides: wanting 5 where it holds 3 gives 3,
                // even if a later entry of the same type holds more.
                extract[i] = Resource::make(wanted->primaryType, std::min(minable->quantity, wanted->quantity));
                break;
            }
    }
    return extract;
}

// Ranges.

float Planet::getRangeWithBonnus() const {
    GameInfo* game = GameInfo::instance;
    const float level = game ? static_cast<float>(game->ascensionLevel) : 1.0f;
    const float own = range * level;
    return (game ? game->getPlanetRangeWithBonus(own) : own) + surface::planetRangeRealBase();
}

// The same sum one ascension level lower: range 2, level 3 and base 1 give 2 * 2 + 1 = 5 without a
// bonus. With no game the level counts as 0 and only the base remains.
float Planet::getPreviousRangeWithBonnus() const {
    GameInfo* game = GameInfo::instance;
    const float level = game ? static_cast<float>(game->ascensionLevel - 1) : 0.0f;
    const float own = range * level;
    return (game ? game->getPlanetRangeWithBonus(own) : own) + surface::planetRangeRealBase();
}

// Takes the level from the caller and applies no research bonus, unlike the two ranges above.
float Planet::getFactionRange(int32_t pLevel) const {
    return range * static_cast<float>(pLevel) + surface::planetRangeRealBase();
}

// Other.

void Planet::addResourceHistory(ResourcePtr resource) {
    historicResources.push_back(std::move(resource));
    if (ScreenManagerService* screens = ScreenManagerService::Instance;
        screens && screens->currentScreen() == Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN)
        if (SolarSystemUIService* panel = SolarSystemUIService::Instance; panel && panel->currentPlanet() == this)
            panel->UpdateCurrentPlanetResourceProduct();
}

void Planet::addResourceHistory(Constants::RESOURCE_TYPES type, int32_t count) {
    if (count <= 0) return;
    ScreenManagerService* screens = ScreenManagerService::Instance;
    SolarSystemUIService* panel = SolarSystemUIService::Instance;
    const bool watched = screens && screens->currentScreen() == Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN && panel &&
                         panel->currentPlanet() == this;
    if (watched) {
        // The panel redraws after each entry, as it would for entries added one by one.
        for (int32_t i = 0; i < count; ++i) addResourceHistory(Resource::make(type, 1));
        return;
    }
    // With nobody watching, the whole count goes in with one call instead of creating one resource
    // per unit. Zero or negative counts have already returned above.
    historicResources.add(type, count);
}

// Each building reveals its own slot and the neighbours DiscoverSlot reaches. The views are
// updated in a second walk, because DiscoverSlot sets only the flags and a later building may
// still reveal an earlier slot.
void Planet::CheckDiscoverAllSlots() {
    for (const auto& slot : slots)
        if (slot && slot->hasArtificialStructure()) slot->DiscoverSlot();
    if (isDisplayedOnScreen())
        if (PlanetViewService* view = PlanetViewService::Instance)
            for (const auto& slot : slots)
                if (slot)
                    if (SlotViewService* slotView = view->arrayOfSlots(slot->indexInPlanet))
                        slotView->setVisibleByPlayer(slot->isVisibleByPlayer);
}

void Planet::UpdateAllProductionTime() {
    for (const auto& slot : slots)
        if (slot && slot->structure) slot->structure->UpdateProductionTime();
}

// The argument is ignored. Pointer and flag are cleared together because MilitaryPower tests both.
void Planet::removeFaction(Faction*) {
    faction = nullptr;
    hasFaction = false;
}

// Restores the back pointers and rebuilds listOfCiv. It adds to that list and to the food and
// ascension sums without resetting them, so they must be empty and zero at the start and the
// method must run once per loaded record.
void Planet::UpdateDependencies() {
    for (const auto& slot : slots) {
        if (!slot) continue;
        slot->parentPlanet = this;
        if (slot->structure) slot->structure->parentSlot = slot.get();
        // A copy, since affect is called on each inhabitant during the walk and may change the
        // slot's own list.
        const std::vector<Civ*> civs = slot->listOfAffectedCiv;
        for (Civ* civ : civs) {
            if (!civ) continue;
            civ->parentSlot = slot.get();
            const AnimalsSO::AnimalStruct& row = surface::species(civ->civType);
            foodEatenPerPeriod += row.food;
            ascentionPerPeriod += row.ascensionSpeed;
            civ->affect(slot.get());
            listOfCiv.push_back(civ);
        }
    }
    for (Civ* civ : listOfFreeCiv) {
        // One standing on an empty slot is in both lists; it is counted once.
        if (!civ || contains(listOfCiv, civ)) continue;
        const AnimalsSO::AnimalStruct& row = surface::species(civ->civType);
        foodEatenPerPeriod += row.food;
        ascentionPerPeriod += row.ascensionSpeed;
        listOfCiv.push_back(civ);
    }
    // Comes last, when every slot and structure has its parent links back.
    UpdateMainResources();
}

// Values outside 0 to 10 are cut to the nearest end: asking for 11 gives 10. Each water slot drawn
// asks for one more cloud, so further ones have no effect at the limit.
void Planet::setNbClouds(int32_t value) { nbClouds = std::clamp(value, 0, 10); }

// Signals only a real change, and after the value is stored. The next UpdateMainResources
// overwrites it with the sum over the structures.
void Planet::setNbHumanCapacity(int32_t value) {
    const bool changed = value != nbHumanCapacity;
    nbHumanCapacity = value;
    if (changed) DelegatesAndEvents::CivCapacityChanged(this);
}
