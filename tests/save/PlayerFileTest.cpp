// The player file: the profile's record in order, the tolerant tail, the defaults without a file or a tag, and a
// damaged file that neither crashes nor half replaces the profile.
#include "tests/save/SaveTestSupport.h"

#include "save/PlayerFile.h"
#include "save/SaveFormat.h"

using namespace savetest;
using Result = PlayerFile::LOAD_RESULT;

namespace {

constexpr const char* kPlayerFile = "Save/SavedGalaxy.txt";

// A profile with no value left at its default.
void fill(PlayerInfo& p) {
    p.version = 1.02f;
    p.soundOn = false;
    p.musicOn = false;
    // The lengths matter as much as the values: a new profile has 36 entries here, so 4 after a
    // load show that the array was replaced and not filled in from the front.
    p.resourceTypeDisplayedIndex = {3, 2, 1, -1};
    p.resourceUnlocked = {true, false, true};
    p.structureUnlocked = {false, true};
    p.slotTypeUnlocked = {true};
    p.planetTypeUnlocked = {true, true, false};
    p.researchUnlocked = {false, false, true};
    p.achievementsValue = {5, 0, 12};
    p.logOnGooglePlay = true;
    p.temperatureMode = Constants::TEMPERATURE_MODE::KELVIN;
    p.scenarioVictoryStats = {{100, 40, Constants::CIV_TYPES::OWL}, {0, -1, Constants::CIV_TYPES::CHICKEN}};
    p.isLandscapeMode = true;
    p.decalTopUI = true;
}

// Equal bytes stand for equal profiles in the tests below. This covers only what the record holds;
// a value outside it, such as musicVolume, needs its own check.
std::string encoded(const PlayerInfo& p) { return PlayerFile::EncodeProfile(p); }

// A record cut after its first `values` values (13 or 14), in a sound file.
std::string fileWithRecordCut(const PlayerInfo& p, int cut) {
    save_format::ByteWriter record;
    PlayerInfoSerializer::write(p, record);
    std::string bytes = record.take();
    // `cut` is the number of bytes taken off the end, not the number of values kept. The last two
    // bytes are isLandscapeMode and decalTopUI, so 1 removes the second and 2 removes both.
    // Encoding happens after the cut, so the file around the short record is still sound.
    bytes.resize(bytes.size() - static_cast<std::size_t>(cut));
    return PlayerFile::Encode({{"PlayerInfo", bytes}});
}

} // namespace

class PlayerFileTest : public SaveTest {
protected:
    // Names the same file as kPlayerFile, but from the test's own folder. Tests write through one
    // and load through the other, so the relative path must resolve inside that folder.
    std::filesystem::path path() const { return folder->path() / "Save" / "SavedGalaxy.txt"; }
};

TEST_F(PlayerFileTest, EveryValueComesBackWithItsArrayLengths) {
    PlayerInfo saved;
    fill(saved);
    ASSERT_TRUE(PlayerFile::Save(kPlayerFile, saved));
    EXPECT_TRUE(PlayerFile::Exists(kPlayerFile));
    EXPECT_TRUE(PlayerFile::TagExists(kPlayerFile));
    PlayerInfo loaded;
    ASSERT_EQ(loaded.resourceTypeDisplayedIndex.size(), 36u);
    EXPECT_EQ(PlayerFile::Load(kPlayerFile, loaded), Result::LOADED);
    EXPECT_EQ(encoded(loaded), encoded(saved));
    EXPECT_EQ(loaded.resourceTypeDisplayedIndex, saved.resourceTypeDisplayedIndex);
    EXPECT_EQ(loaded.scenarioVictoryStats.size(), 2u);
    EXPECT_EQ(loaded.scenarioVictoryStats[0].civType, Constants::CIV_TYPES::OWL);
    EXPECT_TRUE(loaded.isLandscapeMode && loaded.decalTopUI);
    EXPECT_TRUE(log.contains("Load version 1.02"));
    // What the file does not hold stays.
    EXPECT_EQ(loaded.musicVolume, 0.5f);
}

TEST_F(PlayerFileTest, AnOlderRecordLeavesTheLaterValuesAsTheyWere) {
    PlayerInfo saved;
    fill(saved);
    saved.isLandscapeMode = false;
    saved.decalTopUI = false;
    struct Case {
        int cut;
        bool landscape;
        bool decal;
    } cases[] = {{2, true, true}, {1, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        writeFile(path(), fileWithRecordCut(saved, c.cut));
        PlayerInfo loaded;
        // The saved record has false for both switches, so a true left after the load means that
        // the value was not read. With a cut of 1 the record ends between the two: landscape turns
        // false and decal stays true.
        loaded.isLandscapeMode = true;
        loaded.decalTopUI = true;
        EXPECT_EQ(PlayerFile::Load(kPlayerFile, loaded), Result::LOADED) << c.cut;
        EXPECT_EQ(loaded.isLandscapeMode, c.landscape) << c.cut;
        EXPECT_EQ(loaded.decalTopUI, c.decal) << c.cut;
        EXPECT_EQ(loaded.scenarioVictoryStats.size(), 2u);
        EXPECT_EQ(loaded.temperatureMode, Constants::TEMPERATURE_MODE::KELVIN);
    }
}

TEST_F(PlayerFileTest, TheSwitchesGoThroughTheirSettersBeforeTheArrays) {
    // The lambdas below capture nothing, so what they record has to be static. It outlives the
    // test, hence the clear before use.
    static std::vector<std::string> calls;
    static std::size_t unlockedAtSound = 0;
    calls.clear();
    PlayerInfo::soundSwitch = [](bool on) {
        calls.push_back(std::string("sound ") + (on ? "on" : "off"));
        // Notes the array's length at the moment of the switch. If it is still the old length, the
        // arrays had not been read yet.
        unlockedAtSound = PlayerInfo::Instance().resourceUnlocked.size();
    };
    PlayerInfo::musicSwitch = [](bool on) { calls.push_back(std::string("music ") + (on ? "on" : "off")); };
    PlayerInfo saved;
    fill(saved);
    ASSERT_TRUE(PlayerFile::Save(kPlayerFile, saved));
    const std::size_t before = PlayerInfo::Instance().resourceUnlocked.size();
    // The load goes into the singleton because the sound lambda takes the length from there.
    EXPECT_EQ(PlayerFile::Load(kPlayerFile, PlayerInfo::Instance()), Result::LOADED);
    // The switches are static members and would otherwise go on recording in later tests.
    PlayerInfo::soundSwitch = nullptr;
    PlayerInfo::musicSwitch = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"sound off", "music off"}));
    EXPECT_EQ(unlockedAtSound, before);
    EXPECT_EQ(PlayerInfo::Instance().resourceUnlocked.size(), 3u);
}

TEST_F(PlayerFileTest, WithoutTheFileOrTheTagTheProfileKeepsItsValues) {
    PlayerInfo profile;
    fill(profile);
    const std::string before = encoded(profile);
    EXPECT_FALSE(PlayerFile::Exists(kPlayerFile));
    EXPECT_EQ(PlayerFile::Load(kPlayerFile, profile), Result::NO_FILE);
    EXPECT_EQ(encoded(profile), before);

    writeFile(path(), PlayerFile::Encode({{"Other", "x"}}));
    // Key codes unlike the defaults, so the checks below can show that a load without the tag
    // resets them, while the values in the record stay as they were.
    profile.setAccelerateKeycode(1);
    profile.setPlayKeycode(2);
    profile.setNextPlanetKeycode(3);
    profile.setPreviousPlanetKeycode(4);
    profile.setBuildMenuKeycode(5);
    profile.setBuyCivKeyCode(6);
    EXPECT_TRUE(PlayerFile::Exists(kPlayerFile));
    EXPECT_FALSE(PlayerFile::TagExists(kPlayerFile));
    EXPECT_EQ(PlayerFile::Load(kPlayerFile, profile), Result::NO_TAG);
    EXPECT_EQ(encoded(profile), before);
    EXPECT_EQ(profile.AccelerateKeycode(), 116);
    EXPECT_EQ(profile.PlayKeycode(), 112);
    EXPECT_EQ(profile.NextPlanetKeycode(), 275);
    EXPECT_EQ(profile.PreviousPlanetKeycode(), 276);
    EXPECT_EQ(profile.BuildMenuKeycode(), 98);
    EXPECT_EQ(profile.BuyCivKeyCode(), 104);
}

// A damaged file leaves the profile exactly as it was, is kept aside, and the next save does not write over it.
TEST_F(PlayerFileTest, ADamagedFileChangesNothingAndIsKept) {
    PlayerInfo good;
    fill(good);
    const std::string sound = PlayerFile::EncodeProfile(good);
    std::string flipped = sound;
    // XOR with 4 turns a single bit and keeps the length, so a check of the size alone would not
    // notice it.
    flipped[20] = static_cast<char>(flipped[20] ^ 4);
    save_format::ByteWriter badRecord;
    PlayerInfoSerializer::write(good, badRecord);
    // The first 30 bytes go into a properly encoded file, so the fault is met only when the record
    // itself is read.
    std::string halfRecord = badRecord.bytes().substr(0, 30);
    // The last case replaces the final 6 bytes: the species of the last best result becomes 99,
    // stored low byte first, and the two switches become 1. The explicit length 6 is needed there
    // because the literal contains zero bytes, at which the string would otherwise end.
    std::string badMode = badRecord.bytes();
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", sound.substr(0, sound.size() - 3)},
        {"a flipped bit", flipped},
        {"a newer game", save_format::Seal("TMPF", 2, "")},
        {"a record that ends inside the arrays", PlayerFile::Encode({{"PlayerInfo", halfRecord}})},
        {"a best result of no species",
         PlayerFile::Encode({{"PlayerInfo", badMode.substr(0, badMode.size() - 6) + std::string("\x63\0\0\0\1\1", 6)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts without the copy set aside by the case before, which could otherwise stand in for
        // this one's.
        std::filesystem::remove_all(folder->path() / "Save");
        writeFile(path(), c.bytes);
        PlayerInfo profile;
        // Values unlike the defaults, so a load that reset the profile would be caught as well as
        // one that half filled it.
        profile.version = 0.75f;
        profile.achievementsValue[3] = 42;
        const std::string before = encoded(profile);
        EXPECT_EQ(PlayerFile::Load(kPlayerFile, profile), Result::UNREADABLE);
        EXPECT_EQ(encoded(profile), before);
        EXPECT_FALSE(std::filesystem::exists(path()));
        EXPECT_EQ(readFile(path().string() + ".unreadable"), c.bytes);
        // The damaged file has been moved away, so this save creates a new one and must leave the
        // copy alone.
        ASSERT_TRUE(PlayerFile::Save(kPlayerFile, profile));
        EXPECT_EQ(readFile(path().string() + ".unreadable"), c.bytes);
    }
}

TEST_F(PlayerFileTest, SavingKeepsTheOtherTagsAndAcceptsATaggedAddress) {
    writeFile(path(), PlayerFile::Encode({{"Other", "keep me"}}));
    PlayerInfo profile;
    fill(profile);
    // The part from the question mark on is not taken as part of the file name: the tags are read
    // back from the plain path below.
    ASSERT_TRUE(PlayerFile::Save("Save/SavedGalaxy.txt?tag=PlayerInfo", profile));
    const PlayerFile::Tags tags = PlayerFile::Decode(readFile(path()));
    EXPECT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags.at("Other"), "keep me");
    PlayerInfo loaded;
    EXPECT_EQ(PlayerFile::Load("Save/SavedGalaxy.txt?tag=PlayerInfo", loaded), Result::LOADED);
    EXPECT_EQ(encoded(loaded), encoded(profile));
    // Removes the whole file and with it the other tag; Exists would still be true if only
    // PlayerInfo had gone.
    PlayerFile::Delete(kPlayerFile);
    EXPECT_FALSE(PlayerFile::Exists(kPlayerFile));
}

TEST_F(PlayerFileTest, TheGameFlowsSaveWritesTheCurrentProfile) {
    fill(PlayerInfo::Instance());
    // The call names only the file; the values come from the singleton filled above.
    SaveServices::Get().SavePlayerInfo("Save/SavedGalaxy.txt");
    PlayerInfo loaded;
    EXPECT_EQ(PlayerFile::Load(kPlayerFile, loaded), Result::LOADED);
    EXPECT_EQ(encoded(loaded), encoded(PlayerInfo::Instance()));
}

TEST_F(PlayerFileTest, ADecodedProfileIsANewObject) {
    PlayerInfo profile;
    fill(profile);
    std::unique_ptr<PlayerInfo> decoded = PlayerFile::DecodeProfile(PlayerFile::EncodeProfile(profile));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(encoded(*decoded), encoded(profile));
    std::string error;
    // A failed decode returns null and gives the reason through the optional second argument.
    EXPECT_EQ(PlayerFile::DecodeProfile("nonsense", &error), nullptr);
    EXPECT_EQ(error, "a file too short to hold anything");
}

// Every save point writes the profile: a file that already holds the same bytes is not rewritten.
TEST_F(PlayerFileTest, AnUnchangedProfileIsNotWrittenAgain) {
    PlayerInfo profile;
    fill(profile);
    ASSERT_TRUE(PlayerFile::Save(kPlayerFile, profile));
    const auto written = std::filesystem::last_write_time(path());
    // Sets the file's time back by an hour, so that a rewrite shows even where the file system's
    // clock is too coarse to tell two quick saves apart.
    std::filesystem::last_write_time(path(), written - std::chrono::hours(1));
    ASSERT_TRUE(PlayerFile::Save(kPlayerFile, profile));
    EXPECT_EQ(std::filesystem::last_write_time(path()), written - std::chrono::hours(1));
    // One changed value is enough to make the bytes differ, so this time the save has to write and
    // the old time must be gone.
    profile.achievementsValue[0] = 77;
    ASSERT_TRUE(PlayerFile::Save(kPlayerFile, profile));
    EXPECT_NE(std::filesystem::last_write_time(path()), written - std::chrono::hours(1));
    PlayerInfo loaded;
    EXPECT_EQ(PlayerFile::Load(kPlayerFile, loaded), Result::LOADED);
    EXPECT_EQ(loaded.achievementsValue[0], 77);
}
