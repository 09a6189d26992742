/*
 * Drives the game clock and the controller's lifetime. Fixed steps accumulate until a tick is due;
 * a tick that counts advances the time in GameInfo, then runs production, then looks for a day
 * boundary. Awake must come first, since it claims Instance, rebuilds the schedule and sets the
 * day length that the boundary test divides by.
 */
#include "game_flow/GameManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/SoundManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/FlowBridge.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/Structure.h"
#include "world/Tuning.h"

GameManager::GameManager() { FlowBridge::Install(); }

// Repeats the clean-up of OnDestroy for a controller destroyed without it; the hook id zeroed
// there keeps the hook from being removed twice.
GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
    if (endOfFrameHook_ != 0) engine::FrameHooks::Remove(endOfFrameHook_);
}

void GameManager::Awake() {
    timer = 0.1f;
    // Singleton take-over: a newer controller replaces a live older one without touching the game speed.
    if (Instance && Instance != this && !Instance->isDestroying()) {
        engine::Debug::Log("pup");
        engine::Object::Destroy(Instance->gameObject());
        // The old controller clears Instance only if it still points at itself, so its own
        // clean-up cannot wipe out this new value.
        Instance = this;
    } else {
        Instance = this;
        engine::Time::setTimeScale(1.0f);
    }
    dictionnaryOfStructuresByProductionTime.clear();
    ListOfStructuresToRemove.clear();
    dictionnaryOfStructuresToAdd.clear();
    // A loaded game goes back on the schedule: every structure whose slot has inhabitants.
    if (GameInfo* game = GameInfo::instance; game && game->currentSolarSystem)
        for (const auto& planet : game->currentSolarSystem->planets)
            for (const auto& slot : planet->slots)
                if (slot && slot->structure && !slot->listOfAffectedCiv.empty())
                    AddStructureForProduction(slot->structure.get());
    // Converts the day length to ticks of 0.1 s, dropping any fraction: 30 gives 300 ticks. With
    // no day length, periodTime keeps its value, initially 0, and no day ever ends.
    if (const auto day = Tuning::dayLength()) periodTime = static_cast<int32_t>(static_cast<float>(*day) * 10.0f);
    // Objects taken out of the world during a frame are freed once the frame is over.
    if (endOfFrameHook_ == 0) endOfFrameHook_ = engine::FrameHooks::AddEndOfFrame([] { DeferredFree::Flush(); });
}

void GameManager::Start() {
    UpdateDaysDisplay();
    InvokeRepeating("updateFoodHistory", 1.0f, 1.0f, [this] { updateFoodHistory(); });
    if (SoundManager* sound = SoundManager::Instance) sound->startGame();
}

void GameManager::FixedUpdate() { AddFixedStep(engine::Time::fixedDeltaTime()); }

// At most one tick per call, however long the step. With steps of 0.04 the sum goes 0.04, 0.08,
// 0.12: the third call ticks and the extra 0.02 is lost.
void GameManager::AddFixedStep(float fixedDeltaTime) {
    timeIncrease += fixedDeltaTime;
    if (timeIncrease >= timer) {
        AddTime();
        // The remainder is dropped, whether or not the tick counted.
        timeIncrease = 0.0f;
    }
}

void GameManager::AddTime() {
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    // PAUSE, MENU and GAMEOVER stop the clock. FAST_FORWARD adds the same single tick as PLAY, so
    // nothing here makes it faster.
    if (gameState != GAME_STATE::PLAY && gameState != GAME_STATE::FAST_FORWARD) return;
    // Without a control manager (a bare scene) nothing holds the clock.
    if (ControleManager* controls = ControleManager::Instance) {
        auto state = controls->controlState;
        if (state == ControleManager::CONTROL_STATE::DURING_POPUP || state == ControleManager::CONTROL_STATE::ENCYCLOPEDIA)
            return;
    }
    game->time += 1u;
    // Production goes first and handles a day boundary itself. CheckUpdateSim then repeats the
    // test, so it simulates at once only if the day count is still behind.
    CheckUpdateProd();
    CheckUpdateSim();
}

namespace {
// A day boundary is pending when the clock has passed more whole days than were counted. A day length of 0 never
// reaches one.
bool dayBoundaryPending(const GameInfo& game, int32_t periodTime) {
    if (periodTime <= 0) return false;
    uint32_t period = static_cast<uint32_t>(periodTime);
    // With a period of 300 and one day counted, time 599 gives 1 and nothing is pending, while 600
    // gives 2 and is. The clamp keeps a negative count from turning into a huge unsigned number.
    return game.time >= period && game.time / period > static_cast<uint32_t>(std::max(0, game.nbDaysElapsed));
}
} // namespace

void GameManager::CheckUpdateProd() {
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    // Runs from one tick before lastTimeProd: with 50 stored there, production is first called at
    // time 49.
    if (game->time + 1u >= lastTimeProd) UpdateProduction();
    if (dayBoundaryPending(*game, periodTime)) {
        updateDayRelatedThings();
        StartCoroutine(doSim());
        if (SimulationTimerService::instance) SimulationTimerService::instance->ReinitTime();
    }
}

void GameManager::CheckUpdateSim() {
    GameInfo* game = GameInfo::instance;
    if (game && dayBoundaryPending(*game, periodTime)) UpdateSimulation();
}

engine::Coroutine GameManager::doSim() {
    co_await engine::WaitForEndOfFrame{};
    UpdateSimulation();
}

uint32_t GameManager::getGameTime() const { return GameInfo::instance ? GameInfo::instance->time : 0u; }

// Points at the live list inside GameInfo, so changes through it alter the game, and it must not
// outlive that object.
std::vector<Planet*>* GameManager::ColonizedPlanets() const {
    return GameInfo::instance ? &GameInfo::instance->colonizedPlanets : nullptr;
}

// Uses the pointer only as an address and never reads through it, so the structure may already be
// partly destroyed.
void GameManager::ForgetStructure(Structure* structure) {
    for (auto* schedule : {&dictionnaryOfStructuresByProductionTime, &dictionnaryOfStructuresToAdd})
        for (auto it = schedule->begin(); it != schedule->end();) {
            it->second.erase(structure);
            // Drops emptied buckets and steps on through the iterator erase returns. A reference
            // to such a bucket dangles afterwards, so a walk over the schedule must not keep one
            // across a call that can free a structure.
            it = it->second.empty() ? schedule->erase(it) : std::next(it);
        }
    std::erase(ListOfStructuresToRemove, structure);
    if (starshipStructure == structure) starshipStructure = nullptr;
}

void GameManager::OnDestroy() {
    if (endOfFrameHook_ != 0) {
        engine::FrameHooks::Remove(endOfFrameHook_);
        endOfFrameHook_ = 0;
    }
    if (Instance == this) Instance = nullptr;
}
