// A simple panel that stops game time while it is shown and restarts it when closed, writing the time
// scale itself rather than through the pause service.
#pragma once
#include "engine/core/engine.h"

namespace game {

class Panel : public vb::Behaviour {
    VB_COMPONENT(Panel, vb::Behaviour)
public:
    void ActivatePanel();
    void ClosePanel();
    VB_METHODS(ActivatePanel, ClosePanel)
};

}  // namespace game
