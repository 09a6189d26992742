/*
 * Keeps a UI rectangle's anchors, pivot, offset and size consistent with the object's Transform.
 * The anchored position and the Transform's local position describe the same place, reference_
 * apart; written_ remembers the last local position written, so Sync can tell when something else
 * moved the object. Setters change the inputs only, while rect_ and the screen maps keep the last
 * layout's values. The functions at the end find or create the rectangle of an object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

} // namespace

// With reference_ at x 50 and written_ at 60, a tween that moves the object to 80 makes the
// anchored x 30. It is const because reading the position has to absorb such moves too, hence the
// mutable fields.
void RectTransform::Sync() const {
    if (!gameObject()) return;
    const Vector3 local = transform()->localPosition();
    const Vector2 now{local.x, local.y};
    if (now != written_) {
        anchored_ = now - reference_;
        written_ = now;
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    Sync();
    anchored_ = p;
    if (!gameObject()) return;
    Vector3 local = transform()->localPosition();
    // reference_ comes from the last layout, so after an anchor change the Transform is only
    // provisional until the next one. The local z is kept.
    local.x = reference_.x + p.x;
    local.y = reference_.y + p.y;
    transform()->setLocalPosition(local);
    written_ = {local.x, local.y};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
}

// Moves the lower left corner and keeps the upper right one. With size 100, pivot 0.5 and offsets
// -50 and 50, setting -30 gives size 80 and position 10, so the upper offset stays 50.
void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    setAnchoredPosition(anchoredPosition() + Mul(offset, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y}));
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    setAnchoredPosition(anchoredPosition() + Mul(offset, pivot_));
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    // The size is relative to the parent's, so insets make it negative. Insets of 10 and 20 with
    // pivot 0.5 give size -30 and position -5, which puts the offsets at 10 and -20.
    sizeDelta_ = -(insetMin + insetMax);
    setAnchoredPosition(insetMin + Mul(sizeDelta_, pivot_));
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    setAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis == 0) {
        // In a parent 400 wide with anchors at 0 and 0.5, the anchors span 200, so a width of 250
        // is stored as 50.
        sizeDelta_.x = size - parentRect_.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentRect_.height * (anchorMax_.y - anchorMin_.y);
    }
}

void RectTransform::Drive(Vector2 topLeft, Vector2 size) {
    // Absorbs a pending move first; otherwise a later Sync would still see it and overwrite the
    // place set here.
    Sync();
    anchorMin_ = anchorMax_ = {0.0f, 1.0f};
    sizeDelta_ = size;
    // topLeft.y counts down from the parent's top while anchored y points up. A child of 100 by 50
    // at (10, 20) with pivot 0.5 gets (60, -45).
    anchored_ = {topLeft.x + pivot_.x * size.x, -topLeft.y - (1.0f - pivot_.y) * size.y};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    if (toScreen_.determinant() == 0.0f) return false;
    local = toScreen_.inverse().apply(screen);
    return true;
}

// Tested in the object's own space, so a rotated rectangle is matched exactly and not by its
// bounding box.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect_.Contains(local);
}

void RectTransform::RefreshComponents() {
    // The cached pointers are only as good as this counter: it has to change whenever a UI
    // component comes or goes, or they would outlive their components.
    if (epoch_ == UIBehaviour::epoch()) return;
    epoch_ = UIBehaviour::epoch();
    graphic_ = nullptr;
    controller_ = nullptr;
    element_ = nullptr;
    fitter_ = nullptr;
    mask_ = nullptr;
    canvas_ = nullptr;
    GameObject* go = gameObject();
    if (!go) return;
    for (int32_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        // The first component of each kind wins, and one component may fill several of these
        // slots.
        if (!graphic_) graphic_ = dynamic_cast<Graphic*>(c);
        if (!controller_) controller_ = dynamic_cast<LayoutController*>(c);
        if (!element_) element_ = dynamic_cast<LayoutElement*>(c);
        if (!fitter_) fitter_ = dynamic_cast<ContentSizeFitter*>(c);
        if (!mask_) mask_ = dynamic_cast<RectMask*>(c);
        if (!canvas_) canvas_ = dynamic_cast<Canvas*>(c);
    }
}

RectTransform* RectOf(const GameObject& go) {
    // UI objects are made with their rectangle first, right after the Transform.
    if (auto* rt = dynamic_cast<RectTransform*>(go.GetComponentAtIndex(1))) return rt;
    return go.GetComponent<RectTransform>();
}

RectTransform& EnsureRect(GameObject& go) {
    if (RectTransform* rt = RectOf(go)) return *rt;
    return *go.AddComponent<RectTransform>();
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    // Added at once so that it takes the place RectOf looks at first.
    go->AddComponent<RectTransform>();
    return go;
}

} // namespace engine::ui
