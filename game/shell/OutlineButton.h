// The outline of a tool button: shown exactly while the button's instrument is in the player's hand.
#pragma once
#include "engine/core/engine.h"

namespace game {

class OutlineButton : public vb::Behaviour {
    VB_COMPONENT(OutlineButton, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> buttonOutline;
    int instrNum = 0;
    VB_FIELDS(buttonOutline, instrNum)

    void SetOutlineButton(int num);
    VB_METHODS(SetOutlineButton)
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
