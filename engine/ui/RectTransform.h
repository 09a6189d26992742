#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/render/RenderMath.h"

#include <cstdint>

namespace engine::ui {

class Graphic;
class LayoutController;
class LayoutElement;
class ContentSizeFitter;
class RectMask;
class ScrollRect;
class Canvas;
class UIBehaviour;

// The rectangle of a UI object, placed in its parent's rectangle: anchors (0..1 of the parent), a pivot (0..1
// of itself), the pivot's offset from the anchors and the size beyond the anchors' span, as 2D interface
// toolkits usually do. The object's Transform keeps its own meaning: moving its local position (a tween)
// moves the rectangle, and the rectangle follows its anchors when the parent is resized. Values computed by the
// last layout (rect, screen rectangle) are read through the accessors below; Canvas::UpdateLayout refreshes
// them at once.
class RectTransform : public Component {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vector2 v) { anchorMin_ = v; }
    void setAnchorMax(Vector2 v) { anchorMax_ = v; }
    void setAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v) { pivot_ = v; }
    // The pivot's offset from the point between the anchors (as the pivot weighs them).
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    // The size beyond the span of the anchors (the size itself when both anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // The lower left and upper right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Fills the parent, with these insets (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
    // Anchors and pivot at one point of the parent (0..1), at offset from it, with this size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot);
    // Sets the size along an axis (0 x, 1 y) keeping the anchors, against the parent's last laid-out size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Of the last layout: the rectangle in the object's own space (origin at the pivot), its size, and its
    // bounding box in screen pixels (origin bottom left, y up).
    Rect rect() const { return rect_; }
    Vector2 size() const { return rect_.size(); }
    Rect screenRect() const { return screenRect_; }
    // The last layout's map from this object's space to screen pixels.
    const Affine2& localToScreen() const { return toScreen_; }
    // The screen point in this object's space; false when the map cannot be inverted (a zero scale).
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Laid out by a canvas at least once.
    bool laidOut() const { return layoutStamp_ != 0; }

    // The object's UI components (looked up again when UI components come or go).
    Graphic* graphic() { return RefreshComponents(), graphic_; }
    LayoutController* layoutController() { return RefreshComponents(), controller_; }
    LayoutElement* layoutElement() { return RefreshComponents(), element_; }
    ContentSizeFitter* sizeFitter() { return RefreshComponents(), fitter_; }
    RectMask* mask() { return RefreshComponents(), mask_; }

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class ScrollRect;
    friend class LoopVerticalScrollRect;

    // Absorbs a move of the Transform since the last layout into the anchored position.
    void Sync() const;
    // Set by a layout group or scroll view: the child's anchors at the parent's top left, size and place.
    void Drive(Vector2 topLeft, Vector2 size);
    void RefreshComponents();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    mutable Vector2 anchored_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // What the last layout wrote into the Transform, and the anchors' reference point it used.
    mutable Vector2 written_;
    mutable Vector2 reference_;
    Rect rect_;
    Rect parentRect_;
    Rect screenRect_;
    Affine2 toScreen_;
    Affine2 toCanvas_; // to the canvas's drawing space (screen pixels, or world units on a world canvas)
    uint64_t layoutStamp_ = 0;

    // The UI components of the object, found again when UI components come or go.
    uint64_t epoch_ = ~0ull;
    Graphic* graphic_ = nullptr;
    LayoutController* controller_ = nullptr;
    LayoutElement* element_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    RectMask* mask_ = nullptr;
    Canvas* canvas_ = nullptr;
    // The scroll view that moves this object as its content.
    ScrollRect* scrollOwner_ = nullptr;
};

} // namespace engine::ui

namespace engine::ui {

// The object's rectangle, or null.
RectTransform* RectOf(const GameObject& go);
// The object's rectangle, added when it has none.
RectTransform& EnsureRect(GameObject& go);
// A new active UI object (with its rectangle) under parent.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

} // namespace engine::ui
