/*
 * Drives the game manager through saving, view changes, the encyclopedia and the launch zoom, and
 * reads the results from recording fakes. Each test puts the manager, the controls, the screens
 * and the game model into a state, makes a call or sends an engine event, then checks what the
 * save, camera, sound and view fakes noted. Effects that finish later, such as the slide between
 * planets or a music fade, need frames to be run before they can be checked. The save tests start
 * from a state in which a save is allowed and take conditions away from it.
 */
#include "tests/game_flow/flow/FlowFakes.h"

using flowtest::FlowTest;
using State = ControleManager::CONTROL_STATE;
using GS = GameManager::GAME_STATE;

// Starts from a state in which Save() writes its slot: a planet, day 3 and slot 2 in play. A test
// then has to change just the condition it is about.
class SaveTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        addPlanet(2);
        game->nbDaysElapsed = 3;
        saves.slot = 2;
    }
};

// Each row breaks or varies one condition of the steady state. A popup, a pause and the end screen
// still allow the slot to be written, while a ship under way, day 0 or the menu do not. The player
// file is expected in each row, even with no slot in play.
TEST_F(SaveTest, TheSlotIsWrittenOnlyInASteadyStateButThePlayerFileAlways) {
    // Only its address matters: a non-null starshipStructure is what marks a ship as waiting.
    StarshipStructure waiting;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool slotWritten;
    } cases[] = {
        {"steady", [] {}, true},
        {"day 0", [&] { game->nbDaysElapsed = 0; }, false},
        {"title menu", [&] { manager->gameState = GS::MENU; }, false},
        {"ship waiting", [&] { manager->starshipStructure = &waiting; }, false},
        {"landing slot awaited", [&] { controls->controlState = State::MUST_LAND_A_SHIP; }, false},
        {"landing", [&] { controls->controlState = State::DURING_TRANSITION; }, false},
        {"launch", [&] { controls->controlState = State::LAUNCH_SHIP; }, false},
        {"popup", [&] { controls->controlState = State::DURING_POPUP; }, true},
        {"paused", [&] { manager->gameState = GS::PAUSE; }, true},
        {"end screen", [&] { manager->gameState = GS::GAMEOVER; }, true},
        {"no slot in play", [&] { saves.slot = -1; }, false},
        {"no solar system", [&] { game->currentSolarSystem.reset(); }, false},
    };
    for (const Case& c : cases) {
        // Put back each field that a row may have changed, so that rows do not depend on their
        // order.
        game->nbDaysElapsed = 3;
        manager->gameState = GS::PLAY;
        manager->starshipStructure = nullptr;
        controls->controlState = State::NORMAL;
        saves.slot = 2;
        // The row without a solar system destroys it, so a row placed after that one would need a
        // new system here.
        if (!game->currentSolarSystem) game->currentSolarSystem = std::make_unique<SolarSystem>();
        // The fakes append to these lists, so without clearing them the writes of earlier rows
        // would be compared too.
        saves.slotWrites.clear();
        saves.playerFileWrites.clear();
        c.arrange();
        manager->Save();
        // The steady row expects {2}, the slot set above. A refused save expects an empty list,
        // not a write to some other slot.
        EXPECT_EQ(saves.slotWrites, c.slotWritten ? std::vector<int32_t>{2} : std::vector<int32_t>{}) << c.name;
        EXPECT_EQ(saves.playerFileWrites, std::vector<std::string>{"Save/SavedGalaxy.txt"}) << c.name;
    }
    // The manager still points at a local of this test, so the pointer is dropped before that
    // local goes away.
    manager->starshipStructure = nullptr;
}

TEST_F(SaveTest, TheSaveIconShowsOnlyAfterAConfirmedWrite) {
    // The write is attempted but reported as failed, and the icon must not claim a save that did
    // not happen.
    saves.writesSucceed = false;
    manager->Save();
    EXPECT_TRUE(saveIcon.active.empty());

    saves.writesSucceed = true;
    manager->Save();
    ASSERT_EQ(saveIcon.active, std::vector<bool>{true});
    EXPECT_EQ(saveIcon.kills, 1);
    EXPECT_EQ(saveIcon.rotations, 1);
    // An ASSERT, because the next statement calls the callback and needs it to be set.
    ASSERT_TRUE(saveIcon.onComplete);
    // The fake does not end the rotation by itself. Running the callback by hand plays that end,
    // and only then does the icon go from shown to hidden: {true}, then {true, false}.
    saveIcon.onComplete();
    EXPECT_EQ(saveIcon.active, (std::vector<bool>{true, false}));
}

TEST_F(SaveTest, LeavingTheFirstPlanetOnDayZeroWritesOnlyThePlayerFile) {
    game->nbDaysElapsed = 0;
    // Going to the solar system from a planet saves on the way. On day 0 that save reaches the
    // player file but not the slot.
    manager->zoomOnASolarSystem(game->currentSolarSystem.get(), game->colonizedPlanets[0]);
    EXPECT_TRUE(saves.slotWrites.empty());
    EXPECT_EQ(saves.playerFileWrites.size(), 1u);

    game->nbDaysElapsed = 1;
    // Returns to the planet screen so that the second call is again a departure from a planet.
    // With day 1 reached, the same call now writes slot 2.
    screens.screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    manager->zoomOnASolarSystem(game->currentSolarSystem.get(), game->colonizedPlanets[0]);
    EXPECT_EQ(saves.slotWrites, std::vector<int32_t>{2});
}

TEST_F(SaveTest, QuittingDisablingOrGoingToTheBackgroundSavesAGameInProgress) {
    // Only the pausing half of the pair saves: true adds a write, and false, the return, leaves
    // the count at 1.
    manager->OnApplicationPause(true);
    EXPECT_EQ(saves.slotWrites.size(), 1u);
    manager->OnApplicationPause(false);
    EXPECT_EQ(saves.slotWrites.size(), 1u);
    manager->OnApplicationQuit();
    EXPECT_EQ(saves.slotWrites.size(), 2u);

    // Outside a game both callbacks must leave the files alone, so both counts stay at the 2
    // reached above.
    screens.duringGame = false;
    manager->OnApplicationPause(true);
    manager->OnApplicationQuit();
    EXPECT_EQ(saves.slotWrites.size(), 2u);
    EXPECT_EQ(saves.playerFileWrites.size(), 2u);

    screens.duringGame = true;
    // Deactivating the object makes the engine disable the manager, which saves once more, with no
    // direct call from the test.
    manager->gameObject()->SetActive(false);
    EXPECT_EQ(saves.slotWrites.size(), 3u);
}

// Covers the way from a platform event through the engine to the manager, where the test above
// calls the callbacks directly.
TEST_F(SaveTest, ThePlatformSendingTheGameToTheBackgroundSavesItThroughTheEngine) {
    // The cast is unchecked, so the fixture's application has to run on the headless backend.
    auto& backend = static_cast<engine::HeadlessBackend&>(app->backend());
    auto send = [&](engine::InputEvent::Type type) {
        engine::InputEvent e;
        e.type = type;
        backend.PushEvent(e);
        // A pushed event waits in the backend until a frame handles it, so the checks would come
        // too early without this.
        frames(1);
    };
    send(engine::InputEvent::Type::EnteringBackground);
    EXPECT_EQ(saves.slotWrites, std::vector<int32_t>{2});
    EXPECT_EQ(saves.playerFileWrites.size(), 1u);
    // Coming back saves nothing.
    send(engine::InputEvent::Type::EnteredForeground);
    EXPECT_EQ(saves.slotWrites.size(), 1u);
    EXPECT_EQ(saves.playerFileWrites.size(), 1u);

    // On the title (no screen manager) going to the background writes nothing at all.
    ScreenManagerService::Instance = nullptr;
    send(engine::InputEvent::Type::EnteringBackground);
    send(engine::InputEvent::Type::EnteredForeground);
    EXPECT_EQ(saves.slotWrites.size(), 1u);
    EXPECT_EQ(saves.playerFileWrites.size(), 1u);
}

TEST_F(FlowTest, ShowingAPlanetStartsTheClockWhateverTheStateWas) {
    Planet* planet = addPlanet(3);
    screens.screen = Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN;
    // Three states in which the clock does not run. Showing a planet must end in PLAY from each of
    // them.
    for (GS before : {GS::PAUSE, GS::MENU, GS::GAMEOVER}) {
        manager->gameState = before;
        manager->zoomOnAPlanet(nullptr, planet);
        EXPECT_EQ(manager->gameState, GS::PLAY);
    }
    // The loop showed the planet three times, so back() looks at the last of the recorded calls.
    EXPECT_EQ(planetView.inits.back(), planet);
    EXPECT_EQ(planetView.shown.back(), true);
    EXPECT_EQ(mapView.shown.back(), false);
    EXPECT_EQ(screens.screen, Constants::SCREEN_TYPES::PLANET_SCREEN);
    EXPECT_EQ(screens.mapPanel.back(), (std::pair<Planet*, bool>{planet, false}));
    EXPECT_FLOAT_EQ(camera.zoom, 6.4f);
    EXPECT_EQ(hud.resources.back(), true);
    // No ship waiting: the camera recentres.
    ASSERT_FALSE(camera.moves.empty());
    EXPECT_FLOAT_EQ(camera.moves.back().z, -10.0f);
    EXPECT_FLOAT_EQ(camera.moves.back().seconds, 0.3f);
}

TEST_F(FlowTest, ShowingAPlanetWhileAShipAwaitsItsLandingSlotAsksForIt) {
    Planet* planet = addPlanet(3);
    StarshipStructure ship;
    manager->starshipStructure = &ship;
    // The waiting ship and this control state are set together, as they would be while the player
    // still has to choose a slot.
    controls->controlState = State::MUST_LAND_A_SHIP;
    // Records the message keys instead of displaying them.
    struct Message : CircleMessageService {
        std::vector<std::string> shown;
        void display(const std::string& t) override { shown.push_back(t); }
    } message;
    CircleMessageService::instance = &message;
    manager->zoomOnAPlanet(nullptr, planet);
    EXPECT_EQ(slotMenu.shown.back(), true);
    EXPECT_EQ(message.shown, std::vector<std::string>{"land_ship"});
    // The service pointer and the ship pointer both refer to locals, so both are cleared before
    // the test returns.
    CircleMessageService::instance = nullptr;
    manager->starshipStructure = nullptr;
}

TEST_F(FlowTest, ShowingAPlanetStopsTheTitleMusicWithAFade) {
    Planet* planet = addPlanet(1);
    manager->zoomOnAPlanet(nullptr, planet);
    // No title music is playing yet, so showing the planet leaves the default fade in place.
    EXPECT_EQ(sound->manager->fadeMode, SoundManager::FADE_MODE::FADE_TO_DEFAULT);
    sound->manager->playMenuMusic();
    manager->zoomOnAPlanet(nullptr, planet);
    EXPECT_EQ(sound->manager->fadeMode, SoundManager::FADE_MODE::FADE_TO_ZERO);
    // Enough frames for the fade to reach its end. The music stops then, not at the call.
    frames(60);
    EXPECT_FALSE(sound->manager->isMusicPlaying());
}

// The row {2, +1, 0} steps past the last planet to the first, and {0, -1, 2} goes from the first
// back to the last. The two rows starting at 1 are ordinary steps.
TEST_F(FlowTest, NextPlanetWrapsAroundTheColonisedList) {
    Planet* planets[3] = {addPlanet(1), addPlanet(1), addPlanet(1)};
    struct Case {
        // shown and expected are indices into planets, and step is the argument passed on.
        int shown, step, expected;
    } cases[] = {{2, +1, 0}, {0, -1, 2}, {1, +1, 2}, {1, -1, 0}};
    for (const Case& c : cases) {
        planetView.planet = planets[c.shown];
        planetView.inits.clear();
        manager->displayNextPlanet(c.step);
        // The new planet is initialised by the slide and not by the call, so the slide needs
        // frames before the result can be read.
        frames(20);
        ASSERT_EQ(planetView.inits.size(), 1u) << c.shown << " " << c.step;
        EXPECT_EQ(planetView.inits[0], planets[c.expected]) << c.shown << " " << c.step;
        // The camera is placed on the side given by the step: -10 for +1 and 10 for -1.
        EXPECT_FLOAT_EQ(camera.positionsX.back(), static_cast<float>(c.step) * -10.0f);
    }
}

// With one planet the wrap would lead back to the same planet, so neither a slide nor a new
// initialisation is wanted.
TEST_F(FlowTest, NextPlanetWithASinglePlanetDoesNothing) {
    Planet* only = addPlanet(1);
    planetView.planet = only;
    manager->displayNextPlanet(+1);
    frames(20);
    EXPECT_TRUE(planetView.inits.empty());
    EXPECT_TRUE(camera.moves.empty());
}

TEST_F(FlowTest, APlanetRemovedWhileTheSlideRunsIsNotShown) {
    Planet* a = addPlanet(1);
    Planet* b = addPlanet(1);
    planetView.planet = a;
    manager->displayNextPlanet(+1);
    // The slide is heading for b when b goes. It leaves the colonised list first and the solar
    // system second, so the list does not keep a pointer the system has dropped.
    game->colonizedPlanets.pop_back();
    game->currentSolarSystem->planets.pop_back();
    frames(20);
    EXPECT_TRUE(planetView.inits.empty());
    // Only silences the unused variable warning.
    static_cast<void>(b);
}

TEST_F(FlowTest, LeavingAPlanetResetsTheSpinAndShowsTheMapOneFrameLater) {
    Planet* planet = addPlanet(2);
    planetView.planet = planet;
    planetView.active = true;
    // A slowed clock, so that the later check for 1 proves that leaving the planet restores the
    // speed.
    engine::Time::setTimeScale(0.25f);
    manager->back();
    EXPECT_EQ(planetView.rotationResets, 1);
    // The spin is reset within the call, but the map is displayed on the next frame. Checking
    // before and after that frame pins the order.
    EXPECT_TRUE(mapView.displayed.empty());
    frames(1);
    ASSERT_EQ(mapView.displayed.size(), 1u);
    EXPECT_EQ(mapView.displayed[0].second, planet);
    EXPECT_EQ(planetView.shown.back(), false);
    EXPECT_EQ(mapView.shown.back(), true);
    EXPECT_FLOAT_EQ(camera.zoom, 16.1f);
    EXPECT_EQ(screens.screen, Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(sound->manager->musicVolume, SoundManager::mapMusicVolume);
}

TEST_F(FlowTest, TheMapOfAFinishedGameKeepsItsZoom) {
    manager->gameState = GS::GAMEOVER;
    // Differs from the 16.1 that leaving a planet normally sets, so an unchanged 30 shows that the
    // zoom was left out.
    camera.zoom = 30.0f;
    screens.screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    manager->zoomOnASolarSystem(game->currentSolarSystem.get(), nullptr);
    EXPECT_FLOAT_EQ(camera.zoom, 30.0f);
    // Without a planet left the map panel is not opened.
    EXPECT_TRUE(screens.mapPanel.empty());
}

TEST_F(FlowTest, TheEncyclopediaSavesTheStateOnceAndRestoresItAtSpeedOne) {
    controls->controlState = State::BUILD_MENU;
    manager->gameState = GS::PAUSE;
    manager->displayEncyclopedia(true);
    // Opening it again while open must not save the state a second time, or OldState() would
    // become ENCYCLOPEDIA and closing could not return to the build menu. The explicit std::string
    // is needed because a bare literal would convert to bool in preference.
    manager->displayEncyclopedia(std::string("NOTION_SLOT"));
    EXPECT_EQ(controls->controlState, State::ENCYCLOPEDIA);
    EXPECT_EQ(controls->OldState(), State::BUILD_MENU);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(encyclopedia.opened, std::vector<std::string>{"NOTION_SLOT"});
    EXPECT_EQ(hud.shown.back(), false);
    EXPECT_FLOAT_EQ(camera.moves.back().y, 10.0f);

    // Closing brings back the saved control state, and time runs at 1 even though the game was
    // paused when the encyclopedia opened.
    manager->displayEncyclopedia(false);
    EXPECT_EQ(controls->controlState, State::BUILD_MENU);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(encyclopedia.shown.back(), false);
    EXPECT_EQ(hud.shown.back(), true);
    EXPECT_FLOAT_EQ(camera.moves.back().y, 0.0f);
}

// Two cases share one check: a focused slot first, then the map screen. The camera must stay still
// through both, so the move list is read once at the end.
TEST_F(FlowTest, TheEncyclopediaOverAFocusedSlotOrTheMapLeavesTheCamera) {
    controls->controlState = State::SLOT_FOCUS;
    manager->displayEncyclopedia(true);
    manager->displayEncyclopedia(false);
    screens.screen = Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN;
    controls->controlState = State::NORMAL;
    manager->displayEncyclopedia(true);
    EXPECT_TRUE(camera.moves.empty());
}

TEST_F(FlowTest, OnTheTitleTheEncyclopediaSwapsTheTitleMenus) {
    struct Title : TitleSceneService {
        int hides = 0, closes = 0;
        void hideUI() override { ++hides; }
        void hideEncyclopedia() override { ++closes; }
    } title;
    TitleSceneService::Instance = &title;
    // The title is imitated by a title service without a main camera, so opening and closing must
    // work with no camera at all.
    MainCameraService::Instance = nullptr;
    manager->displayEncyclopedia(true);
    manager->displayEncyclopedia(false);
    EXPECT_EQ(title.hides, 1);
    EXPECT_EQ(title.closes, 1);
    EXPECT_EQ(encyclopedia.shown, (std::vector<bool>{true, false}));
}

TEST_F(FlowTest, ALaunchDezoomsAfterItsDelay) {
    manager->zoomAfterLaunchShip(0.5f, nullptr);
    EXPECT_EQ(planetView.rotationResets, 1);
    // The delay of 0.5 seconds ends between the 20th and the 30th frame, so the zoom is absent
    // here and present after ten more. The spin, in contrast, is reset at once.
    frames(20);
    EXPECT_TRUE(camera.dezooms.empty());
    frames(10);
    ASSERT_EQ(camera.dezooms.size(), 1u);
    EXPECT_FLOAT_EQ(camera.dezooms[0].first, 15.9f);
    EXPECT_FLOAT_EQ(camera.dezooms[0].second, 0.04f);
}
