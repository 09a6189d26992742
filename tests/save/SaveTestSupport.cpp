/*
 * Gives the save tests a running headless game, a private data folder, and ways to turn the game's
 * state into a sheet, bytes or readable text. The application and content tables are built once
 * per process, while the fixture resets the game state, the services and the folder around a test.
 * A typical test starts a seeded game, plays some days through the game manager, then encodes the
 * sheet and compares bytes. Scene objects are destroyed first, then a frame is run, and only then
 * are the pointers to them dropped.
 */
#include "tests/save/SaveTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace savetest {

Program& Program::Get() {
    static Program program;
    return program;
}

Program::Program() {
    engine::Debug::SetEcho(false);
    app_ = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(kFrame));
    engine::Time::setFixedDeltaTime(kFixedStep);
    // The cap on a frame's time equals the frame length, so that a frame of 1.2 s can hold its 1.2
    // / 0.02 = 60 fixed steps.
    engine::Time::setMaximumDeltaTime(kFrame);
    content_ = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
    engine::LogCapture faults;
    if (!content_->LoadShippedContent(TERRAMUND_CONTENT_DIR))
        throw std::runtime_error("the shipped content does not load");
    // Has to follow the load, since the value is read from the loaded constants.
    Tuning::PLANET_DEFAULT_TIME_PERIOD = content_->constantsSo->PLANET_DEFAULT_TIME_PERIOD;
    // Being static, the pointer can be used in the lambda below without a capture and stays valid
    // after the constructor returns.
    static ContentTableManager* holder = content_;
    GameInfo::scenarioLookup = [](Constants::SCENARIO_NAME name) { return holder->scenarioSo->getScenario(name); };
    // Shuffles repeat from run to run.
    ListExtension::millisecondSource = [] { return 321; };
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place and creates the folder, so the pattern must
    // be a writable string and the path is taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "terramund-save-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error code overload reports failure without throwing. An exception leaving a destructor
    // would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, just as an empty file does, so callers
    // that care must check for existence themselves.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void SaveTest::SetUp() {
    Program::Get();
    folder = std::make_unique<TempFolder>();
    ASSERT_TRUE(engine::DataFolder::Set(folder->path()));
    // Static state is cleared and the data folder set before the save manager is created, so it
    // starts without the previous test's profile or services.
    PlayerInfo::setInstance(nullptr);
    FlowServices::Set(nullptr);
    engine::Random::InitState(1);
    manager = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    // No frame has run yet: adding the component must by itself have made it both the instance and
    // the world's saving service.
    ASSERT_EQ(SaveManager::Instance(), manager);
    ASSERT_EQ(&SaveServices::Get(), static_cast<SaveServices*>(manager));
}

void SaveTest::TearDown() {
    removeGameManager();
    // A failed assertion in SetUp skips the test body but still runs TearDown, so the manager may
    // be null here.
    if (manager) engine::Object::Destroy(manager->gameObject());
    Program::Get().app().RunFrame(0.0f);
    manager = nullptr;
    GameInfo::ResetOwned();
    // Flushed after the game is released, so that whatever the release defers is freed within the
    // same test.
    DeferredFree::Flush();
    FlowServices::Set(nullptr);
    SaveServices::Set(nullptr);
    PlayerInfo::setInstance(nullptr);
    // The setting is cleared before the folder is deleted, so it does not name a removed folder.
    engine::DataFolder::Clear();
    folder.reset();
}

GameManager* SaveTest::addGameManager() {
    // Later calls return the same controller, which lets startGame and playDays drive one game.
    // The zero-length frame runs only when the controller is new.
    if (!gameManager) {
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Program::Get().app().RunFrame(0.0f);
    }
    return gameManager;
}

void SaveTest::removeGameManager() {
    if (!gameManager) return;
    engine::Object::Destroy(gameManager->gameObject());
    Program::Get().app().RunFrame(0.0f);
    gameManager = nullptr;
    FlowServices::Set(nullptr);
}

void SaveTest::frames(int n) {
    for (int i = 0; i < n; ++i) Program::Get().app().RunFrame(Program::kFrame);
}

void SaveTest::playDays(int days) {
    GameManager* controller = addGameManager();
    controller->gameState = GameManager::GAME_STATE::PLAY;
    const int32_t ticksPerDay = controller->PeriodTime();
    // A frame holds 10 ticks. Multiplying first keeps the rounding small: with 25 ticks a day, 4
    // days give 100 / 10 = 10 frames, while dividing first would give 4 * 2 = 8.
    frames(days * ticksPerDay / 10);
}

GameInfo& SaveTest::startGame(uint32_t seed, Constants::SCENARIO_NAME scenarioName) {
    // Seeded before the game is made, so that generation starts from the same random state for the
    // same seed.
    engine::Random::InitState(seed);
    GameInfo& game = GameInfo::New();
    game.StartNewGame(Program::Get().scenario(scenarioName));
    GameManager* controller = addGameManager();
    controller->StartNewGame();
    Planet* first = nullptr;
    for (const auto& planet : game.currentSolarSystem->planets)
        if (planet->isFirstPlanet) first = planet.get();
    if (!first) throw std::runtime_error("no first planet");
    controller->InitFirstPlanet(first);
    controller->LandStartingShipIfNeeded(first);

    // The crew goes to work: one on a natural feature, the others building a house on the first free slot.
    std::vector<Civ*> crew = first->listOfFreeCiv;
    for (const auto& slot : first->slots)
        if (!crew.empty() && slot->structure &&
            slot->structure->getStructureType() == Constants::STRUCTURE_TYPES::NATURE) {
            first->addACiv(slot.get(), crew.front());
            break;
        }
    for (const auto& slot : first->slots)
        if (!slot->structure) {
            slot->addStructure(std::make_unique<ArtificialStructure>(
                GoogleSheetDatabase::instance->getStructure(Constants::STRUCTURE_NAMES::HOUSE, 1), slot.get()));
            // Starts at 1 because the front member is reserved for the natural feature. A crew of
            // three sends members 1 and 2 to the house, and an empty crew sends nobody.
            for (std::size_t i = 1; i < crew.size(); ++i) first->addACiv(slot.get(), crew[i]);
            break;
        }
    return game;
}

GameSheet SaveTest::sheetOfGame(int32_t index) const {
    GameSheet sheet;
    // Needs a running game with a solar system, as both pointers are dereferenced.
    sheet.Update(index, *GameInfo::instance, *GameInfo::instance->currentSolarSystem);
    return sheet;
}

std::string SaveTest::bytesOfGame(int32_t index) const { return game_sheet_codec::Encode(sheetOfGame(index)); }

std::string summary(const GameSheet& s) {
    std::ostringstream out;
    out << "day " << s.nbDaysElasped << " time " << s.time << " civs " << s.nbCiv << " score " << s.score
        << " ascension " << s.ascensionLevel << " researches " << s.nbResearchAcquired << " over " << s.gameOver << "\n";
    out << "stock";
    // -1 marks an absent entry, which keeps it apart from a stock of 0.
    for (const auto& r : s.allResources.primaryResources) out << ' ' << (r ? r->quantity : -1);
    out << "\n";
    for (const PlanetData& p : s.planets) {
        out << "planet " << p.name << " colonised " << p.isColonized << " humans " << p.nbHuman << " free "
            << p.listOfFreeCiv.size() << " life " << p.life << " shield " << p.shieldValue << "/" << p.maxShieldValue
            << " energy " << p.nbEnergie << "/" << p.nbEnergieCapacity << " pollution " << p.nbPollution << " tags "
            << static_cast<int32_t>(p.planetTag) << " faction " << (p.faction ? Constants::getName(p.faction->civType) : "-")
            << "\n";
        for (const SlotData& slot : p.slots) {
            // Slots with neither structure nor civs are left out; the printed index still tells
            // which slot a line is about.
            if (!slot.structure && slot.listOfAffectedCiv.empty()) continue;
            out << "  slot " << slot.indexInPlanet << " " << Constants::getName(slot.structureName) << " civs "
                << slot.listOfAffectedCiv.size();
            if (slot.structure)
                out << " level " << slot.structure->level << " built " << slot.structure->isConstruct << " hits "
                    << slot.structure->nbHitBeforeBuildDone << " last " << slot.structure->oldProductionTime
                    << " store " << slot.structure->listOfExternalResources.size();
            out << "\n";
        }
    }
    for (const FactionData& f : s.factions)
        out << "faction " << Constants::getName(f.civType) << " xp " << f.xp << " level " << f.level << " techno "
            << f.techno << " military " << f.military << " population " << f.population << " satisfaction "
            << f.satisfaction << " actions " << f.listOfActionAcquiered.size() << "\n";
    out << "interest points " << s.interestPoints.size() << "\n";
    return out.str();
}

GameSheet factionsInSpeciesOrder(GameSheet sheet) {
    // The sheet is taken by value, so the caller's copy keeps its order. The stable sort leaves
    // factions of equal species in their relative order.
    std::stable_sort(sheet.factions.begin(), sheet.factions.end(),
                     [](const FactionData& a, const FactionData& b) { return a.civType < b.civType; });
    return sheet;
}

::testing::AssertionResult sameBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    // When one string is the start of the other, the loop stops at the shorter length: sizes 3 and
    // 5 with equal beginnings report byte 3.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at byte "
                                         << i;
}

} // namespace savetest
