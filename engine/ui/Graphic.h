#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderMath.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Renderer;
class TextMeasurer;
} // namespace engine

namespace engine::ui {

// What a graphic needs to record itself: the list, the map from its rectangle's space to the canvas's drawing
// space, where it sorts, and the renderer that resolves pictures (none in a layout-only pass).
struct UIDrawContext {
    DrawList& list;
    Renderer* renderer = nullptr;
    Affine2 matrix;
    DrawOrder order;
    Rect rect;
    // Drawing-space units per unit of the rectangle (for line widths, which the list does not scale).
    float scale = 1.0f;
};

// A UI component that draws into its rectangle and can catch the pointer.
class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // Catches the pointer over its rectangle, so what lies under it gets nothing (a modal backdrop).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }

    // The colour a control's state lays over this graphic (pressed, disabled, ...); white when none.
    Color stateTint() const { return stateTint_; }
    void setStateTint(const Color& c) { stateTint_ = c; }
    Color drawColor() const { return color_ * stateTint_; }

    // The size the graphic would like, for layout groups and size fitters; negative when it has none.
    virtual float preferredWidth() { return -1.0f; }
    virtual float preferredHeight(float /*width*/) { return -1.0f; }

    // Records this frame's commands.
    virtual void Populate(UIDrawContext& ctx) = 0;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace engine::ui
