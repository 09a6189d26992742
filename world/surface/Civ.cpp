// The inhabitant: placed on a slot and released from it (with the structure's worker count and the schedule), the
// task it shows and its species statistics with the research bonuses.
#include "world/Civ.h"

#include <algorithm>
#include <cmath>

#include "world/ArtificialStructure.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/surface/SurfaceContent.h"

using SN = Constants::STRUCTURE_NAMES;
using CivTask = Constants::CIV_TASK;

namespace {

// Tolerates a null slot and a slot with no planet, so callers can test before touching any view.
bool shownPlanet(const Slot* slot) { return slot && slot->parentPlanet && slot->parentPlanet->isDisplayedOnScreen(); }

} // namespace

Civ::Civ(Constants::CIV_TYPES type) : civType(type) {
    task = CivTask::NONE;
    // Without a game manager the modifier is not computed here, and a later
    // CalculateProdTimeModifier() call has to supply it.
    if (FlowServices::Get().hasGameManager()) CalculateProdTimeModifier();
}

// The value comes from the player's own per-species modifiers when that switch is on or no surface
// content is held, otherwise from the species table. The holder test also keeps surface::species()
// from being read here when there is nothing behind it.
void Civ::CalculateProdTimeModifier() {
    if (PlayerInfo::speciesProdTimeModifier || !surface::holder())
        prodTimeModifier = PlayerInfo::Instance().getProdTimeModifier(civType);
    else
        prodTimeModifier = surface::species(civType).prodTimeModifier;
}

void Civ::affect(Slot* slot) {
    if (!slot) return;
    parentSlot = slot;
    slot->addACiv(this);
    if (!slot->hasStructure()) return;
    Structure* s = slot->structure.get();
    workStructure = s;
    // Comes after addACiv(), so the structure recomputes its modifier once the slot has been told
    // of the newcomer.
    s->UpdateCivDataModifier(false);
    if (s->IsConstruct()) {
        // Only a finished structure with worker places counts its workers; with a maximum of 0 the
        // inhabitant still gets a task but no count changes.
        if (s->getNbWorkerMax() >= 1) s->setNbAffectedWorker(s->NbAffectedWorker() + 1);
        AffectTask(s);
    } else {
        // An unfinished structure gives the building task whatever its name, and is handed to the
        // production flow so that work on it advances.
        task = CivTask::BUILD;
        FlowServices& flow = FlowServices::Get();
        if (flow.hasGameManager()) flow.AddStructureForProduction(s);
    }
    if (shownPlanet(slot))
        if (PlanetViewService* view = PlanetViewService::Instance)
            if (SlotViewService* slotView = view->arrayOfSlots(slot->indexInPlanet))
                if (StructureViewService* structureView = slotView->structureView()) structureView->updateDisplay();
}

// The inhabitant leaves the list first because desaffectFromStructure() compares the list size
// with the worker maximum. With 3 places and 4 listed, 3 remain and the count stays; with 3
// listed, 2 remain and the count drops by one.
void Civ::desaffect() {
    if (parentSlot) std::erase(parentSlot->listOfAffectedCiv, this);
    desaffectFromStructure();
}

void Civ::desaffectFromStructure() {
    Slot* slot = parentSlot;
    if (!slot) return;
    if (Structure* s = workStructure) {
        const int32_t max = s->getNbWorkerMax();
        // The count falls only for a worker: an extra inhabitant of an over-full slot never counted.
        if (max >= 1 && s->IsConstruct() && static_cast<int32_t>(slot->listOfAffectedCiv.size()) < max)
            s->setNbAffectedWorker(s->NbAffectedWorker() - 1);
        s->UpdateCivDataModifier(false);
        // The structure's own slot is preferred, and the inhabitant's slot serves when the
        // structure has none.
        Slot* structureSlot = s->parentSlot ? s->parentSlot : slot;
        if (Planet* planet = structureSlot->parentPlanet) {
            // Searching first keeps the inhabitant from appearing twice in the free list.
            if (std::find(planet->listOfFreeCiv.begin(), planet->listOfFreeCiv.end(), this) == planet->listOfFreeCiv.end())
                planet->listOfFreeCiv.push_back(this);
            if (planet->isDisplayedOnScreen())
                if (PlanetViewService* view = PlanetViewService::Instance)
                    if (SlotViewService* slotView = view->arrayOfSlots(structureSlot->indexInPlanet)) {
                        slotView->UpdateCivViewPosition();
                        slotView->updateCivColorInfo();
                        if (StructureViewService* structureView = slotView->structureView())
                            structureView->updateDisplay();
                    }
        }
    }
    task = CivTask::NONE;
    workStructure = nullptr;
    // Finds nothing after desaffect(), but is needed when this method is called directly.
    std::erase(slot->listOfAffectedCiv, this);
    parentSlot = nullptr;
    // Works on the local copy of the slot, since parentSlot is already null. The menu refreshes
    // last so that it reads the released state.
    if (shownPlanet(slot))
        if (SlotMenuService* menu = SlotMenuService::Instance) {
            menu->UpdateCivView(true);
            menu->updateInfos();
        }
}

void Civ::AffectTask(Structure* structure) {
    if (!structure) return;
    switch (structure->getName()) {
    case SN::BASIC_MINE:
    case SN::NAT_MOUNTAIN:
    case SN::NAT_POOP:
    case SN::JEWELERY_CENTER:
    case SN::ART_CENTER: task = CivTask::MINE; break;
    case SN::BASIC_FARM: {
        task = CivTask::PICK_FOOD;
        // The recipe refines the farm task; with no recipe, or one not listed here, PICK_FOOD
        // stands.
        if (auto* building = dynamic_cast<ArtificialStructure*>(structure))
            if (Recipe* recipe = building->CurrentRecipe()) {
                switch (recipe->getName()) {
                case Constants::RECIPE_NAMES::REC_CULTURE_2: task = CivTask::SPREAD_WATER; break;
                case Constants::RECIPE_NAMES::REC_CULTURE_3: task = CivTask::SPREAD_FERTILIZER; break;
                case Constants::RECIPE_NAMES::REC_CULTURE_4: task = CivTask::SPREAD_BIOGAS; break;
                default: break;
                }
            }
        break;
    }
    case SN::NAT_FOREST: task = CivTask::CUT; break;
    case SN::NAT_WATER: task = CivTask::DRAG_WATER; break;
    case SN::SHIP: task = CivTask::SHIP; break;
    case SN::NAT_FOOD: task = CivTask::PICK_FOOD; break;
    case SN::PRESS:
    case SN::FOUNDRY:
    case SN::ASSEMBLAGE:
    case SN::FOOD_CENTER:
    case SN::RESEARCH_CENTER:
    case SN::ALCHEMY_ALTAR:
    case SN::SYNTHESIS_REACTOR: task = CivTask::TRANSFORM; break;
    case SN::NAT_ANIMALS:
    case SN::NAT_ANIMAL_ALPHA: task = CivTask::HUNT; break;
    default: task = CivTask::DEFAULT_TASK; break;
    }
}

// A requested task holds only while the slot's structure is active; otherwise the inhabitant falls
// back to NONE. affect() and AffectTask() write the field directly and skip this test.
void Civ::setTask(Constants::CIV_TASK value) {
    const bool working = parentSlot && parentSlot->hasStructure() && parentSlot->structure->IsActive();
    task = working ? value : CivTask::NONE;
}

bool Civ::isOnPrefGround(Constants::GROUND_TYPE ground) const {
    return surface::species(civType).groundTypePref == ground;
}

// Off the preferred ground the result is 0, so neither the species modifier nor the research
// counts. On it the research adds a flat amount: 0.25 with a parameter of 0.5 gives 0.75.
float Civ::getProdTimeModifier() const {
    if (!parentSlot || !isOnPrefGround(parentSlot->ground_type)) return 0.0f;
    GameInfo* game = GameInfo::instance;
    return game ? game->getSpeedOnPrefGroundBonus(prodTimeModifier) : prodTimeModifier;
}

int32_t Civ::getSurvivalBase() const {
    const int32_t base = surface::species(civType).survivalBase;
    GameInfo* game = GameInfo::instance;
    return game ? game->getCivResistenceWithResearch(base) : base;
}

// Raises the percentage, as a fraction, to the share of a day that base represents. A stat of 25
// with a base of half a day gives 0.25 to the power 0.5, which is 0.5; a stat of 100 gives 1 for
// any base. The day length must not be 0.
float Civ::getSurvivalStat(int32_t stat, int32_t base) {
    return std::pow(static_cast<float>(stat) / 100.0f,
                    static_cast<float>(base) / static_cast<float>(surface::dayLength()));
}

float Civ::getPercentCritical() const {
    const float critical = surface::species(civType).criticalProd;
    GameInfo* game = GameInfo::instance;
    return 100.0f * (game ? game->getCriticalRessourceBonus(critical) : critical);
}

ResourceList Civ::getPrefResource() const { return surface::species(civType).prefResoures; }
int32_t Civ::getFoodEaten() const { return surface::species(civType).food; }
int32_t Civ::getAscentionSpeed() const { return surface::species(civType).ascensionSpeed; }
