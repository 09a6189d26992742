// The four save slots: where they are, reading, writing, deleting, and what a damaged or failed file leaves.
#include "tests/save/SaveTestSupport.h"

#include "save/SaveFormat.h"
#include "tests/save/FaultInjection.h"

using namespace savetest;
using State = SaveManager::SLOT_STATE;

// Puts saves into the slots, then damages, replaces, deletes or blocks them and watches how the
// manager answers. The tests compare the returned value or slot state, the manager's current index
// and sheet, and the bytes and names left in the data folder. A good file usually comes from a
// short game played and saved through the manager; sheets built by hand go straight in through
// saveMemory.
class SlotFilesTest : public SaveTest {
protected:
    // A played game written into a slot by the game's own path.
    std::string saveAPlayedGame(int32_t slot, uint32_t seed = 21) {
        startGame(seed);
        playDays(1);
        // Has to come before the save: saveGameSheet refuses to write while no sheet is in play,
        // even with a game running.
        manager->prepareEmptySheet(slot);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(manager->saveGameSheet(slot)) << manager->lastWriteError;
        return readFile(slotFile(slot));
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder->path())) {
            const std::string name = entry.path().filename().string();
            // A prefix test, so a leftover that keeps the slot's name and adds a suffix is listed
            // too, not just the .dat files.
            if (entry.is_regular_file() && name.rfind("game_sheet", 0) == 0) names.push_back(name);
        }
        // Directory iteration has no set order; sorting lets the callers compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SlotFilesTest, SlotsAreFourFilesInTheDataFolder) {
    for (int32_t i = 0; i < SaveManager::NUMBER_OF_SLOTS; ++i)
        EXPECT_EQ(slotFile(i), folder->path() / ("game_sheet" + std::to_string(i) + ".dat"));
    EXPECT_EQ(manager->filename, "/game_sheet");
    EXPECT_EQ(manager->gamesheetLoaded(), 0);
    EXPECT_FALSE(manager->NEEDTOSAVEPAPERLOG);
}

TEST_F(SlotFilesTest, ASavedSlotIsCheckedAndRebuilt) {
    saveAPlayedGame(2);
    // Taken while the game still runs, since sheetOfGame reads the live game. Factions are sorted
    // because a rebuild may list them in another order.
    const std::string expected = summary(factionsInSpeciesOrder(sheetOfGame(2)));
    removeGameManager();
    // A fresh game replaces the played one, so the matching summary at the end can only come from
    // the file.
    GameInfo::New();
    EXPECT_TRUE(manager->checkGameSheet(2));
    EXPECT_EQ(manager->gamesheetLoaded(), 2);
    ASSERT_NE(manager->actualGameSheet, nullptr);
    EXPECT_EQ(manager->actualGameSheet->index, 2);
    EXPECT_EQ(summary(factionsInSpeciesOrder(sheetOfGame(2))), expected);
}

TEST_F(SlotFilesTest, AMissingSlotGivesABlankSheetAndDeletesNothing) {
    writeFile(slotFile(1), "keep");
    // Starts from another index, so the 0 below shows that the check itself moved it.
    manager->setGamesheetLoaded(3);
    EXPECT_FALSE(manager->checkGameSheet(0));
    EXPECT_EQ(manager->gamesheetLoaded(), 0);
    ASSERT_NE(manager->actualGameSheet, nullptr);
    EXPECT_TRUE(manager->actualGameSheet->gameOver);
    EXPECT_EQ(manager->actualGameSheet->index, 0);
    EXPECT_EQ(readFile(slotFile(1)), "keep");
    EXPECT_EQ(manager->readSlotForList(0), State::EMPTY);
}

TEST_F(SlotFilesTest, NothingIsWrittenBeforeASheetIsInPlay) {
    startGame(22);
    EXPECT_FALSE(manager->saveGameSheet(0));
    EXPECT_FALSE(std::filesystem::exists(slotFile(0)));
}

// A damaged slot is moved aside, never deleted, shows unreadable and leaves a blank sheet to play in.
TEST_F(SlotFilesTest, AnUnreadableSlotIsKeptAsideAndShownUnreadable) {
    const std::string good = saveAPlayedGame(2);
    std::string flipped = good;
    // Toggles one bit and keeps the length, so the damage can only be noticed from the content.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    const save_format::Envelope envelope = save_format::Open(good, SheetFormat::MAGIC, SheetFormat::NEWEST, 1u << 30);
    // The payload is intact and sealed again under the next version number, so the version alone
    // has to cause the refusal.
    const std::string newer = save_format::Seal(SheetFormat::MAGIC, SheetFormat::NEWEST + 1, envelope.payload);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"truncated", good.substr(0, good.size() / 3)},
                 {"a flipped bit", flipped},
                 {"from a newer game", newer},
                 {"not a save", "hello, world\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeGameManager();
        // Clears the copies kept by the previous case. Otherwise this case's file would go to the
        // next free name and unreadablePath would still show the earlier bytes.
        manager->removeFromMemory(2);
        writeFile(slotFile(2), c.bytes);
        // Makes the single error counted below belong to this check.
        log.clear();
        EXPECT_FALSE(manager->checkGameSheet(2));
        EXPECT_EQ(manager->gamesheetLoaded(), 2);
        EXPECT_TRUE(manager->actualGameSheet->gameOver);
        EXPECT_FALSE(std::filesystem::exists(slotFile(2)));
        EXPECT_EQ(readFile(manager->unreadablePath(2)), c.bytes);
        EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(manager->readSlotForList(2), State::UNREADABLE);
        // A second damaged file keeps the first copy too.
        writeFile(slotFile(2), c.bytes + "!");
        // Here the listing, not checkGameSheet, moves the file aside. In the empty case the first
        // copy stays at zero bytes and the one ending in .1 holds "!".
        EXPECT_EQ(manager->readSlotForList(2), State::UNREADABLE);
        EXPECT_EQ(readFile(manager->unreadablePath(2)), c.bytes);
        EXPECT_EQ(readFile(manager->unreadablePath(2).string() + ".1"), c.bytes + "!");
    }
    // The player's delete empties the slot, copies included.
    manager->removeFromMemory(2);
    EXPECT_EQ(manager->readSlotForList(2), State::EMPTY);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{});
}

TEST_F(SlotFilesTest, TheSlotListFillsTheMapAndFreesFinishedGames) {
    saveAPlayedGame(1);
    const GameSheet saved = sheetOfGame(1);
    GameSheet finished;
    finished.Init(3);
    ASSERT_TRUE(manager->saveMemory(finished, 3));
    EXPECT_EQ(manager->readSlotForList(0), State::EMPTY);
    EXPECT_EQ(manager->readSlotForList(1), State::FILLED);
    // Listing has a side effect: a sheet marked over is reported as EMPTY and its file is removed.
    EXPECT_EQ(manager->readSlotForList(3), State::EMPTY);
    EXPECT_FALSE(std::filesystem::exists(slotFile(3))) << "a finished game frees its slot";
    ASSERT_EQ(manager->gameSheetDictionary.count(1), 1u);
    // Only the filled slot gets an entry; neither the missing file nor the finished game adds one.
    EXPECT_EQ(manager->gameSheetDictionary.size(), 1u);
    const GameSheet& listed = manager->gameSheetDictionary.at(1);
    EXPECT_EQ(listed.nbDaysElasped, saved.nbDaysElasped);
    EXPECT_EQ(listed.currentScenarioName, saved.currentScenarioName);
    EXPECT_EQ(listed.playerFaction, saved.playerFaction);
    EXPECT_EQ(listed.sunType, saved.sunType);
    EXPECT_EQ(listed.score, saved.score);

    // Choosing it rebuilds it.
    removeGameManager();
    manager->setGamesheetLoaded(1);
    manager->loadMemory(1);
    EXPECT_EQ(summary(factionsInSpeciesOrder(sheetOfGame(1))), summary(factionsInSpeciesOrder(saved)));
    // Deleting it empties it.
    manager->removeFromMemory(1);
    EXPECT_EQ(manager->gameSheetDictionary.count(1), 0u);
    EXPECT_EQ(manager->readSlotForList(1), State::EMPTY);
}

TEST_F(SlotFilesTest, AFinishedGameIsCheckedIntoAnEmptyGame) {
    GameSheet finished;
    finished.Init(0);
    ASSERT_TRUE(manager->saveMemory(finished, 0));
    // Unlike the slot list, the check accepts a finished sheet and builds a game from it, over and
    // without planets.
    EXPECT_TRUE(manager->checkGameSheet(0));
    EXPECT_TRUE(GameInfo::instance->gameover);
    EXPECT_TRUE(GameInfo::instance->currentSolarSystem->planets.empty());
}

TEST_F(SlotFilesTest, AShorterSheetReplacesALongerOneWhole) {
    const std::string longer = saveAPlayedGame(0);
    GameSheet blank;
    blank.Init(0);
    ASSERT_TRUE(manager->saveMemory(blank, 0));
    const std::string shorter = readFile(slotFile(0));
    EXPECT_LT(shorter.size(), longer.size());
    // Equality with the fresh encoding rules out a tail of the longer save left behind the new
    // bytes.
    EXPECT_EQ(shorter, game_sheet_codec::Encode(blank));
    EXPECT_TRUE(manager->checkGameSheet(0));
}

// Whichever step of the write fails, the slot still holds the previous save, no temporary file stays behind and
// the failure is reported.
TEST_F(SlotFilesTest, AWriteThatFailsAtAnyStepKeepsThePreviousSave) {
    const std::string previous = saveAPlayedGame(1);
    // One more day makes the new save differ from the old one, so unchanged bytes prove that
    // nothing was replaced.
    playDays(1);
    for (fault::Step step : {fault::Step::WRITE, fault::Step::FLUSH, fault::Step::RENAME}) {
        SCOPED_TRACE(static_cast<int>(step));
        log.clear();
        // Starts true, so the false expected below must come from the call.
        bool written = true;
        {
            fault::Armed armed(step, folder->path());
            written = manager->saveGameSheet(1);
            // Shows that the save really reached the step made to fail.
            EXPECT_GE(armed.refused(), 1);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(manager->lastWriteError.empty());
        EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(readFile(slotFile(1)), previous);
        EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"game_sheet1.dat"}));
        EXPECT_EQ(manager->readSlotForList(1), State::FILLED);
    }
    // The same save goes through once no fault is armed, and success clears the error text of the
    // last failure.
    EXPECT_TRUE(manager->saveGameSheet(1));
    EXPECT_NE(readFile(slotFile(1)), previous);
    EXPECT_TRUE(manager->lastWriteError.empty());
}

TEST_F(SlotFilesTest, ASlotOutsideTheFourIsRefused) {
    GameSheet blank;
    blank.Init(4);
    // Valid slots run from 0 to 3, so 4 is the first past the end and -1 the last before the
    // start.
    EXPECT_FALSE(manager->saveMemory(blank, 4));
    EXPECT_FALSE(manager->saveMemory(blank, -1));
    EXPECT_FALSE(manager->checkGameSheet(7));
    // The listing has no error state for a bad index and answers EMPTY.
    EXPECT_EQ(manager->readSlotForList(-2), State::EMPTY);
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(SlotFilesTest, TheDebugLinesOfPreparingAndConverting) {
    manager->prepareEmptySheet(3);
    EXPECT_EQ(manager->gamesheetLoaded(), 3);
    EXPECT_TRUE(log.contains("prepareEmptySheet with 3"));
    startGame(23);
    GameInfo::instance->nbDaysElapsed = 4;
    // The conversion writes the running game to slot 0 and makes it current, although slot 3 was
    // prepared before. The day count of 4 is then found again in that slot's listing.
    manager->convertOldSaveToGameSheet();
    EXPECT_TRUE(manager->needToUpdateFirstSlot);
    EXPECT_EQ(manager->gamesheetLoaded(), 0);
    EXPECT_TRUE(log.contains("Convert old save"));
    EXPECT_EQ(manager->readSlotForList(0), State::FILLED);
    EXPECT_EQ(manager->gameSheetDictionary.at(0).nbDaysElasped, 4);
}

TEST_F(SlotFilesTest, ASecondManagerLeavesTheFirstInPlace) {
    manager->prepareEmptySheet(2);
    GameSheet* sheet = manager->actualGameSheet.get();
    auto* copy = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    // Gives the second component a frame to start up before the checks.
    Program::Get().app().RunFrame(0.0f);
    (void)copy;
    EXPECT_EQ(SaveManager::Instance(), manager);
    EXPECT_EQ(&SaveServices::Get(), static_cast<SaveServices*>(manager));
    EXPECT_EQ(manager->gamesheetLoaded(), 2);
    EXPECT_EQ(manager->actualGameSheet.get(), sheet);
}

// A sheet that would not read back (a world gone inconsistent) never replaces a save that reads.
TEST_F(SlotFilesTest, ASheetThatWouldNotReadBackIsNotWritten) {
    const std::string previous = saveAPlayedGame(0);
    GameSheet broken = sheetOfGame(0);
    // Leaves planet 0 one slot short of its size, which is the mismatch the error text names.
    broken.planets[0].slots.pop_back();
    log.clear();
    EXPECT_FALSE(manager->saveMemory(broken, 0));
    EXPECT_EQ(manager->lastWriteError,
              "the new save would not read back (planet 0: a slot count that is not the planet's size)");
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(readFile(slotFile(0)), previous);
}
