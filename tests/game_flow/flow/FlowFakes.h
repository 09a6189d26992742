#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Time.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/FlowBridge.h"
#include "game_flow/GameManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "tests/support/SoundRecorder.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/MenuServices.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/Structure.h"
#include "world/ViewServices.h"

// Test doubles of the views, panels, input and saving that the game flow drives, and a sound manager that notes
// what it played. Each records what it was asked; the fixture registers them and takes them out again.
namespace flowtest {

// Plays both the screen manager and its bottom bar: commonBottomUI returns this same object, so
// Display and DisplayPlanet are calls on the bar, while displayPlanet switches the screen.
struct Screens : ScreenManagerService, CommonBottomUIService {
    Constants::SCREEN_TYPES screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    bool duringGame = true;
    int planetScreenShown = 0;
    std::vector<std::pair<Planet*, bool>> mapPanel;
    std::vector<bool> bottomBar;
    int bottomBarPlanetLayout = 0;
    Constants::SCREEN_TYPES currentScreen() const override { return screen; }
    CommonBottomUIService* commonBottomUI() override { return this; }
    void displayPlanet() override {
        ++planetScreenShown;
        screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    }
    void displaySolarystemUI(Planet* p, bool show) override {
        mapPanel.push_back({p, show});
        // Hiding the map leaves the current screen as it was; only displayPlanet goes back to the
        // planet screen.
        if (show) screen = Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN;
    }
    bool isDuringGame() const override { return duringGame; }
    void Display(bool v) override { bottomBar.push_back(v); }
    void DisplayPlanet() override { ++bottomBarPlanetLayout; }
};

// Vectors keep the argument of every call in order, so a test can check both how often and with
// what value; calls whose argument does not matter are just counted.
struct SlotMenu : SlotMenuService {
    std::vector<bool> homeButton;
    int civButtonRedraws = 0;
    int hideMenuCalls = 0;
    int dragOnCentre = 0;
    std::vector<bool> shown;
    std::vector<SlotViewService*> selected;
    void show(bool v) override { shown.push_back(v); }
    void selectSlot(SlotViewService* s) override { selected.push_back(s); }
    void hideMenu() override { ++hideMenuCalls; }
    void displayHomeMenuButton(bool v) override { homeButton.push_back(v); }
    void UpdateCivView(bool) override { ++civButtonRedraws; }
    void CivDragOnCenter() override { ++dragOnCentre; }
};

struct SlotView : SlotViewService {
    Slot* slot = nullptr;
    engine::Vector3 structurePosition{};
    int selects = 0;
    int unselects = 0;
    std::vector<CivViewService*> added;
    Slot* slotModel() const override { return slot; }
    // A view with no slot model set answers false instead of reading through null.
    bool hasStructure() const override { return slot && slot->hasStructure(); }
    // Notes the view only. The slot's own list of inhabitants is not touched, so a test that needs
    // the model changed must do that itself.
    void addACiv(CivViewService* c, bool) override { added.push_back(c); }
    void select() override { ++selects; }
    void unselect() override { ++unselects; }
    engine::Vector3 structurePositionOnScreen() const override { return structurePosition; }
    std::vector<int32_t> points;
    void displayPoint(int32_t p) override { points.push_back(p); }
};

// The position is real state: what setPosition stores, position returns, so a drag can be followed
// step by step. Selection, redraws and display are only recorded.
struct CivView : CivViewService {
    Civ* model = nullptr;
    int selects = 0;
    int taskRedraws = 0;
    engine::Vector3 where{};
    bool detached = false;
    SlotViewService* rotatedLike = nullptr;
    std::vector<bool> displayed;
    Civ* civ() const override { return model; }
    void Display(bool v) override { displayed.push_back(v); }
    void Select() override { ++selects; }
    void UpdateTaskDisplay() override { ++taskRedraws; }
    engine::Vector3 position() const override { return where; }
    void setPosition(engine::Vector3 p) override { where = p; }
    void detachFromParent() override { detached = true; }
    void takeRotationOf(SlotViewService* s) override { rotatedLike = s; }
};

struct Helper : SlotSeletectHelperService {
    std::vector<bool> shown;
    // Holds the last slot passed to changeColor. Turning white raises the count but does not clear
    // this.
    Slot* coloured = nullptr;
    int whites = 0;
    SlotViewService* placedOn = nullptr;
    void changeColor(Slot* s) override { coloured = s; }
    void changeToWhiteColor() override { ++whites; }
    void show(bool v) override { shown.push_back(v); }
    void placeOn(SlotViewService* s) override { placedOn = s; }
};

// Answers lookups from the slots and civViews that a test fills in. init and show also change what
// myPlanet and isActive return afterwards, so the flow sees the effect of its own calls.
struct PlanetView : PlanetViewService {
    Planet* planet = nullptr;
    bool active = true;
    bool draggingPlanet = false;
    engine::Vector3 centre{};
    std::map<Civ*, CivViewService*> civViews;
    std::vector<SlotViewService*> slots;
    int spins = 0;
    int speedUps = 0;
    int rotationResets = 0;
    std::vector<std::pair<StarshipStructure*, int32_t>> landings;
    std::vector<bool> shown;
    std::vector<Planet*> inits;
    bool isActive() const override { return active; }
    Planet* myPlanet() const override { return planet; }
    SlotViewService* arrayOfSlots(int32_t i) override {
        // An index below 0 or past the end gives null; with two slots, only 0 and 1 give a view.
        return i >= 0 && i < static_cast<int32_t>(slots.size()) ? slots[i] : nullptr;
    }
    bool duringDragPlanet() const override { return draggingPlanet; }
    void init(Planet* p) override {
        inits.push_back(p);
        planet = p;
    }
    CivViewService* getCivView(Civ* c) override {
        // Uses find rather than indexing, which would insert an empty entry for each unknown
        // inhabitant.
        auto it = civViews.find(c);
        return it == civViews.end() ? nullptr : it->second;
    }
    void LandAShip(StarshipStructure* s, int32_t i) override { landings.push_back({s, i}); }
    // The real view's spin reset puts the game speed back to 1.
    void ReinitRotation() override {
        ++rotationResets;
        // Writes to the engine's own clock, so a speed set before the reset is lost and one set
        // after it stays.
        engine::Time::setTimeScale(1.0f);
    }
    void SpeedUp() override { ++speedUps; }
    // Counts drags of the planet's surface; which slot view was passed is not kept.
    void DragSlotView(SlotViewService*) override { ++spins; }
    void show(bool v) override {
        shown.push_back(v);
        active = v;
    }
    engine::Vector3 centreOnScreen() const override { return centre; }
};

struct MapView : SolarSystemViewService {
    // Starts hidden, while the planet view starts shown, matching the planet screen that Screens
    // reports at first.
    bool active = false;
    std::vector<bool> shown;
    int hides = 0;
    std::vector<std::pair<SolarSystem*, Planet*>> displayed;
    bool isActive() const override { return active; }
    void show(bool v) override {
        shown.push_back(v);
        active = v;
    }
    void displayPlanets(SolarSystem* s, Planet* p) override { displayed.push_back({s, p}); }
    // Only counted: hiding the planets does not make the map inactive, which takes show(false).
    void hidePlanets() override { ++hides; }
};

// State and zoom are stored and read back, but movements are only noted. A MoveTo or dezoomAt
// never finishes by itself or alters zoom or state, so a test sets those to play the end of a
// movement.
struct Camera : MainCameraService {
    STATE cameraState = STATE::DEZOOM;
    float zoom = 0.0f;
    struct Move {
        float x, y, z, seconds;
    };
    std::vector<Move> moves;
    std::vector<float> fadesToClear, fadesToBlack;
    int stops = 0, rotationResets = 0, mapColours = 0, mapZooms = 0;
    std::vector<float> positionsX;
    std::vector<std::pair<float, float>> dezooms;
    STATE state() const override { return cameraState; }
    void setState(STATE s) override { cameraState = s; }
    float zoomValue() const override { return zoom; }
    void setZoomValue(float z) override { zoom = z; }
    void changeColorToSolarSystemColor() override { ++mapColours; }
    void dezoomAt(float z, float d) override { dezooms.push_back({z, d}); }
    void zoomAtSolarSystem() override { ++mapZooms; }
    void MoveTo(float x, float y, float z, float s) override { moves.push_back({x, y, z, s}); }
    void FadeToBlack(float d) override { fadesToBlack.push_back(d); }
    void FadeToClear(float d) override { fadesToClear.push_back(d); }
    void StopMovement() override { ++stops; }
    void ResetRotation() override { ++rotationResets; }
    void SetPositionX(float x) override { positionsX.push_back(x); }
};

struct Hud : ScreenUIService {
    // One call of displayVictory, for wins and losses alike; a loss is told apart by its values,
    // such as days of -1 or allDead.
    struct EndScreen {
        int32_t score, days;
        Constants::RANK rank;
        Constants::VICTORY_OPTION option;
        bool allDead;
    };
    std::vector<EndScreen> endScreens;
    int pausePopupHides = 0;
    std::vector<bool> resources, shown;
    void displayVictory(int32_t s, int32_t d, Constants::RANK r, Constants::VICTORY_OPTION o, bool a) override {
        endScreens.push_back({s, d, r, o, a});
    }
    void hidePausePopup() override { ++pausePopupHides; }
    void setDisplayResources(bool v) override { resources.push_back(v); }
    void show(bool v) override { shown.push_back(v); }
};

// The fields are what the controls read when they poll. Nothing resets them between frames, so a
// release or a gesture stays in force until the test clears it.
struct Input : ControlInputService {
    bool space = false;
    bool released = false;
    engine::Vector3 pointerScreen{};
    engine::Vector3 pointerWorld{};
    RayHit hit;
    std::vector<engine::GestureEvent> pending;
    bool isSpaceHeld() const override { return space; }
    bool primaryReleasedThisFrame() const override { return released; }
    engine::Vector3 pointerOnScreen() const override { return pointerScreen; }
    engine::Vector3 pointerInWorld() const override { return pointerWorld; }
    // Returns the prepared hit whatever the point, so pointer position and hit target are set
    // separately.
    RayHit raycastPoint(float, float) const override { return hit; }
    // The span refers to pending itself, so the vector must not be changed while a caller is still
    // reading it.
    std::span<const engine::GestureEvent> gestures() const override { return pending; }
};

// The saving layer: the slot in play, whether its writes succeed, and what was written.
struct Saves : SaveServices {
    int32_t slot = 0;
    // Set to false to play a failed write.
    bool writesSucceed = true;
    std::vector<int32_t> slotWrites;
    std::vector<std::string> playerFileWrites;
    int32_t gamesheetLoaded() const override { return slot; }
    bool saveGameSheet(int32_t index) override {
        // Noted before the result is known, so failed attempts appear in slotWrites too.
        slotWrites.push_back(index);
        return writesSucceed;
    }
    void SavePlayerInfo(const std::string& filename) override { playerFileWrites.push_back(filename); }
};

struct SaveIcon : SaveIconService {
    std::vector<bool> active;
    int kills = 0, rotations = 0;
    std::function<void()> onComplete;
    void setActive(bool v) override { active.push_back(v); }
    void KillTweens() override { ++kills; }
    void PunchRotation(engine::Vector3, float, int32_t, float) override { ++rotations; }
    void PunchScale(engine::Vector3, float, int32_t, float, float, std::function<void()> done) override {
        // The callback is kept, not run: the animation ends only when a test calls onComplete. A
        // second PunchScale replaces the first callback.
        onComplete = std::move(done);
    }
};

struct Backdrop : PopupBackgroundImageService {
    std::vector<bool> values;
    void setMustBeDisplayed(bool v) override { values.push_back(v); }
};

struct BuildUI : UIManagerService {
    // Two separate records, so the order of a bottom call relative to a common one cannot be read
    // from them.
    std::vector<bool> bottom, common;
    void setBottomUIActive(bool v) override { bottom.push_back(v); }
    void setCommonUIActive(bool v) override { common.push_back(v); }
};

struct Encyclopedia : EncyclopediaService {
    std::vector<bool> shown;
    std::vector<std::string> opened;
    void show(bool v) override { shown.push_back(v); }
    void OpenEncyclopedia(const std::string& k) override { opened.push_back(k); }
};

// The game flow's bridge, recording the events the flow posts instead of handing them to the feed.
struct RecordingBridge : FlowBridge {
    // The planet pointer is not owned and may be null, for an event posted when no planet is
    // colonised. The resource argument of AddEvent is not kept.
    struct Posted {
        EventFeed::EVENT_TYPE kind;
        Planet* planet;
        Constants::CIV_TYPES civ;
        bool alert;
        std::vector<std::string> parameters;
    };
    std::vector<Posted> events;
    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Resource*, Constants::CIV_TYPES civ, bool alert,
                  const std::vector<std::string>& parameters) override {
        events.push_back({kind, planet, civ, alert, parameters});
    }
    int count(EventFeed::EVENT_TYPE kind) const {
        int n = 0;
        // The comparison adds 1 or 0: after a victory, a defeat and another victory, the count for
        // victories is 2.
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
};

// A structure whose score, switch, construction and worker room a test sets.
struct TestStructure : Structure {
    int32_t score = 0;
    bool active = true;
    int32_t workerMax = 3;
    int32_t level = 1;
    // Set this before handing the structure to putStructure, which copies the name into the slot
    // at that moment.
    Constants::STRUCTURE_NAMES name = Constants::STRUCTURE_NAMES::NAT_FOREST;
    int32_t getLevel() const override { return level; }
    int32_t getScoreValue() const override { return score; }
    bool IsActive() const override { return active; }
    int32_t getNbWorkerMax() const override { return workerMax; }
    Constants::STRUCTURE_NAMES getName() const override { return name; }
};

// A headless game scene with every double registered: a game state with a small solar system, the game
// controller, the control manager and a fresh profile. One frame is 0.02 s.
class FlowTest : public ::testing::Test {
protected:
    // The same step is given to the backend, the fixed time step and frames(), so frames(50) plays
    // one second.
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<GameInfo> game;
    // Owned by its object in the scene, not by the fixture; it must not be deleted here, and it is
    // invalid once the scene has been replaced.
    GameManager* manager = nullptr;
    std::unique_ptr<ControleManager> controls;
    RecordingBridge bridge;
    Screens screens;
    SlotMenu slotMenu;
    PlanetView planetView;
    MapView mapView;
    Camera camera;
    Hud hud;
    Input input;
    std::unique_ptr<soundtest::SoundRecorder> sound;
    Saves saves;
    SaveIcon saveIcon;
    Backdrop backdrop;
    BuildUI buildUI;
    Encyclopedia encyclopedia;
    Helper helper;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Profile and achievements are static and would otherwise carry records over from an
        // earlier test.
        PlayerInfo::setInstance(nullptr);
        AchievementManager::Reset();
        // The application comes before the manager, whose object is created in its scene.
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(kFrame));
        engine::Time::setFixedDeltaTime(kFrame);
        sound = std::make_unique<soundtest::SoundRecorder>();
        game = std::make_unique<GameInfo>();
        game->gameover = false;
        game->currentSolarSystem = std::make_unique<SolarSystem>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // From here on the static slots point at members of this fixture, and TearDown has to
        // clear every one of them.
        FlowServices::Set(&bridge);
        SaveServices::Set(&saves);
        ScreenManagerService::Instance = &screens;
        SlotMenuService::Instance = &slotMenu;
        PlanetViewService::Instance = &planetView;
        SolarSystemViewService::Instance = &mapView;
        MainCameraService::Instance = &camera;
        ScreenUIService::Instance = &hud;
        ControlInputService::Instance = &input;
        PopupBackgroundImageService::instance = &backdrop;
        UIManagerService::Instance = &buildUI;
        EncyclopediaService::Instance = &encyclopedia;
        manager->saveIcon = &saveIcon;
        controls = std::make_unique<ControleManager>();
        // Assigned before Start, and after all the services are registered, so the controls find
        // every double in place when they start.
        controls->selectedSlotHelperView = &helper;
        controls->Start();
        // A first frame of zero length lets the new objects start without game time passing. The
        // state is set to PLAY only afterwards, so that it holds whatever that frame did.
        app->RunFrame(0.0f);
        manager->gameState = GameManager::GAME_STATE::PLAY;
    }

    void TearDown() override {
        // Destruction runs while the services are still registered, so a destructor that calls one
        // reaches a living double. Controls go first, as they work on the scene and the game that
        // are destroyed next.
        controls.reset();
        app.reset();
        sound.reset();
        game.reset();
        // Comes after the game is gone, so that anything its destruction queued is freed now and
        // not during the next test.
        DeferredFree::Flush();
        FlowServices::Set(nullptr);
        SaveServices::Set(nullptr);
        ScreenManagerService::Instance = nullptr;
        SlotMenuService::Instance = nullptr;
        PlanetViewService::Instance = nullptr;
        SolarSystemViewService::Instance = nullptr;
        MainCameraService::Instance = nullptr;
        ScreenUIService::Instance = nullptr;
        ControlInputService::Instance = nullptr;
        PopupBackgroundImageService::instance = nullptr;
        UIManagerService::Instance = nullptr;
        EncyclopediaService::Instance = nullptr;
        // SetUp does not register this one; it is cleared for tests that install their own.
        TitleSceneService::Instance = nullptr;
        AchievementManager::Reset();
        PlayerInfo::setInstance(nullptr);
        engine::Debug::SetEcho(true);
    }

    void frames(int n) { app->RunFrames(n, kFrame); }

    // A planet of the game's solar system with `slots` visible empty slots; colonised when asked.
    Planet* addPlanet(int slots = 4, bool colonised = true) {
        auto planet = std::make_unique<Planet>();
        for (int i = 0; i < slots; ++i) {
            // Slots are numbered from 0 in the order they are added: addPlanet(2) gives indices 0
            // and 1, each equal to its place in the vector.
            auto slot = std::make_unique<Slot>(planet.get(), static_cast<int16_t>(i), Constants::GROUND_TYPE::NONE);
            slot->isVisibleByPlayer = true;
            planet->slots.push_back(std::move(slot));
        }
        // Taken before the move below, which leaves planet empty. The solar system owns the planet
        // from then on, so the returned pointer is valid as long as the game keeps it.
        Planet* raw = planet.get();
        game->currentSolarSystem->planets.push_back(std::move(planet));
        if (colonised) {
            // Flag and list have to agree: defeat is judged from colonizedPlanets, so setting the
            // flag alone would leave the planet uncounted.
            raw->isColonized = true;
            game->colonizedPlanets.push_back(raw);
        }
        return raw;
    }

    // Links structure and slot in both directions and gives ownership to the slot, replacing
    // whatever stood there. Without a second argument it builds a default structure of type S; a
    // structure passed in must not be null.
    template <class S = TestStructure>
    S* putStructure(Slot* slot, std::unique_ptr<S> structure = std::make_unique<S>()) {
        S* raw = structure.get();
        raw->parentSlot = slot;
        slot->structure = std::move(structure);
        slot->structureName = raw->getName();
        return raw;
    }

    // An inhabitant of the planet, placed on the slot when one is given.
    Civ* addCiv(Planet* planet, Slot* slot = nullptr) {
        auto civ = std::make_unique<Civ>();
        civ->civType = Constants::CIV_TYPES::CHICKEN;
        // The planet takes ownership and the returned pointer is only a reference. The helper does
        // not set game->nbCiv, so a test that depends on the number of inhabitants sets it itself.
        Civ* raw = planet->adoptCiv(std::move(civ));
        if (slot) {
            // Both sides are set, as the inhabitant knows its slot and the slot lists its
            // inhabitants; setting one alone would leave the model inconsistent.
            raw->parentSlot = slot;
            slot->listOfAffectedCiv.push_back(raw);
        }
        return raw;
    }
};

} // namespace flowtest
