// Starship and sign board: the ship boards its slot's inhabitants at take-off and, on touchdown, hands its cargo to
// the stock and its passengers to the landing planet.
#include "world/StarshipStructure.h"

#include <algorithm>

#include "world/AllResources.h"
#include "world/Civ.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"

namespace {
Planet* planetOf(const Structure& structure) {
    return structure.parentSlot ? structure.parentSlot->parentPlanet : nullptr;
}
} // namespace

StarshipStructure::StarshipStructure() = default;
StarshipStructure::StarshipStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot)
    : ArtificialStructure(row, slot) {}
StarshipStructure::~StarshipStructure() = default;

void StarshipStructure::addACiv(std::unique_ptr<Civ> civ) {
    if (civ) listOfAstroCiv.push_back(std::move(civ));
}

void StarshipStructure::addResource(const Resource* res) {
    if (!res) return;
    for (const ResourcePtr& entry : listOfResources)
        if (entry && entry->primaryType == res->primaryType) {
            entry->setQuantity(res->quantity);
            return;
        }
    listOfResources.push_back(std::make_shared<Resource>(*res));
}

void StarshipStructure::Launch() {
    Planet* planet = planetOf(*this);
    // 1. The slot's inhabitants board, after those already aboard; the ship owns them from now on.
    std::vector<Civ*> boarding;
    if (parentSlot) boarding = parentSlot->listOfAffectedCiv;
    for (Civ* civ : boarding) {
        std::unique_ptr<Civ> owned = planet ? planet->releaseCiv(civ) : nullptr;
        if (owned) listOfAstroCiv.push_back(std::move(owned));
    }
    // 2. Each passenger leaves its slot, its work and the planet, without counting as a loss. Passengers that
    // were already aboard are not on the planet and leave nothing.
    for (const auto& passenger : listOfAstroCiv) {
        Civ* civ = passenger.get();
        if (!planet || std::find(planet->listOfCiv.begin(), planet->listOfCiv.end(), civ) == planet->listOfCiv.end())
            continue;
        civ->desaffect();
        planet->removeCiv(civ, false, false);
    }
}

void StarshipStructure::unloadCargo(AllResources& stock) {
    for (const ResourcePtr& entry : listOfResources) {
        if (!entry) continue;
        stock.addResource(entry.get());
        entry->setQuantity(0);
    }
    listOfResources = ResourceList();
}

void StarshipStructure::unloadAstroCiv() {
    Planet* planet = planetOf(*this);
    if (!planet) return;
    planet->addHumainCapacity(getHumanCapacity());
    std::vector<std::unique_ptr<Civ>> passengers = std::move(listOfAstroCiv);
    listOfAstroCiv.clear();
    for (auto& passenger : passengers) {
        planet->addAnAvailableCivType(passenger->civType);
        planet->addAResident(std::move(passenger), planet->isFirstPlanet);
    }
    if (SlotMenuService::Instance) SlotMenuService::Instance->InitMenu();
    if (planet->isFirstPlanet && planet->getNumberOfArtificialStructure() == 0) {
        const Constants::CIV_TYPES player =
            GameInfo::instance ? GameInfo::instance->playerFaction : Constants::CIV_TYPES::NONE;
        FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_HELLO, planet, player, true);
    }
}

BoardSignStructure::BoardSignStructure() = default;
BoardSignStructure::BoardSignStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot)
    : ArtificialStructure(row, slot) {}
