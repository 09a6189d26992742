// The seed corpora of the fuzz targets are files the game itself wrote. With TERRAMUND_WRITE_SEEDS set to the
// fixtures' saves folder this test writes them again; otherwise it checks that every committed seed still reads,
// and that the layout of a fixed sheet has not changed under its format version.
#include "tests/save/SaveTestSupport.h"

#include <cstdlib>

#include "save/PlayerFile.h"
#include "tests/save/SheetSamples.h"

using namespace savetest;

namespace {

const std::filesystem::path kSeeds = std::filesystem::path(TERRAMUND_FIXTURES_DIR) / "saves";

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

class SeedCorpus : public SaveTest {
protected:
    // Every seed by name, as the game writes it.
    std::vector<std::pair<std::string, std::string>> sheetSeeds() {
        std::vector<std::pair<std::string, std::string>> seeds;
        GameSheet blank;
        blank.Init(0);
        seeds.emplace_back("blank_slot.dat", game_sheet_codec::Encode(blank));
        seeds.emplace_back("every_field.dat", game_sheet_codec::Encode(everyFieldSheet()));
        seeds.emplace_back("every_field_old_clock.dat", game_sheet_codec::Encode(everyFieldSheet(), 1));
        startGame(71, Constants::SCENARIO_NAME::TUTORIAL);
        seeds.emplace_back("tutorial_day0.dat", bytesOfGame(0));
        startGame(72, Constants::SCENARIO_NAME::MISSION_ALLY);
        playDays(8);
        seeds.emplace_back("mission_ally_day8.dat", bytesOfGame(1));
        return seeds;
    }
    std::vector<std::pair<std::string, std::string>> playerSeeds() {
        std::vector<std::pair<std::string, std::string>> seeds;
        PlayerInfo fresh;
        seeds.emplace_back("fresh_profile.txt", PlayerFile::EncodeProfile(fresh));
        PlayerInfo played;
        played.version = 1.02f;
        played.initResourceTypeDisplayedIndex();
        played.UnlockResource(Constants::RESOURCE_TYPES::GOLD);
        played.setAchievementValue(2, 7);
        played.UpdateHighscore(1200, 40, Constants::CIV_TYPES::OWL, Constants::SCENARIO_NAME::CLASSIC);
        played.temperatureMode = Constants::TEMPERATURE_MODE::FAHRENHEIT;
        played.isLandscapeMode = true;
        seeds.emplace_back("played_profile.txt", PlayerFile::EncodeProfile(played));
        save_format::ByteWriter record;
        PlayerInfoSerializer::write(played, record);
        std::string older = record.take();
        older.resize(older.size() - 2);
        seeds.emplace_back("profile_before_the_tail.txt", PlayerFile::Encode({{"PlayerInfo", older}}));
        return seeds;
    }
};

TEST_F(SeedCorpus, TheCommittedSeedsAreSavesTheGameReads) {
    if (const char* target = std::getenv("TERRAMUND_WRITE_SEEDS")) {
        for (const auto& [name, bytes] : sheetSeeds()) writeFile(std::filesystem::path(target) / "game_sheet" / name, bytes);
        for (const auto& [name, bytes] : playerSeeds())
            writeFile(std::filesystem::path(target) / "player_file" / name, bytes);
    }
    const auto sheets = filesIn(kSeeds / "game_sheet");
    const auto profiles = filesIn(kSeeds / "player_file");
    EXPECT_GE(sheets.size(), 5u);
    EXPECT_GE(profiles.size(), 3u);
    for (const auto& file : sheets) {
        const game_sheet_codec::Decoded decoded = game_sheet_codec::Decode(readFile(file));
        EXPECT_TRUE(decoded.sheet) << file << ": " << decoded.error;
    }
    for (const auto& file : profiles) {
        std::string error;
        EXPECT_NE(PlayerFile::DecodeProfile(readFile(file), &error), nullptr) << file << ": " << error;
    }
}

// A change of layout is a new format version; the same sheet must keep giving the same bytes under this one.
TEST_F(SeedCorpus, TheLayoutOfTheNewestVersionIsFixed) {
    EXPECT_TRUE(sameBytes(readFile(kSeeds / "game_sheet" / "every_field.dat"), game_sheet_codec::Encode(everyFieldSheet())));
    GameSheet blank;
    blank.Init(0);
    EXPECT_TRUE(sameBytes(readFile(kSeeds / "game_sheet" / "blank_slot.dat"), game_sheet_codec::Encode(blank)));
    PlayerInfo fresh;
    EXPECT_TRUE(sameBytes(readFile(kSeeds / "player_file" / "fresh_profile.txt"), PlayerFile::EncodeProfile(fresh)));
}
