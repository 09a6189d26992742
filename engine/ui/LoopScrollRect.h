#pragma once

#include "engine/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <functional>
#include <vector>

namespace engine::ui {

// A component of a looping list's cell that wants to know which list position the cell shows now.
class ILoopScrollCell {
public:
    virtual ~ILoopScrollCell() = default;
    virtual void ScrollCellIndex(int32_t index) = 0;
};

// A vertical list that recycles a few cells: only the cells in view exist, and as the list scrolls the cell
// that leaves one end comes back at the other, told its new position (ILoopScrollCell::ScrollCellIndex on
// its components, and onCellIndex). With totalCount < 0 the positions run without end both ways (negative
// ones too), so a list of a few entries can loop by taking the position modulo their number; otherwise they
// run from 0 to totalCount - 1 and the scroll stops at the ends. The object is the viewport and clips.
class LoopVerticalScrollRect : public UIBehaviour {
public:
    Prefab cellPrefab;
    float cellHeight = 100.0f;
    float spacing = 0.0f;
    int32_t totalCount = -1;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;
    std::function<void(GameObject& cell, int32_t index)> onCellIndex;

    // The scroll position: how far the list has moved, in canvas units from position 0 at the top.
    float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset);
    // Shows that position at the top.
    void ScrollToCell(int32_t index);
    // The position shown at the top.
    int32_t firstVisibleIndex() const;
    // Starts again with `index` at the top; every cell is told its position.
    void RefillCells(int32_t index = 0);
    // Tells every cell in view its position again (after the data behind the list changed).
    void RefreshCells();
    // The cells in existence, in no particular order, and the position each shows (INT32_MIN when hidden).
    std::vector<GameObject*> cells() const;
    int32_t cellIndex(const GameObject* cell) const;
    void Scroll(float notches);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Cell {
        Handle<GameObject> object;
        int32_t index = INT32_MIN;
    };
    float Step() const { return cellHeight + spacing > 1.0f ? cellHeight + spacing : 1.0f; }
    float Clamp(float offset) const;
    void Layout(bool force);
    void Tell(Cell& c, int32_t index);
    float LocalY(Vector2 screen) const;

    std::vector<Cell> cells_;
    Handle<GameObject> content_;
    float offset_ = 0.0f;
    bool dragging_ = false;
    float dragStartY_ = 0.0f, dragStartOffset_ = 0.0f, lastY_ = 0.0f, velocity_ = 0.0f;
    double lastTime_ = 0.0;
};

} // namespace engine::ui
