#pragma once

#include "engine/EnumNames.h"
#include "engine/dispatch/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene2d/Renderer2D.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {

class Graphic;

#define ENGINE_UI_RENDER_MODES(X) X(ScreenSpace, 0) X(WorldSpace, 1)
enum class RenderMode : uint8_t { ENGINE_UI_RENDER_MODES(ENGINE_ENUM_MEMBER) };
inline constexpr std::array<std::string_view, 0 ENGINE_UI_RENDER_MODES(ENGINE_ENUM_COUNT)> RenderModeNames{
    ENGINE_UI_RENDER_MODES(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_RENDER_MODES

// What lies under a screen point: the graphic that caught it and its object.
struct UIHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// The event system's view of the canvases: the topmost graphic catching the pointer, above the world's
// colliders, so a panel (or a modal backdrop) hides what lies under it. Every canvas puts it in place.
class CanvasRaycaster : public PointerRaycaster {
public:
    static constexpr int32_t kPriority = 100;
    int32_t priority() const override { return kPriority; }
    bool Raycast(Vector2 screenPosition, PointerHit& hit) override;
    static CanvasRaycaster& instance();
};

// The root of a UI tree. A screen canvas covers the screen in render pixels divided by its scale factor (by
// default screen height x 0.65 / 947, so panels authored for a 947-unit-high screen keep their proportions);
// a world canvas lies in the world at its object's transform, one unit of its rectangle per world unit before
// the object's scale, is seen through the main camera and sorts with the sprites by its layer and order.
// The canvas lays its tree out and records it each frame; children draw after their parents, siblings in
// order, and a RectMask clips what lies under it.
class Canvas : public Renderer2D {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return mode_; }
    void setRenderMode(RenderMode mode);

    // Canvas units per render pixel on a screen canvas; set it to pin a value, clear it to follow the screen.
    float scaleFactor() const;
    void setScaleFactor(float factor);
    void clearScaleFactor() { scaleFactor_ = 0.0f; }
    static float ReferenceScale(float screenHeight) { return screenHeight * 0.65f / 947.0f; }

    Rect bounds() const override;
    void Submit(DrawList& list, Renderer* renderer) override;
    // Lays the tree out now (sizes, places and hit areas) without drawing.
    void UpdateLayout();
    static void UpdateAllLayouts();

    // The topmost graphic catching the pointer at a screen point, over every canvas; false when none.
    static bool Raycast(Vector2 screen, UIHit& hit);
    // Every graphic under the point, topmost first.
    static void RaycastAll(Vector2 screen, std::vector<UIHit>& hits);

    // The camera world canvases are seen through: the main camera, or the last one given here (tests, tools).
    static engine::Camera WorldCamera();
    static void SetWorldCamera(const engine::Camera& camera);
    static void ClearWorldCamera();

    static std::span<Canvas* const> All();

    // One line per object of the tree: depth, name, visible, screen rectangle and label text.
    std::string DumpTree() const;
    static std::string DumpAll();

private:
    struct Hit {
        Graphic* graphic;
        Affine2 fromScreen;
        Rect rect;
        Rect clip;
        bool clipped;
    };
    struct Walk;
    void Layout(DrawList* list, Renderer* renderer);
    void LayoutNode(Walk& w, GameObject& go, RectTransform& rt, const Rect& parentRect, const Affine2& parentM);
    void Visit(Walk& w, GameObject& go, RectTransform& rt, const Affine2& m);
    void VisitPlain(Walk& w, GameObject& go, const Affine2& m);
    bool nested() const;
    void DumpNode(std::string& out, const GameObject& go, int depth, bool visible) const;
    int32_t sortKeyOrder() const;

    RenderMode mode_ = RenderMode::ScreenSpace;
    float scaleFactor_ = 0.0f;
    int32_t serial_ = 0;
    std::vector<Hit> hits_;
    std::vector<Rect> clipStack_;
    uint64_t stamp_ = 0;
};

} // namespace engine::ui
