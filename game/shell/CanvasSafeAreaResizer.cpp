/*
 * Fits a panel to the screen's safe area by checking it every frame and rewriting the anchors only
 * when the rectangle differs from the last one applied.
 */
#include "game/shell/CanvasSafeAreaResizer.h"

#include "engine/core/registration.h"
#include "engine/platform/screen.h"

namespace game {
using namespace vb;

VB_REGISTER(CanvasSafeAreaResizer);

void CanvasSafeAreaResizer::Awake() {
    // The cast gives null on an object without a RectTransform, and ApplySafeArea then writes
    // nothing.
    Panel = dynamic_cast<RectTransform*>(transform());
    Refresh();
}
void CanvasSafeAreaResizer::Update() { Refresh(); }

Rect CanvasSafeAreaResizer::GetSafeArea() { return Screen::safeArea(); }

void CanvasSafeAreaResizer::Refresh() {
    Rect s = GetSafeArea();
    if (s.x != LastSafeArea.x || s.y != LastSafeArea.y || s.width != LastSafeArea.width ||
        s.height != LastSafeArea.height)
        ApplySafeArea(s);
}

void CanvasSafeAreaResizer::ApplySafeArea(const Rect& r) {
    LastSafeArea = r;
    RectTransform* p = Panel.get();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!p || w <= 0 || h <= 0) return;
    // Anchors are fractions of the parent: on a 1000 by 2000 screen, a safe area from y 100 with
    // height 1800 gives 0.05 and 0.95.
    p->anchorMin = {r.x / w, r.y / h};
    p->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    ++anchorWrites;
}

}  // namespace game
