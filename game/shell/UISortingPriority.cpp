/*
 * Makes sure a panel has a canvas and a raycaster, then writes the sorting settings to the canvas.
 * Apply reuses components that are already there, so it can be called again after a field changes.
 */
#include "game/shell/UISortingPriority.h"

#include "engine/core/registration.h"
#include "engine/ui/canvas.h"

namespace game {
using namespace vb;

VB_REGISTER(UISortingPriority);

void UISortingPriority::Awake() {
    if (applyOnAwake) Apply();
}

void UISortingPriority::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Canvas>();
    if (useOverlay) canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    else canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    // The layer name counts only outside overlay mode; an empty one leaves the canvas's layer as
    // it is.
    if (!useOverlay && !sortingLayerName.empty()) canvas->set_sortingLayerName(sortingLayerName);
    if (!GetComponent<GraphicRaycaster>()) gameObject()->AddComponent<GraphicRaycaster>();
}

UISortingPriority* UISortingPriority::Add(GameObject* panel, int order, const std::string& layerName, bool overlay) {
    if (!panel) return nullptr;
    UISortingPriority* p = panel->GetComponent<UISortingPriority>();
    if (!p) p = panel->AddComponent<UISortingPriority>();
    p->sortingOrder = order;
    p->sortingLayerName = layerName;
    p->useOverlay = overlay;
    // The fields are set after the component exists, so whatever Awake applied is overwritten here
    // with the requested values.
    p->Apply();
    return p;
}

}  // namespace game
