#pragma once

#include <memory>
#include <vector>

#include "world/ArtificialStructure.h"

class Civ;
class Planet;

// The ship (SHIP) that carries inhabitants and resources from one planet to another. It owns its passengers while
// they travel; on touchdown they become residents of the landing planet, which owns them from then on.
class StarshipStructure : public ArtificialStructure {
public:
    std::vector<std::unique_ptr<Civ>> listOfAstroCiv;
    ResourceList listOfResources;
    float range = 0.6f;
    Planet* destinationPlanet = nullptr;

    StarshipStructure();
    StarshipStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot);
    ~StarshipStructure() override;

    int32_t getScoreValue() const override { return 0; }

    void addACiv(std::unique_ptr<Civ> civ);
    void addResource(const Resource* res);
    void Launch();
    void unloadCargo(AllResources& stock);
    void unloadAstroCiv();
    void RemoveDestinationPlanet() { destinationPlanet = nullptr; }

    std::vector<std::unique_ptr<Civ>>& ListOfAstroCiv() { return listOfAstroCiv; }
    ResourceList& ListOfResources() { return listOfResources; }
    float Range() const { return range * static_cast<float>(getLevel()); }
    Planet* DestinationPlanet() const { return destinationPlanet; }
    void setDestinationPlanet(Planet* value) { destinationPlanet = value; }
};

// A building (SIGN_BOARD) that shows a text written by the player.
class BoardSignStructure : public ArtificialStructure {
public:
    std::string editFieldText;

    BoardSignStructure();
    BoardSignStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot);

    const std::string& EditFieldText() const { return editFieldText; }
    void setEditFieldText(std::string value) { editFieldText = std::move(value); }
};
