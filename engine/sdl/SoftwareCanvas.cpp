/*
 * Draws DrawList frames into a memory surface through SDL's software renderer, saves that surface
 * as a PNG and compares two surfaces pixel by pixel. The constructor sets up video, surface, SDL
 * renderer and SdlRenderer in that order and stops at the first failure; render() then does
 * nothing. CompareImages does not depend on the canvas.
 */
#include "engine/sdl/SoftwareCanvas.h"

#include "engine/Debug.h"

#include <SDL_image.h>

#include <cstdlib>

namespace engine {

SoftwareCanvas::SoftwareCanvas(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("SDL video cannot start: ") + SDL_GetError());
            return;
        }
        startedVideo_ = true;
    }
    // Sizes of zero or less become 1, so a request for 0 x 20 gives a 1 x 20 surface.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        Debug::LogError(std::string("Cannot create a software renderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Released in reverse order of creation: SdlRenderer uses sdl_, and sdl_ draws into surface_.
    // Video is shut down only if this canvas started it.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SoftwareCanvas::render(DrawList& list) {
    if (!renderer_) return;
    renderer_->render(list);
    SDL_RenderPresent(sdl_); // the software renderer writes its queued commands into the surface here
}

bool SoftwareCanvas::savePng(const std::string& path) const {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        Debug::LogError("Cannot write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

ImageDifference CompareImages(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    ImageDifference d;
    // Here, as after a failed conversion below, sameSize stays false and the zero counts say
    // nothing about the images.
    if (!a || !b || a->w != b->w || a->h != b->h) return d;
    d.sameSize = true;
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!ca || !cb) {
        d.sameSize = false;
    } else {
        for (int y = 0; y < ca->h; ++y) {
            const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ca->pixels) + y * ca->pitch);
            const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(cb->pixels) + y * cb->pitch);
            for (int x = 0; x < ca->w; ++x) {
                int worst = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    int delta = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF));
                    // A pixel counts once, by its worst channel, alpha included: deltas of 3, 0, 6
                    // and 1 give 6, which is over a tolerance of 5 but not of 6.
                    worst = delta > worst ? delta : worst;
                }
                d.maxChannelDelta = worst > d.maxChannelDelta ? worst : d.maxChannelDelta;
                if (worst > tolerance) ++d.pixelsOverTolerance;
            }
        }
    }
    if (ca) SDL_FreeSurface(ca);
    if (cb) SDL_FreeSurface(cb);
    return d;
}

} // namespace engine
