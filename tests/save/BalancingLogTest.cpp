// The two balancing logs: off unless switched on, the pending texts emptied every day either way, lines written
// byte for byte into the folder of the slot in play.
#include "tests/save/SaveTestSupport.h"

using namespace savetest;

class BalancingLogTest : public SaveTest {
protected:
    std::filesystem::path logFile(int32_t slot, const char* name) const {
        return folder->path() / ("game" + std::to_string(slot)) / name;
    }
};

TEST_F(BalancingLogTest, OffByDefaultNothingIsWrittenAndBothTextsAreEmptied) {
    manager->prepareEmptySheet(0);
    manager->appendGameEventsLog("4;PLAYER_BEAR;_LEVEL_2\r\n");
    manager->appendGameAdvancementLog("4;");
    manager->savePaperLog(manager->GameAdvancementLog());
    EXPECT_EQ(manager->GameEventsLog(), "");
    EXPECT_EQ(manager->GameAdvancementLog(), "");
    EXPECT_FALSE(std::filesystem::exists(folder->path() / "game0"));
}

TEST_F(BalancingLogTest, TheLinesAreAppendedByteForByte) {
    manager->NEEDTOSAVEPAPERLOG = true;
    manager->prepareEmptySheet(2);
    // A day on which nothing happened: an advancement line, no event file.
    manager->appendGameAdvancementLog("19;");
    manager->appendGameAdvancementLog("Lions_AGRESSIVE;2;700;10;20;20;15;0;-3;8;12;1;");
    manager->savePaperLog(manager->GameAdvancementLog());
    EXPECT_EQ(readFile(logFile(2, "log.csv")), "19;Lions_AGRESSIVE;2;700;10;20;20;15;0;-3;8;12;1;\n");
    EXPECT_FALSE(std::filesystem::exists(logFile(2, "eventLog.csv")));

    // Day 20 of a CHICKEN game with 7 inhabitants and no weapons.
    manager->appendGameEventsLog("20;PLAYER_CHICKEN;_POP|CANON|MISSILE|LASER_7|0|0|0\r\n");
    manager->appendGameEventsLog("20;Lions_AGRESSIVE;_ATTACK_\r\n");
    manager->appendGameAdvancementLog("20;");
    manager->savePaperLog(manager->GameAdvancementLog());
    EXPECT_EQ(readFile(logFile(2, "log.csv")), "19;Lions_AGRESSIVE;2;700;10;20;20;15;0;-3;8;12;1;\n20;\n");
    EXPECT_EQ(readFile(logFile(2, "eventLog.csv")),
              "20;PLAYER_CHICKEN;_POP|CANON|MISSILE|LASER_7|0|0|0\r\n20;Lions_AGRESSIVE;_ATTACK_\r\n\n");
    EXPECT_EQ(manager->GameEventsLog(), "");
    EXPECT_EQ(manager->GameAdvancementLog(), "");
}

TEST_F(BalancingLogTest, EventsWaitForTheNextDailyWrite) {
    manager->NEEDTOSAVEPAPERLOG = true;
    manager->prepareEmptySheet(1);
    manager->appendGameEventsLog("3;PLAYER_OWL;_RESEARCH_GEOLOGY\r\n");
    EXPECT_FALSE(std::filesystem::exists(logFile(1, "eventLog.csv")));
    manager->appendGameEventsLog("4;PLAYER_OWL;_LEVEL_2\r\n");
    manager->savePaperLog("4;");
    EXPECT_EQ(readFile(logFile(1, "eventLog.csv")), "3;PLAYER_OWL;_RESEARCH_GEOLOGY\r\n4;PLAYER_OWL;_LEVEL_2\r\n\n");
}

// Nothing reads these files: a failure is said once and the day goes on.
TEST_F(BalancingLogTest, AFolderThatCannotBeMadeIsReportedOnceAndTheTextsStillEmpty) {
    manager->NEEDTOSAVEPAPERLOG = true;
    manager->prepareEmptySheet(3);
    writeFile(folder->path() / "game3", "a file where the folder should be");
    for (int day = 1; day <= 3; ++day) {
        manager->appendGameEventsLog(std::to_string(day) + ";PLAYER_PIG;_LEVEL_2\r\n");
        manager->savePaperLog(std::to_string(day) + ";");
        EXPECT_EQ(manager->GameEventsLog(), "");
        EXPECT_EQ(manager->GameAdvancementLog(), "");
    }
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 1u);
}

// The game flow's day writes through the installed manager: one line a day in the slot's folder.
TEST_F(BalancingLogTest, APlayedGameLeavesOneAdvancementLineADay) {
    manager->NEEDTOSAVEPAPERLOG = true;
    manager->prepareEmptySheet(2);
    startGame(41);
    playDays(10);
    const std::string lines = readFile(logFile(2, "log.csv"));
    std::vector<std::string> days;
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        days.push_back(lines.substr(start, lines.find(';', start) - start));
    ASSERT_EQ(days.size(), 10u);
    for (int d = 0; d < 10; ++d) EXPECT_EQ(days[d], std::to_string(d + 1));
    const std::string events = readFile(logFile(2, "eventLog.csv"));
    EXPECT_NE(events.find("10;PLAYER_"), std::string::npos);
    EXPECT_NE(events.find(";_POP|CANON|MISSILE|LASER_"), std::string::npos);
}
