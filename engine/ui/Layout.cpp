/*
 * Measures UI objects and lets layout groups size and place their children. GetLayoutSizes asks an
 * object's controller or graphic for a size and lets its LayoutElement override it; a group's
 * PreferredSize calls back into it for the children, so measuring runs down the tree.
 * ArrangeChildren then splits the group's actual rectangle and passes the results to Drive. Axis 0
 * is width and 1 is height, and a negative across means the size on the other axis is not known.
 * Groups reuse children_ as scratch storage, refilled at the start of both passes.
 */
#include "engine/ui/Layout.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The size an object has now along an axis: as last laid out, or as set before any layout.
float CurrentSize(const RectTransform& rt, int axis) {
    return rt.laidOut() ? Axis(rt.size(), axis) : Axis(rt.sizeDelta(), axis);
}

// A disabled component counts as absent.
bool Usable(const UIBehaviour* c) { return c && c->enabled(); }

// Turns negative, infinite and not-a-number values into 0, so one bad size cannot spread through
// the sums.
float Sane(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

} // namespace

// Settles the sizes in layers: an enabled controller first, else an enabled graphic, else the
// current size. Non-negative LayoutElement fields then replace the result one by one.
LayoutSizes GetLayoutSizes(RectTransform& rt, int axis, float across) {
    LayoutSizes out;
    float base = -1.0f;
    LayoutController* controller = rt.layoutController();
    Graphic* graphic = rt.graphic();
    // The cast reaches the enabled flag, which is a UIBehaviour's. A disabled controller leaves
    // the graphic to answer.
    if (controller && Usable(dynamic_cast<UIBehaviour*>(controller))) {
        base = controller->PreferredSize(rt, axis, across);
    } else if (Usable(graphic)) {
        // A graphic's height may depend on its width, so an unknown width is replaced by the
        // current one.
        base = axis == 0 ? graphic->preferredWidth()
                         : graphic->preferredHeight(across >= 0.0f ? across : CurrentSize(rt, 0));
    }
    // A negative answer means no preference.
    if (base < 0.0f) base = CurrentSize(rt, axis);
    out.preferred = base;
    if (LayoutElement* element = rt.layoutElement(); Usable(element)) {
        const LayoutElement& e = *element;
        const float min = axis == 0 ? e.minWidth : e.minHeight;
        const float pref = axis == 0 ? e.preferredWidth : e.preferredHeight;
        const float flex = axis == 0 ? e.flexibleWidth : e.flexibleHeight;
        if (min >= 0.0f) out.min = min;
        if (pref >= 0.0f) out.preferred = pref;
        if (flex >= 0.0f) out.flexible = flex;
    }
    out.min = Sane(out.min);
    // Needs the cleaned minimum from the line above, since the preferred size may not be below it:
    // a minimum of 50 with a preference of 30 gives 50.
    out.preferred = std::max(out.min, Sane(out.preferred));
    out.flexible = Sane(out.flexible);
    return out;
}

float GetPreferredSize(RectTransform& rt, int axis, float across) { return GetLayoutSizes(rt, axis, across).preferred; }

// Gathers the children that take part, in sibling order. Their own active flag decides, not that
// of their parents, so a group under an inactive parent can still be measured.
void LayoutGroup::CollectChildren(RectTransform& self, std::vector<RectTransform*>& out) const {
    out.clear();
    Transform* t = self.transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        GameObject* go = t->GetChild(i)->gameObject();
        if (!go->activeSelf() || go->isDestroying()) continue;
        RectTransform* rt = RectOf(*go);
        if (!rt) continue;
        if (LayoutElement* e = rt->layoutElement(); Usable(e) && e->ignoreLayout) continue;
        out.push_back(rt);
    }
}

void LayoutGroup::Drive(RectTransform& child, Vector2 topLeft, Vector2 size) { child.Drive(topLeft, size); }

// Plans the children first and places them afterwards, because shrinking, stretching and alignment
// need the sums over the whole group.
void HorizontalOrVerticalLayoutGroup::ArrangeChildren(RectTransform& self) {
    CollectChildren(self, children_);
    if (children_.empty()) return;
    // Along the group (main) and across it: axis_ 0 makes a row, 1 a column.
    const int main = axis_, cross = 1 - axis_;
    const Rect r = self.rect();
    const float innerW = std::max(0.0f, r.width - paddingLeft - paddingRight);
    const float innerH = std::max(0.0f, r.height - paddingTop - paddingBottom);
    const float innerMain = main == 0 ? innerW : innerH;
    const float innerCross = main == 0 ? innerH : innerW;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = main == 0 ? childControlHeight : childControlWidth;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = main == 0 ? childForceExpandHeight : childForceExpandWidth;

    std::vector<ChildPlan>& plan = plan_;
    plan.assign(children_.size(), ChildPlan{});
    float sumPref = 0.0f, sumMin = 0.0f, sumFlex = 0.0f;
    for (size_t i = 0; i < children_.size(); ++i) {
        RectTransform& c = *children_[i];
        ChildPlan& p = plan[i];
        if (controlCross) {
            // The cross size is settled before the main size, which may depend on it, as a text's
            // height depends on its width.
            const LayoutSizes s = GetLayoutSizes(c, cross, -1.0f);
            const float flex = expandCross ? std::max(s.flexible, 1.0f) : s.flexible;
            // A flexible child fills the room and another takes its preferred size up to it, but
            // the minimum wins over both. In a room of 100, a preference of 140 gives 100, and
            // with a minimum of 120 it gives 120.
            p.cross = std::max(s.min, std::min(innerCross, flex > 0.0f ? innerCross : s.preferred));
        } else {
            p.cross = CurrentSize(c, cross);
        }
        if (controlMain) {
            p.sizes = GetLayoutSizes(c, main, p.cross);
            // Forced expansion gives a child a weight of at least 1, so it shares in the spare
            // room.
            if (expandMain) p.sizes.flexible = std::max(p.sizes.flexible, 1.0f);
        } else {
            const float now = CurrentSize(c, main);
            // With minimum and preferred equal and no weight, the size the child has now passes
            // through the sharing unchanged.
            p.sizes = {now, now, 0.0f};
        }
        sumPref += p.sizes.preferred;
        sumMin += p.sizes.min;
        sumFlex += p.sizes.flexible;
    }
    const float gaps = spacing * static_cast<float>(children_.size() - 1);
    float extra = innerMain - gaps - sumPref;
    float t = 1.0f; // between minimum and preferred sizes when the room is short
    if (extra < 0.0f && controlMain && sumPref > sumMin) {
        // Shrinks the children by one common fraction. Two with minimum 20 and preferred 60 in a
        // room of 100 with a gap of 10 give t = (90 - 40) / 80 = 0.625, so both get 45 and the row
        // fills exactly.
        t = std::clamp((innerMain - gaps - sumMin) / (sumPref - sumMin), 0.0f, 1.0f);
        extra = 0.0f;
    }
    for (ChildPlan& p : plan) {
        p.main = p.sizes.min + (p.sizes.preferred - p.sizes.min) * t;
        // Spare room is shared by weight: 60 over weights 1 and 2 adds 20 and 40. With no weights
        // it stays free for the alignment below.
        if (extra > 0.0f && controlMain && sumFlex > 0.0f) p.main += extra * p.sizes.flexible / sumFlex;
    }
    float used = gaps;
    for (const ChildPlan& p : plan) used += p.main;
    const float mainFactor = main == 0 ? HorizontalFactor(childAlignment) : VerticalFactor(childAlignment);
    const float crossFactor = main == 0 ? VerticalFactor(childAlignment) : HorizontalFactor(childAlignment);
    // The factor is the share of the free room put before the first child. When the children
    // overflow, they start at the padding.
    float cursor = std::max(0.0f, innerMain - used) * mainFactor;
    for (size_t i = 0; i < children_.size(); ++i) {
        const ChildPlan& p = plan[i];
        const float crossOffset = (innerCross - p.cross) * crossFactor;
        // Offsets and sizes are passed as x, then y, so a column swaps main and cross.
        if (main == 1) {
            Drive(*children_[i], {paddingLeft + crossOffset, paddingTop + cursor}, {p.cross, p.main});
        } else {
            Drive(*children_[i], {paddingLeft + cursor, paddingTop + crossOffset}, {p.main, p.cross});
        }
        cursor += p.main + spacing;
    }
}

// Measures the group without moving its children. Spare room and flexible weights add nothing to
// the size along the group.
float HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self, int axis, float across) {
    CollectChildren(self, children_);
    const std::vector<RectTransform*>& kids = children_; // a child's queries use its own group's list
    const bool controlCross = axis_ == 0 ? childControlHeight : childControlWidth;
    const bool expandCross = axis_ == 0 ? childForceExpandHeight : childForceExpandWidth;
    const float padMain = axis_ == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    const float padCross = axis_ == 0 ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    if (axis == axis_) {
        // Along the group: the children one after another. Their cross size is what the group gives them.
        const float selfCross = across >= 0.0f ? across : CurrentSize(self, 1 - axis_);
        const float innerCross = std::max(0.0f, selfCross - padCross);
        float sum = 0.0f;
        for (RectTransform* c : kids) {
            float crossSize = CurrentSize(*c, 1 - axis_);
            if (controlCross) {
                // Must follow the same rule as ArrangeChildren, or the children would be measured
                // at a width other than the one they are given.
                const LayoutSizes s = GetLayoutSizes(*c, 1 - axis_, -1.0f);
                const float flex = expandCross ? std::max(s.flexible, 1.0f) : s.flexible;
                crossSize = std::max(s.min, std::min(innerCross, flex > 0.0f ? innerCross : s.preferred));
            }
            const bool controlMain = axis_ == 0 ? childControlWidth : childControlHeight;
            sum += controlMain ? GetPreferredSize(*c, axis_, crossSize) : CurrentSize(*c, axis_);
        }
        // The check keeps the unsigned size() - 1 from wrapping round when there are no children.
        if (!kids.empty()) sum += spacing * static_cast<float>(kids.size() - 1);
        return padMain + sum;
    }
    // Across the group the children lie side by side, so the largest one decides.
    float widest = 0.0f;
    for (RectTransform* c : kids) widest = std::max(widest, controlCross ? GetPreferredSize(*c, axis) : CurrentSize(*c, axis));
    return padCross + widest;
}

// Bad or negative sizes become 0, so the grid's sums stay finite as far as the cells go.
void GridLayoutGroup::setCellSize(Vector2 size) { cellSize_ = {Sane(size.x), Sane(size.y)}; }

// Splits count cells into columns and rows. Divisions round up, so 7 cells in 3 columns take 3
// rows; no cells give 0 and 0.
void GridLayoutGroup::Grid(float innerWidth, int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else {
        const float step = cellSize_.x + spacing.x;
        // Columns need one gap fewer than their number, so one spacing is added to the width: (320
        // + 10) / (100 + 10) gives 3. The small addend keeps an exact fit from rounding down to 2.
        // A step of 0 or less puts the cells in one row.
        columns = step > 0.0f ? static_cast<int>(std::floor((innerWidth + spacing.x + 1e-3f) / step)) : count;
        // A width too narrow for one cell still gets a column, which also keeps the division below
        // from dividing by 0.
        columns = std::clamp(columns, 1, count);
        rows = (count + columns - 1) / columns;
    }
}

void GridLayoutGroup::ArrangeChildren(RectTransform& self) {
    CollectChildren(self, children_);
    const int n = static_cast<int>(children_.size());
    if (n == 0) return;
    const Rect r = self.rect();
    const float innerW = std::max(0.0f, r.width - paddingLeft - paddingRight);
    const float innerH = std::max(0.0f, r.height - paddingTop - paddingBottom);
    int columns = 0, rows = 0;
    Grid(innerW, n, columns, rows);
    // A fixed column count may exceed the children. Aligning by the columns in use centres 2 cells
    // as 2 even when 5 are allowed.
    const int usedColumns = std::min(columns, n);
    const float blockW = static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing.y;
    const float offX = (innerW - blockW) * HorizontalFactor(childAlignment);
    const float offY = std::max(0.0f, innerH - blockH) * VerticalFactor(childAlignment);
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row, under a fixed row count as well.
        const int col = i % columns, row = i / columns;
        Drive(*children_[static_cast<size_t>(i)],
              {paddingLeft + offX + static_cast<float>(col) * (cellSize_.x + spacing.x),
               paddingTop + offY + static_cast<float>(row) * (cellSize_.y + spacing.y)},
              cellSize_);
    }
}

float GridLayoutGroup::PreferredSize(RectTransform& self, int axis, float across) {
    CollectChildren(self, children_);
    const int n = static_cast<int>(children_.size());
    if (axis == 0) {
        // With no width to go by, a free grid aims at a square: 10 children give 4 columns. A
        // fixed column count is taken as it is.
        int columns = constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
                                                                  : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (constraint == Constraint::FixedRowCount) columns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        // An empty grid still asks for the width of one cell.
        columns = std::max(columns, 1);
        return paddingLeft + paddingRight + static_cast<float>(columns) * cellSize_.x +
               static_cast<float>(columns - 1) * spacing.x;
    }
    // The height follows from the width, which decides how many columns fit and so how many rows
    // are needed.
    const float width = across >= 0.0f ? across : CurrentSize(self, 0);
    int columns = 0, rows = 0;
    Grid(std::max(0.0f, width - paddingLeft - paddingRight), n, columns, rows);
    // Without rows the sum below would subtract one spacing from the padding.
    if (rows == 0) return paddingTop + paddingBottom;
    return paddingTop + paddingBottom + static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing.y;
}

} // namespace engine::ui
