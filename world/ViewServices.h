#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Vector3.h"
#include "foundation/Constants.h"
#include "world/WorldEnums.h"
#include "world/WorldTypes.h"

class Planet;
class Slot;
class Civ;
class Structure;
class StarshipStructure;
class Resource;
class Recipe;
class SolarSystem;
class Faction;
class InterestPoint;

// What the world model and the game flow call in the world views and the camera. The model never includes a view:
// each view implements its service and registers itself in Instance while it exists (null when absent, as on the
// title scene or in tests). Every operation has a do-nothing default so a view, or a test fake, overrides only
// what it draws.

// The view of one inhabitant.
class CivViewService {
public:
    virtual ~CivViewService() = default;
    virtual Civ* civ() const { return nullptr; }
    virtual void Display(bool) {}
    virtual void Select() {}
    virtual void UpdateTaskDisplay() {}
    virtual void affectToSlot(class SlotViewService*, bool /*duringInit*/) {}
    virtual void displayDeath() {}
    // Placement while the inhabitant is dragged (world coordinates).
    virtual engine::Vector3 position() const { return {}; }
    virtual void setPosition(engine::Vector3) {}
    virtual void detachFromParent() {}
    // Takes the rotation of the slot view's structure position.
    virtual void takeRotationOf(class SlotViewService*) {}
};

// The view of a slot's structure (natural structure views add DisplayRegenerate).
class StructureViewService {
public:
    virtual ~StructureViewService() = default;
    virtual void updateDisplay() {}
    virtual void construct() {}
    virtual void updateLevelDisplay(bool /*withCreationEffect*/) {}
    virtual void displayRecipe() {}
    virtual void displayRecipe(Recipe*) {}
    virtual void DisplayRegenerate() {}
};

// The view of one slot of the planet shown.
class SlotViewService {
public:
    virtual ~SlotViewService() = default;
    virtual Slot* slotModel() const { return nullptr; }
    virtual StructureViewService* structureView() { return nullptr; }
    virtual bool hasStructure() const { return false; }
    virtual void addACiv(CivViewService*, bool /*duringInit*/) {}
    virtual void select() {}
    virtual void unselect() {}
    virtual void displayBubble(Constants::BUBBLE_INFO_STATES, Resource*) {}
    virtual void displayPoint(int32_t) {}
    virtual void updateBuildStructureView() {}
    virtual void updateCivColorInfo() {}
    virtual void UpdateCivViewPosition() {}
    virtual void updateNaturalStructureResourcesView() {}
    virtual void HideFeedbackGauge() {}
    virtual void DisplayNoMoreMinableResources() {}
    virtual void UpdateSlotDisplay() {}
    virtual void setVisibleByPlayer(bool) {}
    virtual void removeStructure(bool /*withDemolition*/) {}
    // The structure position of the slot view, in screen coordinates.
    virtual engine::Vector3 structurePositionOnScreen() const { return {}; }
};

// The highlight drawn over a target slot during a drag.
class SlotSeletectHelperService {
public:
    virtual ~SlotSeletectHelperService() = default;
    virtual void changeColor(Slot*) {}
    virtual void changeToWhiteColor() {}
    virtual void show(bool) {}
    // Takes the slot view's position and rotation.
    virtual void placeOn(SlotViewService*) {}
};

// The close-up of the planet shown (PlanetView).
class PlanetViewService {
public:
    virtual ~PlanetViewService() = default;
    static inline PlanetViewService* Instance = nullptr;

    virtual bool isActive() const { return false; }
    virtual Planet* myPlanet() const { return nullptr; }
    // arrayOfSlots, indexed by Slot::indexInPlanet; null when that view is missing.
    virtual SlotViewService* arrayOfSlots(int32_t /*index*/) { return nullptr; }
    virtual bool duringDragPlanet() const { return false; }
    virtual float rotationSpeed() const { return 0.0f; }
    virtual void showStarEffect(bool) {}

    virtual void init(Planet*) {}
    virtual CivViewService* getCivView(Civ*) { return nullptr; }
    virtual void removeACivView(CivViewService*) {}
    virtual void UpdateCivView() {}
    virtual void checkAllCivSuits() {}
    virtual void checkClouds() {}
    virtual void updateStructureView(int32_t /*slotIndex*/) {}
    virtual void updateNewProductionPeriod(int32_t /*slotIndex*/, const ResourceList&) {}
    virtual void DisplayResourceBlocExtract(int32_t /*slotIndex*/, Resource*) {}
    virtual void AddBonusResourceToCollect(int32_t /*slotIndex*/, ResourcePtr) {}
    virtual void DisplayLevelUpAnimation() {}
    virtual void LandAShip(StarshipStructure*, int32_t /*slotIndex*/) {}
    virtual void ReinitRotation() {}
    virtual void SpeedUp() {}
    // The planet spin for a drag that started on a slot and lifts no inhabitant.
    virtual void DragSlotView(SlotViewService*) {}
    // The hidden-slot check around a slot (fog).
    virtual void checkHiddenSlots(int32_t /*slotIndex*/) {}
    // Shows or hides the view's object.
    virtual void show(bool) {}
    // The planet's centre, in screen coordinates.
    virtual engine::Vector3 centreOnScreen() const { return {}; }
};

class SolarSystemViewService;

// A planet's icon on the system map (MiniPlanet).
class MiniPlanetService {
public:
    virtual ~MiniPlanetService() = default;
    virtual Planet* planet() const { return nullptr; }
    virtual float positionX() const { return 0.0f; }
    virtual float positionY() const { return 0.0f; }
    virtual void init(SolarSystemViewService*, Planet*, bool /*visible*/, bool /*landing*/) {}
    virtual void takeDamage(int32_t) {}
};

// The map's view of one interest point.
class InterestPointViewService {
public:
    virtual ~InterestPointViewService() = default;
};

// The system map (SolarSystemView).
class SolarSystemViewService {
public:
#define TERRAMUND_SOLAR_SYSTEM_VIEW_STATE(X) X(FREE, = 0) X(ATTACK, ) X(STARSHIP, ) X(COMMERCE, ) X(CREATE_PLANET, )
    TERRAMUND_ENUM_DECLARE(STATE, TERRAMUND_SOLAR_SYSTEM_VIEW_STATE)

    virtual ~SolarSystemViewService() = default;
    static inline SolarSystemViewService* Instance = nullptr;

    virtual bool isActive() const { return false; }
    virtual SolarSystem* solarSystem() const { return nullptr; }
    virtual bool hasMiniPlanets() const { return false; }
    virtual STATE state() const { return STATE::FREE; }
    virtual float sunPositionX() const { return 0.0f; }
    virtual float sunPositionY() const { return 0.0f; }

    virtual void show(bool) {}
    virtual void displayPlanets(SolarSystem*, Planet* /*planetLeft*/) {}
    virtual void hidePlanets() {}
    virtual MiniPlanetService* getMiniPlanet(Planet*) { return nullptr; }
    virtual void UpdateMiniPlanetDisplay(int32_t) {}
    virtual void UpdateAllFactionRange() {}
    virtual bool selectCurrentMiniPlanet(Faction*) { return false; }
    virtual void MoveCameraTo(MiniPlanetService*, float /*shift*/, float /*speed*/) {}
    virtual void FactionAttack(Planet* /*attacker*/, Planet* /*target*/, Constants::PROJECTILE_TYPES, int32_t) {}
    virtual InterestPointViewService* CreateInterestPointView(InterestPoint*) { return nullptr; }
};
TERRAMUND_OWNED_ENUM_TABLE(SolarSystemViewService, STATE, TERRAMUND_SOLAR_SYSTEM_VIEW_STATE)

// A colour the camera and the views aim at.
struct ViewColor {
    float r = 0, g = 0, b = 0, a = 1;
};

// The camera (MainCamera).
class MainCameraService {
public:
#define TERRAMUND_MAIN_CAMERA_STATE(X) X(NORMAL, = 0) X(FOLLOW, ) X(DEZOOM, )
    TERRAMUND_ENUM_DECLARE(STATE, TERRAMUND_MAIN_CAMERA_STATE)

    virtual ~MainCameraService() = default;
    static inline MainCameraService* Instance = nullptr;

    virtual STATE state() const { return STATE::NORMAL; }
    virtual void setState(STATE) {}
    virtual float zoomValue() const { return 0.0f; }
    virtual void setZoomValue(float) {}
    virtual void setTargetColor(ViewColor) {}
    // The atmosphere colour of a planet look (the template table's colours).
    virtual ViewColor atmosphereColor(Constants::PLANET_GRAPHICAL_PRESET) const { return {}; }

    virtual void changeColorToSolarSystemColor() {}
    virtual void dezoomAt(float /*zoom*/, float /*damper*/) {}
    virtual void zoomAtSolarSystem() {}
    virtual void MoveTo(float, float, float, float /*seconds*/) {}
    virtual void FadeToBlack(float /*delay*/) {}
    virtual void FadeToClear(float /*delay*/) {}
    virtual void StopMovement() {}
    virtual void ResetRotation() {}
    virtual void SetPositionX(float) {}
    virtual void SetPositionXY(float, float) {}
};
TERRAMUND_OWNED_ENUM_TABLE(MainCameraService, STATE, TERRAMUND_MAIN_CAMERA_STATE)
