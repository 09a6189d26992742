// Save points and view switching.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/SoundManager.h"
#include "foundation/content/ContentLinks.h"
#include "game_flow/ControleManager.h"
#include "game_flow/GameManager.h"
#include "world/GameInfo.h"
#include "world/MenuServices.h"
#include "world/Planet.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/ViewServices.h"

namespace {
using State = ControlStates::CONTROL_STATE;

// Without a control manager the state counts as NORMAL, so its absence does not keep Save from
// writing the slot.
State currentControlState() {
    return ControleManager::Instance ? ControleManager::Instance->controlState : State::NORMAL;
}

MainCameraService* camera() { return MainCameraService::Instance; }
ScreenManagerService* screens() { return ScreenManagerService::Instance; }
SlotMenuService* slotMenu() { return SlotMenuService::Instance; }
SoundManager* sound() { return SoundManager::Instance; }

bool onScreen(Constants::SCREEN_TYPES screen) { return screens() && screens()->currentScreen() == screen; }

CommonBottomUIService* bottomBar() { return screens() ? screens()->commonBottomUI() : nullptr; }

// A planet held across frames by a delayed switch may have been removed meanwhile (its memory goes at the end of
// the frame that removed it); only a planet still in the current system is shown.
bool stillInTheSystem(const Planet* planet) {
    const GameInfo* game = GameInfo::instance;
    if (!planet || !game || !game->currentSolarSystem) return false;
    // Only pointers are compared. The planet passed in is not read, since its memory may already
    // be gone.
    for (const auto& p : game->currentSolarSystem->planets)
        if (p.get() == planet) return true;
    return false;
}

// Second half of zoomOffAPlanet. The manager is held by a handle because it may be destroyed
// during the wait.
engine::Coroutine zoomOffAfterOneFrame(engine::Handle<GameManager> owner, Planet* planet) {
    co_await engine::NextFrame{};
    GameManager* manager = owner.get();
    if (!manager) co_return;
    GameInfo* game = GameInfo::instance;
    SolarSystem* system = game ? game->currentSolarSystem.get() : nullptr;
    // If the planet has been removed meanwhile, the map still opens, but without a planet that was
    // left.
    manager->zoomOnASolarSystem(system, stillInTheSystem(planet) ? planet : nullptr);
    // Done even when zoomOnASolarSystem returned early because the map was already showing.
    manager->setDisplayPlanet(false);
    engine::Time::setTimeScale(1.0f);
}

engine::Coroutine slideCameraIn(float step) {
    co_await engine::WaitForSeconds{0.3f};
    if (MainCameraService* cam = camera()) {
        cam->FadeToClear(0.1f);
        // Puts the camera on the opposite side while the screen is dark. For step 1 it had moved
        // towards x = 10 and is set to x = -10, so the next planet appears to come in from the
        // side of travel.
        cam->SetPositionX(step * -10.0f);
    }
}

// Delayed switch to a planet. Nothing happens if the manager or the planet has disappeared during
// the delay.
engine::Coroutine showPlanetAfter(engine::Handle<GameManager> owner, float delay, Planet* planet) {
    co_await engine::WaitForSeconds{delay};
    GameManager* manager = owner.get();
    if (!manager || !stillInTheSystem(planet)) co_return;
    // Hides the view of the old planet; zoomOnAPlanet shows it again through displayPlanet, filled
    // with the new one.
    manager->setDisplayPlanet(false);
    manager->zoomOnAPlanet(nullptr, planet);
}

engine::Coroutine dezoomAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The camera is looked up after the wait rather than before, as it may have changed or gone.
    if (MainCameraService* cam = camera()) cam->dezoomAt(15.9f, 0.04f);
}
} // namespace

// The slot is written only in a steady state (a day played, no ship waiting or under way); the player file is
// written every time. The icon shows only once the slot write is confirmed.
void GameManager::Save() {
    GameInfo* game = GameInfo::instance;
    const State control = currentControlState();
    // The null test comes first and protects the reads after it. On day 0, for example, only the
    // player file is written.
    const bool steady = game && game->nbDaysElapsed >= 1 && gameState != GAME_STATE::MENU && !starshipStructure &&
                        control != State::MUST_LAND_A_SHIP && control != State::DURING_TRANSITION &&
                        control != State::LAUNCH_SHIP;
    if (steady) {
        SaveServices& saves = SaveServices::Get();
        const int32_t slot = saves.gamesheetLoaded();
        // The order of the tests matters: -1 means no slot is loaded, and saveIcon comes last so
        // that a missing icon does not prevent the write.
        if (slot != -1 && game->currentSolarSystem && saves.saveGameSheet(slot) && saveIcon) {
            saveIcon->setActive(true);
            // Ends an animation still running from an earlier save before the new one starts.
            saveIcon->KillTweens();
            saveIcon->PunchRotation({0.0f, 100.0f, 0.0f}, 1.0f, 10, 1.0f);
            // The animation may outlive the manager, so its final callback goes through a handle
            // instead of a bare pointer.
            engine::Handle<GameManager> owner(this);
            saveIcon->PunchScale({0.5f, 0.5f, 0.0f}, 0.3f, 10, 1.0f, 1.0f, [owner] {
                if (GameManager* manager = owner.get()) manager->desactiveSaveIcon();
            });
        }
    }
    // Outside the steady test, so player progress is written even when the game slot is not.
    SavePlayerInfo();
}

void GameManager::SavePlayerInfo() { SaveServices::Get().SavePlayerInfo(filename); }

void GameManager::desactiveSaveIcon() {
    if (saveIcon) saveIcon->setActive(false);
}

void GameManager::OnApplicationQuit() {
    if (screens() && screens()->isDuringGame()) Save();
}

void GameManager::OnDisable() {
    if (screens() && screens()->isDuringGame()) Save();
}

void GameManager::OnApplicationPause(bool pauseStatus) {
    // Saves on going into pause, not on coming back.
    if (pauseStatus && screens() && screens()->isDuringGame()) Save();
}

// Opens a planet, either from its object on the map or directly with a null mapObject. The
// parameter is only tested for null, to choose how the camera reaches the centre.
void GameManager::zoomOnAPlanet(MiniPlanetService* mapObject, Planet* planet) {
    if (!planet) return;
    if (screens()) screens()->displaySolarystemUI(planet, false);
    gameState = GAME_STATE::PLAY;
    // The planet view has to be filled before the ship cases below ask it for a slot.
    displayPlanet(planet);
    ScreenUIService* hud = screenUI ? screenUI : ScreenUIService::Instance;
    if (hud) hud->setDisplayResources(true);
    if (SimulationTimerService::instance) UpdateDaysDisplay();
    if (MainCameraService* cam = camera()) {
        cam->setTargetColor(cam->atmosphereColor(planet->graphicalPreset));
        cam->setState(MainCameraService::STATE::NORMAL);
        cam->setZoomValue(6.4f);
    }
    if (screens()) screens()->displayPlanet();

    PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance;
    // Without a ship the camera simply moves to the centre. With one, the starting ship is tried
    // first, then a ship waiting for a landing place, and last a ship standing on a slot, whose
    // menu is opened.
    if (!starshipStructure) {
        if (MainCameraService* cam = camera()) cam->MoveTo(0.0f, 0.0f, -10.0f, 0.3f);
    } else if (LandStartingShipIfNeeded(planet)) {
        // The starting ship lands on the first planet.
    } else if (currentControlState() == State::MUST_LAND_A_SHIP) {
        if (slotMenu()) slotMenu()->show(true);
        if (CircleMessageService* message = CircleMessageService::instance)
            message->display(ContentLinks::getString("land_ship"));
    } else if (view && slotMenu() && starshipStructure->parentSlot) {
        if (SlotViewService* slotView = view->arrayOfSlots(starshipStructure->parentSlot->indexInPlanet))
            slotMenu()->selectSlot(slotView);
    }

    // Coming from the map, the camera is placed at the centre at once. Stopping it first cancels a
    // movement begun above.
    if (mapObject)
        if (MainCameraService* cam = camera()) {
            cam->StopMovement();
            cam->SetPositionXY(0.0f, 0.0f);
        }
    if (sound() && sound()->isMenuMusicPlayed()) sound()->stopMusic(true);
}

void GameManager::displayPlanet(Planet* planet) {
    setDisplayPlanet(true);
    if (PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance) view->init(planet);
    // The map is hidden only after the planet view has been shown and filled.
    setDisplaySolarSystem(false);
    if (SolarSystemViewService* map = solarSystemView ? solarSystemView : SolarSystemViewService::Instance)
        map->hidePlanets();
    if (sound()) sound()->changeToDefaultVolume();
    if (CommonBottomUIService* bar = bottomBar()) bar->DisplayPlanet();
}

void GameManager::setDisplayPlanet(bool value) {
    if (PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance) {
        view->show(value);
        view->showStarEffect(value);
    }
}

void GameManager::setDisplaySolarSystem(bool value) {
    if (SolarSystemViewService* map = solarSystemView ? solarSystemView : SolarSystemViewService::Instance)
        map->show(value);
}

// Opens the map. planetLeft is the planet the player comes from and may be null; the interface for
// it is then left out.
void GameManager::zoomOnASolarSystem(SolarSystem* system, Planet* planetLeft) {
    // A second request while the map is open ends here, without another save or camera change.
    if (onScreen(Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN)) return;
    Save();
    if (slotMenu()) slotMenu()->displayHomeMenuButton(false);
    if (MainCameraService* cam = camera()) {
        cam->StopMovement();
        cam->ResetRotation();
    }
    if (ScreenUIService* hud = screenUI ? screenUI : ScreenUIService::Instance) hud->setDisplayResources(false);
    setDisplaySolarSystem(true);
    if (MainCameraService* cam = camera()) {
        cam->changeColorToSolarSystemColor();
        // After the end of a game the state and zoom of the camera are left as they are.
        if (gameState != GAME_STATE::GAMEOVER) {
            cam->setState(MainCameraService::STATE::NORMAL);
            cam->setZoomValue(16.1f);
        }
    }
    if (SolarSystemViewService* map = solarSystemView ? solarSystemView : SolarSystemViewService::Instance)
        map->displayPlanets(system, planetLeft);
    if (planetLeft && screens()) screens()->displaySolarystemUI(planetLeft, true);
    if (MainCameraService* cam = camera()) cam->FadeToClear(0.3f);
    if (sound()) sound()->changeVolumeDuringMap();
}

// The rotation is reset now, and the switch itself follows one frame later in
// zoomOffAfterOneFrame.
void GameManager::zoomOffAPlanet(Planet* planet) {
    if (PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance) view->ReinitRotation();
    StartCoroutine(zoomOffAfterOneFrame(engine::Handle<GameManager>(this), planet));
}

void GameManager::back() {
    PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance;
    // Does nothing unless a planet is on view.
    if (view && view->isActive()) zoomOffAPlanet(view->myPlanet());
}

void GameManager::ZoomAtSolarSystem() {
    if (MainCameraService* cam = camera()) cam->zoomAtSolarSystem();
}

// Moves through the colonised planets by step, with a dark transition shared by slideCameraIn and
// showPlanetAfter.
void GameManager::displayNextPlanet(int32_t step) {
    GameInfo* game = GameInfo::instance;
    if (!game || game->colonizedPlanets.empty()) return;
    const auto& colonised = game->colonizedPlanets;
    PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance;
    const Planet* shown = view ? view->myPlanet() : nullptr;
    // Stays -1 if the planet on view is not a colonised one. A step of 1 then leads to the first
    // planet and a step of -1 to the last.
    int32_t i = -1;
    for (std::size_t k = 0; k < colonised.size(); ++k)
        if (colonised[k] == shown) i = static_cast<int32_t>(k);
    const int32_t n = static_cast<int32_t>(colonised.size());
    const int32_t wanted = i + step;
    // With 3 planets, going forward from index 2 gives 3 and wraps to 0; going back from 0 gives
    // -1 and wraps to 2. Larger steps also land on the first or last planet and do not count
    // round.
    const int32_t target = wanted < 0 ? n - 1 : (wanted >= n ? 0 : wanted);
    // With a single colonised planet the wrap leads back to it, and no transition starts.
    if (target == i) return;
    Planet* next = colonised[target];
    if (CommonBottomUIService* bar = bottomBar()) bar->Display(false);
    if (slotMenu()) slotMenu()->displayHomeMenuButton(false);
    if (MainCameraService* cam = camera()) {
        // Slides towards the side of travel while the picture goes black; slideCameraIn continues
        // from the other side.
        cam->MoveTo(static_cast<float>(step) * 10.0f, 0.0f, -10.0f, 0.3f);
        cam->ResetRotation();
        cam->FadeToBlack(0.1f);
    }
    StartCoroutine(slideCameraIn(static_cast<float>(step)));
    // The planet may be removed during the delay, so showPlanetAfter checks it again before
    // showing it.
    StartCoroutine(showPlanetAfter(engine::Handle<GameManager>(this), 0.3f, next));
}

void GameManager::DisplayPlanet(Planet* planet, float delay) {
    StartCoroutine(showPlanetAfter(engine::Handle<GameManager>(this), delay, planet));
}

void GameManager::zoomAfterLaunchShip(float delay, Planet* /*planet*/) {
    if (PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance) view->ReinitRotation();
    StartCoroutine(dezoomAfter(delay));
}

void GameManager::displayPlanetUI() {
    if (slotMenu()) {
        slotMenu()->show(true);
        slotMenu()->displayHomeMenuButton(true);
    }
}

// Opens or closes the encyclopedia both in a game and on the title scene. The absence of a main
// camera is what selects the title branch.
void GameManager::displayEncyclopedia(bool open) {
    ScreenUIService* hud = screenUI ? screenUI : ScreenUIService::Instance;
    if (MainCameraService* cam = camera()) {
        if (open) {
            cam->ResetRotation();
            if (hud) hud->show(false);
        } else if (hud) {
            hud->show(true);
        }
        ControleManager* controls = ControleManager::Instance;
        // While open, controlState is ENCYCLOPEDIA, so on closing the state from before is found
        // in oldState. This must be read before the control manager changes both at the end.
        State relevant = controls ? (open ? controls->controlState : controls->oldState) : State::NORMAL;
        // The same test applies on opening and closing, so a camera left in place for a focused
        // slot is not moved on closing either.
        if (screens() && !onScreen(Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN) && relevant != State::SLOT_FOCUS)
            cam->MoveTo(0.0f, open ? 10.0f : 0.0f, -10.0f, 1.0f);
    } else if (TitleSceneService* title = TitleSceneService::Instance) {
        if (open)
            title->hideUI();
        else
            title->hideEncyclopedia();
    }
    if (EncyclopediaService* panel = encyclopedia ? encyclopedia : EncyclopediaService::Instance) panel->show(open);
    // Comes last because the camera decision above depends on the state that these calls replace.
    if (ControleManager* controls = ControleManager::Instance) {
        if (open)
            controls->displayEncyclopedia();
        else
            controls->hideEncyclopedia();
    }
}

void GameManager::displayEncyclopedia(const std::string& key) {
    // The panel is shown first and only then turned to the requested entry.
    displayEncyclopedia(true);
    if (EncyclopediaService* panel = encyclopedia ? encyclopedia : EncyclopediaService::Instance)
        panel->OpenEncyclopedia(key);
}
