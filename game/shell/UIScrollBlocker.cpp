/*
 * Pointer enter raises the shared count and pointer exit lowers it, stopping at zero;
 * IsHoveringBlockedUI reports whether it is above zero.
 */
#include "game/shell/UIScrollBlocker.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(UIScrollBlocker);

void UIScrollBlocker::OnPointerEnter(PointerEventData&) { ++_hoveredCount; }
void UIScrollBlocker::OnPointerExit(PointerEventData&) {
    if (_hoveredCount > 0) --_hoveredCount;
}
void UIScrollBlocker::OnDisable() {
    if (_hoveredCount > 0) --_hoveredCount;
}

}  // namespace game
