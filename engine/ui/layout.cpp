/*
 * Computes sizes and positions for a tree of rectangles, one axis at a time, where axis 0 is width
 * and axis 1 is height. CalcInput walks children before parents, so that groups can total what
 * their children report; SetLayout walks parents before children, so that each level divides a
 * size already settled. Groups read the reports through LayoutUtility and keep their own totals
 * per axis, along with a child list collected in the horizontal calculation and reused by the
 * later passes. Running a vertical calculation or a placement first would work on a stale list.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"

namespace vb {

VB_REGISTER(LayoutElement);
VB_REGISTER(LayoutGroup);
VB_REGISTER(HorizontalOrVerticalLayoutGroup);
VB_REGISTER(HorizontalLayoutGroup);
VB_REGISTER(VerticalLayoutGroup);
VB_REGISTER(GridLayoutGroup);
VB_REGISTER(ContentSizeFitter);

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool Usable(Component* c) { return c && c->isActiveAndEnabled(); }

// The highest-priority non-negative value among the object's layout elements (largest among equals).
template <class F>
float LayoutProperty(RectTransform* rect, F getter, float defaultValue) {
    // A null rectangle gives 0 whatever the default is.
    if (!rect) return 0;
    float value = defaultValue;
    int maxPriority = std::numeric_limits<int>::min();
    for (Component* c : rect->gameObject()->components()) {
        auto* le = InterfaceCast<ILayoutElement>(c);
        if (!le || !Usable(c)) continue;
        int priority = le->LayoutPriority();
        if (priority < maxPriority) continue;
        float prop = getter(le);
        // A negative report is skipped before maxPriority is raised, so it does not hide lower
        // priorities. With 64 at priority 0 and 200 at priority 1 the result is 200; if the second
        // reports -1, it stays 64.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// Number of enabled layout groups and size fitters. OnEnable and OnDisable must stay paired, and
// an override in a subclass has to call the base, or AnyControllers gives a wrong answer.
int controllerCount = 0;

// Children come first because a group's totals are built from the values its children have just
// calculated. An inactive object ends the walk for its whole subtree.
void CalcInput(RectTransform* rt, int axis) {
    GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy()) return;
    for (Transform* child : rt->children())
        if (auto* crt = TypeCast<RectTransform>(child)) CalcInput(crt, axis);
    for (Component* c : go->components()) {
        auto* le = InterfaceCast<ILayoutElement>(c);
        if (!le || !Usable(c)) continue;
        if (axis == 0) le->CalculateLayoutInputHorizontal();
        else le->CalculateLayoutInputVertical();
    }
}

void SetLayout(RectTransform* rt, int axis) {
    GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy()) return;
    // Self controllers first, then the others.
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : go->components()) {
            auto* lc = InterfaceCast<ILayoutController>(c);
            if (!lc || !Usable(c)) continue;
            bool self = InterfaceCast<ILayoutSelfController>(c) != nullptr;
            // Pass 0 takes only self controllers and pass 1 only the rest, so a fitter has resized
            // the rectangle before a group on the same object divides it among the children.
            if (self != (pass == 0)) continue;
            if (axis == 0) lc->SetLayoutHorizontal();
            else lc->SetLayoutVertical();
        }
    }
    rt->Sync();
    // Recursion comes last, since nested controllers read the sizes this object has just given
    // their rectangles.
    for (Transform* child : rt->children())
        if (auto* crt = TypeCast<RectTransform>(child)) SetLayout(crt, axis);
}

}  // namespace

// ---- LayoutUtility ----

namespace LayoutUtility {
float GetMinSize(RectTransform* r, int axis) { return axis == 0 ? GetMinWidth(r) : GetMinHeight(r); }
float GetPreferredSize(RectTransform* r, int axis) { return axis == 0 ? GetPreferredWidth(r) : GetPreferredHeight(r); }
float GetFlexibleSize(RectTransform* r, int axis) { return axis == 0 ? GetFlexibleWidth(r) : GetFlexibleHeight(r); }
float GetMinWidth(RectTransform* r) { return LayoutProperty(r, [](ILayoutElement* e) { return e->LayoutMinWidth(); }, 0); }
float GetMinHeight(RectTransform* r) { return LayoutProperty(r, [](ILayoutElement* e) { return e->LayoutMinHeight(); }, 0); }
float GetPreferredWidth(RectTransform* r) {
    // The preferred size is never below the minimum: a minimum of 80 with a preferred 50 gives 80.
    // Interpolation between the two in the groups relies on this order.
    return std::max(GetMinWidth(r), LayoutProperty(r, [](ILayoutElement* e) { return e->LayoutPreferredWidth(); }, 0));
}
float GetPreferredHeight(RectTransform* r) {
    return std::max(GetMinHeight(r), LayoutProperty(r, [](ILayoutElement* e) { return e->LayoutPreferredHeight(); }, 0));
}
float GetFlexibleWidth(RectTransform* r) { return LayoutProperty(r, [](ILayoutElement* e) { return e->LayoutFlexibleWidth(); }, 0); }
float GetFlexibleHeight(RectTransform* r) { return LayoutProperty(r, [](ILayoutElement* e) { return e->LayoutFlexibleHeight(); }, 0); }
bool IgnoresLayout(RectTransform* r) {
    // Only an enabled LayoutElement can take its object out of layout; disabling the component
    // brings the object back in.
    for (LayoutElement* le : r->gameObject()->GetComponents<LayoutElement>())
        if (le->isActiveAndEnabled() && le->ignoreLayout) return true;
    return false;
}
}  // namespace LayoutUtility

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    root->ForceUpdateRectTransforms();
    CalcInput(root, 0);
    SetLayout(root, 0);
    // Heights are calculated only after widths are applied, because a height may depend on the
    // final width, as the row count of a flexible grid does.
    CalcInput(root, 1);
    SetLayout(root, 1);
}
bool AnyControllers() { return controllerCount > 0; }
}  // namespace LayoutRebuilder

// ---- LayoutGroup ----

RectTransform* LayoutGroup::rectTransform() const { return TypeCast<RectTransform>(transform()); }

void LayoutGroup::Awake() {
    // The group needs a RectTransform, since the placement code dereferences rectTransform()
    // without checking it.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() { ++controllerCount; }
void LayoutGroup::OnDisable() { --controllerCount; }
void ContentSizeFitter::OnEnable() { ++controllerCount; }
void ContentSizeFitter::OnDisable() { --controllerCount; }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt from scratch on each horizontal calculation, in hierarchy order, which
    // becomes the placement order. It holds plain pointers that the group does not own, so they
    // are good only while those children exist.
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (Transform* child : rt->children()) {
        auto* c = TypeCast<RectTransform>(child);
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(c)) continue;
        rectChildren_.push_back(c);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The enum is laid out as three rows of three, so its value splits into column and row.
    // MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, and 5 / 3 = 1 gives 0.5 down.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(rectTransform()->rect().size(), axis);
    // The surplus is shared out by alignment. With width 200, padding 10 on both sides and content
    // 100, the surplus is 80, so centred content starts at 10 + 40 = 50. Content that is too large
    // makes the surplus negative, and centred or end-aligned content then starts before the
    // padding.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Axis(child->sizeDelta, axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Positions are insets from the left or top edge, so on axis 1 a larger value means further
    // down.
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it can't shrink; any extra space goes to the cell around it.
    if (!controlSize) {
        min = Axis(child->sizeDelta, axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives the child a weight of at least 1, while a larger weight of its own is
    // kept.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: width for a vertical group, height
    // for a horizontal one. Across, the largest child decides the totals; along, the children add
    // up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, so the last one is taken off. Three children of 50
    // with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group added none and keeps
    // just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Axis(rectTransform()->rect().size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    if (alongOtherAxis) {
        float innerSize = size - pad;
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Each child is fitted on its own across the stack. With 180 available, minimum 50 and
            // preferred 100, it gets 100, or the full 180 if it is flexible.
            float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // An uncontrolled child keeps its size and is aligned inside the space worked out
                // for it: 60 in a space of 100, centred, moves by 20.
                float offsetInCell = (required - Axis(child->sizeDelta, axis)) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // With no flexible child the whole block is aligned. The stored total already includes
        // padding and GetStartOffset adds it again, hence the subtraction. Otherwise the surplus
        // is split by weight: 100 spare over weights 1 and 3 gives a multiplier of 25, so the
        // children grow by 25 and 75.
        if (totalFlexible_[axis] == 0) pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
        else if (totalFlexible_[axis] > 0) itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero, so the factor then stays 0. With minimum 100, preferred
    // 300 and size 200 it is 0.5, placing each child halfway between its own two sizes. Below the
    // minimum it stops at 0 and children overflow instead of shrinking further.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta, axis)) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the computed cell, not the child's own size, so uncontrolled children stay
        // evenly spread.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first, as it fills the child list that CalcAlongAxis adds up.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = constraintCount > 0 ? (n + constraintCount - 1) / constraintCount : 0;
    } else {
        minColumns = 1;
        // Without a constraint the grid prefers a roughly square shape: 7 children give a root of
        // about 2.65, so 3 columns, while the minimum stays at a single column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float step = cellSize.x + spacing.x;
    // Each column counts one gap, so one is taken off at the end. The flexible value of -1 means
    // no opinion, and LayoutProperty passes over it.
    SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                          padding.horizontal() + step * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = constraintCount > 0 ? (n + constraintCount - 1) / constraintCount : 0;
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        float width = rectTransform()->rect().width;
        // One spacing is added because the last column needs no gap after it. At width 320 with no
        // padding, cells of 100 and spacing 10, 330 / 110 gives 3 columns; the 0.001 keeps
        // rounding error from turning such an exact fit into 2.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                 (cellSize.x + spacing.x))));
        minRows = (n + cellCountX - 1) / cellCountX;
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Only the sizes here; placement needs the height, which comes in the vertical pass.
        for (RectTransform* child : rectChildren_) {
            child->anchorMin = child->anchorMax = Vector2(0, 1);
            child->sizeDelta = cellSize;
            child->Sync();
        }
        return;
    }
    Rect r = rectTransform()->rect();
    float width = r.width, height = r.height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = cellSize.x + spacing.x <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // The low bit of the corner selects right and the high bit selects lower: UpperRight is 1,
    // giving X 1 and Y 0.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the grid to cells in use, so alignment centres what is visible: room for 5
        // columns with 3 children counts as 3.
        actualX = Mathf::Clamp(cellCountX, 1, std::max(1, n));
        actualY = Mathf::Clamp(cellCountY, 1, std::max(1, (n + cellsPerMainAxis - 1) / std::max(1, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, std::max(1, n));
        actualX = Mathf::Clamp(cellCountX, 1, std::max(1, (n + cellsPerMainAxis - 1) / std::max(1, cellsPerMainAxis)));
    }
    cellsPerMainAxis = std::max(1, cellsPerMainAxis);
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Starting from the right mirrors the column: among 3 columns, index 0 becomes 2. Rows are
        // mirrored the same way for a lower corner.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit(int axis) {
    auto* rt = TypeCast<RectTransform>(transform());
    if (!rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    // Reads values from the calculation pass just finished for this axis, including those of a
    // group on the same object, which is how a container grows to fit its children.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

}  // namespace vb
