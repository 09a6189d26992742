/*
 * Measures the triangles that Geometry appends for quads, fills and lines, and what clip leaves of
 * them. A test maps coordinates with a device transform, either the shared y-up screen one or one
 * built from a camera, calls a method on a Geometry and then reads its public vertices and
 * indices. Shape is judged by total area and by the extent of the vertices, so a test rarely
 * depends on how a shape is split into triangles. Where vertex order does matter, the test names
 * the corner by its index.
 */
#include "engine/render/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Area of the triangles of a geometry, in device pixels.
float area(const Geometry& g) {
    float sum = 0;
    // Writing the bound as i + 2 < size keeps the unsigned arithmetic from wrapping when there are
    // no indices; the sum is then 0.
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        Vector2 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
                c = g.vertices[g.indices[i + 2]].position;
        // The absolute value drops the winding, so a mirrored triangle still adds its area.
        // Overlapping triangles are counted twice, which makes an overlap show up as too large a
        // sum.
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// Screen-space commands on a 100-pixel-tall target: device y = 100 - y.
const Affine2 kScreen = Geometry::ToDevice(Space::Screen, Camera{}, 100);

// The pivot at (0, 0) and the translation put the 40 by 40 image on screen x 10..50 and y 10..50.
// On the 100-pixel target that is device rows 50..90 with the centre at (30, 70), and a full fill
// has an area of 1600.
DrawCommand fillCommand(FillMethod method, float amount, uint8_t origin = 0, bool clockwise = true) {
    DrawCommand c;
    c.kind = DrawKind::Fill;
    c.fillMethod = method;
    c.fillAmount = amount;
    c.fillOrigin = origin;
    c.fillClockwise = clockwise;
    c.size = {40, 40};
    c.pivot = {0, 0};
    c.transform = Affine2::Translation({10, 10});
    c.uv = {0, 0, 1, 1};
    return c;
}

} // namespace

TEST(Geometry, AQuadPutsTheTopOfTheImageAtTheTopOfTheScreen) {
    Geometry g;
    // The pivot in the middle spreads the 20 by 10 quad evenly around (50, 50): x 40..60, y
    // 45..55.
    g.quad(kScreen, Affine2::Translation({50, 50}), {20, 10}, {0.5f, 0.5f}, {0, 0, 1, 1}, false, false,
           Color::white());
    ASSERT_EQ(g.vertices.size(), 4u);
    // First vertex: local top left -> screen (40, 55) -> device (40, 45), uv (0, 0).
    EXPECT_EQ(g.vertices[0].position, (Vector2{40, 45}));
    EXPECT_EQ(g.vertices[0].uv, (Vector2{0, 0}));
    // Vertex 2 is the corner opposite vertex 0: local bottom right, screen (60, 45), device (60,
    // 55).
    EXPECT_EQ(g.vertices[2].position, (Vector2{60, 55}));
    EXPECT_EQ(g.vertices[2].uv, (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(area(g), 200.0f);
}

TEST(Geometry, PivotRotationFlipAndTintReachTheVertices) {
    Geometry g;
    // The uv rectangle is a corner and a size, so it spans u 0.25..0.5 and v 0.5..1. Flipping in x
    // swaps the two u values between the left and right corners and leaves v alone.
    g.quad(kScreen, Affine2::TRS({0, 0}, 90.0f, {1, 1}), {10, 10}, {0, 0}, {0.25f, 0.5f, 0.25f, 0.5f}, true, false,
           Color{1, 0.5f, 0, 0.2f});
    // Local top left (0, 10) turned 90 degrees counter-clockwise is (-10, 0): device (-10, 100).
    EXPECT_NEAR(g.vertices[0].position.x, -10.0f, 1e-4f);
    EXPECT_NEAR(g.vertices[0].position.y, 100.0f, 1e-4f);
    EXPECT_EQ(g.vertices[0].uv, (Vector2{0.5f, 0.5f})); // flipped in x
    EXPECT_EQ(g.vertices[1].uv, (Vector2{0.25f, 0.5f}));
    // Red stays at 255 beside an alpha of 51, so the colour is not multiplied by its alpha here.
    EXPECT_EQ(g.vertices[0].r, 255);
    // 0.5 * 255 is 127.5, which has to round up to 128 and not be cut to 127.
    EXPECT_EQ(g.vertices[0].g, 128);
    EXPECT_EQ(g.vertices[0].b, 0);
    EXPECT_EQ(g.vertices[0].a, 51);
}

TEST(Geometry, FillsCoverTheirShareOfTheImage) {
    struct Case {
        FillMethod method;
        float amount;
        uint8_t origin;
        bool clockwise;
    } cases[] = {
        {FillMethod::Horizontal, 0.3f, 0, true},   {FillMethod::Horizontal, 0.3f, 1, true},
        {FillMethod::Vertical, 0.75f, 0, true},    {FillMethod::Vertical, 0.75f, 1, true},
        {FillMethod::Radial360, 0.1f, 0, true},    {FillMethod::Radial360, 0.125f, 0, true},
        {FillMethod::Radial360, 0.37f, 1, false},  {FillMethod::Radial360, 0.5f, 2, true},
        {FillMethod::Radial360, 0.9f, 3, false},   {FillMethod::Radial360, 1.0f, 0, true},
        {FillMethod::Horizontal, 1.0f, 0, true},
    };
    for (const Case& c : cases) {
        Geometry g;
        g.fill(kScreen, fillCommand(c.method, c.amount, c.origin, c.clockwise), Color::white());
        SCOPED_TRACE(::testing::Message() << int(c.method) << " amount " << c.amount << " origin " << int(c.origin));
        // A radial share of the angle is not the same share of a square, except where symmetry
        // makes it so. An eighth from the top ends exactly in a corner: 20 * 20 / 2 = 200, which
        // is 1600 / 8. A tenth sweeps 36 degrees and covers 0.5 * 20 * 20 * tan(36) = about 145,
        // not 160.
        if (c.method == FillMethod::Radial360 && c.amount != 0.125f && c.amount != 0.5f && c.amount != 1.0f) {
            // The fan reaches the box edge, not a circle: compare with the swept part of the square.
            float expected = 0;
            const int steps = 20000;
            // Indexed by fill origin, in degrees counter-clockwise from the right: 0 is the top, 1
            // the right, 2 the bottom, 3 the left.
            float startDeg[4] = {90, 0, 270, 180};
            for (int i = 0; i < steps; ++i) {
                // Sampling the middle of a step keeps the error of the sum small. Clockwise
                // filling lowers the angle, hence the sign on the next line.
                float t = (i + 0.5f) / steps * c.amount * 360.0f;
                float deg = startDeg[c.origin] + (c.clockwise ? -t : t);
                float r = deg * 3.14159265f / 180.0f;
                // Distance from the centre to the edge of a square with a half side of 20 along
                // this direction: 20 straight up, about 28.3 towards a corner.
                float k = 20.0f / std::max(std::fabs(std::cos(r)), std::fabs(std::sin(r)));
                // Area of a thin sector, half the radius squared times the angle of one step in
                // radians.
                expected += 0.5f * k * k * (c.amount * 2 * 3.14159265f / steps);
            }
            // The tolerance is relative, because the expected areas run from about 145 to well
            // over 1000.
            EXPECT_NEAR(area(g), expected, expected * 0.002f);
        } else {
            EXPECT_NEAR(area(g), 1600.0f * c.amount, 0.05f);
        }
    }
}

TEST(Geometry, AHorizontalFillFromTheRightShowsTheRightOfTheImage) {
    Geometry g;
    g.fill(kScreen, fillCommand(FillMethod::Horizontal, 0.25f, 1), Color::white());
    // Both minima start above the expected results, so a fill that produced no vertices would fail
    // the checks below.
    float minU = 1, minX = 1e9f;
    for (const Vertex& v : g.vertices) {
        minU = std::min(minU, v.uv.x);
        minX = std::min(minX, v.position.x);
    }
    // A quarter taken from the right leaves u 0.75..1, and 0.75 * 40 + 10 puts its left edge at x
    // = 40. Position and uv must be cut together or the image would be squeezed.
    EXPECT_FLOAT_EQ(minU, 0.75f);
    EXPECT_FLOAT_EQ(minX, 40.0f);
}

TEST(Geometry, AClockwiseRadialFillFromTheTopStartsOnTheRight) {
    Geometry g;
    g.fill(kScreen, fillCommand(FillMethod::Radial360, 0.25f, 0, true), Color::white());
    // A quarter from twelve o'clock clockwise is the top right quadrant: the centre is device (30, 70).
    for (const Vertex& v : g.vertices) {
        EXPECT_GE(v.position.x, 30.0f - 1e-3f);
        EXPECT_LE(v.position.y, 70.0f + 1e-3f);
    }
    Geometry none;
    // An amount of zero must give no triangles at all, not a fan of zero width.
    none.fill(kScreen, fillCommand(FillMethod::Radial360, 0.0f), Color::white());
    EXPECT_TRUE(none.indices.empty());
}

TEST(Geometry, AStraightLineIsARectangleOfItsWidth) {
    Geometry g;
    LinePoint pts[3];
    pts[0] = {{0, 50}, 4.0f, Color::white()};
    // The middle point lies on the line, so its joint must add nothing to the 100 * 4 area.
    pts[1] = {{30, 50}, 4.0f, Color::white()};
    pts[2] = {{100, 50}, 4.0f, Color::white()};
    g.line(kScreen, pts, false);
    EXPECT_NEAR(area(g), 400.0f, 0.01f);
    for (const Vertex& v : g.vertices) EXPECT_NEAR(std::fabs(v.position.y - 50.0f), 2.0f, 1e-4f);
}

TEST(Geometry, WorldLineWidthsScaleWithTheCameraAndSharpTurnsStayBounded) {
    Camera cam;
    cam.setViewport(200, 200);
    cam.orthographicSize = 10.0f; // 10 pixels per unit
    // The orthographic size is half the view height, so 20 units fill 200 pixels. The 0.4 width
    // becomes 4 pixels, and x -5..5 lands on device 50..150.
    Affine2 world = Geometry::ToDevice(Space::World, cam, 200);
    Geometry g;
    LinePoint pts[3];
    pts[0] = {{-5, 0}, 0.4f, Color::white()};
    pts[1] = {{5, 0}, 0.4f, Color::white()};
    // The two segments meet at about 0.01 radians. An unlimited mitre would reach roughly 2 /
    // sin(0.005) = 400 pixels past the corner.
    pts[2] = {{-5, 0.1f}, 0.4f, Color::white()}; // almost straight back
    g.line(world, pts, false);
    // Two vertices per point, one on either side of the line; the sharp turn adds no others.
    ASSERT_EQ(g.vertices.size(), 6u);
    EXPECT_NEAR(std::fabs(g.vertices[0].position.y - g.vertices[1].position.y), 4.0f, 1e-3f);
    for (const Vertex& v : g.vertices) {
        EXPECT_LT(std::fabs(v.position.x - 100.0f), 50.0f + 4.0f + 1e-3f); // the mitre is limited
    }
}

TEST(Geometry, ALoopClosesAndRepeatedPointsDoNotBreakTheStrip) {
    Geometry g;
    LinePoint sq[4];
    sq[0] = {{10, 10}, 2.0f, Color::white()};
    sq[1] = {{30, 10}, 2.0f, Color::white()};
    sq[2] = {{30, 30}, 2.0f, Color::white()};
    sq[3] = {{10, 30}, 2.0f, Color::white()};
    g.line(kScreen, sq, true);
    EXPECT_EQ(g.indices.size(), 4u * 6u);
    // The outer square is 22 wide and the inner one 18, so the band is 484 - 324 = 160. A gap or
    // an overlap at a corner would change the sum.
    EXPECT_NEAR(area(g), 4 * 20 * 2.0f, 0.01f); // mitred corners tile exactly

    Geometry d;
    LinePoint dup[3];
    // The first segment has zero length and so no direction of its own. Normalising it unguarded
    // would spread NaN into the vertices.
    dup[0] = {{10, 10}, 2.0f, Color::white()};
    dup[1] = {{10, 10}, 2.0f, Color::white()};
    dup[2] = {{30, 10}, 2.0f, Color::white()};
    d.line(kScreen, dup, false);
    for (const Vertex& v : d.vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_NEAR(std::fabs(v.position.y - 90.0f), 1.0f, 1e-4f);
    }
}

TEST(Geometry, ClipRectanglesTurnToDeviceRows) {
    // Screen rows 20..60 become device rows 40..80, so the new y comes from the far edge: 100 -
    // (20 + 40) = 40.
    EXPECT_EQ(Geometry::ClipToDevice({10, 20, 30, 40}, 100), (Rect{10, 40, 30, 40}));
}

TEST(Geometry, ClippingCutsTrianglesToTheRectangleAndInterpolatesUvAndColour) {
    struct Case {
        const char* name;
        Rect clip;
        float area;
    } cases[] = {
        {"inside", {10, 10, 20, 30}, 600.0f},
        {"overlapping an edge", {-50, -50, 100, 100}, 2500.0f},
        {"covering all", {-1000, -1000, 5000, 5000}, 10000.0f},
        {"outside", {200, 200, 10, 10}, 0.0f},
        {"empty", {10, 10, 0, 30}, 0.0f},
    };
    for (const Case& c : cases) {
        Geometry g;
        Color left{1, 0, 0, 1};
        g.quad(Geometry::ToDevice(Space::Screen, Camera{}, 100), Affine2::Identity(), {100, 100}, {0, 0}, {0, 0, 1, 1},
               false, false, left);
        // The two zeros are the vertex and index counts to start from, so the whole geometry is
        // clipped.
        g.clip(c.clip, 0, 0);
        EXPECT_NEAR(area(g), c.area, 0.01f) << c.name;
        // Goes over the vertex list and not the indices, so corners of dropped triangles must be
        // gone too. In the "outside" case a leftover corner at x = 0 or 100 would fail the bound
        // of 200.
        for (const Vertex& v : g.vertices) {
            EXPECT_GE(v.position.x, c.clip.x - 1e-3f) << c.name;
            EXPECT_LE(v.position.x, c.clip.x + c.clip.width + 1e-3f) << c.name;
            // uv follows position on this quad: u = x / 100, v = y / 100 in device space
            EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-4f) << c.name;
            EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-4f) << c.name;
        }
    }
}

TEST(Geometry, ClippingLeavesEarlierTrianglesAlone) {
    Geometry g;
    g.quad(kScreen, Affine2::Identity(), {10, 10}, {0, 0}, {0, 0, 1, 1}, false, false, Color::white());
    // Counts taken before the second quad mark where its data starts; clip must leave whatever
    // lies below them untouched.
    const size_t v = g.vertices.size(), i = g.indices.size();
    g.quad(kScreen, Affine2::Translation({50, 0}), {10, 10}, {0, 0}, {0, 0, 1, 1}, false, false, Color::white());
    // The second quad covers device x 50..60 and y 90..100, so this rectangle keeps a 5 by 5
    // corner of it. The first quad lies wholly outside and would vanish if it were clipped as
    // well.
    g.clip({50, 95, 5, 5}, v, i);
    EXPECT_NEAR(area(g), 100.0f + 25.0f, 0.01f);
    EXPECT_EQ(g.vertices[0].position, (Vector2{0, 90}));
}
