// Start of a game and the starting ship: the crew, loadouts and researches of the chosen species, the AI
// factions, and the ship's landing on the first planet, by the planet view or, without one, by the model alone.
#include <memory>

#include "engine/Debug.h"
#include "engine/platform/Analytics.h"
#include "foundation/SoundManager.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "game_flow/ControleManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/ScenarioManager.h"
#include "world/Civ.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/ViewServices.h"
#include "world/life/LifeContent.h"

namespace {

using Species = Constants::CIV_TYPES;

StructureSO::ArtificialStructureStruct shipRow() {
    if (GoogleSheetDatabase* lookups = GoogleSheetDatabase::instance)
        return lookups->getStructure(Constants::STRUCTURE_NAMES::SHIP, 1);
    // With no database the row carries just the name and level 1; its other fields keep their
    // defaults.
    StructureSO::ArtificialStructureStruct row;
    row.structureName = Constants::STRUCTURE_NAMES::SHIP;
    row.level = 1;
    return row;
}

// The click of the controller's scene controls, only while its object is active.
void playControlClick(const engine::Component& controller) {
    SoundManager* sound = SoundManager::Instance;
    if (sound && controller.gameObject() && controller.gameObject()->activeInHierarchy())
        sound->playSound(SoundManager::SOUND_ID::CLICK);
}

} // namespace

void GameManager::StartNewGame() {
    // Construction queues from an earlier game point to structures of that game, so they are
    // emptied before the new one begins.
    dictionnaryOfStructuresByProductionTime.clear();
    ListOfStructuresToRemove.clear();
    dictionnaryOfStructuresToAdd.clear();
    victoryConditionReached = static_cast<Constants::VICTORY_OPTION>(0);
}

void GameManager::InitFirstPlanet(Planet* planet) {
    GameInfo* game = GameInfo::instance;
    if (!game || !planet) return;
    game->time = 0;
    game->timeSim = 0;

    auto ship = std::make_unique<StarshipStructure>(shipRow(), nullptr);
    // The ship starts out finished, without passing through the construction queue.
    ship->setIsConstruct(true);
    // The raw pointer is taken before the move. Moving the unique_ptr does not relocate the ship,
    // so starshipStructure stays valid while ownedStarship, and after touchdown the landing slot,
    // owns it.
    starshipStructure = ship.get();
    ownedStarship = std::move(ship);

    // The chosen species. With none chosen (a game started without the new-game screens) the scenario's own
    // species is taken, else the player's current one.
    ScenarioManager* choices = ScenarioManager::Instance;
    const Species first = choices ? choices->firstCivType : Species::NONE;
    const Species second = choices ? choices->secondCivType : Species::NONE;
    // The list is rebuilt from nothing, so species already on the planet's list do not join the
    // crew.
    planet->listOfCivTypesAvailables.clear();
    if (first != Species::NONE) {
        planet->addAnAvailableCivType(first);
        if (second != Species::NONE) planet->addAnAvailableCivType(second);
    } else if (second != Species::NONE) {
        planet->addAnAvailableCivType(second);
    } else {
        const ScenarioPtr& scenario = game->currentVictoryScenario;
        const Species fallback =
            scenario && scenario->startCivType != Species::NONE ? scenario->startCivType : game->playerFaction;
        planet->addAnAvailableCivType(fallback);
    }

    const AnimalsSO* animals = life_content::table(&ContentTableManager::animalsSo);
    // The loop walks a copy, so a call that changes the planet's list cannot invalidate the
    // iteration.
    const std::vector<Species> chosen = planet->listOfCivTypesAvailables;
    for (Species species : chosen) {
        // Without the animals table the row is empty: the species still gets its crew member, but
        // no loadout and no researches.
        const AnimalsSO::AnimalStruct row = animals ? animals->getAnimalStruct(species) : AnimalsSO::AnimalStruct{};
        // Each pass overwrites playerFaction, so the last species in the list remains the
        // player's. It is set before the researches are acquired, so they are granted while their
        // own species is current.
        game->playerFaction = species;
        starshipStructure->addACiv(std::make_unique<Civ>(species));
        game->allResources->addResources(row.loadoutResoures);
        for (Constants::RESEARCH_TYPES research : row.researchTypes)
            if (research != Constants::RESEARCH_TYPES::NONE) game->AcquiredFreeResearch(research);
    }
    const Species player = game->playerFaction;

    // When the scenario needs two species, both are withdrawn from the choice left to the
    // factions; otherwise just the player's is.
    if (choices && choices->needASecondCypType) {
        if (second != Species::NONE) game->removeACivTypeAvailableForFaction(second);
        if (first != Species::NONE) game->removeACivTypeAvailableForFaction(first);
    } else {
        game->removeACivTypeAvailableForFaction(player);
    }

    engine::Analytics::CustomEvent(
        "New Game", {{"Animaux", Constants::getName(player)},
                     {"Scenario", Constants::getName(game->currentVictoryScenario ? game->currentVictoryScenario->name
                                                                                   : game->currentScenarioName)}});

    // The crew is brought up to two. One chosen species put one civ aboard, so a second of the
    // same species joins it; two chosen species already make two.
    if (starshipStructure->listOfAstroCiv.size() <= 1) {
        engine::Debug::Log("less than 2");
        starshipStructure->addACiv(std::make_unique<Civ>(player));
    }

    // The factions are created after the removals above, so the player's species are already
    // withdrawn by then.
    if (SolarSystem* system = game->currentSolarSystem.get()) system->CreateFactions();
    // The scenario's starting resources come on top of the species loadouts added in the loop.
    if (game->currentVictoryScenario) game->allResources->addResources(game->currentVictoryScenario->startingResourcesList);
    // Cinematic mode stays on for the arrival; StarshipTouchdown switches it off.
    if (UIManagerService::Instance) UIManagerService::Instance->setCinematicMode(true);
    game->addAColonizedPlanet(planet);
    if (SlotMenuService::Instance) SlotMenuService::Instance->InitMenu();
}

void GameManager::setneedDestroyrocket(bool value) {
    playControlClick(*this);
    if (ScenarioManager::Instance) ScenarioManager::Instance->mustDestroyFirstShip = value;
}

void GameManager::setAscensionMode(bool value) {
    engine::Debug::Log(std::string("iscaled  + ") + (value ? "True" : "False"));
    playControlClick(*this);
    if (GameInfo::instance) GameInfo::instance->scalingAscension = value;
}

// Returns true when a landing was started or carried out. A planet that already has an artificial
// structure is refused, so the ship cannot land a second time once it stands there.
bool GameManager::LandStartingShipIfNeeded(Planet* planet) {
    StarshipStructure* ship = starshipStructure;
    GameInfo* game = GameInfo::instance;
    if (!ship || !planet || !game || !planet->isFirstPlanet || planet->getNumberOfArtificialStructure() > 0) return false;
    const int32_t index = game->starshipSlotIndex;
    if (PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance) {
        // The view receives the ship and the slot index and runs the descent; ownership stays with
        // ownedStarship until StarshipTouchdown is called.
        view->LandAShip(ship, index);
    } else {
        if (!StarshipTouchdown(ship, planet->slotAt(index))) return false;
        // With no planet view there is no descent: the ship is down at once, and its arrival music with it.
        if (SoundManager* sound = SoundManager::Instance) sound->playArrivalMusic();
    }
    // The three-second wait starts here in both cases, counted from this call and not from the
    // moment the ship touches the ground.
    if (ScenarioManager::Instance && ScenarioManager::Instance->mustDestroyFirstShip)
        StartCoroutine(destroyFirstShip(planet, index));
    return true;
}

bool GameManager::StarshipTouchdown(StarshipStructure* ship, Slot* landingSlot) {
    if (!ship || !landingSlot) return false;
    // The ship is held by the controller (starting ship, flight) or still stands on its departure slot.
    std::unique_ptr<Structure> held;
    if (ownedStarship.get() == ship)
        held = std::move(ownedStarship);
    else if (ship->parentSlot && ship->parentSlot != landingSlot && ship->parentSlot->getStructure() == ship)
        held = ship->parentSlot->releaseStructure();
    // This test precedes every change to the interface and the landing slot, so a refused
    // touchdown leaves them as they were.
    if (!held) {
        engine::Debug::LogError("A ship that no one holds cannot touch down");
        return false;
    }

    if (UIManagerService::Instance) UIManagerService::Instance->setCinematicMode(false);
    // Whatever stands on the landing slot is removed to make room, once the ship is known to be in
    // hand.
    if (landingSlot->getStructure()) landingSlot->removeStructure();
    if (ControleManager::Instance) ControleManager::Instance->ShipLanded();
    // The slot is set before addStructure, so the ship already knows its place while it is being
    // added. From the move on, the slot owns it and the raw pointer is merely borrowed.
    ship->parentSlot = landingSlot;
    landingSlot->addStructure(std::move(held));
    GameInfo* game = GameInfo::instance;
    // Cargo needs the game's stock to go into, so without a game it stays aboard; the crew is
    // unloaded either way.
    if (game) {
        game->addAColonizedPlanet(landingSlot->parentPlanet);
        ship->unloadCargo(*game->allResources);
    }
    ship->unloadAstroCiv();
    ship->Activate(true);
    // Clearing the pointer marks the starting ship as landed, and LandStartingShipIfNeeded then
    // returns false. Later flights of other ships leave it alone.
    if (starshipStructure == ship) starshipStructure = nullptr;
    ship->RemoveDestinationPlanet();
    return true;
}

engine::Coroutine GameManager::destroyFirstShip(Planet* planet, int32_t slotIndex) {
    co_await engine::WaitForSeconds{3.0f};
    // The request is spent here, even if the planet turns out to be gone, so it does not carry
    // over to another landing.
    if (ScenarioManager::Instance) ScenarioManager::Instance->mustDestroyFirstShip = false;
    // The view is looked up after the wait because it may have changed during those seconds. The
    // planet on screen then takes precedence over the one passed in.
    PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance;
    Planet* shown = view ? view->myPlanet() : planet;
    // The planet may have been destroyed meanwhile; only one still in the system is touched.
    GameInfo* game = GameInfo::instance;
    if (!shown || !game || !game->currentSolarSystem || game->currentSolarSystem->indexOf(shown) < 0) co_return;
    // The slot is cleared of whatever structure it holds by now, without checking that it is the
    // starting ship.
    if (Slot* slot = shown->slotAt(slotIndex); slot && slot->getStructure()) slot->removeStructure(true);
}
