#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"

#include <vector>

// Shrinks a title made of sprites so that it fits the screen's safe area, keeping a margin on each side, never
// below minScale and never above its own size. It fits when enabled and again after every frame's updates.
class TitleWidthAdjuster : public engine::Component {
public:
    engine::Handle<engine::scene2d::Camera> targetCamera; // the main camera when unset
    float paddingPx = 5.0f;
    float minScale = 0.6f;
    std::vector<engine::Handle<engine::SpriteRenderer>> parts;
    engine::Vector3 baseScale{1.0f, 1.0f, 1.0f};
    float baseContentWidth = -1.0f; // not measured yet

    void FitNow();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};
