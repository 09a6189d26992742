/*
 * Drives ControleManager, the state machine behind player input, and checks it through the fakes
 * of the base fixture. A test sets controlState or the fake input, then calls a handler directly
 * or lets frames() run the update, and finally reads the state, the two selections and the calls
 * recorded by the fake views. The fixtures build on one another: a planet with four slots, then
 * inhabitants placed on a slot, or one already being dragged. Services are reached through global
 * Instance pointers, so a test that replaces one with a local object has to put the original back.
 */
#include "tests/game_flow/flow/FlowFakes.h"

#include "world/ArtificialStructure.h"

using flowtest::FlowTest;
using State = ControleManager::CONTROL_STATE;

class ControlTest : public FlowTest {
protected:
    Planet* planet = nullptr;
    flowtest::SlotView slotViews[4];

    void SetUp() override {
        // The base fixture is set up first, since the planet is added to the game it prepares.
        FlowTest::SetUp();
        planet = addPlanet(4);
        planetView.planet = planet;
        for (int i = 0; i < 4; ++i) {
            // View i shows slot i, which the tests rely on when they compare a slot number with a
            // view. Both pointers are non-owning: the planet owns its slots and the fixture its
            // views.
            slotViews[i].slot = planet->slots[i].get();
            planetView.slots.push_back(&slotViews[i]);
        }
    }
};

TEST_F(ControlTest, StartMakesTheControllerCurrentAndHidesTheHighlight) {
    EXPECT_EQ(ControleManager::Instance, controls.get());
    // Stops the test on an empty list, because front() would then be undefined. The first recorded
    // call must be a hide.
    ASSERT_FALSE(helper.shown.empty());
    EXPECT_FALSE(helper.shown.front());
}

TEST_F(ControlTest, EachEntryLeadsToItsState) {
    struct Case {
        const char* name;
        State from;
        std::function<void(ControleManager&)> act;
        State to;
    } cases[] = {
        {"MustLandAShip", State::NORMAL, [](ControleManager& c) { c.MustLandAShip(); }, State::MUST_LAND_A_SHIP},
        {"launchShip", State::SLOT_FOCUS, [](ControleManager& c) { c.launchShip(); }, State::LAUNCH_SHIP},
        {"ShipLanded", State::DURING_TRANSITION, [](ControleManager& c) { c.ShipLanded(); }, State::NORMAL},
        {"SelectDestination", State::SLOT_FOCUS, [](ControleManager& c) { c.SelectDestination(); },
         State::SELECT_DESTINATION},
        {"DestinationSelected", State::SELECT_DESTINATION, [](ControleManager& c) { c.DestinationSelected(); },
         State::SLOT_FOCUS},
        {"hideFocusMenu", State::SLOT_FOCUS, [](ControleManager& c) { c.hideFocusMenu(); }, State::NORMAL},
        {"hideFocusMenu while dragging", State::DRAG_CIV, [](ControleManager& c) { c.hideFocusMenu(); },
         State::DRAG_CIV},
        {"displayBuildMenu", State::SLOT_FOCUS, [](ControleManager& c) { c.displayBuildMenu(); }, State::BUILD_MENU},
        {"hideBuildMenu", State::BUILD_MENU, [](ControleManager& c) { c.hideBuildMenu(); }, State::NORMAL},
        {"hidePopup", State::DURING_POPUP, [](ControleManager& c) { c.hidePopup(); }, State::NORMAL},
        {"DropCiv", State::DRAG_CIV, [](ControleManager& c) { c.DropCiv(); }, State::NORMAL},
    };
    for (const Case& c : cases) {
        // Each row writes its starting state directly, so no row depends on the outcome of the one
        // before. The two hideFocusMenu rows differ in nothing but this state and show that
        // closing the menu must not end a drag.
        controls->controlState = c.from;
        c.act(*controls);
        EXPECT_EQ(controls->controlState, c.to) << c.name;
    }
}

TEST_F(ControlTest, ThePlanetSpinsUnlessAnInhabitantIsCarriedOrALandingSlotIsAwaited) {
    // Running up to the member count covers every state, so one added to the enum later is
    // expected to allow spinning unless the condition below is changed too.
    for (int32_t i = 0; i < ControlStates::CONTROL_STATE_MEMBER_COUNT; ++i) {
        auto state = static_cast<State>(i);
        controls->controlState = state;
        EXPECT_EQ(controls->planetCanRotate(), state != State::DRAG_CIV && state != State::MUST_LAND_A_SHIP) << i;
    }
}

TEST_F(ControlTest, SelectingASlotFocusesItOnThePlanetScreenOnly) {
    EXPECT_TRUE(controls->SelectSlot(&slotViews[1]));
    EXPECT_EQ(controls->controlState, State::SLOT_FOCUS);
    EXPECT_EQ(controls->selectedSlotView, &slotViews[1]);

    for (State refused : {State::DURING_TRANSITION, State::DURING_POPUP}) {
        controls->controlState = refused;
        // Clears the selection left by the successful call above; otherwise the null check could
        // not tell a refusal from a stale value.
        controls->selectedSlotView = nullptr;
        EXPECT_FALSE(controls->SelectSlot(&slotViews[0]));
        EXPECT_EQ(controls->controlState, refused);
        EXPECT_EQ(controls->selectedSlotView, nullptr);
    }
    controls->controlState = State::NORMAL;
    screens.screen = Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN;
    EXPECT_FALSE(controls->SelectSlot(&slotViews[0]));
    EXPECT_EQ(controls->controlState, State::NORMAL);
}

TEST_F(ControlTest, AWaitingShipLandsOnlyOnASlotOfItsDestination) {
    StarshipStructure ship;
    manager->starshipStructure = &ship;
    Planet* elsewhere = addPlanet(2);
    ship.destinationPlanet = elsewhere;
    controls->controlState = State::MUST_LAND_A_SHIP;

    // The ship is bound for another planet, so the click is refused and the controller goes on
    // waiting for a valid slot.
    EXPECT_FALSE(controls->SelectSlot(&slotViews[2]));
    EXPECT_TRUE(planetView.landings.empty());
    EXPECT_EQ(controls->controlState, State::MUST_LAND_A_SHIP);

    ship.destinationPlanet = planet;
    // The result is false even though the landing starts, because true is returned for focusing a
    // slot. The recorded landing and the change to DURING_TRANSITION are what show success.
    EXPECT_FALSE(controls->SelectSlot(&slotViews[2]));
    ASSERT_EQ(planetView.landings.size(), 1u);
    EXPECT_EQ(planetView.landings[0].first, &ship);
    EXPECT_EQ(planetView.landings[0].second, 2);
    EXPECT_EQ(controls->controlState, State::DURING_TRANSITION);
    // The manager holds a plain pointer to a local ship, which would dangle once this test
    // returns.
    manager->starshipStructure = nullptr;
}

TEST_F(ControlTest, TheDelayedReturnAfterDeselectionChecksTheStateWhenItFires) {
    controls->controlState = State::SLOT_FOCUS;
    controls->selectedSlotView = &slotViews[0];
    // The selection and the home button change at once, while the state waits for the delay. A
    // frame lasts 0.02 s, so 20 frames reach 0.4 s and the next 6 reach 0.52 s, just past the 0.5
    // s given here.
    controls->DeSelectSlot(0.5f);
    EXPECT_EQ(controls->selectedSlotView, nullptr);
    EXPECT_EQ(slotMenu.homeButton.back(), true);
    frames(20); // 0.4 s
    EXPECT_EQ(controls->controlState, State::SLOT_FOCUS);
    frames(6);
    EXPECT_EQ(controls->controlState, State::NORMAL);

    // A drag started meanwhile, or a launch, is kept.
    for (State kept : {State::DRAG_CIV, State::LAUNCH_SHIP}) {
        controls->controlState = State::SLOT_FOCUS;
        controls->DeSelectSlot(0.5f);
        // The state changes while the delay is still running. After 30 frames, or 0.6 s, it has
        // expired, and it may only turn SLOT_FOCUS into NORMAL, not overwrite what came since.
        controls->controlState = kept;
        frames(30);
        EXPECT_EQ(controls->controlState, kept);
    }
}

// Takes the same path as a player would, with SelectCivView starting the drag instead of a direct
// write to the state.
TEST_F(ControlTest, DeselectingThenDraggingAnInhabitantStaysInTheDrag) {
    Civ* civ = addCiv(planet);
    flowtest::CivView view;
    view.model = civ;
    controls->controlState = State::SLOT_FOCUS;
    controls->DeSelectSlot(0.5f);
    controls->SelectCivView(&view);
    frames(30);
    EXPECT_EQ(controls->controlState, State::DRAG_CIV);
}

TEST_F(ControlTest, PickingUpAnInhabitantStartsTheDragOnlyInARunningGame) {
    Civ* civ = addCiv(planet);
    civ->task = Constants::CIV_TASK::BUILD;
    flowtest::CivView view;
    view.model = civ;

    controls->SelectCivView(&view);
    EXPECT_EQ(controls->controlState, State::DRAG_CIV);
    EXPECT_EQ(controls->selectedCivView, &view);
    EXPECT_EQ(view.selects, 1);
    EXPECT_EQ(view.taskRedraws, 1);
    // Picking up an inhabitant cancels its work, so the task goes from BUILD to NONE and the view
    // redraws it.
    EXPECT_EQ(civ->task, Constants::CIV_TASK::NONE);
    EXPECT_EQ(slotMenu.civButtonRedraws, 1);

    struct Refusal {
        const char* why;
        std::function<void()> arrange;
    } refusals[] = {
        {"paused", [&] { manager->gameState = GameManager::GAME_STATE::PAUSE; }},
        {"encyclopedia", [&] { controls->controlState = State::ENCYCLOPEDIA; }},
        {"title scene", [&] { ScreenManagerService::Instance = nullptr; }},
    };
    for (const Refusal& r : refusals) {
        // Everything the refusals alter is restored before each row, so that exactly one condition
        // blocks the pick-up.
        controls->controlState = State::NORMAL;
        controls->selectedCivView = nullptr;
        manager->gameState = GameManager::GAME_STATE::PLAY;
        ScreenManagerService::Instance = &screens;
        r.arrange();
        // Read after arrange() because the encyclopedia row changes the state itself.
        State before = controls->controlState;
        controls->SelectCivView(&view);
        EXPECT_EQ(controls->controlState, before) << r.why;
        EXPECT_EQ(controls->selectedCivView, nullptr) << r.why;
    }
    // The last row leaves this pointer null, and code that runs after the loop may need the
    // service.
    ScreenManagerService::Instance = &screens;
}

// Puts two inhabitants on slot 1 and fixes the geometry, so the pointer's height alone decides
// whether a drag stays inside the slot (60) or goes beyond its structure (130).
class SlotDragTest : public ControlTest {
protected:
    Civ* first = nullptr;
    Civ* second = nullptr;
    flowtest::CivView firstView, secondView;
    Slot* slot = nullptr;

    void SetUp() override {
        ControlTest::SetUp();
        slot = planet->slots[1].get();
        putStructure(slot);
        first = addCiv(planet, slot);
        second = addCiv(planet, slot);
        firstView.model = first;
        secondView.model = second;
        // The controller works with inhabitants of the model and needs this map to find the view
        // it should lift.
        planetView.civViews = {{first, &firstView}, {second, &secondView}};
        // The planet's centre at the origin, the slot's structure 100 px above it.
        planetView.centre = {0.0f, 0.0f, -10.0f};
        slotViews[1].structurePosition = {0.0f, 100.0f, 5.0f};
    }
};

// With the structure 100 px above the centre, a pointer at 60 is nearer than the structure and
// changes nothing. At 130 it is farther out, so the menu closes and the inhabitant added last is
// picked up.
TEST_F(SlotDragTest, InSlotFocusADragInsideTheSlotIsIgnoredAndOneBeyondItLiftsTheLastInhabitant) {
    controls->controlState = State::SLOT_FOCUS;
    input.pointerScreen = {0.0f, 60.0f, 0.0f};
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(slotMenu.hideMenuCalls, 0);
    EXPECT_EQ(planetView.spins, 0);
    EXPECT_EQ(controls->controlState, State::SLOT_FOCUS);

    input.pointerScreen = {0.0f, 130.0f, 0.0f};
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(slotMenu.hideMenuCalls, 1);
    EXPECT_EQ(controls->controlState, State::DRAG_CIV);
    EXPECT_EQ(controls->selectedCivView, &secondView);
    EXPECT_EQ(secondView.selects, 1);
}

// The same pointer at 60 that is ignored in SLOT_FOCUS turns the planet in NORMAL, so the result
// depends on the state as well as the distance.
TEST_F(SlotDragTest, InNormalADragInsideTheSlotSpinsThePlanet) {
    input.pointerScreen = {0.0f, 60.0f, 0.0f};
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(planetView.spins, 1);
    EXPECT_EQ(controls->controlState, State::NORMAL);
}

TEST_F(SlotDragTest, ASlotWithoutInhabitantsAlwaysSpinsThePlanet) {
    input.pointerScreen = {0.0f, 500.0f, 0.0f};
    // Slot 2 holds nobody, so even a pointer at 500, far beyond the structure, has no one to lift.
    controls->DragFromSlotView(&slotViews[2]);
    EXPECT_EQ(planetView.spins, 1);
    EXPECT_EQ(controls->controlState, State::NORMAL);
}

TEST_F(SlotDragTest, ADragWhileThePlanetSpinsKeepsSpinning) {
    // Once a spin has begun it keeps the gesture. Without this rule, a finger passing 130 in
    // mid-spin could pull an inhabitant off the slot.
    planetView.draggingPlanet = true;
    input.pointerScreen = {0.0f, 130.0f, 0.0f};
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(planetView.spins, 1);
    EXPECT_EQ(controls->controlState, State::NORMAL);
}

TEST_F(SlotDragTest, DragsAreIgnoredInOtherStatesAndOffThePlanetScreen) {
    // The pointer lies beyond the structure, so the absence of both a lift and a spin comes from
    // the state or the screen and not from the distance.
    input.pointerScreen = {0.0f, 130.0f, 0.0f};
    controls->controlState = State::BUILD_MENU;
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(planetView.spins, 0);
    EXPECT_EQ(controls->controlState, State::BUILD_MENU);

    controls->controlState = State::NORMAL;
    screens.screen = Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN;
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(planetView.spins, 0);
    EXPECT_EQ(controls->controlState, State::NORMAL);
}

TEST_F(SlotDragTest, APausedGameNeitherLiftsNorTakesTheInhabitantOffItsSlot) {
    manager->gameState = GameManager::GAME_STATE::PAUSE;
    input.pointerScreen = {0.0f, 130.0f, 0.0f};
    controls->DragFromSlotView(&slotViews[1]);
    EXPECT_EQ(controls->controlState, State::NORMAL);
    EXPECT_EQ(controls->selectedCivView, nullptr);
}

// Starts each test in the middle of a drag: SelectCivView has already set DRAG_CIV, selected the
// view and redrawn the civ buttons once.
class DropTest : public ControlTest {
protected:
    Civ* civ = nullptr;
    flowtest::CivView view;

    void SetUp() override {
        ControlTest::SetUp();
        civ = addCiv(planet);
        view.model = civ;
        planetView.civViews[civ] = &view;
        controls->SelectCivView(&view);
    }
};

TEST_F(DropTest, TheSlotsThatTakeADroppedInhabitant) {
    struct Case {
        const char* name;
        std::function<void(Slot*)> arrange;
        bool accepted;
    } cases[] = {
        {"empty visible slot", [](Slot*) {}, true},
        {"hidden slot", [](Slot* s) { s->isVisibleByPlayer = false; }, false},
        {"built structure with room",
         [this](Slot* s) {
             auto* st = putStructure(s);
             st->isConstruct = true;
             // Fills all but the last place: this structure takes a worker while it has 2 and
             // refuses one when it has 3.
             st->nbAffectedWorker = 2;
         },
         true},
        {"built structure at its worker maximum",
         [this](Slot* s) {
             auto* st = putStructure(s);
             st->isConstruct = true;
             st->nbAffectedWorker = 3;
         },
         false},
        {"unfinished building, any number of builders",
         [this](Slot* s) {
             auto* st = putStructure<ArtificialStructure>(s);
             st->isConstruct = false;
             // Builders of an unfinished building are not held to the worker maximum, so 50 of
             // them do not block another. Once isConstruct is true, the maximum applies again.
             st->nbAffectedWorker = 50;
         },
         true},
        {"finished building at its maximum",
         [this](Slot* s) {
             auto* st = putStructure<ArtificialStructure>(s);
             st->isConstruct = true;
             st->nbAffectedWorker = 1000;
         },
         false},
    };
    int index = 0;
    for (const Case& c : cases) {
        Slot* slot = planet->slots[index % 4].get();
        flowtest::SlotView& target = slotViews[index % 4];
        ++index;
        // Six rows share four slots, so rows 4 and 5 reuse slots 0 and 1 and must not inherit the
        // structure or visibility set earlier.
        slot->structure.reset();
        slot->structureName = Constants::STRUCTURE_NAMES::NONE;
        slot->isVisibleByPlayer = true;
        target.added.clear();
        c.arrange(slot);
        controls->controlState = State::DRAG_CIV;
        controls->selectedCivView = &view;
        controls->selectedSlotView = &target;
        // The view's unselect counter runs on across rows, so the difference is compared rather
        // than the total.
        int unselectsBefore = target.unselects;
        controls->DropCiv();
        EXPECT_EQ(controls->controlState, State::NORMAL) << c.name;
        EXPECT_EQ(target.added.size(), c.accepted ? 1u : 0u) << c.name;
        EXPECT_EQ(target.unselects - unselectsBefore, c.accepted ? 1 : 0) << c.name;
        // A refused drop keeps both selections; an accepted one lets go of the inhabitant.
        EXPECT_EQ(controls->selectedCivView, c.accepted ? nullptr : &view) << c.name;
        // The slot stays selected even after an accepted drop, although its view has been told to
        // unselect.
        EXPECT_EQ(controls->selectedSlotView, &target) << c.name;
        EXPECT_EQ(helper.shown.back(), false) << c.name;
        EXPECT_EQ(slotMenu.homeButton.back(), true) << c.name;
    }
}

TEST_F(DropTest, ADropOverNoSlotLeavesTheInhabitantFree) {
    controls->selectedSlotView = nullptr;
    // The pick-up in SetUp has already caused a redraw, so the drop is measured from this value.
    int redraws = slotMenu.civButtonRedraws;
    controls->DropCiv();
    EXPECT_EQ(controls->controlState, State::NORMAL);
    EXPECT_EQ(slotMenu.civButtonRedraws, redraws + 1);
    for (auto& s : slotViews) EXPECT_TRUE(s.added.empty());
}

TEST_F(DropTest, CarryingOverSlotsClicksOncePerChangeAndTheCentreClearsTheSelection) {
    input.pointerWorld = {1.5f, 2.5f, -4.0f};
    input.hit = {"Slot", &slotViews[0]};
    // Three frames over the same slot give a single click, because the sound belongs to a change
    // of slot and not to hovering.
    frames(3);
    EXPECT_EQ(sound->count(SoundManager::SOUND_ID::CLICK), 1);
    EXPECT_EQ(controls->selectedSlotView, &slotViews[0]);
    EXPECT_TRUE(view.detached);
    EXPECT_FLOAT_EQ(view.where.x, 1.5f);
    EXPECT_FLOAT_EQ(view.where.y, 2.5f);
    // The view follows the pointer in x and y, but its depth comes out as 3 and not as the
    // pointer's -4.
    EXPECT_FLOAT_EQ(view.where.z, 3.0f);
    EXPECT_EQ(view.rotatedLike, &slotViews[0]);
    EXPECT_EQ(helper.coloured, planet->slots[0].get());
    EXPECT_EQ(helper.placedOn, &slotViews[0]);

    input.hit = {"Slot", &slotViews[1]};
    frames(2);
    EXPECT_EQ(sound->count(SoundManager::SOUND_ID::CLICK), 2);
    EXPECT_EQ(slotViews[0].unselects, 1);

    // Reaching the planet's centre unselects the slot without selecting another, so returning to
    // slot 1 below counts as a change and clicks a third time.
    input.hit = {"PlanetView", nullptr};
    frames(1);
    EXPECT_EQ(controls->selectedSlotView, nullptr);
    EXPECT_EQ(slotViews[1].unselects, 1);
    EXPECT_EQ(slotMenu.dragOnCentre, 1);

    input.hit = {"Slot", &slotViews[1]};
    // Hover and release arrive in the same frame. The slot must be selected before the drop is
    // handled, or the inhabitant would be dropped over nothing.
    input.released = true;
    frames(1);
    EXPECT_EQ(sound->count(SoundManager::SOUND_ID::CLICK), 3);
    EXPECT_EQ(controls->controlState, State::NORMAL);
    ASSERT_EQ(slotViews[1].added.size(), 1u);
    EXPECT_EQ(slotViews[1].added[0], &view);
}

TEST_F(DropTest, GettingOutTakesTheInhabitantOffThroughTheInfoPanelAndDropsItNextFrame) {
    // Records the request without taking anyone off, which is enough to show that the controller
    // goes through the panel.
    struct Info : InfoUIService {
        std::vector<CivViewService*> removed;
        void RemoveACiv(CivViewService* c) override { removed.push_back(c); }
    } info;
    struct HudWithInfo : flowtest::Hud {
        Info* panel = nullptr;
        InfoUIService* infoUI() override { return panel; }
    } hudWithInfo;
    hudWithInfo.panel = &info;
    ScreenUIService::Instance = &hudWithInfo;
    // SetUp left a drag running; focus and an empty selection make it visible what GetOut itself
    // changes.
    controls->controlState = State::SLOT_FOCUS;
    controls->selectedCivView = nullptr;
    flowtest::CivView panelView;
    panelView.model = civ;
    panelView.where = {4.0f, 5.0f, 0.0f};
    civ->task = Constants::CIV_TASK::MINE;

    controls->GetOut(&panelView);
    // The panel's view and the planet's view show the same inhabitant. The controller looks up the
    // planet's one through civViews, moves it to where the panel's view was and carries that one
    // on.
    EXPECT_EQ(controls->selectedCivView, &view);
    EXPECT_FLOAT_EQ(view.where.x, 4.0f);
    EXPECT_TRUE(view.detached);
    EXPECT_EQ(civ->task, Constants::CIV_TASK::NONE);
    ASSERT_EQ(info.removed.size(), 1u);
    EXPECT_EQ(slotMenu.homeButton.back(), false);
    // GetOut leaves the state alone; the drop in the next frame is what leads to NORMAL and brings
    // the home button back.
    EXPECT_EQ(controls->controlState, State::SLOT_FOCUS);
    frames(1);
    EXPECT_EQ(controls->controlState, State::NORMAL);
    EXPECT_EQ(slotMenu.homeButton.back(), true);
    // hudWithInfo is local, so the global pointer must return to the fixture's HUD before it goes
    // out of scope.
    ScreenUIService::Instance = &hud;
}

TEST_F(ControlTest, APopupStopsTheClockOnceAndClosingItRestoresNormalAtSpeedOne) {
    EXPECT_TRUE(controls->displayPopup(true, false));
    EXPECT_EQ(controls->controlState, State::DURING_POPUP);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(backdrop.values.back(), true);
    EXPECT_EQ(planetView.rotationResets, 1);

    controls->hidePopup();
    // The second argument stops the clock: the first popup passed false and time went on at 1,
    // while this one brings it to 0.
    EXPECT_TRUE(controls->displayPopup(false, true));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // A second popup neither stacks nor stops time again.
    engine::Time::setTimeScale(0.5f);
    // Starting from 0.5 separates the outcomes: 0 would mean the clock was stopped again, and 0.5
    // that nothing touched it.
    EXPECT_FALSE(controls->displayPopup(true, true));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f); // only the spin reset's speed
    EXPECT_EQ(controls->controlState, State::DURING_POPUP);

    controls->hidePopup();
    EXPECT_EQ(controls->controlState, State::NORMAL);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(backdrop.values.back(), false);
}

TEST_F(ControlTest, ClosingAPopupPicksTheMusicVolumeOfTheScreenBehindIt) {
    SoundManager* music = sound->manager;
    EXPECT_TRUE(controls->displayPopup(true, false));
    EXPECT_EQ(music->musicVolume, SoundManager::mapMusicVolume);
    // The volume follows the screen behind the popup: the default one when the map is inactive,
    // the map's when it is active. hidePopup works this out on each call, even with no popup open.
    mapView.active = false;
    controls->hidePopup();
    EXPECT_EQ(music->musicVolume, SoundManager::defaultMusicVolume);
    EXPECT_EQ(music->fadeMode, SoundManager::FADE_MODE::FADE_TO_DEFAULT);
    mapView.active = true;
    controls->hidePopup();
    EXPECT_EQ(music->musicVolume, SoundManager::mapMusicVolume);
    // Moves the volume away from the map's value first, so the last check proves that hidePopup
    // set it. With no map view registered, the map volume is used.
    music->changeToDefaultVolume();
    SolarSystemViewService::Instance = nullptr;
    controls->hidePopup();
    EXPECT_EQ(music->musicVolume, SoundManager::mapMusicVolume);
}

TEST_F(ControlTest, TheEncyclopediaKeepsTheFirstSavedState) {
    controls->controlState = State::SLOT_FOCUS;
    controls->displayEncyclopedia();
    // The second call must not save ENCYCLOPEDIA as the state to return to, or closing would never
    // lead back to SLOT_FOCUS.
    controls->displayEncyclopedia();
    EXPECT_EQ(controls->controlState, State::ENCYCLOPEDIA);
    EXPECT_EQ(controls->OldState(), State::SLOT_FOCUS);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    controls->hideEncyclopedia();
    EXPECT_EQ(controls->controlState, State::SLOT_FOCUS);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ControlTest, TheBuildMenuHidesTheHudOnceAndShowsItAgain) {
    EXPECT_TRUE(controls->displayBuildMenu());
    EXPECT_FALSE(controls->displayBuildMenu());
    EXPECT_EQ(buildUI.bottom, std::vector<bool>{false});
    EXPECT_EQ(buildUI.common, std::vector<bool>{false});
    // The spin reset runs on both calls, including the refused one, whereas the HUD is hidden just
    // once.
    EXPECT_EQ(planetView.rotationResets, 2);
    controls->hideBuildMenu();
    EXPECT_EQ(buildUI.bottom, (std::vector<bool>{false, true}));
    EXPECT_EQ(controls->controlState, State::NORMAL);
}

// The key acts for as long as it is held, once per frame: three frames give three calls, and
// releasing it adds none.
TEST_F(ControlTest, TheSpaceKeySpeedsThePlanetUpEveryFrame) {
    input.space = true;
    frames(3);
    EXPECT_EQ(planetView.speedUps, 3);
    input.space = false;
    frames(2);
    EXPECT_EQ(planetView.speedUps, 3);
}

TEST_F(ControlTest, PinchingTheMapZoomsWithinItsLimits) {
    screens.screen = Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN;
    struct Case {
        // The zoom falls by ten times the change and is kept between 4 and 100. 20 with 0.5 gives
        // 15 and 20 with -1 gives 30, while 5 with 0.2 would give 3 and stops at 4, and 95 with -1
        // would give 105 and stops at 100.
        float from, change, to;
    } cases[] = {{5.0f, 0.2f, 4.0f}, {20.0f, 0.5f, 15.0f}, {20.0f, -1.0f, 30.0f}, {95.0f, -1.0f, 100.0f}};
    for (const Case& c : cases) {
        camera.zoom = c.from;
        camera.cameraState = MainCameraService::STATE::DEZOOM;
        controls->OnPinchStep(c.change);
        EXPECT_FLOAT_EQ(camera.zoom, c.to) << c.from << " " << c.change;
        // A pinch takes over from a running DEZOOM, so the camera's own movement does not compete
        // with the player's.
        EXPECT_EQ(camera.cameraState, MainCameraService::STATE::NORMAL);
        EXPECT_TRUE(controls->isZooming);
    }
    controls->OnPinchCompleted();
    EXPECT_FALSE(controls->isZooming);

    // The gestures reach the handlers through the input service.
    camera.zoom = 50.0f;
    engine::GestureEvent pinch;
    pinch.type = engine::GestureEvent::Type::PinchChanged;
    pinch.scaleChange = 0.1f;
    input.pending = {pinch};
    frames(1);
    EXPECT_FLOAT_EQ(camera.zoom, 49.0f);
    EXPECT_TRUE(controls->isZooming);
    engine::GestureEvent pan;
    pan.type = engine::GestureEvent::Type::PanChanged;
    input.pending = {pan};
    frames(1);
    // A pan also ends zooming, even though no completed pinch was reported before it.
    EXPECT_FALSE(controls->isZooming);
    input.pending.clear();

    // Off the map nothing zooms.
    screens.screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    camera.zoom = 50.0f;
    // On the map this change would give 45; on the planet screen the zoom has to stay at 50.
    controls->OnPinchStep(0.5f);
    EXPECT_FLOAT_EQ(camera.zoom, 50.0f);
}
