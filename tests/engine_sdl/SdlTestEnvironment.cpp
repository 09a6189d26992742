/*
 * Starts SDL once for the whole test program, and gives tests temporary folders that last as long
 * as their objects.
 */
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Every test of this program runs with no display and no sound card: SDL's dummy drivers.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Set before SDL_Init, which reads it; the 1 replaces any value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

// Registered during static initialisation, so before the tests run; googletest deletes the object.
[[maybe_unused]] ::testing::Environment* const g_sdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

} // namespace

namespace sdltest {

// The process id keeps parallel runs apart; within one process, live objects need different names.
TempDir::TempDir(const std::string& name)
    : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file(name);
}

} // namespace sdltest
