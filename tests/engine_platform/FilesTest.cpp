/*
 * Checks the file layer against real folders on disk: the data folder that turns file names into
 * paths, whole-file writes, the small file operations and the lookup of text resources. Tests that
 * touch the disk make a temporary folder of their own, so no files pass between them. The data
 * folder and the resource root are process-wide, so tests that set them clear or restore them at
 * the end.
 */
#include "engine/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextResources.h"
#include "tests/engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::DataFolder;
using engine::Files;

namespace {

// Lists one level only. The names are sorted because a directory iterator gives them in no
// specified order, and the callers compare the whole list.
std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolderTest, ResolvesNamesInsideTheFolderAndRefusesWhileUnset) {
    testfs::TempFolder temp;
    // The folder is static state, so the test clears it first and does not depend on what ran
    // before.
    DataFolder::Clear();
    EXPECT_FALSE(DataFolder::IsSet());
    EXPECT_THROW(DataFolder::Resolve("Save/SavedGalaxy.txt"), std::logic_error);

    ASSERT_TRUE(DataFolder::Set(temp / "data"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "data"));
    // The leading slash has to be dropped: joining a path with an absolute one would discard the
    // folder on the left and give /game_sheet0.dat.
    EXPECT_EQ(DataFolder::Resolve("/game_sheet0.dat"), temp / "data" / "game_sheet0.dat");
    EXPECT_EQ(DataFolder::Resolve("Save/SavedGalaxy.txt"), temp / "data" / "Save" / "SavedGalaxy.txt");
    DataFolder::Clear();
}

TEST(DataFolderTest, AFolderThatCannotBeMadeLeavesItUnset) {
    testfs::TempFolder temp;
    DataFolder::Clear();
    temp.write("blocker", "a file where the folder should be");
    engine::LogCapture log;
    EXPECT_FALSE(DataFolder::Set(temp / "blocker"));
    EXPECT_FALSE(DataFolder::IsSet());
    // The capture must exist before Set is called, and one failed Set logs one error.
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
}

TEST(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    testfs::TempFolder temp;
    const auto file = temp / "Save" / "SavedGalaxy.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, "first version, rather long"));
    // The length is given because the text holds a zero byte: 6 + 1 + 6 = 13. It is also shorter
    // than the first version, so a leftover tail would show in the comparison.
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("second\0binary", 13)));
    EXPECT_EQ(*Files::ReadAll(file), std::string("second\0binary", 13));
    EXPECT_EQ(entriesOf(temp / "Save"), std::vector<std::string>{"SavedGalaxy.txt"});
}

TEST(FilesTest, AFailedWriteKeepsWhatWasThereAndSaysWhy) {
    testfs::TempFolder temp;
    // A folder in the target's place: the final rename fails after the data was written.
    std::filesystem::create_directories(temp / "slot" / "inside");
    const engine::FileResult result = Files::WriteAtomic(temp / "slot", "new bytes");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find((temp / "slot").string()), std::string::npos) << result.error;
    EXPECT_TRUE(std::filesystem::is_directory(temp / "slot" / "inside"));
    // The temporary file must be gone after a failure too, so only the target's name remains.
    EXPECT_EQ(entriesOf(temp.path()), std::vector<std::string>{"slot"});

    // A file where the parent folder should be.
    temp.write("parent", "x");
    EXPECT_FALSE(Files::WriteAtomic(temp / "parent" / "child.dat", "bytes"));
    EXPECT_EQ(*Files::ReadAll(temp / "parent"), "x");
}

TEST(FilesTest, ReadAppendDeleteRenameAndFolders) {
    testfs::TempFolder temp;
    std::string error;
    EXPECT_FALSE(Files::ReadAll(temp / "missing.txt", &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    EXPECT_FALSE(Files::Exists(temp / "missing.txt"));

    ASSERT_TRUE(Files::CreateFolder(temp / "game0" / "deep"));
    // Making a folder that is already there counts as success.
    ASSERT_TRUE(Files::CreateFolder(temp / "game0"));
    ASSERT_TRUE(Files::AppendText(temp / "game0" / "log.csv", "1;a\r\n"));
    ASSERT_TRUE(Files::AppendText(temp / "game0" / "log.csv", "2;b\r\n"));
    EXPECT_EQ(*Files::ReadAll(temp / "game0" / "log.csv"), "1;a\r\n2;b\r\n");

    ASSERT_TRUE(Files::Rename(temp / "game0" / "log.csv", temp / "game0" / "log.csv.damaged"));
    EXPECT_TRUE(Files::Exists(temp / "game0" / "log.csv.damaged"));
    // The source was renamed just above, so this one has nothing to move and must fail.
    EXPECT_FALSE(Files::Rename(temp / "game0" / "log.csv", temp / "other"));

    ASSERT_TRUE(Files::Delete(temp / "game0" / "log.csv.damaged"));
    EXPECT_TRUE(Files::Delete(temp / "game0" / "log.csv.damaged")) << "a missing file is already deleted";
    temp.write("file", "x");
    EXPECT_FALSE(Files::CreateFolder(temp / "file"));
}

TEST(TextResourcesTest, FindsDataFilesByNameUnderTheContentFolder) {
    testfs::TempFolder temp;
    // The root is shared by the whole process. It is put back at the end, since the test of the
    // default root reads it as it stands.
    const std::filesystem::path before = engine::TextResources::Root();
    temp.write("Data/ResourceRepartitionData.txt", "NONE\t1\n");
    temp.write("Data/Plain", "no extension");
    engine::TextResources::SetRoot(temp.path());

    // A name without its extension finds the .txt file, while Data/Plain below is found under its
    // bare name.
    EXPECT_EQ(engine::TextResources::Load("Data/ResourceRepartitionData"), "NONE\t1\n");
    EXPECT_EQ(engine::TextResources::Load("Data/ResourceRepartitionData.txt"), "NONE\t1\n");
    EXPECT_EQ(engine::TextResources::Load("Data/Plain"), "no extension");
    EXPECT_FALSE(engine::TextResources::Load("Data/Missing"));
    EXPECT_FALSE(engine::TextResources::Load("Data")) << "a folder is no resource";
    EXPECT_FALSE(engine::TextResources::Load(""));
    engine::TextResources::SetRoot(before);
}

TEST(TextResourcesTest, TheDefaultRootIsTheShippedContent) {
    EXPECT_EQ(engine::TextResources::Root(), std::filesystem::path(TERRAMUND_CONTENT_DIR));
}

} // namespace
