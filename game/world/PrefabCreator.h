// A marker that names an object template on the object carrying it; it has no behaviour.
#pragma once
#include "engine/core/engine.h"

namespace game {

class PrefabCreator : public vb::Behaviour {
    VB_COMPONENT(PrefabCreator, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> prefabTemplate;
    VB_FIELDS(prefabTemplate)
};

}  // namespace game
