#pragma once

#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// Renders draw lists with no window: SDL's software renderer drawing into a surface, which can be read
// back or saved as a PNG. Starts SDL's video with the dummy driver when nothing started it.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SdlRenderer& renderer() { return *renderer_; }
    void render(DrawList& list);
    // ARGB8888 pixels of the last frame.
    SDL_Surface* surface() const { return surface_; }
    // False (and an error in the log) when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    bool startedVideo_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Per-channel comparison of two images of the same size: the largest difference of any channel and how
// many pixels differ by more than `tolerance`.
struct ImageDifference {
    bool sameSize = false;
    int maxChannelDelta = 0;
    long pixelsOverTolerance = 0;
};
ImageDifference CompareImages(SDL_Surface* a, SDL_Surface* b, int tolerance);

} // namespace engine
