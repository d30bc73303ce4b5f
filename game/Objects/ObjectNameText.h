// The inspector's name label: shows the display name of the object the inspector selected. A name
// that is a term of the current language shows its translation, any other name shows as it is.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

class ObjectNameText : public vb::Behaviour {
    VB_COMPONENT(ObjectNameText, vb::Behaviour)
public:
    vb::Ref<vb::Text> buttonText;  // the label on its own object, found at the start step

    void SetName(const std::string& name);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
