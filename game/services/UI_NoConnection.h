// The no-connection wall: a full-screen panel shown when an ad-gated item is chosen without a
// network. It pauses the game (the Manual source) until the player closes it.
#pragma once
#include "engine/core/engine.h"
#include "engine/ui/selectable.h"

namespace game {

class UI_NoConnection : public vb::Behaviour {
    VB_COMPONENT(UI_NoConnection, vb::Behaviour)
public:
    static constexpr int SortingOrder = 15000;

    vb::Ref<vb::GameObject> noConnectionPanel;
    vb::Ref<vb::Button> closeButton;
    VB_FIELDS(noConnectionPanel, closeButton)

    void ShowWindow();
    void CloseWindow();
    VB_METHODS(ShowWindow, CloseWindow)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
