// Marks interface areas over which the mouse wheel must not zoom the camera: a count, shared by every
// blocker, of the areas the pointer is over.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/ui/event_system.h"

namespace game {

class UIScrollBlocker : public vb::Behaviour, public vb::IPointerEnterHandler, public vb::IPointerExitHandler {
    VB_COMPONENT(UIScrollBlocker, vb::Behaviour)
public:
    static inline int _hoveredCount = 0;
    VB_RESETTABLE(_hoveredCount)
    static bool IsHoveringBlockedUI() { return _hoveredCount > 0; }

    void OnPointerEnter(vb::PointerEventData& e) override;
    void OnPointerExit(vb::PointerEventData& e) override;
    void OnDisable() override;
};

}  // namespace game
