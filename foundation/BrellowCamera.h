#pragma once

#include "engine/render/Camera.h"

// Size of the main camera's view in world units.
class BrellowCamera {
public:
    // The scene's main camera; set by whoever creates it. Without one both sizes are 0.
    static inline const engine::Camera* main = nullptr;

    // 2 x the orthographic size.
    static float getScreenHeight() { return main ? 2.0f * main->orthographicSize : 0.0f; }
    // 2 x orthographic size x screen width / screen height, in pixels.
    static float getScreenWidth() {
        if (!main || main->viewportHeight() <= 0) return 0.0f;
        return 2.0f * main->orthographicSize * static_cast<float>(main->viewportWidth()) /
               static_cast<float>(main->viewportHeight());
    }
};
