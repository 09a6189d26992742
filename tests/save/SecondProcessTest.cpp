// A slot written by one process is read by another: this program runs itself a second time to load the slot and
// save it again, and the two files must hold the same bytes.
#include "tests/save/SaveTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace savetest;

namespace {

constexpr const char* kChildFolder = "TERRAMUND_SAVE_CHILD_FOLDER";

// Runs this program with one test selected and the folder in the environment; the child's exit status.
int runChild(const std::filesystem::path& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kChildFolder, folder.c_str(), 1);
        // The child's report goes to a file of its own, shown only when it fails.
        const std::string report = (folder / "child.log").string();
        if (std::FILE* out = std::freopen(report.c_str(), "w", stdout)) (void)out;
        const char* args[] = {"/proc/self/exe", "--gtest_filter=SecondProcess.ChildLoadsAndSavesAgain", nullptr};
        ::execv(args[0], const_cast<char* const*>(args));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class SecondProcess : public SaveTest {};

TEST_F(SecondProcess, ASlotReadInAnotherProcessSavesTheSameBytes) {
    startGame(51);
    playDays(4);
    manager->prepareEmptySheet(0);
    // Saved once and read back, so the faction list already has the order a load gives it.
    ASSERT_TRUE(manager->saveGameSheet(0));
    removeGameManager();
    ASSERT_TRUE(manager->checkGameSheet(0));
    ASSERT_TRUE(manager->saveGameSheet(0));
    const std::string written = readFile(slotFile(0));

    ASSERT_EQ(runChild(folder->path()), 0) << readFile(folder->path() / "child.log");
    const std::filesystem::path again = folder->path() / "again" / "game_sheet0.dat";
    ASSERT_TRUE(std::filesystem::exists(again));
    EXPECT_TRUE(sameBytes(readFile(again), written));
}

// Only run by the test above, in its own process.
TEST_F(SecondProcess, ChildLoadsAndSavesAgain) {
    const char* parentFolder = std::getenv(kChildFolder);
    if (!parentFolder) GTEST_SKIP() << "run by ASlotReadInAnotherProcessSavesTheSameBytes";
    ASSERT_TRUE(engine::DataFolder::Set(parentFolder));
    ASSERT_TRUE(manager->checkGameSheet(0));
    EXPECT_EQ(manager->gamesheetLoaded(), 0);
    ASSERT_TRUE(engine::DataFolder::Set(std::filesystem::path(parentFolder) / "again"));
    ASSERT_TRUE(manager->saveGameSheet(0)) << manager->lastWriteError;
}
