// Whole runs of the game executable: seeded headless games whose daily lines are compared with stored expected
// files, and the executable's start, exit codes and clean stop. TERRAMUND_UPDATE_RUNS=1 rewrites the expected
// files on purpose (after a rule changes the game).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Starts the built executable as a child process and judges it from outside, by its exit code and
// the text on its two output streams. Every test goes through runGame, which builds the argument
// and environment arrays, spawns the child, drains both pipes and then collects the exit status
// into an Outcome. SeededRuns plays one game for each row of kRuns and compares the complete
// output with a stored file, while Executable covers start, refusals, help and the content check.
// environ is declared here so that the child can inherit this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the pipes or the child could not be created; a real exit status lies between 0
    // and 255.
    int code = -1;
    std::string out, err;
};

// Runs the game executable with these arguments (no shell) and extra environment entries, and collects what it
// writes.
Outcome runGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argStore = {TERRAMUND_EXECUTABLE};
    argStore.insert(argStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of argStore, so they are taken only once it is complete:
    // a later insertion could move the strings. The same holds for envStore below.
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added, so the pipe ends are copied to
    // descriptors 1 and 2 before the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends; while one stays open, the matching read never
    // reaches end of file and the loop below would not finish.
    close(outPipe[1]);
    close(errPipe[1]);
    Outcome outcome;
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        // posix_spawn returns the error number instead of setting errno.
        outcome.err = std::string("cannot start the game: ") + std::strerror(spawned);
        return outcome;
    }
    // Both pipes are watched together. Reading one to its end first could block for good, with the
    // child stuck writing to the other, full pipe.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open = 2;
    char buffer[4096];
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            // POLLHUP counts as readable because a closed pipe may report it without POLLIN; the
            // read then returns 0 and the pipe is retired. Its fd becomes -1, which poll ignores.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus the signal number, as shells do: signal 11 becomes
    // 139, so a crash cannot pass for exit code 0.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the caller
// checks first that it exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

struct SeededRunCase {
    const char* scenario;
    uint32_t seed;
    int32_t days;
};

class SeededRuns : public ::testing::TestWithParam<SeededRunCase> {};

TEST_P(SeededRuns, MatchTheirExpectedFiles) {
    const SeededRunCase& c = GetParam();
    const Outcome run = runGame({"--headless", "--seed", std::to_string(c.seed), "--scenario", c.scenario, "--days",
                                 std::to_string(c.days), "--daily-log"});
    ASSERT_EQ(run.code, 0) << run.err;

    // RAPID with seed 7 gives RAPID_seed7.txt. The day count is not in the name, so two rows with
    // the same scenario and seed would share one file.
    const fs::path expected = fs::path(TERRAMUND_FIXTURES_DIR) / "runs" /
                              (std::string(c.scenario) + "_seed" + std::to_string(c.seed) + ".txt");
    const char* update = std::getenv("TERRAMUND_UPDATE_RUNS");
    // Reached only after exit code 0, so a failed run does not overwrite a stored file. The skip
    // ends the test and keeps a rewrite from being counted as a pass.
    if (update && std::string(update) == "1") {
        fs::create_directories(expected.parent_path());
        std::ofstream(expected, std::ios::binary | std::ios::trunc) << run.out;
        GTEST_SKIP() << "rewrote " << expected;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected << " is missing; TERRAMUND_UPDATE_RUNS=1 writes it";
    const std::string want = readFile(expected);
    if (run.out == want) return;
    // The first line that differs says which day and what drifted.
    std::istringstream got(run.out), stored(want);
    std::string a, b;
    int line = 0;
    while (true) {
        const bool moreGot = static_cast<bool>(std::getline(got, a));
        const bool moreStored = static_cast<bool>(std::getline(stored, b));
        ++line;
        if (!moreGot && !moreStored) break;
        // The end flags are compared as well, since the strings alone do not show that one side
        // has run out of lines.
        if (a != b || moreGot != moreStored) {
            ADD_FAILURE() << expected.filename() << " line " << line << "\n  stored: " << (moreStored ? b : "(end)")
                          << "\n  played: " << (moreGot ? a : "(end)")
                          << "\n(a rule changed the game? TERRAMUND_UPDATE_RUNS=1 rewrites the file on purpose)";
            break;
        }
    }
}

// Modes and missions with and without factions, a fixed and an open species, rich and poor starts.
const SeededRunCase kRuns[] = {
    {"TUTORIAL", 1, 25},
    {"RAPID", 7, 40},
    {"CLASSIC", 3, 40},
    {"MISSION_SURVIVOR", 9, 40},
    {"MISSION_TOTAL_WAR", 5, 40},
};

// Test names may hold only letters, digits and underscores and must be unique; scenario and seed
// give, for example, CLASSIC_seed3.
INSTANTIATE_TEST_SUITE_P(Game, SeededRuns, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SeededRunCase>& info) {
                             return std::string(info.param.scenario) + "_seed" + std::to_string(info.param.seed);
                         });

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "terramund-exe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    fs::path data;
};

TEST_F(Executable, StartsAWindowAndQuitsCleanly) {
    // SDL's dummy drivers let the windowed start run on a machine without a display or a sound
    // device.
    const Outcome run =
        runGame({"--data-dir", data.string(), "--frames", "20"}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST_F(Executable, RunsHeadlessForItsFrames) {
    const Outcome run = runGame({"--headless", "--frames", "30", "--data-dir", data.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    // Without --daily-log, standard output stays empty.
    EXPECT_EQ(run.out, "");
}

TEST_F(Executable, ABadCommandLineExitsWithTwoAndSaysWhy) {
    // The first row expects the program's name, the reason and the hint on their own lines; the
    // others look for the reason alone. Exit code 2 sets a bad command line apart from the 1 of a
    // failed content check.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "terramund: unknown option \"--frobnicate\"\nTry 'terramund --help'.\n"},
        {{"--headless", "--frames", "many"}, "--frames needs a whole number of at least 1, not \"many\""},
        {{"--headless", "--scenario", "NOPE", "--days", "1"}, "unknown scenario \"NOPE\""},
    };
    for (const auto& c : cases) {
        const Outcome run = runGame(c.args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(Executable, HelpAndTheContentCheckAnswerWithoutStartingTheGame) {
    const Outcome help = runGame({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: terramund"), std::string::npos);

    const Outcome check = runGame({"--check-content"});
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_NE(check.out.find("; clean"), std::string::npos) << check.out;

    // "none" is never created inside the fresh folder, so the check has no content to read.
    const Outcome missing = runGame({"--check-content", "--content-dir", (data / "none").string()});
    EXPECT_EQ(missing.code, 1) << missing.out;
}

} // namespace
