/*
 * Draws small scenes with the software renderer and reads single pixels back, so each test states
 * in numbers where an image, clip, line or fill must end. Most tests fill a DrawList, render it
 * and sample points on both sides of an edge. The others use their own canvas to check what the
 * renderer keeps between frames: loaded files, SVG rasters and cached text.
 */
#include "SdlTestEnvironment.h"

#include "engine/Debug.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace sdltest;

namespace {

// A 100 x 100 software canvas whose camera sees 10 x 10 world units: 10 pixels per unit, origin in the middle.
struct Canvas : ::testing::Test {
    SoftwareCanvas canvas{100, 100};
    DrawList list;

    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        Camera cam;
        cam.orthographicSize = 5.0f;
        cam.clearColor = {0, 0, 0, 1};
        list.setCamera(cam);
    }
    // Every pixel has the same colour, so scaling or filtering can't change the value a test
    // expects.
    TextureHandle solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = a;
        }
        return canvas.renderer().createTexture(w, h, px);
    }
    // A square world quad of the texture, side `size`, centred at (x, y).
    QuadDesc quadAt(TextureHandle t, float x, float y, float size = 2.0f) {
        QuadDesc q;
        q.texture = t;
        q.transform = Affine2::Translation({x, y});
        q.size = {size, size};
        return q;
    }
    // y counts from the bottom, like the world and screen coordinates. World (x, y) is pixel (50 +
    // 10x, 50 + 10y), so (2, -1) is read at (70, 40).
    uint32_t at(int x, int y) { return pixelAt(canvas.surface(), x, y); }
    // Empties the list after rendering, so commands drawn once aren't submitted again by a later
    // draw.
    void draw() {
        canvas.render(list);
        list.clear();
    }
};

} // namespace

TEST_F(Canvas, ClearsToTheCameraColourAndPlacesWorldQuadsThroughTheCamera) {
    // Changes a copy of the fixture's camera, which keeps the scale of 10 pixels per unit.
    Camera cam = list.camera();
    cam.clearColor = {0, 0, 1, 1};
    list.setCamera(cam);
    list.quad(quadAt(solid(4, 4, 255, 0, 0), 2.0f, -1.0f)); // covers pixels x 60..80, y (up) 30..50
    draw();
    EXPECT_EQ(at(5, 5), 0xFF0000FFu);
    EXPECT_EQ(at(70, 40), 0xFFFF0000u);
    EXPECT_EQ(at(70, 55), 0xFF0000FFu);
    EXPECT_EQ(at(55, 40), 0xFF0000FFu);
}

TEST_F(Canvas, ScreenSpaceIsPixelsFromTheBottomLeft) {
    QuadDesc q;
    q.texture = solid(2, 2, 0, 255, 0);
    q.size = {10, 10};
    q.pivot = {0, 0};
    q.transform = Affine2::Translation({0, 0});
    list.quad(q, {SortingLayer::UI, 0, Space::Screen});
    draw();
    EXPECT_EQ(at(5, 5), 0xFF00FF00u);
    // Would be green if y ran downwards from the top.
    EXPECT_EQ(at(5, 95), 0xFF000000u);
}

TEST_F(Canvas, AHigherLayerCoversALowerOneWhateverTheSubmissionOrder) {
    list.quad(quadAt(solid(2, 2, 255, 0, 0), 0, 0), {SortingLayer::UI, 0});
    // Order 10 in the lower layer still loses to order 0 in the higher one: the layer is compared
    // before the order.
    list.quad(quadAt(solid(2, 2, 0, 255, 0), 0, 0), {SortingLayer::Planet, 10});
    draw();
    EXPECT_EQ(at(50, 50), 0xFFFF0000u);
}

TEST_F(Canvas, TintAlphaBlendsAndAdditiveAdds) {
    TextureHandle white = solid(2, 2, 255, 255, 255);
    QuadDesc half = quadAt(white, -2, 0);
    // Red at half alpha over black gives 0.5 * 255 = 127.5, hence the tolerance of 2 below.
    half.tint = {1, 0, 0, 0.5f};
    list.quad(half);
    QuadDesc r = quadAt(white, 2, 0);
    r.tint = {1, 0, 0, 1};
    list.quad(r);
    QuadDesc g = quadAt(white, 2, 0);
    g.tint = {0, 1, 0, 1};
    g.blend = BlendMode::Additive;
    // Order 1 puts the additive quad over the opaque red one. Red plus green gives yellow; plain
    // blending at full alpha would leave green alone.
    list.quad(g, {SortingLayer::Default, 1});
    draw();
    EXPECT_NEAR(red(at(30, 50)), 128, 2);
    EXPECT_EQ(green(at(30, 50)), 0);
    EXPECT_EQ(at(70, 50), 0xFFFFFF00u);
}

TEST_F(Canvas, SilhouettesKeepTheShapeAndTakeOneColour) {
    // A 4 x 4 texture, blue, with its left half transparent.
    std::vector<uint8_t> px(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * 4 + x) * 4)];
            p[2] = 255;
            p[3] = 255;
        }
    }
    TextureHandle half = canvas.renderer().createTexture(4, 4, px);
    // Four units are 40 pixels, so this sprite spans x 5 to 45 and its opaque right half 25 to 45.
    // The white one spans 55 to 95, opaque from 75. The small one spans 65 to 85, also opaque from
    // 75.
    QuadDesc normal = quadAt(half, -2.5f, 0, 4);
    QuadDesc white = quadAt(half, 2.5f, 0, 4);
    white.look = Look::WhiteSilhouette;
    QuadDesc colour = quadAt(half, 2.5f, 3.0f, 2);
    colour.look = Look::ColorSilhouette;
    colour.silhouetteColor = {0, 1, 0, 1};
    list.quad(normal);
    list.quad(white);
    list.quad(colour);
    draw();
    EXPECT_EQ(at(35, 50), 0xFF0000FFu); // the drawn half of the normal sprite
    EXPECT_EQ(at(84, 50), 0xFFFFFFFFu); // the drawn half, white
    EXPECT_EQ(at(65, 50), 0xFF000000u); // the transparent half stays transparent
    EXPECT_EQ(at(82, 80), 0xFF00FF00u);
}

TEST_F(Canvas, ClipsLimitWhatCommandsCanTouch) {
    TextureHandle white = solid(2, 2, 255, 255, 255);
    // The rectangle is x, y, width, height in pixels from the bottom left, so it leaves x 10 to 30
    // and y 10 to 40. The quad alone would fill the whole canvas, so the clip makes every edge
    // seen here.
    list.pushClip({10, 10, 20, 30});
    list.quad(quadAt(white, 0, 0, 10));
    list.popClip();
    list.pushClip({60, 60, 0, 10}); // empty: nothing shows
    list.quad(quadAt(white, 0, 0, 10), {SortingLayer::Default, 1});
    list.popClip();
    draw();
    EXPECT_EQ(at(15, 15), 0xFFFFFFFFu);
    EXPECT_EQ(at(29, 39), 0xFFFFFFFFu);
    EXPECT_EQ(at(31, 15), 0xFF000000u);
    EXPECT_EQ(at(15, 41), 0xFF000000u);
    EXPECT_EQ(at(60, 65), 0xFF000000u);
}

TEST_F(Canvas, ARenderTargetDrawnOnTheScreenShowsWhatWasDrawnIntoIt) {
    TextureHandle target = canvas.renderer().createRenderTarget(20, 20);
    ASSERT_TRUE(target);
    Camera targetCam;
    // Two world units over 20 pixels, so the unit quad below, with its pivot at the centre of the
    // target, fills exactly the top right quarter.
    targetCam.orthographicSize = 1.0f;
    targetCam.clearColor = {1, 1, 0, 1};
    // Shown at 40 x 40 pixels, from 30 to 70 both ways, so the target's centre falls on the canvas
    // centre and the two samples lie on either side of it.
    QuadDesc shown = quadAt(target, 0, 0, 4);
    list.quad(shown); // submitted before the target's own drawing: targets render first anyway
    list.beginTarget(target, targetCam);
    QuadDesc corner;
    corner.texture = solid(2, 2, 0, 0, 255);
    corner.size = {1, 1};
    corner.pivot = {0, 0};
    list.quad(corner); // the target's top right quarter
    list.endTarget();
    draw();
    EXPECT_EQ(at(45, 45), 0xFFFFFF00u); // bottom left of the shown target: its clear colour
    EXPECT_EQ(at(55, 55), 0xFF0000FFu);
}

TEST_F(Canvas, AThickWorldLineCoversItsWidth) {
    const Vector2 pts[] = {{-4, 0}, {4, 0}};
    LineDesc l;
    l.points = pts;
    // The width is centred on the path: 10 pixels around y 50 cover 45 to 55. Lengthwise the line
    // runs from x 10 to 90.
    l.startWidth = l.endWidth = 1.0f; // 10 pixels
    l.startColor = l.endColor = {1, 0, 1, 1};
    list.line(l);
    draw();
    EXPECT_EQ(at(50, 53), 0xFFFF00FFu);
    EXPECT_EQ(at(50, 46), 0xFFFF00FFu);
    EXPECT_EQ(at(50, 57), 0xFF000000u);
    EXPECT_EQ(at(5, 50), 0xFF000000u); // past the end
}

TEST_F(Canvas, AHalfHorizontalFillShowsTheLeftHalf) {
    FillDesc f;
    // Assigns only the QuadDesc part of the fill, leaving the fill's own fields to be set below.
    // At 8 units it spans x 10 to 90, so half of it ends at 50.
    static_cast<QuadDesc&>(f) = quadAt(solid(2, 2, 255, 255, 255), 0, 0, 8);
    f.method = FillMethod::Horizontal;
    f.amount = 0.5f;
    list.fill(f);
    draw();
    EXPECT_EQ(at(20, 50), 0xFFFFFFFFu);
    EXPECT_EQ(at(60, 50), 0xFF000000u);
}

TEST_F(Canvas, AnUntexturedQuadIsASolidColourAndAReleasedTextureDrawsNothing) {
    // An empty handle asks for a plain tinted quad. A released handle is a different case: it must
    // not fall back to a solid colour.
    QuadDesc plain = quadAt(TextureHandle{}, -2, 0);
    plain.tint = {0, 1, 1, 1};
    list.quad(plain);
    TextureHandle gone = solid(2, 2, 255, 0, 0);
    canvas.renderer().releaseTexture(gone);
    list.quad(quadAt(gone, 2, 0));
    draw();
    EXPECT_EQ(at(30, 50), 0xFF00FFFFu);
    EXPECT_EQ(at(70, 50), 0xFF000000u);
}

TEST(SdlRendererFiles, PngAndSvgLoadOncePerPathAndMissingFilesAreReported) {
    SoftwareCanvas canvas(64, 64);
    TempDir dir("terramund_sdl_files");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699u);
    ASSERT_EQ(IMG_SavePNG(s, dir.file("a.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::string svg = dir.write("b.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
                                         "<rect width='30' height='20' fill='#ff0000'/></svg>");
    SdlRenderer& r = canvas.renderer();
    TextureHandle png = r.loadTexture(dir.file("a.png"));
    TextureHandle vec = r.loadTexture(svg);
    ASSERT_TRUE(png);
    ASSERT_TRUE(vec);
    // The second load of a path gives back the same handle instead of a new texture.
    EXPECT_EQ(r.loadTexture(dir.file("a.png")), png);
    EXPECT_EQ(r.textureSize(png), (Vector2{12, 7}));
    EXPECT_EQ(r.textureSize(vec), (Vector2{30, 20}));
    EXPECT_EQ(r.rasterSize(vec), (Vector2{30, 20}));

    // Capturing starts after the good loads, so the two errors counted below come from the missing
    // file and the junk file.
    LogCapture log;
    EXPECT_FALSE(r.loadTexture(dir.file("none.png")));
    std::string junk = dir.write("junk.png", "not an image");
    EXPECT_FALSE(r.loadTexture(junk));
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 2u);
    EXPECT_EQ(log.texts(LogLevel::Error)[0], "Cannot load image \"" + dir.file("none.png") + "\"");
}

TEST(SdlRendererFiles, SvgArtIsRasterisedAgainWhenDrawnLargerAndNeverShrinks) {
    SoftwareCanvas canvas(200, 200);
    TempDir dir("terramund_sdl_svg");
    std::string svg = dir.write("c.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                                         "<circle cx='5' cy='5' r='5' fill='#00ff00'/></svg>");
    SdlRenderer& r = canvas.renderer();
    TextureHandle t = r.loadTexture(svg);
    ASSERT_TRUE(t);
    EXPECT_EQ(r.rasterSize(t), (Vector2{10, 10}));
    // Draws in screen space, where the quad's size is directly its size in pixels. uv picks the
    // part of the art stretched over that size, so a smaller part needs a finer raster.
    auto drawAtPixels = [&](float pixels, Rect uv = {0, 0, 1, 1}) {
        DrawList list;
        QuadDesc q;
        q.texture = t;
        q.uv = uv;
        q.size = {pixels, pixels};
        list.quad(q, {SortingLayer::Default, 0, Space::Screen});
        canvas.render(list);
    };
    drawAtPixels(8);
    EXPECT_EQ(r.rasterSize(t), (Vector2{10, 10}));
    drawAtPixels(100);
    EXPECT_GE(r.rasterSize(t).x, 100.0f);
    // The raster may be somewhat larger than needed, but not by more than 30 percent here.
    EXPECT_LE(r.rasterSize(t).x, 130.0f);
    drawAtPixels(20);
    // A smaller draw keeps the larger raster.
    EXPECT_GE(r.rasterSize(t).x, 100.0f);
    drawAtPixels(100, {0, 0, 0.25f, 0.25f}); // a quarter of the art over 100 pixels needs 400
    EXPECT_GE(r.rasterSize(t).x, 400.0f);
    // The size asked for is far beyond the limit, so the raster stops at kMaxRasterSize on both
    // sides.
    drawAtPixels(1e6f);
    EXPECT_EQ(r.rasterSize(t), (Vector2{SdlRenderer::kMaxRasterSize, SdlRenderer::kMaxRasterSize}));
    // The logical size stays that of the viewBox however fine the raster gets, so layout based on
    // textureSize doesn't shift.
    EXPECT_EQ(r.textureSize(t), (Vector2{10, 10}));
}

TEST(SdlRendererText, RenderedTextIsCachedUntilItChangesAndForgottenWhenUnused) {
    SoftwareCanvas canvas(200, 100);
    SdlRenderer& r = canvas.renderer();
    ASSERT_TRUE(r.text().ok());
    // Renders one frame with the given text, or an empty frame for null. Empty frames matter
    // because a text's age is counted in frames.
    auto frame = [&](const char* text) {
        DrawList list;
        if (text) {
            TextDesc t;
            t.utf8 = text;
            t.size = 20;
            t.transform = Affine2::Translation({10, 90});
            list.text(t, {SortingLayer::UI, 0, Space::Screen});
        }
        canvas.render(list);
    };
    frame("Day 1");
    frame("Day 1");
    EXPECT_EQ(r.cachedTextCount(), 1u);
    frame("Day 2");
    EXPECT_EQ(r.cachedTextCount(), 2u);
    // "Day 2" is drawn in every second frame, so its short gaps don't expire it, while "Day 1"
    // goes unused for longer than kTextKeepFrames and is dropped.
    for (uint32_t i = 0; i < SdlRenderer::kTextKeepFrames + 61; ++i) frame(i % 2 ? "Day 2" : nullptr);
    EXPECT_EQ(r.cachedTextCount(), 1u);
}

TEST(SdlRendererText, TextDrawsWhiteGlyphsTintedAtTheRunsPlace) {
    SoftwareCanvas canvas(200, 60);
    DrawList list;
    TextDesc t;
    t.utf8 = "MMMM";
    t.size = 40;
    t.color = {1, 0, 0, 1};
    // Screen y runs up, so 60 is the top edge of this 60 pixel canvas and the text hangs down from
    // it.
    t.transform = Affine2::Translation({0, 60}); // the run's top left at the top left of the canvas
    list.text(t, {SortingLayer::UI, 0, Space::Screen});
    canvas.render(list);
    int redPixels = 0, otherPixels = 0;
    SDL_Surface* s = canvas.surface();
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = pixelAt(s, x, y);
            if (red(p) > 200 && green(p) == 0) ++redPixels;
            // White glyphs tinted red over black can only give shades of red, smoothed edges
            // included. Any green or blue would mean the tint was not applied.
            if (green(p) != 0 || blue(p) != 0) ++otherPixels;
            if (x > 140) {
                EXPECT_EQ(p, 0xFF000000u) << "past the run at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(redPixels, 400);
    EXPECT_EQ(otherPixels, 0);
}

TEST_F(Canvas, AQuadFarLargerThanTheScreenIsCutToItAndStillCoversIt) {
    // A million-pixel sprite (a background seen at a close zoom); the software rasteriser would otherwise
    // ask for a scratch surface of terabytes.
    QuadDesc huge = quadAt(solid(2, 2, 255, 128, 0), 0, 0, 100000.0f);
    // The slight turn means the quad can't be cut as an upright rectangle; its texture coordinates
    // must be worked out again for the cut shape.
    huge.transform = Affine2::TRS({0, 0}, 10.0f, {1, 1});
    huge.tint = {1, 1, 1, 0.999f}; // blended, the costly path
    list.quad(huge);
    draw();
    // Opposite corners show that the cut leaves no gap at the screen's edge. The green value, 128
    // * 0.999 = 127.9, shows that colour and blending come through.
    EXPECT_EQ(red(at(0, 0)), 255);
    EXPECT_EQ(red(at(99, 99)), 255);
    EXPECT_NEAR(green(at(50, 50)), 128, 1);
}
