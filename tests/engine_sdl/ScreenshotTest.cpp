#include "SdlTestEnvironment.h"
#include "tests/support/StoredImage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace engine;
using namespace sdltest;

// The headless screenshot path end to end: a small scene drawn by the software renderer, saved as PNG and
// compared with the stored image (TERRAMUND_UPDATE_IMAGES=1 writes it again).

namespace {

constexpr int kWidth = 256, kHeight = 160;

std::vector<uint8_t> checker(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = light ? 240 : 40;
            p[1] = light ? 200 : 90;
            p[2] = light ? 80 : 160;
            p[3] = 255;
        }
    }
    return px;
}

std::vector<uint8_t> disc(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = 90;
            p[1] = 200;
            p[2] = 90;
            p[3] = d < r - 1 ? 255 : (d < r ? static_cast<uint8_t>((r - d) * 255) : 0);
        }
    }
    return px;
}

void drawScene(SoftwareCanvas& canvas, DrawList& list) {
    SdlRenderer& r = canvas.renderer();
    const auto checkerPx = checker(16);
    const auto discPx = disc(32);
    TextureHandle tile = r.createTexture(16, 16, checkerPx);
    TextureHandle round = r.createTexture(32, 32, discPx);

    Camera cam;
    cam.orthographicSize = 5.0f; // 16 pixels per unit
    cam.clearColor = {0.05f, 0.07f, 0.15f, 1};
    list.setCamera(cam);

    // Three tiles: plain, tinted and half transparent.
    const Color tints[] = {{1, 1, 1, 1}, {1, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        QuadDesc q;
        q.texture = tile;
        q.transform = Affine2::Translation({-6.0f + 2.2f * i, 2.5f});
        q.size = {2, 2};
        q.tint = tints[i];
        list.quad(q, {SortingLayer::Planet, static_cast<int16_t>(i)});
    }
    // A rotated, scaled tile with its pivot at a corner.
    QuadDesc turned;
    turned.texture = tile;
    turned.transform = Affine2::TRS({2.0f, 1.0f}, 30.0f, {1.5f, 1.0f});
    turned.size = {2, 2};
    turned.pivot = {0, 0};
    list.quad(turned, {SortingLayer::Planet, 5});
    // The disc, normal and as a red silhouette (a hit flash), the silhouette drawn over on the FX layer.
    QuadDesc ball;
    ball.texture = round;
    ball.transform = Affine2::Translation({5.5f, 2.5f});
    ball.size = {2, 2};
    list.quad(ball, {SortingLayer::Planet, 0});
    ball.transform = Affine2::Translation({5.5f, 0.2f});
    ball.look = Look::ColorSilhouette;
    ball.silhouetteColor = {1, 0.2f, 0.2f, 1};
    list.quad(ball, {SortingLayer::FX, 0});
    // A thick line narrowing from start to end, from orange to transparent cyan, with a sharp turn.
    static const Vector2 pts[] = {{-7, -1}, {-3, -0.5f}, {-1, -3}, {2, -2.5f}};
    LineDesc line;
    line.points = pts;
    line.startWidth = 0.6f;
    line.endWidth = 0.15f;
    line.startColor = {1, 0.6f, 0.1f, 1};
    line.endColor = {0.2f, 1, 1, 0.3f};
    list.line(line, {SortingLayer::FX, 1});
    // A radial gauge at 70 %.
    FillDesc gauge;
    gauge.texture = round;
    gauge.transform = Affine2::Translation({5.5f, -3.0f});
    gauge.size = {1.6f, 1.6f};
    gauge.method = FillMethod::Radial360;
    gauge.amount = 0.7f;
    gauge.tint = {1, 1, 0.3f, 1};
    list.fill(gauge, {SortingLayer::UI, 0});
    // Text in screen space: Latin, Cyrillic, CJK and an emoji in one run.
    TextDesc text;
    text.utf8 = "Terra Мир 世界 🚀";
    text.size = 18;
    text.transform = Affine2::Translation({6, 26});
    text.color = {1, 1, 1, 1};
    list.text(text, {SortingLayer::UI, 1, Space::Screen});

    canvas.render(list);
}

} // namespace

TEST(Screenshot, TheSceneMatchesTheStoredImage) {
    SoftwareCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.ok());
    ASSERT_TRUE(canvas.renderer().text().ok());
    DrawList list;
    drawScene(canvas, list);

    imagetest::ExpectMatchesStoredImage(canvas, "media_scene", "the scene");
}

TEST(Screenshot, DrawingTheSameSceneTwiceGivesTheSamePixels) {
    SoftwareCanvas a(kWidth, kHeight), b(kWidth, kHeight);
    DrawList la, lb;
    drawScene(a, la);
    drawScene(b, lb);
    ImageDifference d = CompareImages(a.surface(), b.surface(), 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.pixelsOverTolerance, 0);
}

TEST(Screenshot, ComparingImagesCountsPixelsBeyondTheTolerance) {
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(a, nullptr, 0xFF102030u);
    SDL_FillRect(b, nullptr, 0xFF102030u);
    SDL_Rect one{1, 1, 1, 1}, two{2, 2, 2, 1};
    SDL_FillRect(b, &one, 0xFF102039u); // 9 off in blue
    SDL_FillRect(b, &two, 0xFF132030u); // 3 off in red
    ImageDifference d = CompareImages(a, b, 8);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.maxChannelDelta, 9);
    EXPECT_EQ(d.pixelsOverTolerance, 1);
    EXPECT_FALSE(CompareImages(a, c, 8).sameSize);
    EXPECT_FALSE(CompareImages(a, nullptr, 8).sameSize);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(c);
}
