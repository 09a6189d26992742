// Structure base: the steps every production shares (the pick from a store, the species bonus, the produce record,
// crates and bubbles) and the placing of the slot's inhabitants.
#include "world/Structure.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/Recipe.h"
#include "foundation/SoundManager.h"
#include "foundation/TextUtilsBK.h"
#include "world/AllResources.h"
#include "world/Civ.h"
#include "world/DelegatesAndEvents.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/surface/StructureSite.h"
#include "world/surface/SurfaceContent.h"

namespace {

using surface::onScreen;
using surface::planetOf;
using surface::slotViewOf;

// The records of what one step collected.
ResourcePtr collectedRecord(Constants::RESOURCE_TYPES type, int32_t quantity) {
    static ReusedRecords records;
    return records.next(type, quantity);
}

} // namespace

// A freed structure must leave the production schedule, whatever freed it.
Structure::~Structure() { FlowServices::Get().ForgetStructure(this); }

void Structure::setNbAffectedWorker(int32_t value) {
    const int32_t previous = nbAffectedWorker;
    nbAffectedWorker = value < 0 ? 0 : value;
    FlowServices& flow = FlowServices::Get();
    if (!flow.hasGameManager()) {
        engine::Debug::Log("GameManager est null ");
        return;
    }
    if (previous == 0 && nbAffectedWorker == 1) flow.AddStructureForProduction(this);
}

uint32_t Structure::oldProductionTime() const {
    return lastProductionTime != 0 ? lastProductionTime : FlowServices::Get().getGameTime();
}

void Structure::UpdateCivDataModifier(bool recomputeEachInhabitant) {
    float p = 1.0f;
    if (parentSlot)
        for (Civ* civ : parentSlot->listOfAffectedCiv) {
            if (!civ) continue;
            if (recomputeEachInhabitant) civ->CalculateProdTimeModifier();
            p *= 1.0f - civ->getProdTimeModifier();
        }
    civProdTimeModifier = 1.0f - p;
    UpdateProductionTime();
}

ResourcePtr Structure::CollectResources(ResourceList& store, int32_t quantity) {
    if (quantity < 1) return nullptr;
    surface::Scratch<int32_t> scratch;
    std::vector<int32_t>& weights = scratch.get();
    bool collectable = false;
    for (const ResourcePtr& entry : store) {
        const bool can = entry && canCollectResource(entry.get());
        weights.push_back(can ? entry->quantity : 0);
        collectable = collectable || can;
    }
    // The danger comes with every attempt, whether or not anything can be taken.
    if (IsDangerous() && parentSlot) parentSlot->checkCivInDanger(1);
    if (!collectable) return nullptr;
    const int32_t index = TextUtilsBK::getRandomIndex(weights);
    if (index < 0 || index >= static_cast<int32_t>(store.size()) || !store[index]) return nullptr;

    Resource* drawn = store[index].get();
    // The bonus below calls the views only while the planet is on screen, and a view might change the store: the
    // drawn entry is then held until its quantity is taken. Off screen nothing can, and the hold is spared.
    ResourcePtr held;
    if (onScreen(this)) held = store[index];
    // The full quantity asked for, even from an entry that holds less.
    ResourcePtr result = collectedRecord(drawn->primaryType, quantity);
    getResourceWithCivBonusPrefResource(result.get());
    drawn->setQuantity(surface::clampToInt(static_cast<int64_t>(drawn->quantity) - quantity));
    if (drawn->quantity <= 0) {
        auto it = std::find_if(store.begin(), store.end(),
                               [drawn](const ResourcePtr& entry) { return entry.get() == drawn; });
        if (it != store.end()) store.erase(it);
    }
    UpdateResourceToHistory(result.get());
    return result;
}

Resource* Structure::getResourceWithCivBonusPrefResource(Resource* resource) {
    if (!resource || !parentSlot) return resource;
    int64_t q = resource->quantity;
    const bool shown = onScreen(this);
    // The favourite is read in place, and once for a run of inhabitants of one species (a slot's workers are mostly
    // alike), together with whether it is the type produced: null when it is not.
    const Resource* favourite = nullptr;
    bool known = false;
    Constants::CIV_TYPES last = Constants::CIV_TYPES::CHICKEN;
    for (Civ* civ : parentSlot->listOfAffectedCiv) {
        if (!civ) continue;
        if (!known || civ->civType != last) {
            const ResourceList& preferred = surface::species(civ->civType).prefResoures;
            favourite = !preferred.empty() && preferred.front() && preferred.front()->primaryType == resource->primaryType
                            ? preferred.front().get()
                            : nullptr;
            last = civ->civType;
            known = true;
        }
        if (!favourite) continue;
        const int32_t r = engine::Random::Range(0, 100);
        if (civ->getPercentCritical() > static_cast<float>(r)) {
            if (shown) {
                if (PlanetViewService* view = PlanetViewService::Instance) {
                    view->AddBonusResourceToCollect(parentSlot->indexInPlanet,
                                                    Resource::make(favourite->primaryType, favourite->quantity));
                    // The view may have changed what was read: the next inhabitant reads it again.
                    known = false;
                }
            } else {
                q += favourite->quantity;
            }
        }
    }
    resource->setQuantity(surface::clampToInt(q));
    return resource;
}

void Structure::UpdateResourceToHistory(const Resource* resource) {
    if (!resource) return;
    Planet* planet = planetOf(this);
    const bool shown = planet && planet->isDisplayedOnScreen();
    if (shown) {
        FlowServices& flow = FlowServices::Get();
        SlotViewService* selected = flow.selectedSlotView();
        if (flow.controlState() == ControlStates::CONTROL_STATE::SLOT_FOCUS && selected &&
            selected->slotModel() == parentSlot)
            DisplayBubble(Constants::BUBBLE_INFO_STATES::NEW_RESOURCE, const_cast<Resource*>(resource));
    }
    if (planet) planet->addResourceHistory(resource->primaryType, resource->quantity);
    for (const ResourcePtr& entry : resourceProduceHistory)
        if (entry && entry->primaryType == resource->primaryType) {
            entry->AddQuantity(resource->quantity);
            return;
        }
    if (shown) DisplayBubble(Constants::BUBBLE_INFO_STATES::NEW_RESOURCE, const_cast<Resource*>(resource));
    resourceProduceHistory.push_back(Resource::make(resource->primaryType, resource->quantity));
}

void Structure::DropCrateRessource(Constants::RESOURCE_TYPES type, int32_t quantity) {
    ResourcePtr crate = Resource::make(type, quantity);
    if (onScreen(this)) {
        // The player taps the crate to put it into the stock.
        if (PlanetViewService* view = PlanetViewService::Instance)
            view->AddBonusResourceToCollect(parentSlot->indexInPlanet, crate);
        return;
    }
    UpdateResourceToHistory(crate.get());
    if (GameInfo* game = GameInfo::instance; game && game->allResources) game->allResources->addResource(crate.get());
}

void Structure::DisplayBubble(Constants::BUBBLE_INFO_STATES state, Resource* resource) {
    if (!PlanetViewService::Instance || !onScreen(this)) return;
    if (SlotViewService* slotView = slotViewOf(this)) slotView->displayBubble(state, resource);
    if (SoundManager* sound = SoundManager::Instance) sound->playSound(SoundManager::SOUND_ID::BUBBLE_INFO);
}

void Structure::ReAffectCivs() {
    if (!parentSlot) return;
    // A copy: releasing and placing must not disturb the walk over the inhabitants present at the start.
    const std::vector<Civ*> present = parentSlot->listOfAffectedCiv;
    if (present.empty()) return;
    const int32_t max = getNbWorkerMax();
    Planet* planet = parentSlot->parentPlanet;
    std::vector<Civ*> setAside;
    for (std::size_t i = 0; i < present.size(); ++i) {
        Civ* civ = present[i];
        if (!civ) continue;
        if (static_cast<int32_t>(i) >= max && IsConstruct()) {
            setAside.push_back(civ);
            continue;
        }
        if (planet)
            planet->addACiv(parentSlot, civ);
        else
            civ->affect(parentSlot);
        if (planet && planet->isDisplayedOnScreen())
            if (PlanetViewService* view = PlanetViewService::Instance) {
                SlotViewService* slotView = view->arrayOfSlots(parentSlot->indexInPlanet);
                if (CivViewService* civView = view->getCivView(civ)) civView->affectToSlot(slotView, false);
                if (slotView) slotView->updateCivColorInfo();
            }
    }
    for (Civ* civ : setAside) civ->desaffect();
}

int32_t Structure::getTimeForConstruction() const {
    const int32_t hits = surface::clampToInt(static_cast<int64_t>(getLevel()) * surface::constructionTimePerLevel());
    GameInfo* game = GameInfo::instance;
    return game ? game->getTimeForConstructionWithBonus(hits) : hits;
}

void Structure::Appear() {
    isConstruct = false;
    nbHitBeforeBuildDone = getTimeForConstruction();
    DisplayBubble(Constants::BUBBLE_INFO_STATES::ADD_A_CIV_TO_CONSTRUCT, nullptr);
}

void Structure::Destroy() {
    FlowServices::Get().RemoveStructureForProduction(this);
    if (Planet* planet = planetOf(this)) planet->UpdateMainResources();
    DelegatesAndEvents::NewStructureDestroyed(this);
}
