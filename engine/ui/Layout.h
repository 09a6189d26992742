#pragma once

#include "engine/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class RectTransform;

// What layout queries read: an object's minimum, preferred and flexible size along an axis (0 x, 1 y).
struct LayoutSizes {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
};

// A component that places its object's children when the canvas lays the tree out (layout groups, lists).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    // Called once the object's own rectangle is known, before its children are laid out.
    virtual void ArrangeChildren(RectTransform& self) = 0;
    // The size the children need along an axis (0 x, 1 y), the other axis being `across` wide; negative when
    // the controller has no opinion.
    virtual float PreferredSize(RectTransform& self, int axis, float across) = 0;
};

// Sizes an object asks of a layout group: minimum, preferred and flexible (share of the extra room) per axis.
// A negative value is unset. ignoreLayout takes the object out of its group.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;

    void setPreferredHeight(float h) { preferredHeight = h; }
    void setPreferredWidth(float w) { preferredWidth = w; }
};

// Resizes its own object to what its content prefers, along the axes asked.
class ContentSizeFitter : public UIBehaviour {
public:
    bool fitWidth = false;
    bool fitHeight = true;
};

// Clips what its object's children draw to its rectangle (a scroll view's viewport), for the pointer too.
class RectMask : public UIBehaviour {};

LayoutSizes GetLayoutSizes(RectTransform& rt, int axis, float across);
float GetPreferredSize(RectTransform& rt, int axis, float across = -1.0f);

// Padding and child alignment shared by the layout groups; children that are inactive or ignore layout are
// left where they are.
class LayoutGroup : public UIBehaviour, public LayoutController {
public:
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void setPadding(float all) { paddingLeft = paddingRight = paddingTop = paddingBottom = all; }

protected:
    // The children the group places, in sibling order.
    void CollectChildren(RectTransform& self, std::vector<RectTransform*>& out) const;
    static void Drive(RectTransform& child, Vector2 topLeft, Vector2 size);
    std::vector<RectTransform*> children_;
};

// Children one after another along an axis, each sized by its layout element or its own preferred size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // The group sets its children's size along each axis (else it only places them).
    bool childControlWidth = true, childControlHeight = true;
    // Extra room is shared by every child, not only by flexible ones. By default children fill the group
    // across (rows of a list take its width) and keep their preferred size along it.
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void ArrangeChildren(RectTransform& self) override;
    float PreferredSize(RectTransform& self, int axis, float across) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    struct ChildPlan {
        float cross = 0.0f, main = 0.0f;
        LayoutSizes sizes;
    };
    int axis_;
    std::vector<ChildPlan> plan_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) { childForceExpandWidth = true; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) { childForceExpandHeight = true; }
};

// Children in cells of one size, rows from the top left, as many columns as fit (or a fixed count).
class GridLayoutGroup : public LayoutGroup {
public:
#define ENGINE_UI_GRID_CONSTRAINTS(X) X(Flexible, 0) X(FixedColumnCount, 1) X(FixedRowCount, 2)
    enum class Constraint : uint8_t { ENGINE_UI_GRID_CONSTRAINTS(ENGINE_ENUM_MEMBER) };
    static constexpr std::array<std::string_view, 0 ENGINE_UI_GRID_CONSTRAINTS(ENGINE_ENUM_COUNT)> ConstraintNames{
        ENGINE_UI_GRID_CONSTRAINTS(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_GRID_CONSTRAINTS

    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;

    Vector2 cellSize() const { return cellSize_; }
    // Negative or not-a-number sizes count as 0.
    void setCellSize(Vector2 size);

    void ArrangeChildren(RectTransform& self) override;
    float PreferredSize(RectTransform& self, int axis, float across) override;

private:
    void Grid(float innerWidth, int count, int& columns, int& rows) const;
    Vector2 cellSize_{100.0f, 100.0f};
};

} // namespace engine::ui
