// Planet loss, faction removal and abandoned planets.
#include "game_flow/GameManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/TextUtilsBK.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/StructureSO.h"
#include "world/ArtificialStructure.h"
#include "world/Faction.h"
#include "world/GameInfo.h"
#include "world/MenuServices.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/Structure.h"
#include "world/ViewServices.h"

namespace {

using S = Constants::STRUCTURE_NAMES;
using Ai = Constants::FACTION_IA_TYPE;

// Seconds between a faction losing its last planet and the dialog that killFaction opens about it.
constexpr float kKillFactionDelay = 3.0f;

SolarSystem* currentSystem() { return GameInfo::instance ? GameInfo::instance->CurrentSolarSystem() : nullptr; }

// Compares addresses and reads nothing through the pointer, so a faction that has left the system
// simply gives false, as do a null pointer and a game without a current system.
bool isInSystem(const Faction* faction) {
    SolarSystem* system = currentSystem();
    if (!system || !faction) return false;
    return std::any_of(system->factions.begin(), system->factions.end(),
                       [faction](const std::shared_ptr<Faction>& f) { return f.get() == faction; });
}

// The wired view wins and the singleton is the fallback. Both may be null, so callers test the
// result.
SolarSystemViewService* mapView(SolarSystemViewService* wired) {
    return wired ? wired : SolarSystemViewService::Instance;
}

// Runs init again on the planet's marker with its present visibility. Callers do this after
// removeFaction, so the marker is rebuilt from the planet's new state.
void redrawMarker(SolarSystemViewService* map, Planet* planet) {
    if (!map) return;
    if (MiniPlanetService* marker = map->getMiniPlanet(planet)) marker->init(map, planet, planet->isVisibleByPlayer, false);
}

// The faction is named by a weak handle, so a faction removed meanwhile is left alone.
engine::Coroutine killFactionLater(GameManager* manager, std::weak_ptr<Faction> faction) {
    // While waiting, the coroutine holds just the weak handle and does not prolong the faction's
    // life. The lock taken afterwards keeps it alive for the length of the killFaction call.
    co_await engine::WaitForSeconds{kKillFactionDelay};
    if (std::shared_ptr<Faction> f = faction.lock()) manager->killFaction(f.get());
}

// The building a faction leaves on an empty slot of a planet it gives up, from a draw r in 0..99.
struct Trace {
    // NONE means that nothing is built. The flag check tells addStructOnSlot whether to compare
    // the slot's ground with the forbidden types of the structure.
    S name = S::NONE;
    int32_t level = 1;
    bool check = true;
};

// BEAVER and NONE have no building of their own: they leave the switch and return the default
// Trace, which keeps the slot empty.
Trace speciesTrace(Constants::CIV_TYPES species) {
    using C = Constants::CIV_TYPES;
    switch (species) {
    case C::CRODODILE: return {S::SOLAR_ENERGY, 1, true};
    case C::CHICKEN: return {S::BASIC_FARM, 2, true};
    case C::BEAR: return {S::CANON, 1, false};
    case C::ELEPHANT: return {S::NUCLEAR_ENERGY, 1, true};
    case C::FENNEC: return {S::FOUNDRY, 2, true};
    case C::PIG: return {S::FOOD_CENTER, 1, true};
    case C::MONKEY: return {S::RESEARCH_CENTER, 1, true};
    case C::MOLE: return {S::BASIC_MINE, 2, true};
    case C::PANDA: return {S::PRESS, 2, true};
    case C::LION: return {S::SYNTHESIS_REACTOR, 1, true};
    case C::KOALA: return {S::JEWELERY_CENTER, 1, true};
    case C::RHINO: return {S::MISSILE, 1, true};
    case C::OWL: return {S::ASSEMBLAGE, 2, true};
    case C::UNICORN: return {S::HYDROPONIC_FARM, 1, true};
    case C::PENGUIN: return {S::ALCHEMY_ALTAR, 1, true};
    case C::BEAVER:
    case C::NONE: break;
    }
    return {};
}

// One draw picks the band: 10% weapon, 10% AI type, 30% military or techno, 25% species, 25%
// housing. For example, r = 60 passes the first three tests and ends in speciesTrace.
Trace drawTrace(const Faction& faction, const Planet& planet) {
    const int32_t r = engine::Random::Range(0, 100);
    // The order of the tests is the priority: with laserPower 12 and missilePower 15 the trace is
    // a laser. A faction below 11 in all three leaves nothing.
    if (r < 10) {
        if (faction.laserPower >= 11) return {S::LASER, 1, false};
        if (faction.missilePower >= 11) return {S::MISSILE, 1, false};
        if (faction.canonPower >= 11) return {S::CANON, 1, false};
        return {};
    }
    if (r < 20) {
        switch (faction.TypeAI) {
        case Ai::AGRESSIVE: return {S::FOUNDRY, 1, false};
        case Ai::MERCHANT: return {S::PRESS, 1, false};
        case Ai::TECHNO: return {S::RESEARCH_CENTER, 1, false};
        case Ai::ECOLO: return {S::BASIC_FARM, 1, true};
        case Ai::NORMAL: break;
        }
        return {};
    }
    if (r < 50) {
        // c runs from 0 to 4, so the mine or the well comes up two times in five. Equal military
        // and techno values take the second line.
        const int32_t c = engine::Random::Range(0, 5);
        if (faction.military > faction.techno) return {c >= 3 ? S::BASIC_MINE : S::FOUNDRY, 1, true};
        return {c >= 3 ? S::WELL : S::ASSEMBLAGE, 1, true};
    }
    if (r < 75) return speciesTrace(faction.civType);
    // Without an atmosphere the house is lunar and stays at level 1, whatever the population.
    if (!planet.hasAthmosphere()) return {S::LUNAR_HOUSE, 1, true};
    const int32_t m = faction.getMaxPop();
    // The house level follows the population limit: up to 14 gives 1, 15 to 109 gives 2, and 110
    // or more gives 3.
    return {S::HOUSE, m <= 14 ? 1 : (m <= 109 ? 2 : 3), true};
}

// Consulted just for structures of type NATURE; natural ones that are not named here are cleared
// when the planet is given up.
bool keptOnAbandon(S name) {
    return name == S::NAT_FOREST || name == S::NAT_WATER || name == S::NAT_FOOD || name == S::NAT_RUIN ||
           name == S::NAT_VOLCANO;
}

// Takes the structure off its slot and runs its removal; the slot retires it to the end of the frame.
void destroyOnSlot(Slot& slot) {
    // The raw pointer is taken before removeStructure empties the slot, because Destroy is still
    // to be called on the structure. PlanetAbandonByFaction then sees the slot as free.
    Structure* structure = slot.structure.get();
    if (!structure) return;
    slot.removeStructure(false);
    structure->Destroy();
}

} // namespace

// Removes a lost planet from its owner first and from the solar system last. A faction's planet is
// taken off that faction's list; otherwise the structures are destroyed and the planet leaves the
// player's colonized list.
void GameManager::RemovePlanet(Planet* planet) {
    if (!planet) return;
    GameInfo* game = GameInfo::instance;
    if (planet->hasFaction && planet->faction) {
        Faction* faction = planet->faction;
        faction->PunchEconomy(planet);
        std::erase(faction->listOfPlanets, planet);
        // Tested after the erase, so losing the last planet is what starts the delayed end of the
        // faction.
        if (faction->listOfPlanets.empty()) StartCoroutine(killFactionLater(this, faction->weak_from_this()));
    } else {
        for (const auto& slot : planet->slots)
            if (slot && slot->structure) slot->structure->Destroy();
        if (game) {
            game->RemoveAColonizedPlanet(planet);
            game->UpdateNbPLanetsHistoric();
        }
        checkNoMorePlanet();
    }
    if (SolarSystem* system = currentSystem()) {
        // The system's list holds the owning pointers, so this step comes last and planet must not
        // be used after it. The display then receives the reduced count: with 8 planets before, it
        // gets 7.
        system->removePlanet(planet);
        if (SolarSystemViewService* map = mapView(solarSystemView))
            map->UpdateMiniPlanetDisplay(static_cast<int32_t>(system->planets.size()));
    }
}

// Removes nothing itself: it only opens the dialog about the faction's end. The removal is done by
// AbandonFaction.
void GameManager::killFaction(Faction* faction) {
    if (!isInSystem(faction)) return;
    if (PopupMessageService* dialog = PopupMessageService::instance)
        dialog->displayFactionAbandon(
            TextUtilsBK::replaceText(ContentLinks::getString("faction_killed"), {faction->getStringName()}), faction,
            false);
}

void GameManager::AbandonFaction(Faction* faction) {
    // A confirmation that comes after the faction has gone does nothing.
    if (!isInSystem(faction)) return;
    SolarSystem* system = currentSystem();
    SolarSystemViewService* map = mapView(solarSystemView);
    // A marker's redraw may touch the system, so the walk is over the planets as they were.
    std::vector<Planet*> planets;
    for (const auto& owned : system->planets) planets.push_back(owned.get());
    for (Planet* planet : planets) {
        // Ownership is read when the walk reaches the planet, so one that has changed hands
        // meanwhile is skipped.
        if (!planet || planet->faction != faction) continue;
        planet->removeFaction(faction);
        redrawMarker(map, planet);
    }
    // Planets refer to their faction by raw pointer, so they let go of it in the loop before the
    // system drops it.
    system->RemoveFaction(faction);
    if (SolarSystemUIService* panel = SolarSystemUIService::Instance) panel->displayNormalMode();
}

void GameManager::quitFightMode() {
    if (SolarSystemUIService* panel = SolarSystemUIService::Instance) panel->displayNormalMode();
}

// Turns a faction's planet into an abandoned one: clears some structures, leaves random traces on
// free slots, then cuts the link between planet and faction on both sides.
void GameManager::PlanetAbandonByFaction(Faction* faction, Planet* planet) {
    if (!faction || !planet || planet->faction != faction) return;
    // The number of traces allowed on this planet, in whole numbers: level 5 gives 5 / 2 + 2 = 4.
    // It is a member because addStructOnSlot counts it down.
    maxBuildingLeft = faction->level / 2 + 2;
    for (const auto& owned : planet->slots) {
        Slot* slot = owned.get();
        if (!slot) continue;
        if (slot->structure) {
            const bool natural = slot->structure->getStructureType() == Constants::STRUCTURE_TYPES::NATURE;
            // Natural structures go unless keptOnAbandon names them. Of the others only the
            // capsule goes, and the faction's buildings stay standing.
            if (natural ? !keptOnAbandon(slot->structureName) : slot->structureName == S::NAT_CAPSULE)
                destroyOnSlot(*slot);
            // A slot that destroyOnSlot has just emptied goes on and may receive a trace; an
            // occupied one is left as it is.
            if (slot->structure) continue;
        }
        if (slot->ground_type == Constants::GROUND_TYPE::VOLCANIC) continue;
        // Each free slot has one chance in two, drawn before the budget is looked at.
        if (engine::Random::Range(0, 2) != 0) continue;
        if (maxBuildingLeft <= 0) continue;
        const Trace trace = drawTrace(*faction, *planet);
        // A NONE trace or a refused ground type uses up none of the budget, so later slots can
        // still get their share.
        if (trace.name != S::NONE) addStructOnSlot(slot, trace.name, trace.check, trace.level);
    }
    planet->removeFaction(faction);
    // The faction's own list forgets the planet too, or it would go on firing from and shielding it.
    std::erase(faction->listOfPlanets, planet);
    redrawMarker(mapView(solarSystemView), planet);
    if (faction->listOfPlanets.empty()) StartCoroutine(killFactionLater(this, faction->weak_from_this()));
}

// Builds one structure on a slot from the content tables. If the ground is forbidden or a table or
// row is missing, the slot is left untouched.
void GameManager::addStructOnSlot(Slot* slot, Constants::STRUCTURE_NAMES name, bool checkGround, int32_t level) {
    if (!slot) return;
    const GoogleSheetDatabase* lookups = GoogleSheetDatabase::instance;
    const StructureSO* table = GoogleSheetDatabase::structureSO;
    if (!lookups || !table) {
        engine::Debug::LogError("GameManager: no structure table to place " + Constants::getName(name));
        return;
    }
    StructureSO::ArtificialStructureStruct row;
    // A lookup that throws is logged and costs this one slot, so the caller's walk over the planet
    // goes on.
    try {
        if (checkGround) {
            const auto forbidden = table->getArtificialStructureStruct(name).listOfforbiddenGroundType;
            if (std::find(forbidden.begin(), forbidden.end(), slot->ground_type) != forbidden.end()) return;
        }
        row = lookups->getStructure(name, level);
    } catch (const std::exception& e) {
        engine::Debug::LogError("GameManager: cannot place " + Constants::getName(name) + ": " + e.what());
        return;
    }
    // Counted once nothing can refuse the structure any more, so failed attempts leave the budget
    // whole.
    maxBuildingLeft -= 1;
    auto building = std::make_unique<ArtificialStructure>(row, slot);
    // Ownership moves into the slot on the next line, and this pointer is what remains for calling
    // construct once the building is in place.
    ArtificialStructure* placed = building.get();
    slot->addStructure(std::move(building));
    placed->construct();
}

// Finds only ships standing on a slot of a colonized planet; one held elsewhere is not seen.
bool GameManager::AStarshipHasThisDestination(Planet* planet) const {
    GameInfo* game = GameInfo::instance;
    if (!game || !planet) return false;
    for (const Planet* colonised : game->colonizedPlanets) {
        if (!colonised) continue;
        for (const auto& slot : colonised->slots) {
            if (!slot || slot->structureName != S::SHIP) continue;
            // The cast gives null for an empty slot or another class, so a slot merely named SHIP
            // does not count.
            if (const auto* ship = dynamic_cast<const StarshipStructure*>(slot->structure.get());
                ship && ship->destinationPlanet == planet)
                return true;
        }
    }
    return false;
}
