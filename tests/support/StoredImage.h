#pragma once

// Headless screenshots against the stored images under tests/fixtures/images. Set TERRAMUND_UPDATE_IMAGES=1 to
// write the stored image again after a deliberate change to how things draw; a test never rewrites it on its own.

#include "engine/sdl/SoftwareCanvas.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace imagetest {

// Per channel, out of 255: what the software renderer may differ by from one machine to another.
constexpr int kTolerance = 8;

// The canvas's last frame against the stored "<name>.png" (`what` names the scene in the failure). On a
// difference this run's image is written to the working folder as "<name>.actual.png" for a look.
inline void ExpectMatchesStoredImage(const engine::SoftwareCanvas& canvas, const std::string& name,
                                     const std::string& what) {
    const std::string stored = std::string(TERRAMUND_FIXTURES_DIR) + "/images/" + name + ".png";
    const char* update = std::getenv("TERRAMUND_UPDATE_IMAGES");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(canvas.savePng(stored));
        GTEST_SKIP() << "wrote " << stored;
    }
    SDL_Surface* expected = IMG_Load(stored.c_str());
    ASSERT_NE(expected, nullptr) << "no stored image at " << stored
                                 << "; run with TERRAMUND_UPDATE_IMAGES=1 to create it";
    const engine::ImageDifference d = engine::CompareImages(canvas.surface(), expected, kTolerance);
    SDL_FreeSurface(expected);
    if (!d.sameSize || d.pixelsOverTolerance > 0) {
        const std::string actual = (std::filesystem::current_path() / (name + ".actual.png")).string();
        canvas.savePng(actual);
        ADD_FAILURE() << what << " differs from " << stored << " in " << d.pixelsOverTolerance
                      << " pixels (largest channel difference " << d.maxChannelDelta << "); this run's image is "
                      << actual;
    }
}

} // namespace imagetest
