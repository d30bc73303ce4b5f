// The outline that marks the chosen spawn-menu item button, with the selection shared by all item
// buttons (the current one and the one before, which an ad flow that fails gives back).
#pragma once
#include "engine/core/engine.h"
#include "engine/core/reset_list.h"

namespace game {

class OutlineButtonB : public vb::Behaviour {
    VB_COMPONENT(OutlineButtonB, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> buttonOutline;
    int instrNum = 0;
    VB_FIELDS(buttonOutline, instrNum)

    bool sentItem = false;
    static inline vb::Ref<OutlineButtonB> currentActive;
    VB_RESETTABLE(currentActive)
    static inline vb::Ref<OutlineButtonB> previousActive;
    VB_RESETTABLE(previousActive)

    void SetOutlineButton();
    void OutlineButtonOff();
    void OnChangeInstrument(int num);
    void ForceDisableOutline();
    static void RestorePreviousSelection();
    static void ConfirmCurrentSelection();
    VB_METHODS(SetOutlineButton, ForceDisableOutline)

    void Start() override;
    void OnDestroy() override;

private:
    void ShowOutline(bool on);
};

}  // namespace game
