// A marker component without fields or behaviour.
#pragma once
#include "engine/core/engine.h"

namespace game {

class Dashboard : public vb::Behaviour {
    VB_COMPONENT(Dashboard, vb::Behaviour)
};

}  // namespace game
