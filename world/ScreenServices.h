#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Vector3.h"
#include "foundation/Constants.h"
#include "world/WorldTypes.h"

class Planet;
class Structure;
class Faction;
class CivViewService;
class SlotViewService;

// What the world model and the game flow call in the in-game screens and panels. Each panel implements its
// service and registers itself in Instance while it exists (null when absent); every operation has a do-nothing
// default.

// The structure info panel (InfoUI).
class InfoUIService {
public:
    virtual ~InfoUIService() = default;
    virtual Structure* structure() const { return nullptr; }
    virtual void newProductionDisplay() {}
    virtual void RemoveACiv(CivViewService*) {}
};

// The resource line (ResourceView).
class ResourceViewService {
public:
    virtual ~ResourceViewService() = default;
    virtual void displayFeedbackRessourceText() {}
};

// The HUD root (ScreenUI).
class ScreenUIService {
public:
    virtual ~ScreenUIService() = default;
    static inline ScreenUIService* Instance = nullptr;
    virtual InfoUIService* infoUI() { return nullptr; }
    virtual ResourceViewService* resourceView() { return nullptr; }
    virtual void show(bool) {}
    virtual void DisplayTuto(Constants::TUTO_TYPES) {}
    virtual void displayVictory(int32_t /*score*/, int32_t /*days*/, Constants::RANK, Constants::VICTORY_OPTION,
                                bool /*allDead*/) {}
    virtual void hidePausePopup() {}
    virtual void setDisplayResources(bool) {}
};

// The common bottom bar (CommonBottomUI).
class CommonBottomUIService {
public:
    virtual ~CommonBottomUIService() = default;
    virtual void Display(bool) {}
    virtual void DisplayPlanet() {}
    virtual void ShowQuestButton(bool) {}
    virtual void UpdateQuestEndTime(int32_t) {}
};

// The screen flow (ScreenManager).
class ScreenManagerService {
public:
    virtual ~ScreenManagerService() = default;
    static inline ScreenManagerService* Instance = nullptr;
    virtual Constants::SCREEN_TYPES currentScreen() const { return Constants::SCREEN_TYPES::TITLE_SCREEN; }
    virtual CommonBottomUIService* commonBottomUI() { return nullptr; }
    virtual void displayPlanet() {}
    virtual void displaySolarystemUI(Planet*, bool) {}
    virtual bool isDuringGame() const { return false; }
    // researchUI.displayNewLevel: the research screen announces a new level.
    virtual void setResearchDisplayNewLevel(bool) {}
};

// The HUD manager (UIManager) and its bottom planet bar.
class UIManagerService {
public:
    virtual ~UIManagerService() = default;
    static inline UIManagerService* Instance = nullptr;
    virtual void setBottomUIActive(bool) {}
    virtual void setCommonUIActive(bool) {}
    virtual void setCinematicMode(bool) {}
    // bottomPlanetUI.buttonChangePlanetLeft and buttonChangePlanetRight, shown or hidden together.
    virtual void showChangePlanetButtons(bool) {}
    // bottomPlanetUI.UpdateTags().
    virtual void UpdateTags() {}
};

// The slot menu with the home circle (SlotMenu, CircleHomeMenu, CivMenuButton).
class SlotMenuService {
public:
    virtual ~SlotMenuService() = default;
    static inline SlotMenuService* Instance = nullptr;
    virtual void show(bool) {}
    virtual void selectSlot(SlotViewService*) {}
    virtual void hideMenu() {}
    virtual void displayHomeMenuButton(bool) {}
    // homeMenuButtons.
    virtual void InitMenu() {}
    virtual void updateInfos() {}
    virtual void updateResourcesInfo() {}
    // homeMenuButtons.freeCivMenuButton.
    virtual void UpdateCivView(bool /*animate*/) {}
    virtual void CivDragOnCenter() {}
};

// The circle message (CircleMessage).
class CircleMessageService {
public:
    virtual ~CircleMessageService() = default;
    static inline CircleMessageService* instance = nullptr;
    virtual void display(const std::string&) {}
    virtual void hide() {}
};

// The map panel (SolarSystemUI) and its top bar.
class SolarSystemUIService {
public:
    virtual ~SolarSystemUIService() = default;
    static inline SolarSystemUIService* Instance = nullptr;
    virtual Planet* currentPlanet() const { return nullptr; }
    virtual void setCurrentPlanet(Planet*) {}
    // topUI.isFactionDisplayed(faction).
    virtual bool isFactionDisplayed(Faction*) const { return false; }
    virtual void show(bool) {}
    virtual void displayPlanetUI(Planet*) {}
    virtual void UpdateCurrentPlanetResourceProduct() {}
    virtual void displayAttackMode(bool /*fromPlayer*/) {}
    virtual void displayNormalMode() {}
    virtual void displayMessageResource(const ResourceList&, float /*delay*/) {}
};

// The HUD day clock (SimulationTimer).
class SimulationTimerService {
public:
    virtual ~SimulationTimerService() = default;
    static inline SimulationTimerService* instance = nullptr;
    virtual void updateDay(int32_t /*day*/) {}
    virtual void updateDay(int32_t /*daysLeft*/, int32_t /*budget*/) {}
    virtual void ReinitTime() {}
};

// The HUD's save icon (GameManager.saveIcon): shown with a short animation on unscaled time after a save.
class SaveIconService {
public:
    virtual ~SaveIconService() = default;
    virtual void setActive(bool) {}
    // Stops the icon's running animations.
    virtual void KillTweens() {}
    virtual void PunchRotation(engine::Vector3 /*punch*/, float /*duration*/, int32_t /*vibrato*/, float /*elasticity*/) {}
    // Starts after the delay; onComplete runs when it ends.
    virtual void PunchScale(engine::Vector3 /*punch*/, float /*duration*/, int32_t /*vibrato*/, float /*elasticity*/,
                            float /*delay*/, std::function<void()> /*onComplete*/) {}
};
