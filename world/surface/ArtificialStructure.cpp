// Artificial structures: buildings raised from one level row, completed, switched by the planet's energy, upgraded,
// and producing by digging their slot and running their recipe.
#include "world/ArtificialStructure.h"

#include <utility>

#include "engine/Debug.h"
#include "foundation/SoundManager.h"
#include "foundation/content/ContentLinks.h"
#include "world/AllResources.h"
#include "world/Civ.h"
#include "world/DelegatesAndEvents.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/surface/StructureSite.h"
#include "world/surface/SurfaceContent.h"

namespace {

using surface::onScreen;
using surface::planetOf;

StructureViewService* structureViewOf(const Structure* s) {
    PlanetViewService* view = PlanetViewService::Instance;
    // A missing view at any step gives null, so callers test the result once instead of checking
    // the whole chain.
    if (!view || !s->parentSlot) return nullptr;
    SlotViewService* slotView = view->arrayOfSlots(s->parentSlot->indexInPlanet);
    return slotView ? slotView->structureView() : nullptr;
}

std::vector<Recipe> recipesFor(Constants::STRUCTURE_NAMES name) {
    const RecipesSO* table = surface::recipes();
    if (!table) return {};
    std::vector<Recipe> list = table->getListOfRecipesForStructure(name);
    // The default mark is copied from the content row onto the recipe, where getDefaultRecipe
    // looks for it.
    for (Recipe& recipe : list) recipe.setIsDefault(recipe.RecipeStruct().isDefault);
    return list;
}

} // namespace

// A wonder on the planet adds one unit to each ASCENSION or SCIENCE_UNIT produced there.
void surface::applyWonderMarkers(const Structure* s, Resource* produced) {
    // The type first: most of what is produced is neither, and the planet need not be read.
    if (!produced || (produced->primaryType != Constants::RESOURCE_TYPES::ASCENSION &&
                      produced->primaryType != Constants::RESOURCE_TYPES::SCIENCE_UNIT))
        return;
    Planet* planet = planetOf(s);
    // A planet with fewer than two markers counts as having no wonder, which guards the indexed
    // reads below.
    if (!planet || planet->planetMarkers.size() < 2) return;
    const auto science = static_cast<std::size_t>(Planet::PlanetMarker::GotWonderScience);
    const auto ascension = static_cast<std::size_t>(Planet::PlanetMarker::GotWonderAscension);
    if (produced->primaryType == Constants::RESOURCE_TYPES::ASCENSION) {
        if (planet->planetMarkers[ascension]) produced->AddQuantity(1);
    } else if (produced->primaryType == Constants::RESOURCE_TYPES::SCIENCE_UNIT) {
        if (planet->planetMarkers[science]) produced->AddQuantity(1);
    }
}

// Without a row there is no name, level or recipe yet; InitFromSave fills in the rest once the
// saved fields are set.
ArtificialStructure::ArtificialStructure() { isActive = true; }

ArtificialStructure::ArtificialStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot)
    : defaultStructureData(row) {
    nbAffectedWorker = 0;
    // A new building stays off until construct() activates it.
    isActive = false;
    parentSlot = slot;
    structureName = row.structureName;
    level = row.level;
    listOfRecipe = recipesFor(structureName);
    if (!listOfRecipe.empty()) {
        // currentRecipe is a copy of a list entry, so it and currentRecipeIndex must always be set
        // together.
        currentRecipeIndex = 0;
        currentRecipe = listOfRecipe.front();
    }
}

// Rebuilds everything that comes from the content tables out of structureName, level and
// currentRecipeIndex, which must already hold their saved values.
void ArtificialStructure::InitFromSave() {
    defaultStructureData = surface::lookups().getStructure(structureName, level);
    listOfRecipe = recipesFor(structureName);
    // Emptied before the early return, so a structure without recipes does not keep an old one.
    currentRecipe.reset();
    if (listOfRecipe.empty()) return;
    // A saved index outside the list (a recipe table that changed since) falls back to the first recipe.
    if (currentRecipeIndex < 0 || currentRecipeIndex >= static_cast<int32_t>(listOfRecipe.size())) {
        engine::Debug::LogWarning("recipe " + std::to_string(currentRecipeIndex) + " of " +
                                  Constants::getName(structureName) + " does not exist; recipe 0 is used");
        currentRecipeIndex = 0;
    }
    currentRecipe = listOfRecipe[currentRecipeIndex];
}

Constants::STRUCTURE_NAMES ArtificialStructure::getName() const { return defaultStructureData.structureName; }
Constants::STRUCTURE_TYPES ArtificialStructure::getStructureType() const { return defaultStructureData.type; }

void ArtificialStructure::ProductionUpdate(ResourceList& produced, AllResources& stock, int32_t quantity) {
    // Blocks production during the first construction and again after upgrade(), until construct()
    // runs.
    if (!IsConstruct()) return;
    Slot* slot = parentSlot;
    if (!isActive) {
        // Without energy the workers are sent idle and neither the dig nor the recipe runs.
        if (slot) slot->affectTasksToCiv(Constants::CIV_TASK::IDLE);
        DisplayBubble(Constants::BUBBLE_INFO_STATES::NO_MORE_ENERGY, nullptr);
        return;
    }
    const Constants::RESOURCE_STATES dig = defaultStructureData.digResourcesType;
    if (dig != Constants::RESOURCE_STATES::NONE && slot) {
        // A null result means nothing was collected; the branch below then idles the workers and
        // shows a bubble matching the kind of ground the building digs.
        ResourcePtr dug = CollectResources(slot->listOfMinableRessources, quantity);
        if (dug) {
            // The produce record was written by the collection, before this gain.
            surface::applyWonderMarkers(this, dug.get());
            // The caller's list keeps the record alive from here on.
            Resource* gain = dug.get();
            produced.push_back(std::move(dug));
            stock.addResource(gain);
        } else {
            slot->affectTasksToCiv(Constants::CIV_TASK::IDLE);
            if (dig == Constants::RESOURCE_STATES::SOLID)
                DisplayBubble(Constants::BUBBLE_INFO_STATES::EMPTY_SLOT_SOLID, nullptr);
            else if (dig == Constants::RESOURCE_STATES::LIQUID)
                DisplayBubble(Constants::BUBBLE_INFO_STATES::EMPTY_SLOT_LIQUID, nullptr);
            if (onScreen(this) && slot->isMinableResourcesEmpty())
                if (PlanetViewService* view = PlanetViewService::Instance)
                    if (SlotViewService* slotView = view->arrayOfSlots(slot->indexInPlanet))
                        slotView->DisplayNoMoreMinableResources();
        }
    }
    // Not an alternative to digging: a building can do both in one update, and the dug goods are
    // already in the stock when the recipe starts.
    if (haveARecipe()) {
        surface::Scratch<ResourcePtr> scratch;
        std::vector<ResourcePtr>& transformed = scratch.get();
        TransformResources(quantity, transformed);
        for (ResourcePtr& made : transformed) {
            if (!made) continue;
            Resource* output = made.get();
            // The order matters: the inhabitants' bonus and the wonder's unit are added first, so
            // the stock, the caller's list and the history all record the final quantity.
            getResourceWithCivBonusPrefResource(output);
            surface::applyWonderMarkers(this, output);
            stock.addResource(output);
            // Moved: the buffer is emptied after the loop, and the caller's list keeps the record alive.
            produced.push_back(std::move(made));
            UpdateResourceToHistory(output);
        }
    }
}

int32_t ArtificialStructure::getQuantityForProduction() const {
    // Multiplied in 64 bits and then clamped, so large values cannot overflow; without workers the
    // result is 0.
    return surface::clampToInt(static_cast<int64_t>(nbAffectedWorker) * defaultStructureData.quantityProduct);
}

int32_t ArtificialStructure::getEnergieProduce() const {
    // A building that is off, or not on a planet, yields no energy, whatever its row says.
    if (!isActive || !parentSlot || !parentSlot->parentPlanet) return 0;
    const Planet& planet = *parentSlot->parentPlanet;
    int64_t bonus = 0;
    switch (getName()) {
    // Only whole hundreds count, and they are cut before the level multiplies them: 250 degrees at
    // level 3 gives 2 * 3 = 6. Wind works the same way in tens: a speed of 35 at level 2 also
    // gives 6.
    case Constants::STRUCTURE_NAMES::SOLAR_ENERGY: bonus = static_cast<int64_t>(planet.temperature / 100) * level; break;
    case Constants::STRUCTURE_NAMES::WIND_ENERGY: bonus = static_cast<int64_t>(planet.windSpeed / 10) * level; break;
    case Constants::STRUCTURE_NAMES::HEAT_ENERGY:
        if (parentSlot->ground_type == Constants::GROUND_TYPE::VOLCANIC) bonus = 5LL * level;
        break;
    default: break;
    }
    return surface::clampToInt(defaultStructureData.energieProduct + bonus);
}

int32_t ArtificialStructure::getEnergieCost() const { return defaultStructureData.energieNeeded; }
int32_t ArtificialStructure::getPolutionProduce() const { return defaultStructureData.pollution; }
int32_t ArtificialStructure::getShield() const { return defaultStructureData.shield; }
int32_t ArtificialStructure::getRegen() const { return defaultStructureData.regen; }
float ArtificialStructure::getAscentionBonus() const { return defaultStructureData.ascentionBonus; }
int32_t ArtificialStructure::getHumanCapacity() const { return defaultStructureData.humanCapacity; }
int32_t ArtificialStructure::getAttackCapacity() const { return defaultStructureData.attack; }
int32_t ArtificialStructure::getDestructionPrice() const { return defaultStructureData.destructionPrice; }
int32_t ArtificialStructure::getNbWorkerMax() const { return defaultStructureData.workerMax; }

bool ArtificialStructure::canCollectResource(const Resource* resource) const {
    const Constants::RESOURCE_STATES dig = defaultStructureData.digResourcesType;
    // NONE and ALL set no condition on the resource; a specific state needs a resource in exactly
    // that state, and null is refused.
    if (dig == Constants::RESOURCE_STATES::NONE || dig == Constants::RESOURCE_STATES::ALL) return true;
    return resource && resource->State() == dig;
}

void ArtificialStructure::UpdateProductionTime() {
    const float rowTime = static_cast<float>(defaultStructureData.prodTime);
    // The modifier is a fraction of the row's time: 100 ticks with 0.25 leave 75. Above 1 the time
    // would be negative, hence the clamp before the unsigned cast.
    float t = rowTime - civProdTimeModifier * rowTime;
    if (t < 0.0f) t = 0.0f;
    // Converting a float beyond the range of uint32_t is undefined, so large values are replaced
    // by the maximum first.
    uint32_t ticks = t >= 4294967295.0f ? UINT32_MAX : static_cast<uint32_t>(t);
    Planet* planet = planetOf(this);
    GameInfo* game = GameInfo::instance;
    const bool survival = game && game->hasAcquiredResearch(Constants::RESEARCH_TYPES::SURVIVAL, 1);
    // Without an atmosphere production takes twice as long, so 75 becomes 150, unless SURVIVAL has
    // been researched. Doubling stops at the maximum instead of wrapping.
    if (planet && !planet->hasAthmosphere() && !survival) ticks = ticks > UINT32_MAX / 2 ? UINT32_MAX : ticks * 2;
    productionTime = ticks;
}

int32_t ArtificialStructure::getScoreValue() const { return defaultStructureData.scoreValue; }

void ArtificialStructure::Activate(bool value) {
    const bool previous = isActive;
    isActive = value;
    // The flag is stored in every case, but views, workers and listeners hear of it only on a real
    // change on a planet.
    if (!parentSlot || value == previous || !parentSlot->parentPlanet) return;
    if (onScreen(this)) FlowServices::Get().updateStructureView(this);
    parentSlot->AffectTasksToCiv(this);
    DelegatesAndEvents::NewStructureActivated(this);
}

const ResourceList& ArtificialStructure::getPrice() const { return defaultStructureData.listOfResourcesPrices; }
int32_t ArtificialStructure::getUnlockLevel() const { return defaultStructureData.unlock; }
bool ArtificialStructure::isAtmosphereMandatory() const { return defaultStructureData.atmosphereMandatory; }
bool ArtificialStructure::isSafeOnVolcano() const { return defaultStructureData.safeOnVolcano; }
bool ArtificialStructure::canDigResource() const {
    return defaultStructureData.digResourcesType != Constants::RESOURCE_STATES::NONE;
}
Constants::RESOURCE_STATES ArtificialStructure::resourceTypeCompatible() const {
    return defaultStructureData.digResourcesType;
}

Recipe* ArtificialStructure::getRecipe(int32_t i) {
    // The pointer refers into listOfRecipe and goes stale when InitFromSave rebuilds that list.
    return i >= 0 && i < static_cast<int32_t>(listOfRecipe.size()) ? &listOfRecipe[i] : nullptr;
}

void ArtificialStructure::selectRecipe(int32_t i) {
    // The recipe panel offers only existing recipes; anything else changes nothing.
    if (i < 0 || i >= static_cast<int32_t>(listOfRecipe.size())) return;
    currentRecipe = listOfRecipe[i];
    currentRecipeIndex = i;
    if (parentSlot) {
        // Walks a copy, so that the loop stays valid even if AffectTask changes the slot's own
        // list.
        const std::vector<Civ*> civs = parentSlot->listOfAffectedCiv;
        for (Civ* civ : civs)
            if (civ) civ->AffectTask(this);
    }
    if (onScreen(this))
        if (StructureViewService* view = structureViewOf(this)) view->displayRecipe();
}

const Recipe* ArtificialStructure::getDefaultRecipe() const {
    for (const Recipe& recipe : listOfRecipe)
        if (recipe.IsDefault()) return &recipe;
    return nullptr;
}

void ArtificialStructure::TransformResources(int32_t quantity, ResourceList& made) {
    if (quantity < 1) return;
    // A run that pays its inputs but yields nothing counts as failed, and the default recipe is tried.
    const std::size_t before = made.size();
    // Success requires that made has grown. The size is compared with the one on entry, so records
    // already in the caller's list are not mistaken for output.
    if (currentRecipe && currentRecipe->getAndTransformeResource(quantity, made) && made.size() > before) return;
    if (const Recipe* fallback = getDefaultRecipe()) {
        if (fallback->getAndTransformeResource(quantity, made) && made.size() > before) {
            if (onScreen(this))
                if (StructureViewService* view = structureViewOf(this))
                    view->displayRecipe(const_cast<Recipe*>(fallback));
        }
        // Leaves whether or not the fallback worked, so a structure with a default recipe is never
        // idled here.
        return;
    }
    // Reached only when the current recipe gave nothing and no default exists: the workers stop,
    // and the bubble names the first input of the current recipe, if it has one.
    if (parentSlot) parentSlot->affectTasksToCiv(Constants::CIV_TASK::IDLE);
    if (onScreen(this)) {
        Resource* firstInput = nullptr;
        if (currentRecipe && !currentRecipe->getInResources().empty())
            firstInput = currentRecipe->getInResources().front().get();
        DisplayBubble(Constants::BUBBLE_INFO_STATES::NO_RESOURCE_FOR_RECIPE, firstInput);
        if (StructureViewService* view = structureViewOf(this)) view->displayRecipe(nullptr);
    }
}

void ArtificialStructure::construct() {
    setIsConstruct(true);
    // Cleared so that Activate(true) below sees a change; with the flag already on, it would
    // return before updating the workers and telling listeners.
    isActive = false;
    Slot* slot = parentSlot;
    Planet* planet = planetOf(this);
    FlowServices& flow = FlowServices::Get();
    // The event carries the species of the slot's first worker, so a building finished with nobody
    // assigned is not announced.
    if (slot && !slot->listOfAffectedCiv.empty() && slot->listOfAffectedCiv.front()) {
        // The text key joins name and level, so each level has its own string; level 2 ends in _2.
        const std::string key = Constants::getName(getName()) + "_" + std::to_string(level);
        flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_STRUCTURE_BUILT, planet, nullptr,
                      slot->listOfAffectedCiv.front()->civType, false, {ContentLinks::getString(key)});
    }
    Activate(true);
    if (onScreen(this)) {
        if (StructureViewService* view = structureViewOf(this)) view->construct();
        if (SoundManager* sound = SoundManager::Instance) sound->playSound(SoundManager::SOUND_ID::BUILD_COMPLETE);
    }
    if (slot) {
        slot->DiscoverSlot();
        // Workers are assigned again once the building is complete and active, since their task
        // depends on its state.
        ReAffectCivs();
    }
    if (planet) {
        planet->UpdateMainResources();
        // The flag is read again because listeners of the activation have already run. The shield
        // is added in 64 bits, clamped, then limited by setShieldValue.
        if (isActive)
            planet->setShieldValue(surface::clampToInt(static_cast<int64_t>(planet->shieldValue) + getShield()));
    }
    if (slot) PlayerInfo::Instance().UnlockGroundType(slot->ground_type);
    DelegatesAndEvents::NewStructureBuilt(this);
    // Wonder achievements depend on the ground, so a building without a slot stops here, after its
    // listeners have been told.
    if (!slot) return;
    if (getName() == Constants::STRUCTURE_NAMES::WONDER_SAND && slot->ground_type == Constants::GROUND_TYPE::SANDY)
        flow.checkAndReplaceAchievement(Constants::ACHIEVEMENTS::ALEXANDRIA, 1);
    else if (getName() == Constants::STRUCTURE_NAMES::WONDER_STONE && slot->ground_type == Constants::GROUND_TYPE::JUNGLE)
        flow.checkAndReplaceAchievement(Constants::ACHIEVEMENTS::MAYA, 1);
}

void ArtificialStructure::upgrade(const StructureSO::ArtificialStructureStruct& nextRow) {
    // The workers, the production entry and the destruction notice are dealt with while the old
    // row and level are still in place, so listeners see the building that is going away.
    setNbAffectedWorker(0);
    FlowServices::Get().RemoveStructureForProduction(this);
    DelegatesAndEvents::NewStructureDestroyed(this);
    defaultStructureData = nextRow;
    isActive = false;
    // The level rises by exactly one, so nextRow must be the row of the next level; otherwise row
    // and level disagree, and InitFromSave would later load a different row.
    level = level + 1;
    // One level's worth of hits whatever the level.
    const int32_t hits = surface::constructionTimePerLevel();
    GameInfo* game = GameInfo::instance;
    // Research may change the number of hits; without a running game the plain value is used.
    nbHitBeforeBuildDone = game ? game->getTimeForConstructionWithBonus(hits) : hits;
    isConstruct = false;
    DisplayBubble(Constants::BUBBLE_INFO_STATES::ADD_A_CIV_TO_CONSTRUCT, nullptr);
    ReAffectCivs();
    // Recalculated after the row is replaced and the building switched off, so the planet's totals
    // no longer rest on the old level.
    if (Planet* planet = planetOf(this)) planet->UpdateMainResources();
    if (onScreen(this))
        if (StructureViewService* view = structureViewOf(this)) view->updateLevelDisplay(false);
    // Sent last, when row, level, hits and workers all describe the building site of the new
    // level.
    DelegatesAndEvents::NewStructureUpgraded(this);
}
