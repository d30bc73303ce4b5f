// Keeps a panel inside the screen's safe area: its anchors follow the safe area whenever it changes.
#pragma once
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace game {

class CanvasSafeAreaResizer : public vb::Behaviour {
    VB_COMPONENT(CanvasSafeAreaResizer, vb::Behaviour)
public:
    vb::Ref<vb::RectTransform> Panel;
    vb::Rect LastSafeArea{0, 0, 0, 0};
    int anchorWrites = 0;  // how often the anchors were written (diagnostics)

    void Refresh();
    void ApplySafeArea(const vb::Rect& r);
    static vb::Rect GetSafeArea();
    VB_METHODS(Refresh)

    void Awake() override;
    void Update() override;
};

}  // namespace game
