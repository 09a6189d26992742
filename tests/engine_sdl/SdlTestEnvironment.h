#pragma once

#include "engine/sdl/SoftwareCanvas.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace sdltest {

// Reads the ARGB pixel at (x, y) with y counted from the bottom, as the engine's screen space is.
inline uint32_t pixelAt(SDL_Surface* s, int x, int yUp) {
    const int y = s->h - 1 - yUp;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}
inline int red(uint32_t p) { return (p >> 16) & 0xFF; }
inline int green(uint32_t p) { return (p >> 8) & 0xFF; }
inline int blue(uint32_t p) { return p & 0xFF; }
inline int alpha(uint32_t p) { return p >> 24; }

// A folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name);
    ~TempDir();
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const;
};

} // namespace sdltest
