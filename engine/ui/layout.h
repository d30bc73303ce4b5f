// Automatic layout. Elements report minimum, preferred and flexible sizes (ILayoutElement: images,
// texts, layout groups, LayoutElement overrides); controllers (layout groups, ContentSizeFitter) size
// and place rectangles from them. A rebuild runs in four passes over a tree: sizes bottom-up and
// placement top-down, first for widths, then for heights (so a text's height follows its width).
// The interface rebuilds every canvas that holds a controller once per frame before drawing and
// before pointer events; LayoutRebuilder::ForceRebuildLayoutImmediate does it at once.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registration.h"
#include "engine/ui/rect_transform.h"

namespace vb {

VB_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

struct RectOffset {
    VB_RECORD(RectOffset)
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    VB_FIELDS(left, right, top, bottom)
};

// Sizes an element reports to layout groups and fitters; negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float LayoutMinWidth() { return 0; }
    virtual float LayoutPreferredWidth() { return 0; }
    virtual float LayoutFlexibleWidth() { return -1; }
    virtual float LayoutMinHeight() { return 0; }
    virtual float LayoutPreferredHeight() { return 0; }
    virtual float LayoutFlexibleHeight() { return -1; }
    virtual int LayoutPriority() { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller that sizes its own rectangle (runs before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};

// Overrides the sizes the other components of its object report, or takes the object out of layout.
class LayoutElement : public Behaviour, public ILayoutElement {
    VB_COMPONENT(LayoutElement, Behaviour)
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float LayoutMinWidth() override { return minWidth; }
    float LayoutPreferredWidth() override { return preferredWidth; }
    float LayoutFlexibleWidth() override { return flexibleWidth; }
    float LayoutMinHeight() override { return minHeight; }
    float LayoutPreferredHeight() override { return preferredHeight; }
    float LayoutFlexibleHeight() override { return flexibleHeight; }
    int LayoutPriority() override { return layoutPriority; }

    VB_FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight,
              layoutPriority)
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
    VB_COMPONENT(LayoutGroup, Behaviour)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;

    float LayoutMinWidth() override { return totalMin_[0]; }
    float LayoutPreferredWidth() override { return totalPreferred_[0]; }
    float LayoutFlexibleWidth() override { return totalFlexible_[0]; }
    float LayoutMinHeight() override { return totalMin_[1]; }
    float LayoutPreferredHeight() override { return totalPreferred_[1]; }
    float LayoutFlexibleHeight() override { return totalFlexible_[1]; }

    void CalculateLayoutInputHorizontal() override;  // collects the children

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    VB_FIELDS(padding, childAlignment)

protected:
    // Active children with a rectangle that take part in layout.
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
    float GetAlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    VB_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    VB_FIELDS(spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight)

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VB_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VB_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
    VB_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    VB_NESTED_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
    VB_NESTED_ENUM(GridAxis, Horizontal, Vertical)
    VB_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

    Corner startCorner = Corner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    VB_FIELDS(startCorner, startAxis, cellSize, spacing, constraint, constraintCount)

private:
    void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
    VB_COMPONENT(ContentSizeFitter, Behaviour)
public:
    VB_NESTED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnEnable() override;
    void OnDisable() override;

    VB_FIELDS(horizontalFit, verticalFit)

private:
    void Fit(int axis);
};

namespace LayoutUtility {
float GetMinSize(RectTransform* rect, int axis);
float GetPreferredSize(RectTransform* rect, int axis);
float GetFlexibleSize(RectTransform* rect, int axis);
float GetMinWidth(RectTransform* rect);
float GetPreferredWidth(RectTransform* rect);
float GetFlexibleWidth(RectTransform* rect);
float GetMinHeight(RectTransform* rect);
float GetPreferredHeight(RectTransform* rect);
float GetFlexibleHeight(RectTransform* rect);
// Whether the object is left out of layout (LayoutElement.ignoreLayout).
bool IgnoresLayout(RectTransform* rect);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the layout of the tree under `root` now.
void ForceRebuildLayoutImmediate(RectTransform* root);
// Whether any enabled layout controller exists (the interface skips layout otherwise).
bool AnyControllers();
}  // namespace LayoutRebuilder

}  // namespace vb
