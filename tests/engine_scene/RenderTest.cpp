/*
 * Builds small scenes on the headless fixture, runs frames, then reads back the draw list that the
 * backend recorded, so rendering is judged by its commands rather than by pixels. Sprites and
 * lines become quad and line commands, and cameras decide the view and the pass each command
 * belongs to. The sprite library, which turns names into pictures, is tested here too, both
 * through missing pictures and through its manifest loader. State set on a component shows in the
 * draw list only after another call to frames(), except where a test records a list directly.
 */
#include "SceneTestSupport.h"

#include "engine/render/Renderer.h"
#include "engine/scene2d/LineRenderer.h"
#include "engine/scene2d/RenderPass.h"
#include "engine/scene2d/SpriteRenderer.h"

#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;
using scenetest::SceneTest;

namespace {

// The commands of one kind in the last frame, in submission order.
std::vector<const DrawCommand*> Commands(const DrawList& list, DrawKind kind) {
    // The results point at commands instead of copying them, so a test that runs more frames calls
    // this again rather than keeping the old pointers.
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : list.commands())
        if (c.kind == kind) out.push_back(&c);
    return out;
}

std::string TempFile(const char* name) { return ::testing::TempDir() + "/" + name; }

class RenderTest : public SceneTest {
protected:
    // The base set-up must run first because it creates the application and the backend. The
    // picture is registered anew for each test since TearDown clears the sprite library.
    void SetUp() override {
        SceneTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the picture is registered.
        std::ofstream(TempFile("wide.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)";
        SpriteLibrary::Register("test/wide", TempFile("wide.svg"), {200.0f, 100.0f});
    }
    // The object is placed before the renderer is added, and the renderer is returned so that a
    // test can change its look before the first frame.
    SpriteRenderer* sprite(const char* name, Vector3 at = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        return go->AddComponent<SpriteRenderer>("test/wide");
    }
    const DrawList& drawn() const { return backend->drawList(); }
};

} // namespace

TEST_F(RenderTest, ASpriteRecordsItsQuadWithItsLookAndPlace) {
    makeCamera();
    SpriteRenderer* s = sprite("ship", {1.0f, 2.0f, 0.0f});
    // Unequal scales and a quarter turn make mistakes visible: swapping the axes, or rotating
    // before scaling, would give other numbers below.
    s->transform()->setLocalScale({2.0f, 3.0f, 1.0f});
    s->transform()->setEulerAngles({0.0f, 0.0f, 90.0f});
    s->color = {1.0f, 0.5f, 0.25f, 0.75f};
    s->flipX = true;
    s->material = {Look::ColorSilhouette, Color::red(), BlendMode::Additive};
    s->setSortingLayerName("Planet");
    s->setSortingOrder(7);
    frames(1);
    auto quads = Commands(drawn(), DrawKind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    const DrawCommand& q = *quads[0];
    EXPECT_TRUE(q.texture);
    EXPECT_EQ(q.size, (Vector2{2.0f, 1.0f})); // 200 x 100 pixels at 100 a unit
    EXPECT_EQ(q.pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(q.tint, s->color);
    EXPECT_EQ(q.look, Look::ColorSilhouette);
    EXPECT_EQ(q.silhouette, Color::red());
    EXPECT_EQ(q.blend, BlendMode::Additive);
    EXPECT_TRUE(q.flipX);
    EXPECT_FALSE(q.flipY);
    EXPECT_EQ(q.layer, SortingLayer::Planet);
    EXPECT_EQ(q.order, 7);
    // Local x (scaled by 2) points up the world, local y (scaled by 3) to the left.
    const Vector2 right = q.transform.applyVector({1.0f, 0.0f});
    const Vector2 up = q.transform.applyVector({0.0f, 1.0f});
    // These are near-comparisons because the cosine of 90 degrees does not come out as exactly
    // zero in float arithmetic.
    EXPECT_NEAR(right.x, 0.0f, 1e-5f);
    EXPECT_NEAR(right.y, 2.0f, 1e-5f);
    EXPECT_NEAR(up.x, -3.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    // Unlike applyVector, apply includes the translation, so the quad's origin lands on the
    // object's position.
    EXPECT_EQ(q.transform.apply({0.0f, 0.0f}), (Vector2{1.0f, 2.0f}));
    // Its bounds: 2 x 1 scaled by (2, 3) and turned a quarter: 3 wide and 4 high.
    const Rect b = s->bounds();
    EXPECT_NEAR(b.width, 3.0f, 1e-4f);
    EXPECT_NEAR(b.height, 4.0f, 1e-4f);
    // The pivot is the middle of the picture, so neither scaling nor turning moves the centre of
    // the bounds away from x = 1.
    EXPECT_NEAR(b.center().x, 1.0f, 1e-4f);
}

// Four of the six sprites must leave no quad, each for a different reason: inactive object,
// disabled renderer, zero alpha and an empty sprite. They sit between and after the two visible
// ones, whose tints then prove the order.
TEST_F(RenderTest, OnlyEnabledRenderersOnActiveObjectsDrawInCreationOrder) {
    makeCamera();
    SpriteRenderer* a = sprite("a");
    SpriteRenderer* hidden = sprite("hidden");
    SpriteRenderer* off = sprite("off");
    SpriteRenderer* clear = sprite("clear");
    SpriteRenderer* b = sprite("b");
    SpriteRenderer* none = sprite("none");
    hidden->gameObject()->SetActive(false);
    off->setEnabled(false);
    clear->color.a = 0.0f;
    none->setSprite(Sprite{});
    a->color = Color::red();
    b->color = Color::blue();
    frames(1);
    auto quads = Commands(drawn(), DrawKind::Quad);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0]->tint, Color::red());
    EXPECT_EQ(quads[1]->tint, Color::blue());
    // A destroyed renderer leaves the pass.
    Object::Destroy(a->gameObject());
    frames(2);
    EXPECT_EQ(Commands(drawn(), DrawKind::Quad).size(), 1u);
}

// Covers two ways to lack a picture: a name that was never registered, used by three sprites, and
// a registered name whose file does not exist. All four sprites still draw.
TEST_F(RenderTest, AMissingPictureDrawsAPlaceholderAndIsReportedOnce) {
    makeCamera();
    for (int i = 0; i < 3; ++i) GameObject::Create("ghost")->AddComponent<SpriteRenderer>("nowhere/at_all");
    SpriteLibrary::Register("test/broken", TempFile("does_not_exist.png"), {64.0f, 64.0f});
    GameObject::Create("broken")->AddComponent<SpriteRenderer>("test/broken");
    // Three sprites over three frames give nine chances to report the same name, yet the exact
    // message must appear once.
    frames(3);
    auto quads = Commands(drawn(), DrawKind::Quad);
    ASSERT_EQ(quads.size(), 4u);
    for (const DrawCommand* q : quads) EXPECT_TRUE(q->texture);
    EXPECT_EQ(quads[0]->texture, quads[3]->texture); // the same placeholder
    EXPECT_TRUE(SpriteLibrary::IsMissing(SpriteLibrary::Find("test/broken")));
    // Counts names, not sprites: three ghosts share one name and the broken picture is the second.
    EXPECT_EQ(SpriteLibrary::reportedMissing(), 2);
    const auto errors = log.texts(LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Missing picture \"nowhere/at_all\": drawn as a placeholder"),
              1);
    EXPECT_TRUE(log.contains("Picture \"test/broken\" could not be loaded from \"" +
                             TempFile("does_not_exist.png") + "\": drawn as a placeholder"));
}

TEST_F(RenderTest, TheArtManifestNamesEveryPictureItLists) {
    const std::string dir = ::testing::TempDir() + "/manifest_test";
    std::filesystem::create_directories(dir);
    {
        // Both streams are temporaries that close at the end of their statements, so the files are
        // complete before they are loaded.
        std::ofstream(dir + "/manifest.json")
            << R"({"images": {"ui/panel": {"path": "art/panel.svg", "size": [96, 56], "slice": [22, 16, 22, 20]},
                             "ui/nopath": {"size": [1, 1]}}})";
        std::ofstream(dir + "/broken.json") << "{ not json";
    }
    // One bad entry does not fail the load: the entry without a path is left out and logged, while
    // the others are registered.
    EXPECT_TRUE(SpriteLibrary::LoadManifest(dir + "/manifest.json", "/content"));
    EXPECT_TRUE(SpriteLibrary::Contains("ui/panel"));
    const Sprite s = SpriteLibrary::Find("ui/panel");
    // The path in the manifest is relative and gets the second argument of LoadManifest as its
    // root.
    EXPECT_EQ(SpriteLibrary::Path(s), "/content/art/panel.svg");
    EXPECT_EQ(SpriteLibrary::PixelSize(s), (Vector2{96.0f, 56.0f}));
    EXPECT_EQ(SpriteLibrary::Slice(s), (std::array<float, 4>{22, 16, 22, 20}));
    EXPECT_FALSE(SpriteLibrary::Contains("ui/nopath"));
    EXPECT_TRUE(log.contains("The art manifest \"" + dir + "/manifest.json\" gives no path for \"ui/nopath\""));
    // Text that does not parse and a file that is absent both make the load return false.
    EXPECT_FALSE(SpriteLibrary::LoadManifest(dir + "/broken.json", "/content"));
    EXPECT_FALSE(SpriteLibrary::LoadManifest(dir + "/absent.json", "/content"));
    EXPECT_TRUE(log.contains("Cannot read the art manifest \"" + dir + "/absent.json\""));
}

TEST_F(RenderTest, TheShippedArtManifestLoads) {
    // An ASSERT, because the checks below mean nothing without a loaded manifest.
    ASSERT_TRUE(SpriteLibrary::LoadManifest(std::string(TERRAMUND_CONTENT_DIR) + "/art/manifest.json",
                                            TERRAMUND_CONTENT_DIR));
    EXPECT_GT(SpriteLibrary::count(), 100);
    EXPECT_TRUE(SpriteLibrary::Contains("resource/WOOD"));
    EXPECT_TRUE(std::filesystem::exists(SpriteLibrary::Path(SpriteLibrary::Find("resource/WOOD"))));
}

// The first line keeps its points in world space and the second has them moved by its object. Both
// objects stand at (2, 0), so the same offset is ignored in one and added in the other.
TEST_F(RenderTest, LinesInWorldAndLocalSpace) {
    makeCamera();
    auto* go = GameObject::Create("ring");
    go->transform()->setPosition({2.0f, 0.0f, 0.0f});
    auto* world = go->AddComponent<LineRenderer>();
    const Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    world->SetPositions(pts);
    world->startColor = Color::red();
    world->endColor = Color::blue();
    // The material colour multiplies the gradient: red (1, 0, 0, 1) times (1, 1, 1, 0.5) gives (1,
    // 0, 0, 0.5) at the first point.
    world->materialColor = {1.0f, 1.0f, 1.0f, 0.5f};
    world->startWidth = 0.2f;
    world->endWidth = 0.1f;
    auto* local = GameObject::Create("local")->AddComponent<LineRenderer>();
    local->transform()->setPosition({2.0f, 0.0f, 0.0f});
    // Two positions allow indices 0 and 1. Index 0 is never set here, and index 5 must neither
    // grow the line nor change a point.
    local->setPositionCount(2);
    local->SetPosition(1, {1.0f, 0.0f, 0.0f});
    local->SetPosition(5, {9.0f, 9.0f, 0.0f}); // ignored, logged
    local->useWorldSpace = false;
    local->loop = true;
    frames(1);
    auto lines = Commands(drawn(), DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    auto wp = drawn().points(*lines[0]);
    ASSERT_EQ(wp.size(), 3u);
    EXPECT_EQ(wp[0].position, (Vector2{0.0f, 0.0f})); // world points ignore the object's place
    EXPECT_EQ(wp[0].color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(wp[2].color, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
    // The middle point is halfway along the line, so its width is (0.2 + 0.1) / 2 = 0.15.
    EXPECT_NEAR(wp[1].width, 0.15f, 1e-6f);
    auto lp = drawn().points(*lines[1]);
    ASSERT_EQ(lp.size(), 2u);
    // Local point (1, 0) plus the object's place (2, 0) gives (3, 0).
    EXPECT_EQ(lp[1].position, (Vector2{3.0f, 0.0f}));
    EXPECT_TRUE(lines[1]->loop);
    EXPECT_TRUE(log.contains("LineRenderer.SetPosition: index 5 outside 0..1"));
    // Reading outside the range yields the zero vector.
    EXPECT_EQ(local->GetPosition(9), Vector3{});
}

TEST_F(RenderTest, TheMainCameraSetsTheViewAndConvertsPoints) {
    auto* cam = makeCamera(5.0f);
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    cam->transform()->setPosition({10.0f, -2.0f, -10.0f});
    frames(1);
    const engine::Camera& view = drawn().camera();
    EXPECT_EQ(view.position, (Vector2{10.0f, -2.0f}));
    EXPECT_EQ(view.clearColor, cam->backgroundColor);
    EXPECT_EQ(view.viewportWidth(), kWidth);
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(scene2d::Camera::main(), cam);
    // 60 pixels a unit, the camera's position at the screen centre, y up; z is the depth in front of it.
    const Vector3 s = cam->WorldToScreenPoint({11.0f, -2.0f, 0.0f});
    // One unit right of the camera is 60 pixels right of the centre: 400 + 60 = 460. The depth is
    // 0 - (-10) = 10.
    EXPECT_NEAR(s.x, 460.0f, 1e-3f);
    EXPECT_NEAR(s.y, 300.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-5f);
    // The way back: 60 pixels above the centre is one unit, so y = -2 + 1 = -1, and depth 10 from
    // z = -10 gives z = 0.
    const Vector3 w = cam->ScreenToWorldPoint({400.0f, 360.0f, 10.0f});
    EXPECT_NEAR(w.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.y, -1.0f, 1e-4f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    // The height is twice the orthographic size, 10 units, and the width follows from the 800 x
    // 600 aspect: about 13.33.
    EXPECT_NEAR(cam->worldWidth(), 10.0f * 800.0f / 600.0f, 1e-4f);
    // The first camera that draws to the screen is the main one; a disabled one is not.
    cam->setEnabled(false);
    auto* second = makeCamera(3.0f);
    EXPECT_EQ(scene2d::Camera::main(), second);
}

TEST_F(RenderTest, CamerasWithATargetDrawTheirLayersIntoItFirst) {
    auto* main = makeCamera();
    // The two masks are complementary, so each sprite is drawn by exactly one camera and a quad in
    // the wrong pass would show.
    main->cullingMask = ~scene2d::Camera::LayerBit(SortingLayer::FX);
    auto* maskGo = GameObject::Create("mask camera");
    auto* mask = maskGo->AddComponent<scene2d::Camera>();
    const TextureHandle target = backend->renderer().createRenderTarget(400, 300);
    mask->setTargetTexture(target, 400, 300);
    mask->cullingMask = scene2d::Camera::LayerBit(SortingLayer::FX);
    EXPECT_EQ(scene2d::Camera::main(), main);
    SpriteRenderer* fx = sprite("fx");
    fx->setSortingLayer(SortingLayer::FX);
    sprite("planet")->setSortingLayer(SortingLayer::Planet);
    frames(1);
    // Pass 0 is the screen and pass 1 the target. The pass numbers do not give the drawing order:
    // the commands of pass 1 come first in the list.
    ASSERT_EQ(drawn().passes().size(), 2u);
    EXPECT_EQ(drawn().passes()[1].target, target);
    EXPECT_EQ(drawn().passes()[1].camera.viewportWidth(), 400);
    auto quads = Commands(drawn(), DrawKind::Quad);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0]->pass, 1); // the FX sprite, into the target only
    EXPECT_EQ(quads[0]->layer, SortingLayer::FX);
    EXPECT_EQ(quads[1]->pass, 0);
    EXPECT_EQ(quads[1]->layer, SortingLayer::Planet);
}

// Calls Record directly on a list of its own and runs no frame. Without a renderer the quad is
// still recorded, only its texture handle stays empty.
TEST_F(RenderTest, RecordingWithoutARendererLeavesTexturesEmpty) {
    makeCamera();
    sprite("s");
    DrawList list;
    RenderPass::Record(list, nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list.commands()[0].texture);
}
