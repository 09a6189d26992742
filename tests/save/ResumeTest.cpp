// A game saved and resumed plays on as if it had never stopped. The generator's state is not part of a save, so
// the resumed run is given the draws the uninterrupted one had; both start from a loaded state, since a load puts
// the factions in the order their planets name them.
#include "tests/save/SaveTestSupport.h"

using namespace savetest;

class ResumeTest : public SaveTest {
protected:
    std::string loadAndSummarise(int32_t slot) {
        removeGameManager();
        EXPECT_TRUE(manager->checkGameSheet(slot));
        // The game's own save points must not write over the slots this test compares.
        manager->setGamesheetLoaded(-1);
        return summary(sheetOfGame(slot));
    }
};

TEST_F(ResumeTest, AnUninterruptedRunAndASavedAndResumedRunAgree) {
    startGame(61);
    manager->setGamesheetLoaded(-1);
    playDays(3);
    manager->prepareEmptySheet(0);
    ASSERT_TRUE(manager->saveGameSheet(0));
    const std::string start = loadAndSummarise(0);
    const engine::Random::State draws = engine::Random::state();

    // Uninterrupted: 12 days from the loaded state.
    playDays(12);
    const std::string uninterrupted = summary(sheetOfGame(0));
    const std::string uninterruptedBytes = bytesOfGame(0);

    // Resumed: the same state, 5 days, a save and a load, then 7 more days.
    EXPECT_EQ(loadAndSummarise(0), start);
    engine::Random::setState(draws);
    playDays(5);
    ASSERT_TRUE(manager->saveGameSheet(1));
    const engine::Random::State atSave = engine::Random::state();
    const std::string beforeLoad = summary(sheetOfGame(1));
    EXPECT_EQ(loadAndSummarise(1), beforeLoad);
    engine::Random::setState(atSave);
    playDays(7);
    EXPECT_EQ(summary(sheetOfGame(0)), uninterrupted);
    EXPECT_TRUE(sameBytes(bytesOfGame(0), uninterruptedBytes));
    EXPECT_NE(uninterrupted, start) << "the run must have changed something";
}
