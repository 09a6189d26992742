#pragma once

#include "engine/Component.h"
#include "foundation/Constants.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class GameInfo;

// A new game of one scenario played headless at full speed with no player input: in place of the title's
// new-game choices and of the screen flow's start of a game, which need the menus and the views. With a daily
// log it prints one line at the end of every day, for regression runs that compare the lines with stored ones.
class SeededRun {
public:
    struct Settings {
        Constants::SCENARIO_NAME scenario = Constants::SCENARIO_NAME::TUTORIAL;
        uint32_t seed = 0;
        // Days to play; 0: until the frame limit.
        int32_t days = 0;
        bool dailyLog = false;
    };

    // While it lives, the scenes add the two steps below and every frame ends with afterFrame().
    SeededRun(Settings settings, std::ostream& out, std::ostream& err);
    ~SeededRun();
    SeededRun(const SeededRun&) = delete;
    SeededRun& operator=(const SeededRun&) = delete;

    static inline SeededRun* current = nullptr;

    // On the title: the species choice and a fresh game state for the scenario, then the game scene.
    void prepareNewGame();
    // In the game scene, once its controllers have started: the starting ship on the first planet, landed.
    void startGame();
    // End of a frame: the day's line once a day has gone by; quits once the days are played.
    void afterFrame();

    // Something stopped the run before its days were played (reported on `err`).
    bool failed() const { return failed_; }
    int32_t daysPlayed() const { return lastDay_; }

    // The day's line: "day D | stock TYPE:N ... | inhabitants N | planets COLONISED/ALL | factions N | score N".
    static std::string dailyLine(const GameInfo& game);

private:
    void fail(const std::string& why);

    Settings settings_;
    std::ostream& out_;
    std::ostream& err_;
    bool started_ = false;
    bool failed_ = false;
    int32_t lastDay_ = 0;
    uint32_t lastTime_ = 0;
    int64_t framesSinceTick_ = 0;
    int32_t hook_ = 0;
};

// The title scene's stand-in for the new-game choices of a seeded run.
class SeededNewGame : public engine::Component {
protected:
    void Start() override;
};

// The game scene's stand-in for the screen flow's start of a game in a seeded run.
class SeededLanding : public engine::Component {
protected:
    void Start() override;
};
