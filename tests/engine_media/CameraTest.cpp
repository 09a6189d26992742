/*
 * Checks how a Camera converts between world units and screen pixels, where the screen's origin is
 * at the bottom left. The viewport height and orthographicSize fix the scale, then position and
 * rotation shift and turn the view.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void expectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
} // namespace

TEST(Camera, TheOrthographicSizeIsHalfTheVisibleHeight) {
    Camera cam;
    cam.setViewport(1920, 1080);
    cam.orthographicSize = 6.4f;
    EXPECT_FLOAT_EQ(cam.worldHeight(), 12.8f);
    // The width follows from the height and the viewport's aspect: 12.8 * 1920 / 1080 is about
    // 22.76 units.
    EXPECT_NEAR(cam.worldWidth(), 12.8f * 1920.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(cam.pixelsPerUnit(), 1080.0f / 12.8f, 1e-3f);
}

TEST(Camera, WorldPointsMapToScreenPixelsWithYUp) {
    struct Case {
        const char* name;
        Vector2 position;
        float rotation;
        Vector2 world;
        Vector2 screen;
    } cases[] = {
        {"centre", {0, 0}, 0, {0, 0}, {400, 300}},
        {"top edge", {0, 0}, 0, {0, 5}, {400, 600}},
        {"left edge", {0, 0}, 0, {-400.0f / 60.0f, 0}, {0, 300}},
        {"moved camera", {10, -2}, 0, {10, -2}, {400, 300}},
        {"moved camera offset", {10, -2}, 0, {11, -2}, {460, 300}},
        // A camera turned 90 degrees counter-clockwise sees the world turn clockwise: +x points down the screen.
        {"turned camera", {0, 0}, 90, {1, 0}, {400, 240}},
        {"turned camera y", {0, 0}, 90, {0, 1}, {460, 300}},
    };
    for (const Case& c : cases) {
        Camera cam;
        cam.setViewport(800, 600);
        cam.orthographicSize = 5.0f; // 60 pixels per unit
        cam.position = c.position;
        cam.rotation = c.rotation;
        SCOPED_TRACE(c.name);
        // Each pair is checked both ways, so the two conversions must undo each other, including
        // the turn.
        expectNear(cam.worldToScreen(c.world), c.screen);
        expectNear(cam.screenToWorld(c.screen), c.world);
    }
}

TEST(Camera, ADegenerateSizeOrViewportStaysFinite) {
    Camera cam;
    // Sizes below 1 are raised to 1 pixel. A zero orthographicSize must not lead to a division by
    // zero either.
    cam.setViewport(0, -5);
    cam.orthographicSize = 0.0f;
    Vector2 p = cam.screenToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(cam.viewportWidth(), 1);
    EXPECT_EQ(cam.viewportHeight(), 1);
}
