/*
 * Shows a long or endless vertical list with a small pool of cells that are moved and told a new
 * position as the list scrolls. Dragging, the wheel, inertia and the scroll calls change offset_
 * through Clamp, and Layout then turns offset_ into cell places. Each position belongs to a fixed
 * pool slot, its index modulo the pool size, so a scroll by one step reassigns one cell and leaves
 * the others alone. LateUpdate runs Layout every frame, which also picks up changed public fields.
 */
#include "engine/ui/LoopScrollRect.h"

#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"
#include "engine/dispatch/EventSystem.h"
#include "engine/dispatch/Input.h"
#include "engine/input/Keys.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void LoopVerticalScrollRect::Awake() {
    GameObject* go = gameObject();
    if (!go->GetComponent<RectMask>()) go->AddComponent<RectMask>();
    if (Transform* existing = transform()->Find("Content")) {
        content_ = existing->gameObject();
    } else {
        GameObject* content = CreateUIObject("Content", transform());
        RectOf(*content)->Stretch();
        content_ = content;
    }
}

// A value that is not finite leaves the list where it is. With 20 cells of height 100, spacing 10
// and a view of 500, the largest offset is 20 * 110 - 10 - 500 = 1690; the spacing after the last
// cell is not scrolled to.
float LoopVerticalScrollRect::Clamp(float offset) const {
    if (!std::isfinite(offset)) return offset_;
    if (totalCount < 0) return offset;
    RectTransform* rt = RectOf(*gameObject());
    const float view = rt ? rt->rect().height : 0.0f;
    const float max = std::max(0.0f, static_cast<float>(totalCount) * Step() - spacing - view);
    return std::clamp(offset, 0.0f, max);
}

void LoopVerticalScrollRect::setScrollOffset(float offset) {
    offset_ = Clamp(offset);
    velocity_ = 0.0f;
    if (isActiveAndEnabled()) Layout(false);
}

// Near the end of a finite list the clamp stops earlier, so the cell may show below the top.
void LoopVerticalScrollRect::ScrollToCell(int32_t index) { setScrollOffset(static_cast<float>(index) * Step()); }

int32_t LoopVerticalScrollRect::firstVisibleIndex() const {
    // The small addition keeps an offset meant to be exactly on a cell from falling to the one
    // before through float error. Floor, unlike a plain cast, also rounds negative offsets towards
    // the earlier position.
    return static_cast<int32_t>(std::floor(offset_ / Step() + 1e-4f));
}

void LoopVerticalScrollRect::RefillCells(int32_t index) {
    offset_ = Clamp(static_cast<float>(index) * Step());
    velocity_ = 0.0f;
    if (isActiveAndEnabled()) Layout(true);
}

void LoopVerticalScrollRect::RefreshCells() {
    if (isActiveAndEnabled()) Layout(true);
}

std::vector<GameObject*> LoopVerticalScrollRect::cells() const {
    std::vector<GameObject*> out;
    for (const Cell& c : cells_)
        if (GameObject* g = c.object.get()) out.push_back(g);
    return out;
}

int32_t LoopVerticalScrollRect::cellIndex(const GameObject* cell) const {
    for (const Cell& c : cells_)
        if (c.object.get() == cell) return c.index;
    return INT32_MIN;
}

void LoopVerticalScrollRect::Tell(Cell& c, int32_t index) {
    // Stored before the callbacks run, so a Layout(false) started by one of them does not tell
    // this cell the same position again.
    c.index = index;
    GameObject* go = c.object.get();
    if (!go) return;
    for (int32_t i = 0; i < go->componentCount(); ++i) {
        if (auto* cell = dynamic_cast<ILoopScrollCell*>(go->GetComponentAtIndex(i)))
            SafeInvoke([&] { cell->ScrollCellIndex(index); }, [&] { return "a looping list cell of " + name(); });
    }
    if (onCellIndex) SafeInvoke([&] { onCellIndex(*go, index); }, [&] { return "a looping list of " + name(); });
}

void LoopVerticalScrollRect::Layout(bool force) {
    GameObject* content = content_.get();
    if (!content || !cellPrefab.valid()) return;
    RectTransform* rt = rectTransform();
    // Before the first layout the rectangle has no real height, and the pool size below depends on
    // it.
    if (!rt->laidOut())
        if (Canvas* c = canvas()) c->UpdateLayout();
    const float step = Step();
    // The extra cell covers a view that cuts cells at both ends. A view of 500 with a step of 110
    // needs 5 + 1 = 6: at offset 290 it shows parts of positions 2 to 7.
    const int32_t needed = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(rt->rect().height / step)) + 1);
    while (static_cast<int32_t>(cells_.size()) < needed) {
        GameObject* cell = Object::Instantiate(cellPrefab, content->transform());
        EnsureRect(*cell);
        cells_.push_back({cell, INT32_MIN});
        force = true;
    }
    std::erase_if(cells_, [](const Cell& c) { return !c.object.get(); });
    const int32_t m = static_cast<int32_t>(cells_.size());
    if (m == 0) return;
    // The view height, totalCount or cell size may have changed since the offset was set.
    offset_ = Clamp(offset_);
    const int32_t first = firstVisibleIndex();
    for (int32_t k = 0; k < m; ++k) {
        const int32_t index = first + k;
        // Consecutive positions get distinct slots. With 6 cells, positions 2 to 7 use slots 2, 3,
        // 4, 5, 0, 1, and a scroll by one step gives slot 2 position 8. The second modulo handles
        // negative positions: -1 goes to slot 5.
        Cell& c = cells_[static_cast<size_t>(((index % m) + m) % m)];
        GameObject* go = c.object.get();
        const bool shown = totalCount < 0 || (index >= 0 && index < totalCount);
        if (!shown) {
            go->SetActive(false);
            // Forgetting the position makes sure the cell is told again when it comes back.
            c.index = INT32_MIN;
            continue;
        }
        go->SetActive(true);
        RectTransform& cr = EnsureRect(*go);
        cr.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        cr.setPivot({0.5f, 1.0f});
        cr.setSizeDelta({0.0f, cellHeight});
        // Measured from the view's top edge, y up: at offset 250 with a step of 110, position 2
        // sits 30 above the edge, partly clipped.
        cr.setAnchoredPosition({0.0f, offset_ - static_cast<float>(index) * step});
        if (force || c.index != index) Tell(c, index);
    }
}

float LoopVerticalScrollRect::LocalY(Vector2 screen) const {
    RectTransform* rt = RectOf(*gameObject());
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) return 0.0f;
    return local.y;
}

void LoopVerticalScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !isActiveAndEnabled()) return;
    if (Canvas* c = canvas()) c->UpdateLayout();
    dragging_ = true;
    velocity_ = 0.0f;
    // Measured from the press, so the list also catches up on the movement made before the drag
    // was recognised.
    dragStartY_ = LocalY(e.pressPosition);
    lastY_ = LocalY(e.position);
    dragStartOffset_ = offset_;
    lastTime_ = Time::unscaledTimeAsDouble();
}

void LoopVerticalScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const float y = LocalY(e.position);
    // Taken from the drag's start rather than summed up, so after a pull past the end the list
    // stays there until the pointer has come back.
    offset_ = Clamp(dragStartOffset_ + (y - dragStartY_));
    const double now = Time::unscaledTimeAsDouble();
    const float dt = static_cast<float>(now - lastTime_);
    // Smooths the speed: a 0.02 s step takes a fifth of the new value, and one of 0.1 s or more
    // replaces the old. Tiny steps are skipped to keep the division sound.
    if (dt > 1e-4f) velocity_ = std::lerp(velocity_, (y - lastY_) / dt, std::min(1.0f, dt * 10.0f));
    lastY_ = y;
    lastTime_ = now;
    Layout(false);
}

void LoopVerticalScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = 0.0f;
}

void LoopVerticalScrollRect::Scroll(float notches) {
    if (std::isnan(notches)) return;
    velocity_ = 0.0f;
    offset_ = Clamp(offset_ - notches * scrollSensitivity);
    Layout(false);
}

void LoopVerticalScrollRect::Update() {
    if (const float wheel = WheelNotchesFor(transform()); wheel != 0.0f) Scroll(wheel);
}

void LoopVerticalScrollRect::LateUpdate() {
    if (!dragging_ && velocity_ != 0.0f) {
        const float dt = Time::unscaledDeltaTime();
        // decelerationRate is the share of speed left after one second: at 0.135, 1000 units per
        // second drop to 135, whatever the frame rate.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
        const float before = offset_;
        offset_ = Clamp(offset_ + velocity_ * dt);
        // An unchanged offset means an end was reached, so the remaining speed is dropped.
        if (offset_ == before) velocity_ = 0.0f;
    }
    Layout(false);
}

} // namespace engine::ui
